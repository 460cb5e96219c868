/*
 * Turns test requests into synthetic pointer, key and wheel events. Each request builds an
 * EventRecord stamped with the current absolute time, makes an event from it and either dispatches
 * it at once or queues it. Click counts and held buttons are remembered per button in g_lastPress,
 * updated by presses and releases. MoveMouse reads that memory, turning a move into a drag while a
 * button is held and otherwise hit-testing windows from the front. DiscardPendingEvents empties
 * the queue and that memory together, so a later press starts a fresh click count.
 */
#include "Platform/Headless/EventInjection.h"

#include "Platform/AppKit/EventDispatch.h"
#include "Platform/AppKit/EventTracking.h"
#include "Platform/AppKit/NSCursor.h"
#include "Platform/AppKit/NSTrackingArea.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/AppKit/ToolTips.h"
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/UTFCodec.h"

#include <cmath>

namespace Platform::Headless {
namespace {

using namespace Platform::AppKit;

using Platform::Foundation::Sel;

// What the computed click counts remember: the last press of each button and the count of
// the press that each release belongs to.
struct ClickMemory
{
    bool known = false;
    id window = nullptr; // compared only, never sent to
    NSPoint point = {0, 0};
    double time = 0;
    NSInteger count = 0;
    bool held = false; // pressed and not released yet
};

ClickMemory g_lastPress[3];

bool Finite(NSPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

NSInteger ComputedClickCount(id window, NSPoint point, NSUInteger type, double now)
{
    const NSInteger button = ButtonOfType(type);
    ClickMemory& last = g_lastPress[button];
    // A release reports the count of the press it ends, so a double-click's up event also carries
    // 2. With no press remembered in this window it reports 1.
    if (IsMouseUpType(type))
        return last.known && last.window == window ? last.count : 1;
    // A press continues the series only in the same window, within kDoubleClickInterval of the
    // last press and within kDoubleClickDistance on each axis. A press at (11, 10) soon after one
    // at (10, 10) with count 1 gets 2; a press in another window gets 1.
    const bool continues = last.known && last.window == window && now - last.time <= kDoubleClickInterval &&
                           std::fabs(point.x - last.point.x) <= kDoubleClickDistance &&
                           std::fabs(point.y - last.point.y) <= kDoubleClickDistance;
    return continues ? last.count + 1 : 1;
}

void Deliver(id event, Delivery delivery)
{
    if (delivery == Delivery::Now)
        DispatchEvent(event);
    else
        QueueEvent(event);
}

// What every injected event has: its type, window, place (base coordinates), modifiers and
// the clock's time.
EventRecord RecordOf(NSUInteger type, id window, NSPoint point, NSUInteger modifiers)
{
    EventRecord record;
    record.type = type;
    record.locationInWindow = point;
    record.window = window;
    record.timestamp = CFAbsoluteTimeGetCurrent();
    record.modifierFlags = modifiers;
    return record;
}

bool Post(const EventRecord& record, Delivery delivery)
{
    id event = MakeEvent(record);
    Deliver(event, delivery);
    // The reference MakeEvent returned is dropped once the event has been handed to Deliver; Post
    // reports true in every case.
    Send<void>(event, Sel("release"));
    return true;
}

bool IsPointerType(NSUInteger type)
{
    // Any button type (ButtonOfType non-negative) or a plain move counts as pointer input.
    return ButtonOfType(type) >= 0 || type == NSEventTypeMouseMoved;
}

} // namespace

bool InjectMouse(id window, NSPoint point, NSUInteger type, NSInteger clickCount, NSUInteger modifiers,
                 Delivery delivery)
{
    // Non-pointer types, non-finite places and windows that do not take events return false, with
    // nothing posted or remembered.
    if (!IsPointerType(type) || !Finite(point) || !WindowTakesEvents(window))
        return false;
    EventRecord record = RecordOf(type, window, point, modifiers);
    const NSInteger button = ButtonOfType(type);
    record.buttonNumber = button < 0 ? 0 : button;
    if (IsMouseDownType(type) || IsMouseUpType(type))
    {
        // A positive clickCount overrides the computed one; 0 or less asks ComputedClickCount. A
        // press then replaces the button's memory and marks it held, while a release only clears
        // held, keeping the count for the next press.
        record.clickCount = clickCount > 0 ? clickCount : ComputedClickCount(window, point, type, record.timestamp);
        if (IsMouseDownType(type))
            g_lastPress[button] = ClickMemory{true, window, point, record.timestamp, record.clickCount, true};
        else
            g_lastPress[button].held = false;
    }
    return Post(record, delivery);
}

bool InjectKey(id window, const std::u16string& characters, const std::u16string& charactersIgnoringModifiers,
               NSUInteger type, NSUInteger modifiers, Delivery delivery, unsigned short keyCode)
{
    if (type != NSEventTypeKeyDown && type != NSEventTypeKeyUp && type != NSEventTypeFlagsChanged)
        return false;
    // With no window, the key window takes the event. The event's place is the current pointer
    // location converted to that window's base coordinates.
    if (window == nullptr)
        window = KeyWindow();
    if (!WindowTakesEvents(window))
        return false;
    const NSPoint point = Send<NSPoint, NSPoint>(window, Sel("convertScreenToBase:"), AppKit::MouseLocation());
    EventRecord record = RecordOf(type, window, point, modifiers);
    record.characters = characters;
    record.charactersIgnoringModifiers = charactersIgnoringModifiers;
    record.keyCode = keyCode;
    return Post(record, delivery);
}

bool InjectKeyText(id window, const std::string& characters, const std::string& charactersIgnoringModifiers,
                   NSUInteger type, NSUInteger modifiers, Delivery delivery)
{
    // If either string fails to decode as UTF-8, false is returned before anything is injected.
    std::u16string units, unitsIgnoringModifiers;
    // Checked to the end of each string, past any NUL in it.
    if (!CoreFoundation::UTFCodec::UTF8ToUTF16(characters.data(), characters.size(), units) ||
        !CoreFoundation::UTFCodec::UTF8ToUTF16(charactersIgnoringModifiers.data(), charactersIgnoringModifiers.size(),
                                               unitsIgnoringModifiers))
        return false;
    return InjectKey(window, units, unitsIgnoringModifiers, type, modifiers, delivery);
}

bool InjectWheel(id window, NSPoint point, double deltaY, NSUInteger modifiers, Delivery delivery)
{
    if (!Finite(point) || !std::isfinite(deltaY) || !WindowTakesEvents(window))
        return false;
    EventRecord record = RecordOf(NSEventTypeScrollWheel, window, point, modifiers);
    record.deltaY = deltaY;
    return Post(record, delivery);
}

void MoveMouse(NSPoint screenPoint, Delivery delivery)
{
    if (!Finite(screenPoint))
        return;
    // The stored pointer location changes first, even when no event follows because no window is
    // under it.
    AppKit::SetMouseLocation(screenPoint);
    // With a button held the move is a drag of it, in the window of the press.
    for (NSInteger button = 0; button < 3; ++button)
    {
        // Only the first held button by index produces a drag. If its window no longer takes
        // events, the next held button is tried, and with none the move falls through to the hit
        // test.
        const ClickMemory& press = g_lastPress[button];
        if (!press.held || !WindowTakesEvents(press.window))
            continue;
        const NSPoint base = Send<NSPoint, NSPoint>(press.window, Sel("convertScreenToBase:"), screenPoint);
        InjectMouse(press.window, base, MouseDraggedTypeOf(button), 0, AppKit::CurrentModifierFlags(), delivery);
        return;
    }
    // The window under the pointer: the front-most visible one whose content holds it.
    id under = nullptr;
    const std::vector<id> order = AppKit::WindowsInScreenOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        const NSPoint base = Send<NSPoint, NSPoint>(*it, Sel("convertScreenToBase:"), screenPoint);
        id content = Send<id>(*it, Sel("contentView"));
        const NSRect frame = content != nullptr ? Send<NSRect>(content, Sel("frame")) : CGRectZero;
        // The test is half-open on the content's size: base (0, 0) is inside, base (width, height)
        // is not.
        if (base.x >= 0 && base.y >= 0 && base.x < frame.size.width && base.y < frame.size.height)
        {
            under = *it;
            break;
        }
    }
    if (under == nullptr)
    {
        // Over the desktop: every window's areas are left.
        AppKit::ExitTrackingAreasOutside(nullptr, nullptr);
        return;
    }
    const NSPoint base = Send<NSPoint, NSPoint>(under, Sel("convertScreenToBase:"), screenPoint);
    InjectMouse(under, base, NSEventTypeMouseMoved, 0, AppKit::CurrentModifierFlags(), delivery);
}

NSPoint MouseLocation()
{
    return AppKit::MouseLocation();
}

size_t PendingEventCount()
{
    return QueuedEventCount();
}

void DiscardPendingEvents()
{
    DiscardQueuedEvents();
    // Besides the queue, the framework's own record of presses and every button's click memory are
    // reset, so no button stays held and the next press counts 1.
    ForgetMousePresses();
    for (ClickMemory& memory : g_lastPress)
        memory = ClickMemory();
}

size_t DispatchPendingEvents()
{
    return DispatchQueuedEvents();
}

void SetLiveInput(bool live)
{
    AppKit::SetLiveInput(live);
}

bool HasLiveInput()
{
    return AppKit::HasLiveInput();
}

id CurrentCursor()
{
    return AppKit::CurrentCursor();
}

std::optional<std::string> TooltipAt(id view, NSPoint point)
{
    return ToolTipAt(view, point);
}

} // namespace Platform::Headless
