/*
 * Collects a unit's event notifications into a mutex-guarded vector and prints them as text.
 * Attach registers the static Listener with this object as its user data. Each notification is
 * turned into an SUnitEvent there and appended through Record, on whatever thread delivers it.
 * Readers take a copy under the same lock through GetEvents, and Write formats that copy line by
 * line with FormatEvent.
 */
#include "Tools/AUHost/CEventLog.h"

#include "Tools/AUHost/StatusText.h"

#include <cstdio>

namespace AUHost {

bool CEventLog::Attach(AudioUnit unit, std::string& error)
{
    // Passes this as the user data that Listener casts back to a CEventLog, so the log must stay
    // alive while the unit can still notify.
    const OSStatus status = AudioUnitSetEventListener(unit, &CEventLog::Listener, this, nullptr);
    if (status == noErr)
        return true;
    error = DescribeFailure("setting the event listener", status);
    return false;
}

void CEventLog::Record(const SUnitEvent& event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(event);
}

std::vector<SUnitEvent> CEventLog::GetEvents() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

void CEventLog::Write(std::ostream& out) const
{
    // Iterates over a copy, so the lock is already released while the stream is written.
    for (const SUnitEvent& event : GetEvents())
        out << FormatEvent(event) << '\n';
}

std::string CEventLog::FormatEvent(const SUnitEvent& event)
{
    const char* kind = "value";
    switch (event.type)
    {
    case kAudioUnitEvent_ParameterValueChange:
        kind = "value";
        break;
    case kAudioUnitEvent_BeginParameterChangeGesture:
        kind = "begin";
        break;
    case kAudioUnitEvent_EndParameterChangeGesture:
        kind = "end";
        break;
    case kAudioUnitEvent_PropertyChange:
        kind = "property";
        break;
    default:
        kind = "unknown";
        break;
    }
    // Longer lines are cut at 128 bytes by snprintf instead of overrunning the buffer. A value
    // change for parameter 3, scope 0, element 0 with value 0.5 prints as "value 3 0 0 0.5"; %.9g
    // gives enough digits to read a float back exactly.
    char line[128];
    if (event.type == kAudioUnitEvent_ParameterValueChange)
        std::snprintf(line, sizeof line, "%s %u %u %u %.9g", kind, static_cast<unsigned>(event.id),
                      static_cast<unsigned>(event.scope), static_cast<unsigned>(event.element),
                      static_cast<double>(event.value));
    else
        std::snprintf(line, sizeof line, "%s %u %u %u", kind, static_cast<unsigned>(event.id),
                      static_cast<unsigned>(event.scope), static_cast<unsigned>(event.element));
    return line;
}

void CEventLog::Listener(void* userData, void* /*object*/, const AudioUnitEvent* event, UInt64 /*hostTime*/,
                         AudioUnitParameterValue value)
{
    // Without a user data pointer or an event there is nothing to record into or from.
    if (!userData || !event)
        return;
    SUnitEvent entry;
    entry.type = event->mEventType;
    // Property changes carry their address in the property member of the argument union; every
    // other type is read from the parameter member and also keeps the value handed to the
    // callback.
    if (event->mEventType == kAudioUnitEvent_PropertyChange)
    {
        entry.id = event->mArgument.mProperty.mPropertyID;
        entry.scope = event->mArgument.mProperty.mScope;
        entry.element = event->mArgument.mProperty.mElement;
    }
    else
    {
        entry.id = event->mArgument.mParameter.mParameterID;
        entry.scope = event->mArgument.mParameter.mScope;
        entry.element = event->mArgument.mParameter.mElement;
        entry.value = value;
    }
    static_cast<CEventLog*>(userData)->Record(entry);
}

} // namespace AUHost
