#pragma once

#include "Tavro/Audio/Plugin/IConstMIDICCMessage.h"

namespace Tavro::Audio::Plugin {

// A MIDI control change that can be written. Every change notifies once, and only when a
// value really changes.
class IMIDICCMessage : public IConstMIDICCMessage
{
public:
    ~IMIDICCMessage() override = default;

    virtual void SetChannel(int channel) = 0;
    virtual void SetNumber(int number) = 0;
    virtual void SetValue(int value) = 0;
    // Takes the source's value, channel and number; notifies once when any of them differs,
    // or always with force.
    virtual void CopyFrom(const IConstMIDICCMessage& source, bool force) = 0;
};

} // namespace Tavro::Audio::Plugin
