#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/ICapture.h"

namespace Tavro {
namespace Core {

// A capture flag with its begin and end events, for classes that track a gesture of their
// own. Starts not captured. The flag changes before the event fires, so a listener sees the
// new state. Single-threaded, like its providers.
class CCapture : public virtual ICapture
{
public:
    CCapture() = default;
    CCapture(const CCapture&) = delete;
    CCapture& operator=(const CCapture&) = delete;

    ~CCapture() override;

    IEventProvider& GetCaptureBeginEvent() const override;
    IEventProvider& GetCaptureEndEvent() const override;
    bool IsCaptured() const override;

    void BeginCapture() override;
    void EndCapture() override;

private:
    mutable CEventProvider m_beginEvent;
    mutable CEventProvider m_endEvent;
    bool m_captured = false;
};

} // namespace Core
} // namespace Tavro
