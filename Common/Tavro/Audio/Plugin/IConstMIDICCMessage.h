#pragma once

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::Audio::Plugin {

// One received MIDI control change, read-only.
class IConstMIDICCMessage
{
public:
    // 1..16 for a received message; 0 before any was received.
    virtual int GetChannel() const = 0;
    // Controller number 0..127.
    virtual int GetNumber() const = 0;
    // Controller value 0..127.
    virtual int GetValue() const = 0;
    // Fired on the thread that changes the message. Whether the provider is thread-safe is
    // the implementation's: observe a message written on another thread through a timer
    // proxy.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;

    virtual ~IConstMIDICCMessage() = default;
};

} // namespace Tavro::Audio::Plugin
