#include "Platform/AppKit/EventTracking.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/EventDispatch.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/ObjectSupport.h"

#include <deque>

namespace Platform::AppKit {
namespace {

using namespace Runtime;

// Queued events, oldest first; each event and its window retained.
std::deque<id> g_queue;
int g_trackingDepth = 0;
bool g_liveInput = false;

// The longest a press is followed on the run loops' clock.
constexpr double kTrackingLimitSeconds = 60.0;

void ReleaseQueued(id event)
{
    const EventRecord* record = EventRecordOf(event);
    id window = record != nullptr ? record->window : nullptr;
    Send<void>(event, Sel("release"));
    Send<void>(window, Sel("release"));
}

// Takes the oldest queued event matching mask (+1 for the caller, its window still
// retained: ReleaseQueued), or nil.
id Take(NSUInteger mask, bool dequeue)
{
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it)
    {
        const EventRecord* record = EventRecordOf(*it);
        if (record == nullptr || record->type >= 64 || (mask & (NSUInteger(1) << record->type)) == 0)
            continue;
        id event = *it;
        if (!dequeue)
            return event;
        g_queue.erase(it);
        return event;
    }
    return nullptr;
}

void DispatchOne()
{
    if (g_trackingDepth > 0 || g_queue.empty())
        return;
    id event = g_queue.front();
    g_queue.pop_front();
    DispatchEvent(event);
    ReleaseQueued(event);
}

void DispatchOneQueued(void*)
{
    DispatchOne();
}

void AskForDispatch()
{
    CFRunLoopPerformFunction(CFRunLoopGetCurrent(), kCFRunLoopCommonModes, &DispatchOneQueued, nullptr, nullptr);
}

// An autoreleased event taken by a tracking loop: its pointer side runs first.
id Pulled(id event)
{
    NotePointerEvent(event, true);
    Send<id>(event, Sel("autorelease"));
    const EventRecord* record = EventRecordOf(event);
    Send<void>(record != nullptr ? record->window : nullptr, Sel("release"));
    return event;
}

struct TrackingScope
{
    TrackingScope() { ++g_trackingDepth; }
    ~TrackingScope()
    {
        // Events left for dispatch wait for the run loop again.
        if (--g_trackingDepth == 0)
            for (size_t i = 0; i < g_queue.size(); ++i)
                AskForDispatch();
    }
    TrackingScope(const TrackingScope&) = delete;
    TrackingScope& operator=(const TrackingScope&) = delete;
};

} // namespace

id NextEvent(NSUInteger mask, double timeoutSeconds, CFStringRef mode, bool dequeue)
{
    TrackingScope scope;
    const double end = CFAbsoluteTimeGetCurrent() + (timeoutSeconds > 0 ? timeoutSeconds : 0);
    for (;;)
    {
        if (id event = Take(mask, dequeue))
            return dequeue ? Pulled(event) : event;
        const double now = CFAbsoluteTimeGetCurrent();
        if (now >= end)
            return nullptr;
        // A person's release comes a while after the press: sleep until the run loop handles
        // something (the viewer's input among it).
        if (g_liveInput)
        {
            CFRunLoopRunInMode(mode, end - now, true);
            continue;
        }
        // One turn of the run loop in the mode: its timers may inject what the loop waits for.
        if (CFRunLoopRunInMode(mode, 0, false) != kCFRunLoopRunHandledSource && Take(mask, false) == nullptr)
            return nullptr;
    }
}

BOOL TrackMouse(id mouseDown, const std::function<bool(id event)>& handler)
{
    const EventRecord* down = EventRecordOf(mouseDown);
    if (down == nullptr || !IsMouseDownType(down->type))
        return NO;
    const NSInteger button = ButtonOfType(down->type);
    const NSUInteger upType = MouseUpTypeOf(button);
    const NSUInteger dragType = MouseDraggedTypeOf(button);
    const NSUInteger mask = (NSUInteger(1) << upType) | (NSUInteger(1) << dragType);
    id window = Send<id>(down->window, Sel("retain"));
    BOOL released = NO;
    for (;;)
    {
        ObjectSupport::ScopedPool pool;
        id event = NextEvent(mask, kTrackingLimitSeconds, kCFRunLoopEventTrackingMode, true);
        if (event == nullptr)
            break;
        const bool goOn = handler(event);
        if (EventRecordOf(event)->type == upType)
        {
            released = YES;
            break;
        }
        if (!goOn)
            break;
    }
    Send<void>(window, Sel("release"));
    return released;
}

bool IsTrackingEvents()
{
    return g_trackingDepth > 0;
}

void QueueEvent(id event)
{
    const EventRecord* record = EventRecordOf(event);
    if (record == nullptr)
        return;
    Send<id>(event, Sel("retain"));
    Send<id>(record->window, Sel("retain"));
    g_queue.push_back(event);
    AskForDispatch();
}

size_t QueuedEventCount()
{
    return g_queue.size();
}

void DiscardQueuedEvents()
{
    std::deque<id> events;
    events.swap(g_queue);
    for (id event : events)
        ReleaseQueued(event);
}

size_t DispatchQueuedEvents()
{
    size_t count = 0;
    while (!g_queue.empty() && g_trackingDepth == 0)
    {
        DispatchOne();
        ++count;
    }
    return count;
}

void SetLiveInput(bool live)
{
    g_liveInput = live;
}

bool HasLiveInput()
{
    return g_liveInput;
}

} // namespace Platform::AppKit
