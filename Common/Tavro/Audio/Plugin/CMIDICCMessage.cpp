/*
 * Stores the channel, number and value of one control change in three atomics and fires a single
 * unsynchronised event after each effective write. The three setters change one field each, while
 * CopyFrom writes all three together and notifies once.
 */
#include "Tavro/Audio/Plugin/CMIDICCMessage.h"

namespace Tavro::Audio::Plugin {

CMIDICCMessage::CMIDICCMessage() = default;

CMIDICCMessage::~CMIDICCMessage() = default;

int CMIDICCMessage::GetChannel() const
{
    return m_channel.load(std::memory_order_relaxed);
}

int CMIDICCMessage::GetNumber() const
{
    return m_number.load(std::memory_order_relaxed);
}

int CMIDICCMessage::GetValue() const
{
    return m_value.load(std::memory_order_relaxed);
}

Core::IEventProvider& CMIDICCMessage::GetChangedEvent() const
{
    return m_changedEvent;
}

void CMIDICCMessage::SetChannel(int channel)
{
    // An equal channel returns early and fires no event; SetNumber and SetValue do the same.
    if (channel == GetChannel())
        return;
    m_channel.store(channel, std::memory_order_relaxed);
    m_changedEvent.Notify();
}

void CMIDICCMessage::SetNumber(int number)
{
    if (number == GetNumber())
        return;
    m_number.store(number, std::memory_order_relaxed);
    m_changedEvent.Notify();
}

void CMIDICCMessage::SetValue(int value)
{
    if (value == GetValue())
        return;
    m_value.store(value, std::memory_order_relaxed);
    m_changedEvent.Notify();
}

void CMIDICCMessage::CopyFrom(const IConstMIDICCMessage& source, bool force)
{
    // Audio thread: a control change identical to the last one must cost nothing.
    const int value = source.GetValue();
    const int channel = source.GetChannel();
    const int number = source.GetNumber();
    // Example: source and message both hold channel 1, number 7, value 64; without force nothing
    // happens, with force all three are stored and one Notify follows.
    if (!force && value == GetValue() && channel == GetChannel() && number == GetNumber())
        return;
    m_value.store(value, std::memory_order_relaxed);
    m_channel.store(channel, std::memory_order_relaxed);
    m_number.store(number, std::memory_order_relaxed);
    m_changedEvent.Notify();
}

} // namespace Tavro::Audio::Plugin
