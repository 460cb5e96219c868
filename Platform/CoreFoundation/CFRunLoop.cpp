/*
 * Implements per-thread run loops that run queued functions, timers and one file-descriptor source
 * in a chosen mode, over a clock that is either monotonic or virtual. Each run loop keeps its
 * timers and queued functions under its own mutex. CFRunLoopRunInMode repeats a turn: run the
 * queued functions, fire the due timers, serve the descriptor, check for a stop or the deadline,
 * call the before-waiting hook, then sleep on a condition variable or in poll(). Calls from other
 * threads (stop, wake-up, add timer, perform) change that state under the lock and then call
 * Notify to end the sleep. The main thread's run loop lives for the whole process; other threads'
 * run loops are finished when their thread exits.
 */
#include "Platform/CoreFoundation/CFRunLoop.h"

#include "Platform/CoreFoundation/CFRuntime.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <vector>

namespace {

using CFRuntime::Object;

// Each mode is a bit; "common" is all of them.
enum ModeBits : unsigned
{
    kDefaultBit = 1,
    kModalPanelBit = 2,
    kEventTrackingBit = 4,
    kCommonBits = 7
};

// Maps a mode name to its bit, or to all three bits for the common modes. A null or unrecognised
// name gives 0, which every caller treats as "do nothing".
unsigned ModeBitsOf(CFStringRef mode)
{
    const std::string* name = CFRuntime::GetStringText(mode);
    if (name == nullptr)
        return 0;
    if (*name == "kCFRunLoopDefaultMode")
        return kDefaultBit;
    if (*name == "NSModalPanelRunLoopMode")
        return kModalPanelBit;
    if (*name == "NSEventTrackingRunLoopMode")
        return kEventTrackingBit;
    if (*name == "kCFRunLoopCommonModes")
        return kCommonBits;
    return 0;
}

constexpr double kForever = std::numeric_limits<double>::infinity();

class Clock
{
public:
    // The monotonic time is steady_clock's count since its own epoch, in seconds. It only grows,
    // but it has no fixed relation to wall-clock time.
    double Now()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_virtual)
            return m_virtualNow;
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    bool IsVirtual()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_virtual;
    }

    void UseVirtual(bool useVirtual)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_virtual = useVirtual;
        // Switching either way resets the virtual time to 0. Fire dates taken from the other clock
        // are then far from the new "now".
        m_virtualNow = 0.0;
    }

    // Moves the virtual clock forward to time (never back).
    void AdvanceTo(double time)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_virtual && time > m_virtualNow)
            m_virtualNow = time;
    }

    // Moves only forward. Zero, negative or NaN seconds leave the virtual clock unchanged, and the
    // call does nothing while the monotonic clock is in use.
    void Advance(double seconds)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_virtual && seconds > 0)
            m_virtualNow += seconds;
    }

private:
    std::mutex m_lock;
    bool m_virtual = false;
    double m_virtualNow = 0.0;
};

Clock& GetClock()
{
    static Clock* clock = new Clock; // never destroyed: timers may be made at exit
    return *clock;
}

class RunLoopObject;

class TimerObject final : public Object
{
public:
    static constexpr CFTypeID kTypeID = CFRuntime::kRunLoopTimerTypeID;

    // When the context has both retain and info, the stored info is whatever retain returns. That
    // stored value is the one the destructor hands to release.
    TimerObject(double fireDate, double interval, CFRunLoopTimerCallBack callout, const CFRunLoopTimerContext* context)
        : Object(kTypeID, false),
          fireDate(fireDate),
          interval(interval),
          callout(callout)
    {
        if (context != nullptr)
        {
            this->context = *context;
            if (context->retain != nullptr && context->info != nullptr)
                this->context.info = const_cast<void*>(context->retain(context->info));
        }
    }

    ~TimerObject() override
    {
        if (context.release != nullptr && context.info != nullptr)
            context.release(context.info);
    }

    // Only a positive, finite interval repeats. For example, 0, -1 and infinity all make one-shot
    // timers.
    bool Repeats() const { return interval > 0 && std::isfinite(interval); }

    // Guarded by the run loop's lock once the timer is in a run loop.
    double fireDate;
    const double interval;
    const CFRunLoopTimerCallBack callout;
    CFRunLoopTimerContext context{};
    // Null while the timer is in no run loop. A non-null value ties the timer to that one run loop
    // until it leaves all of its modes.
    RunLoopObject* loop = nullptr;
    // Bits of the modes the timer is in. Zero means no run loop holds the timer's reference.
    unsigned modes = 0;
    bool valid = true;
};

class RunLoopObject final : public Object
{
public:
    static constexpr CFTypeID kTypeID = CFRuntime::kRunLoopTypeID;

    RunLoopObject() : Object(kTypeID, false) {}
    ~RunLoopObject() override
    {
        if (wakeFd >= 0)
            close(wakeFd);
    }

    struct Perform
    {
        void (*function)(void*);
        void (*dropped)(void*);
        void* info;
        unsigned modes;
    };

    std::mutex lock;
    std::condition_variable wake;
    std::vector<TimerObject*> timers; // each retained while in any mode
    std::deque<Perform> performs;
    bool finished = false;
    bool stopRequested = false;
    // A counter rather than a flag: a sleeping turn remembers the value it saw, so any increment
    // during its wait counts as a wake-up.
    unsigned wakeUps = 0;

    // Set and read on the run loop's own thread only.
    void (*beforeWaiting)(void*) = nullptr;
    void* beforeWaitingInfo = nullptr;
    int sourceFd = -1;
    void (*sourceCallback)(int, void*) = nullptr;
    void* sourceInfo = nullptr;
    // Made with the descriptor source, so that a sleep in poll() can be woken too; written
    // under the lock.
    int wakeFd = -1;

    // Under the lock: wakes the sleeping run loop.
    void Notify()
    {
        wake.notify_all();
        // Writing 1 adds to the eventfd counter, which makes it readable for a poll() in
        // SleepOnDescriptors. That function reads the counter back to reset it.
        if (wakeFd >= 0)
        {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = write(wakeFd, &one, sizeof one);
        }
    }

    // The thread ends: nothing queued will run and no timer fires again.
    void Finish()
    {
        // Pending functions and timers are swapped out under the lock, but their dropped callbacks
        // and releases run after it is unlocked. This lets them call back into the run loop
        // without deadlocking.
        std::deque<Perform> dropped;
        std::vector<TimerObject*> released;
        {
            std::lock_guard<std::mutex> guard(lock);
            finished = true;
            dropped.swap(performs);
            released.swap(timers);
            for (TimerObject* timer : released)
            {
                timer->loop = nullptr;
                timer->modes = 0;
                timer->valid = false;
            }
        }
        for (const Perform& perform : dropped)
            if (perform.dropped != nullptr)
                perform.dropped(perform.info);
        for (TimerObject* timer : released)
            timer->Release();
    }
};

RunLoopObject* AsRunLoop(CFRunLoopRef rl)
{
    return CFRuntime::As<RunLoopObject>(rl);
}

TimerObject* AsTimer(CFRunLoopTimerRef timer)
{
    return CFRuntime::As<TimerObject>(timer);
}

bool IsProcessMainThread()
{
    // On Linux the first thread's thread id equals the process id, so this is true only on the
    // process's first thread.
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
}

// The first thread's run loop lives as long as the process; any thread may ask for it first.
std::atomic<RunLoopObject*> g_mainLoop{nullptr};

RunLoopObject* MainLoop()
{
    RunLoopObject* loop = g_mainLoop.load(std::memory_order_acquire);
    if (loop != nullptr)
        return loop;
    RunLoopObject* made = new RunLoopObject;
    // If another thread stored its run loop first, loop now holds that one. The run loop made here
    // is dropped and the stored one is returned, so every caller sees the same object.
    if (!g_mainLoop.compare_exchange_strong(loop, made, std::memory_order_acq_rel))
    {
        made->Release();
        return loop;
    }
    return made;
}

// Other threads' run loops end with their thread.
class ThreadLoop
{
public:
    ThreadLoop() = default;
    ThreadLoop(const ThreadLoop&) = delete;
    ThreadLoop& operator=(const ThreadLoop&) = delete;
    ~ThreadLoop()
    {
        if (m_loop != nullptr)
        {
            m_loop->Finish();
            m_loop->Release();
        }
    }

    RunLoopObject* Get()
    {
        if (m_loop == nullptr)
            m_loop = new RunLoopObject;
        return m_loop;
    }

private:
    RunLoopObject* m_loop = nullptr;
};

RunLoopObject* CurrentLoop()
{
    // Each thread looks its run loop up once. Later calls return the cached pointer.
    static thread_local RunLoopObject* cached = nullptr;
    if (cached == nullptr)
    {
        if (IsProcessMainThread())
        {
            cached = MainLoop();
        }
        else
        {
            // The thread_local holder is destroyed at thread exit. Its destructor finishes the run
            // loop, so queued functions get their dropped callback and timers are released.
            static thread_local ThreadLoop threadLoop;
            cached = threadLoop.Get();
        }
    }
    return cached;
}

// Under the loop's lock: the earliest fire date of a valid timer of the mode.
double NextFireDate(const RunLoopObject& loop, unsigned bits)
{
    double next = kForever;
    for (const TimerObject* timer : loop.timers)
        if ((timer->modes & bits) != 0 && timer->valid)
            next = std::min(next, timer->fireDate);
    return next;
}

// Runs the queued functions of the mode, in order; true when any ran.
bool RunPerforms(RunLoopObject& loop, unsigned bits)
{
    // Matching functions are moved out under the lock and run after it is released. Functions
    // queued while these run stay in the queue for the next turn; functions of other modes keep
    // their order.
    std::deque<RunLoopObject::Perform> ready;
    {
        std::lock_guard<std::mutex> guard(loop.lock);
        for (auto it = loop.performs.begin(); it != loop.performs.end();)
        {
            if ((it->modes & bits) != 0)
            {
                ready.push_back(*it);
                it = loop.performs.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
    for (const RunLoopObject::Perform& perform : ready)
        perform.function(perform.info);
    return !ready.empty();
}

// Fires the due timers of the mode, earliest first, each at most once; true when any fired.
// A late repeating timer fires once and its next date stays on its cadence.
bool FireTimers(RunLoopObject& loop, unsigned bits)
{
    bool fired = false;
    const double now = GetClock().Now();
    // Holds each timer fired in this call, so a timer that becomes due again while the callouts
    // run is not fired a second time before the run loop sleeps.
    std::vector<TimerObject*> firedThisTurn;
    for (;;)
    {
        TimerObject* due = nullptr;
        bool stillAdded = true;
        {
            std::lock_guard<std::mutex> guard(loop.lock);
            for (TimerObject* timer : loop.timers)
                if ((timer->modes & bits) != 0 && timer->valid && timer->fireDate <= now &&
                    std::find(firedThisTurn.begin(), firedThisTurn.end(), timer) == firedThisTurn.end() &&
                    (due == nullptr || timer->fireDate < due->fireDate))
                    due = timer;
            if (due == nullptr)
                break;
            // The extra reference keeps the timer alive through its callout, even if the callout
            // removes it and the run loop drops its own reference.
            due->Retain();
            if (due->Repeats())
            {
                // This skips the missed periods and keeps the timer on its cadence. For example,
                // fireDate 10, interval 2 and now 15.5 give floor(5.5/2)+1 = 3 periods, so the
                // next date is 16. With now exactly 10, one period gives 12.
                const double periods = std::floor((now - due->fireDate) / due->interval) + 1;
                due->fireDate += periods * due->interval;
            }
            else
            {
                // A one-shot timer leaves the run loop as it fires; the reference the run loop
                // held is passed to this call.
                due->valid = false;
                due->modes = 0;
                due->loop = nullptr;
                loop.timers.erase(std::find(loop.timers.begin(), loop.timers.end(), due));
                stillAdded = false;
            }
        }
        firedThisTurn.push_back(due);
        // The lock is not held here, so the callout may add or remove timers, queue functions, or
        // run the run loop again.
        if (due->callout != nullptr)
            due->callout(CFRuntime::Ref<CFRunLoopTimerRef>(due), due->context.info);
        fired = true;
        // For a one-shot timer this drops the reference the run loop held. The next line drops the
        // one taken before the callout.
        if (!stillAdded)
            due->Release();
        due->Release();
    }
    return fired;
}

// Runs the descriptor source's callback when its descriptor is readable now; true when it ran.
bool ServeDescriptor(RunLoopObject& loop)
{
    if (loop.sourceFd < 0)
        return false;
    pollfd ready = {loop.sourceFd, POLLIN, 0};
    // Polls with a zero timeout. A hang-up or error also counts as ready, so the callback sees a
    // closed or failing descriptor instead of the run loop ignoring it.
    if (poll(&ready, 1, 0) <= 0 || (ready.revents & (POLLIN | POLLHUP | POLLERR)) == 0)
        return false;
    loop.sourceCallback(loop.sourceFd, loop.sourceInfo);
    return true;
}

// Sleeps in poll() on the descriptor and the wake-up descriptor for up to seconds (infinite:
// until one of them is readable).
void SleepOnDescriptors(RunLoopObject& loop, double seconds)
{
    pollfd fds[2] = {{loop.sourceFd, POLLIN, 0}, {loop.wakeFd, POLLIN, 0}};
    // Rounds up to whole milliseconds so poll() does not return before the fire date. For example,
    // 0.0012 s becomes 2 ms; a negative wait becomes 0, and infinity becomes -1, which makes
    // poll() wait with no limit.
    const int timeoutMs = std::isfinite(seconds) ? static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000.0)) : -1;
    if (poll(fds, 2, timeoutMs) > 0 && (fds[1].revents & POLLIN) != 0)
    {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = read(loop.wakeFd, &count, sizeof count);
    }
}

} // namespace

extern "C" {

const CFStringRef kCFRunLoopDefaultMode = CFStringMakeConstantString("kCFRunLoopDefaultMode");
const CFStringRef kCFRunLoopCommonModes = CFStringMakeConstantString("kCFRunLoopCommonModes");
const CFStringRef kCFRunLoopModalPanelMode = CFStringMakeConstantString("NSModalPanelRunLoopMode");
const CFStringRef kCFRunLoopEventTrackingMode = CFStringMakeConstantString("NSEventTrackingRunLoopMode");

CFAbsoluteTime CFAbsoluteTimeGetCurrent(void)
{
    return GetClock().Now();
}

CFRunLoopRef CFRunLoopGetCurrent(void)
{
    return CFRuntime::Ref<CFRunLoopRef>(CurrentLoop());
}

CFRunLoopRef CFRunLoopGetMain(void)
{
    return CFRuntime::Ref<CFRunLoopRef>(MainLoop());
}

CFTypeID CFRunLoopGetTypeID(void)
{
    return CFRuntime::kRunLoopTypeID;
}

SInt32 CFRunLoopRunInMode(CFStringRef mode, CFTimeInterval seconds, Boolean returnAfterSourceHandled)
{
    const unsigned bits = ModeBitsOf(mode);
    // The common modes cannot be run themselves, only added to, so running in them ends at once
    // like an unknown mode.
    if (bits == 0 || bits == kCommonBits)
        return kCFRunLoopRunFinished;
    RunLoopObject& loop = *CurrentLoop();
    Clock& clock = GetClock();
    // With zero or negative seconds the deadline is now, so the loop makes exactly one turn and
    // then returns.
    const double deadline = seconds > 0 ? clock.Now() + seconds : clock.Now();
    for (;;)
    {
        bool handled = RunPerforms(loop, bits);
        // Each step is called before it is or-ed with handled, so a step runs even when an earlier
        // one already handled something.
        handled = FireTimers(loop, bits) || handled;
        handled = ServeDescriptor(loop) || handled;
        {
            std::lock_guard<std::mutex> guard(loop.lock);
            if (loop.stopRequested)
            {
                // Clearing the request means a stop ends only one run, the innermost one running
                // when it was seen.
                loop.stopRequested = false;
                return kCFRunLoopRunStopped;
            }
        }
        if (handled && returnAfterSourceHandled)
            return kCFRunLoopRunHandledSource;
        const double now = clock.Now();
        if (now >= deadline)
            return handled && seconds <= 0 ? kCFRunLoopRunHandledSource : kCFRunLoopRunTimedOut;

        if (loop.beforeWaiting != nullptr)
            loop.beforeWaiting(loop.beforeWaitingInfo);

        // Sleep until the next fire date, the end of the run, a queued function, a readable
        // descriptor, a stop or a wake-up. The virtual clock does not move by itself: it is
        // moved to the wake time.
        std::unique_lock<std::mutex> guard(loop.lock);
        // Sleeps no later than the deadline or the earliest timer of the mode that is running,
        // whichever comes first.
        const double wakeAt = std::min(deadline, NextFireDate(loop, bits));
        // Snapshots wakeUps now, so a CFRunLoopWakeUp or CFRunLoopAddTimer made during the wait
        // makes the predicate true.
        auto somethingToDo = [&loop, bits, wakeUps = loop.wakeUps] {
            if (loop.stopRequested || loop.wakeUps != wakeUps)
                return true;
            for (const RunLoopObject::Perform& perform : loop.performs)
                if ((perform.modes & bits) != 0)
                    return true;
            return false;
        };
        // Leaving through continue destroys the guard, so the next turn runs without the lock.
        if (somethingToDo())
            continue;
        if (clock.IsVirtual() && std::isfinite(wakeAt))
        {
            // Once the virtual clock is at wakeAt, the next turn fires the timers due then, or
            // sees the deadline passed and returns a timeout.
            clock.AdvanceTo(wakeAt);
            continue;
        }
        if (loop.sourceFd >= 0)
        {
            guard.unlock();
            // With the virtual clock, wakeAt is always infinite by this point (finite values were
            // handled above). Without it, the wait is the time left until wakeAt.
            SleepOnDescriptors(loop, clock.IsVirtual() ? kForever : wakeAt - now);
            continue;
        }
        if (clock.IsVirtual())
        {
            // The virtual clock has no finite wake time here, so only another thread's stop,
            // wake-up, added timer or queued function ends the wait.
            loop.wake.wait(guard, somethingToDo);
            continue;
        }
        if (std::isfinite(wakeAt))
            loop.wake.wait_for(guard, std::chrono::duration<double>(wakeAt - now), somethingToDo);
        else
            loop.wake.wait(guard, somethingToDo);
    }
}

void CFRunLoopStop(CFRunLoopRef rl)
{
    if (RunLoopObject* loop = AsRunLoop(rl))
    {
        std::lock_guard<std::mutex> guard(loop->lock);
        loop->stopRequested = true;
        loop->Notify();
    }
}

void CFRunLoopWakeUp(CFRunLoopRef rl)
{
    if (RunLoopObject* loop = AsRunLoop(rl))
    {
        std::lock_guard<std::mutex> guard(loop->lock);
        ++loop->wakeUps;
        loop->Notify();
    }
}

CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef, CFAbsoluteTime fireDate, CFTimeInterval interval, CFOptionFlags,
                                       CFIndex, CFRunLoopTimerCallBack callout, CFRunLoopTimerContext* context)
{
    // A timer with an infinite or NaN first fire date is not made; the caller gets null.
    if (!std::isfinite(fireDate))
        return nullptr;
    return CFRuntime::Ref<CFRunLoopTimerRef>(new TimerObject(fireDate, interval, callout, context));
}

CFTypeID CFRunLoopTimerGetTypeID(void)
{
    return CFRuntime::kRunLoopTimerTypeID;
}

CFAbsoluteTime CFRunLoopTimerGetNextFireDate(CFRunLoopTimerRef timer)
{
    TimerObject* object = AsTimer(timer);
    if (object == nullptr)
        return 0;
    // The lock is taken only while the timer is in a run loop, because only then can FireTimers
    // move fireDate from that loop's thread.
    if (RunLoopObject* loop = object->loop)
    {
        std::lock_guard<std::mutex> guard(loop->lock);
        return object->fireDate;
    }
    return object->fireDate;
}

Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer)
{
    TimerObject* object = AsTimer(timer);
    return object != nullptr && object->valid;
}

void CFRunLoopAddTimer(CFRunLoopRef rl, CFRunLoopTimerRef timer, CFStringRef mode)
{
    RunLoopObject* loop = AsRunLoop(rl);
    TimerObject* object = AsTimer(timer);
    const unsigned bits = ModeBitsOf(mode);
    if (loop == nullptr || object == nullptr || bits == 0)
        return;
    std::lock_guard<std::mutex> guard(loop->lock);
    // Does nothing for a run loop whose thread has ended, a timer that has fired or been removed,
    // or a timer already in another run loop.
    if (loop->finished || !object->valid || (object->loop != nullptr && object->loop != loop))
        return;
    // The reference is taken only on the first mode. For example, adding in the default mode and
    // then in the common modes retains once and leaves modes at 7.
    if (object->modes == 0)
    {
        object->Retain();
        loop->timers.push_back(object);
        object->loop = loop;
    }
    object->modes |= bits;
    // Bumping wakeUps wakes a sleeping run loop so that it recomputes its wake time with this
    // timer included.
    ++loop->wakeUps;
    loop->Notify();
}

void CFRunLoopRemoveTimer(CFRunLoopRef rl, CFRunLoopTimerRef timer, CFStringRef mode)
{
    RunLoopObject* loop = AsRunLoop(rl);
    TimerObject* object = AsTimer(timer);
    const unsigned bits = ModeBitsOf(mode);
    if (loop == nullptr || object == nullptr || bits == 0)
        return;
    {
        std::lock_guard<std::mutex> guard(loop->lock);
        if (object->loop != loop)
            return;
        object->modes &= ~bits;
        // A timer in the common modes that is removed from the default mode keeps bits 6 and stays
        // in the run loop.
        if (object->modes != 0)
            return;
        object->loop = nullptr;
        object->valid = false;
        loop->timers.erase(std::find(loop->timers.begin(), loop->timers.end(), object));
    }
    // The release happens outside the lock, because freeing the timer calls its context release,
    // which may call into the run loop.
    object->Release();
}

Boolean CFRunLoopPerformFunction(CFRunLoopRef rl, CFStringRef mode, void (*function)(void* info),
                                 void (*dropped)(void* info), void* info)
{
    RunLoopObject* loop = AsRunLoop(rl);
    const unsigned bits = ModeBitsOf(mode);
    if (loop == nullptr || function == nullptr || bits == 0)
        return false;
    std::lock_guard<std::mutex> guard(loop->lock);
    if (loop->finished)
        return false;
    // Appended at the back, so functions run in the order they were queued.
    loop->performs.push_back({function, dropped, info, bits});
    loop->Notify();
    return true;
}

void CFRunLoopSetBeforeWaitingHook(CFRunLoopRef rl, void (*hook)(void* info), void* info)
{
    if (RunLoopObject* loop = AsRunLoop(rl))
    {
        loop->beforeWaiting = hook;
        loop->beforeWaitingInfo = info;
    }
}

void CFRunLoopSetFileDescriptorSource(CFRunLoopRef rl, int fd, void (*callback)(int fd, void* info), void* info)
{
    RunLoopObject* loop = AsRunLoop(rl);
    if (loop == nullptr)
        return;
    // A negative descriptor or a null callback removes the source, clearing all three fields.
    const bool remove = fd < 0 || callback == nullptr;
    loop->sourceFd = remove ? -1 : fd;
    loop->sourceCallback = remove ? nullptr : callback;
    loop->sourceInfo = remove ? nullptr : info;
    std::lock_guard<std::mutex> guard(loop->lock);
    if (!remove && loop->wakeFd < 0)
        loop->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

void CFRunLoopUseVirtualClock(Boolean useVirtualClock)
{
    GetClock().UseVirtual(useVirtualClock);
}

void CFRunLoopAdvanceVirtualClock(CFTimeInterval seconds)
{
    GetClock().Advance(seconds);
}

Boolean CFRunLoopUsesVirtualClock(void)
{
    return GetClock().IsVirtual();
}

} // extern "C"
