#pragma once

#include "Tavro/Containers/TIConstVector.h"
#include "Tavro/Containers/TIVector.h"

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::Audio::Plugin {

class IAutomationSetting;
class IMIDICCSetting;

// The user's global preferences for one deliverable: the skin file used when a preset names
// none, the default MIDI CC mappings of the input and output parameters, and the default
// automation settings of the output parameters, kept in "global.pref".
//
// Each group (input CC, output CC, automation, skin) has a lock of its own; every operation
// below takes at most one of them, so any thread may call them. The change events are
// thread-safe and fire on the caller's thread while the group's lock is still held.
// Copies between collections run item by item up to the smaller count; items beyond it are
// left alone.
class IAudioPluginDefaultSettings
{
public:
    // Resets every group to its defaults, then reads "global.pref" over them; a missing or
    // unreadable file leaves the defaults. Fires no event, reports nothing, writes nothing.
    virtual void Load() = 0;
    // Writes "global.pref". Failures are silent; a failed write leaves the previous file.
    virtual void Save() = 0;

    // Stores the skin file (an absolute path). Fires no event.
    virtual void SetSkinFile(const char* path) = 0;
    // Copy the source into the group, then fire the group's change event once.
    virtual void SetInputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& source) = 0;
    virtual void SetOutputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& source) = 0;
    virtual void SetOutputAutomationSettings(const Containers::TIConstVector<IAutomationSetting>& source) = 0;

    // out = a new[] copy of the skin file, freed by the caller with delete[].
    virtual void GetSkinFile(char*& out) const = 0;
    // Copy the group into the destination (whose items fire their own events); the settings
    // object fires nothing.
    virtual void GetInputCCSettings(Containers::TIVector<IMIDICCSetting>& destination) const = 0;
    virtual void GetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& destination) const = 0;
    virtual void GetOutputAutomationSettings(Containers::TIVector<IAutomationSetting>& destination) const = 0;

    // out = a new[] copy of the factory skin's path, freed by the caller with delete[].
    virtual void GetDefaultSkinFile(char*& out) const = 0;
    // Write the default maps for this plug-in's parameters into the destination, up to the
    // smaller of its count and the parameter count. No lock of their own.
    virtual void GetDefaultInputCCSettings(Containers::TIVector<IMIDICCSetting>& destination) const = 0;
    virtual void GetDefaultOutputCCSettings(Containers::TIVector<IMIDICCSetting>& destination) const = 0;
    virtual void GetDefaultOutputAutomationSettings(Containers::TIVector<IAutomationSetting>& destination) const = 0;

    virtual Core::IEventProvider& GetInputCCSettingsChangedEvent() const = 0;
    virtual Core::IEventProvider& GetOutputCCSettingsChangedEvent() const = 0;
    virtual Core::IEventProvider& GetOutputAutomationSettingsChangedEvent() const = 0;
    // Exposed for listeners of the skin file; nothing fires it so far.
    virtual Core::IEventProvider& GetSkinFileChangedEvent() const = 0;

    virtual ~IAudioPluginDefaultSettings() = default;
};

} // namespace Tavro::Audio::Plugin
