#pragma once

#include <cstdint>
#include <ctime>

#include <pthread.h>

namespace Tavro {
namespace System {

// A manual-reset event: once set it stays set, releasing every present and future waiter,
// until Reset. Waiting holds only the event's own mutex. Any thread may call any operation.
// Not copyable.
class CEvent
{
public:
    explicit CEvent(bool initialState = false);
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
    // No thread may be waiting.
    virtual ~CEvent();

    // Sets the event and wakes every waiter; true when the wake-up succeeded.
    bool Set();
    // Clears the event; always true.
    bool Reset();
    // True at once when set. A negative timeout waits until the event is set (true); a
    // timeout of 0 or more waits at most that many milliseconds and returns whether the
    // event was set within it (false when the time ran out). The event stays set.
    bool Wait(int32_t timeoutMs = -1);

    // ---- shared with CWaitableEvent

    // The absolute deadline timeoutMs (0 or more) after now, on the clock that the events'
    // condition variables measure with (CLOCK_MONOTONIC, so that a change of the wall
    // clock neither stretches nor cuts a wait).
    static timespec ComputeDeadline(const timespec& now, int32_t timeoutMs);
    // Makes a condition variable that measures timed waits on CLOCK_MONOTONIC.
    static void InitMonotonicCondition(pthread_cond_t& condition);
    // The current time on that clock.
    static timespec Now();

private:
    pthread_cond_t m_condition;
    pthread_mutex_t m_mutex;
    int32_t m_signaled;
};

} // namespace System
} // namespace Tavro
