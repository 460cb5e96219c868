#pragma once

#include <cstdint>

#include <pthread.h>

namespace Tavro {
namespace System {

// An automatic-reset event: a Set releases one waiter, and the wait that sees the event set
// clears it. A Set with nobody waiting is kept for the next Wait. Any thread may call any
// operation. Not copyable.
class CWaitableEvent
{
public:
    explicit CWaitableEvent(bool initialState = false);
    CWaitableEvent(const CWaitableEvent&) = delete;
    CWaitableEvent& operator=(const CWaitableEvent&) = delete;
    // No thread may be waiting.
    virtual ~CWaitableEvent();

    // Sets the event and wakes one waiter; true when the wake-up succeeded.
    bool Set();
    // When set, clears the event and returns true at once. A negative timeout waits until
    // the event is set; a timeout of 0 or more waits at most that many milliseconds (on the
    // monotonic clock). True, with the event cleared, when it was set within the time;
    // false when the time ran out.
    bool Wait(int32_t timeoutMs = -1);

private:
    pthread_cond_t m_condition;
    pthread_mutex_t m_mutex;
    int32_t m_signaled;
};

} // namespace System
} // namespace Tavro
