#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/System/CCriticalSection.h"

namespace Tavro {
namespace System {

// The thread-safe event provider: its five operations are serialised on one recursive
// section. Notify holds it for the whole walk, listeners included, so a listener may call
// back into the same provider from its own thread, while another thread's listener changes
// wait until the walk returns. Any thread.
class CMTEventProvider : public Core::CEventProvider
{
public:
    CMTEventProvider() = default;

    void AddListener(Core::ICommand* listener) override;
    void AttachListener(Core::ICommand* listener) override;
    void RemoveListener(Core::ICommand*& listener, bool destroy) override;
    void DetachListener(const Core::ICommand* listener) override;

    void Notify() const override;

private:
    mutable CCriticalSection m_section;
};

} // namespace System
} // namespace Tavro
