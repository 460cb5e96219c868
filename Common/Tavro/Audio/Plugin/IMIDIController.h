#pragma once

#include "Tavro/Containers/TIConstVector.h"
#include "Tavro/Containers/TIVector.h"

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::Audio::Plugin {

class IAutomationSetting;
class IConstMIDICCMessage;
class IMIDICCSetting;

// The MIDI and automation settings of one plug-in instance, and the last control change it
// received. The counts are fixed for the life of the object. The read-only and the writable
// overload of each pair return the same object.
//
// Settings are read on the audio thread (MIDI input, output publication) and written on the
// main thread (copies, state restore, settings dialog); each item guards its own values.
class IMIDIController
{
public:
    // One setting per input parameter, bypass first.
    virtual const Containers::TIConstVector<IMIDICCSetting>& GetInputCCSettings() const = 0;
    virtual Containers::TIVector<IMIDICCSetting>& GetInputCCSettings() = 0;
    // One setting per output parameter.
    virtual const Containers::TIConstVector<IMIDICCSetting>& GetOutputCCSettings() const = 0;
    virtual Containers::TIVector<IMIDICCSetting>& GetOutputCCSettings() = 0;
    // One automation setting per output parameter.
    virtual const Containers::TIConstVector<IAutomationSetting>& GetAutomationSettings() const = 0;
    virtual Containers::TIVector<IAutomationSetting>& GetAutomationSettings() = 0;
    // The last control change received (channel 0, number 0, value 0 until the first one).
    virtual const IConstMIDICCMessage& GetLastMessage() const = 0;

    virtual ~IMIDIController() = default;

    // An event owned by the controller, which never fires it itself.
    virtual Core::IEventProvider& GetEvent() = 0;
};

} // namespace Tavro::Audio::Plugin
