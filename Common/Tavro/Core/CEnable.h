#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IEnable.h"

namespace Tavro {
namespace Core {

// An enabled flag, true at construction, with its change event. SetEnabled stores a new
// value before it notifies; the same value changes nothing and fires nothing.
// Single-threaded, like its provider.
class CEnable : public virtual IEnable
{
public:
    CEnable() = default;
    CEnable(const CEnable&) = delete;
    CEnable& operator=(const CEnable&) = delete;

    ~CEnable() override;

    bool IsEnabled() const override;
    IEventProvider& GetEnabledChangedEvent() const override;

    void SetEnabled(bool enabled) override;

private:
    mutable CEventProvider m_enabledChanged;
    bool m_enabled = true;
};

} // namespace Core
} // namespace Tavro
