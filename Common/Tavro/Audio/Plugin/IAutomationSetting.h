#pragma once

#include "Tavro/Core/IEnable.h"

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::Audio::Plugin {

// Whether one output parameter is published to the host as automation (the enabled flag).
// The flag is written on the main thread and read on the audio thread, indivisibly.
class IAutomationSetting : public virtual Core::IEnable
{
public:
    ~IAutomationSetting() override = default;

    // Fired after the setting changed (after the enabled-changed event). Thread-safe
    // provider.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
};

} // namespace Tavro::Audio::Plugin
