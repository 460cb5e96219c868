#pragma once

#include <cstdint>

#include "Tavro/Core/CEventProvider.h"

namespace Tavro::DataModel::Objects {

// The capture state of an object that follows several capture objects (its inputs, numbered
// from 0 to 31): captured while any input is. Capture begin fires with the first input's
// begin, capture end with the last input's end; a begin of an input already counted as
// captured, or an end of one that is not, fires nothing. Main thread: no lock; the events
// fire synchronously on the thread of the input's call.
class CMergedCapture
{
public:
    CMergedCapture() = default;
    CMergedCapture(const CMergedCapture&) = delete;
    CMergedCapture& operator=(const CMergedCapture&) = delete;

    Core::IEventProvider& GetCaptureBeginEvent() const { return m_captureBegin; }
    Core::IEventProvider& GetCaptureEndEvent() const { return m_captureEnd; }
    bool IsCaptured() const { return m_captured != 0; }

    // The input began or ended a capture.
    void InputBegan(int input);
    void InputEnded(int input);

private:
    mutable Core::CEventProvider m_captureBegin;
    mutable Core::CEventProvider m_captureEnd;
    uint32_t m_captured = 0; // one bit per input
};

} // namespace Tavro::DataModel::Objects
