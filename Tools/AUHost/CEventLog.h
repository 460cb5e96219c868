// The host's record of the parameter and gesture notifications a unit sends
// (AUEventListenerNotify), kept in the order they arrive.
#pragma once

#include "Platform/AudioToolbox/AudioUnitUtilities.h"

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace AUHost {

// One notification. For property changes id is the property, otherwise the parameter.
struct SUnitEvent
{
    AudioUnitEventType type = kAudioUnitEvent_ParameterValueChange;
    UInt32 id = 0;
    AudioUnitScope scope = 0;
    AudioUnitElement element = 0;
    AudioUnitParameterValue value = 0.0f; // value changes only: the value read back
};

class CEventLog
{
public:
    // ---- Construction. Main thread.
    CEventLog() = default;
    CEventLog(const CEventLog&) = delete;
    CEventLog& operator=(const CEventLog&) = delete;

    // Main thread. Becomes the unit's event listener. The log must outlive the instance:
    // the listener is withdrawn only when the instance closes.
    bool Attach(AudioUnit unit, std::string& error);

    // ---- Recording. Any thread, the audio thread included: the listener takes a short
    // lock and may allocate while the record grows (an offline host accepts that).
    void Record(const SUnitEvent& event);

    // ---- Reading. Any thread.
    std::vector<SUnitEvent> GetEvents() const;
    // One line per event, in arrival order: "value ID SCOPE ELEMENT VALUE" (VALUE with %.9g),
    // "begin ID SCOPE ELEMENT", "end ID SCOPE ELEMENT" or "property ID SCOPE ELEMENT".
    void Write(std::ostream& out) const;
    static std::string FormatEvent(const SUnitEvent& event);

private:
    static void Listener(void* userData, void* object, const AudioUnitEvent* event, UInt64 hostTime,
                         AudioUnitParameterValue value);

    mutable std::mutex m_mutex;
    std::vector<SUnitEvent> m_events;
};

} // namespace AUHost
