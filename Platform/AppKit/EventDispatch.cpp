/*
 * Delivers window events to views. Presses, drags and releases go to the view under the pointer or
 * to the press's view, key events go to the first responder, and scroll wheels go to the view
 * under the pointer. AddEventDispatchMethods installs SendEvent as the window class's sendEvent:,
 * and DispatchEvent hands an event to its window's sendEvent:. g_presses keeps one press per
 * button index; the view a press reached gets that button's drags and release wherever the pointer
 * moves, until EndPress. NotePointerEvent maintains g_heldButtons for IsMouseButtonHeld and the
 * tracking-area updates, and ForgetMousePresses clears both.
 */
#include "Platform/AppKit/EventDispatch.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSTrackingArea.h"
#include "Platform/AppKit/NSWindow.h"

#include <algorithm>
#include <cmath>

namespace Platform::AppKit {
namespace {

using namespace Runtime;

// A press being followed: its window and the view that got it (both retained), or, for a
// press that was not delivered (a first click refused by acceptsFirstMouse:), nothing, so
// that its drags and release are not delivered either.
struct Press
{
    bool active = false;
    bool delivered = false;
    id window = nullptr;
    id view = nullptr;
};

Press g_presses[3];
unsigned g_heldButtons = 0; // bit per button

void EndPress(NSInteger button)
{
    // The slot is reset before the releases, so code run by a release that comes back here sees no
    // active press.
    Press& press = g_presses[button];
    id window = press.window;
    id view = press.view;
    press = Press();
    Send<void>(view, Sel("release"));
    Send<void>(window, Sel("release"));
}

const char* DownSelector(NSInteger button)
{
    return button == 0 ? "mouseDown:" : button == 1 ? "rightMouseDown:" : "otherMouseDown:";
}

const char* UpSelector(NSInteger button)
{
    return button == 0 ? "mouseUp:" : button == 1 ? "rightMouseUp:" : "otherMouseUp:";
}

const char* DraggedSelector(NSInteger button)
{
    return button == 0 ? "mouseDragged:" : button == 1 ? "rightMouseDragged:" : "otherMouseDragged:";
}

// The view under the point (base coordinates), or nil.
id ViewUnder(id window, NSPoint point)
{
    id content = Send<id>(window, Sel("contentView"));
    if (content == nullptr)
        return nullptr;
    return Send<id, NSPoint>(content, Sel("hitTest:"), point);
}

// Sends the event message to target, retained for the call.
void Deliver(id target, const char* selector, id event)
{
    if (target == nullptr)
        return;
    Send<id>(target, Sel("retain"));
    if (Send<BOOL, SEL>(target, Sel("respondsToSelector:"), Sel(selector)))
        Send<void, id>(target, Sel(selector), event);
    Send<void>(target, Sel("release"));
}

void MouseDown(id window, id event, NSInteger button, NSPoint point)
{
    // A new press on a button whose earlier press never saw its release ends that press first, so
    // its references are given back.
    if (g_presses[button].active)
        EndPress(button);
    id hit = ViewUnder(window, point);
    // The hit view is retained across makeKeyWindow, which may run code that changes the view
    // tree.
    Send<id>(hit, Sel("retain"));
    // A click in a window that is not key makes it key; the click itself reaches the view
    // only when the view accepts a first mouse.
    bool deliver = true;
    if (Send<BOOL>(window, Sel("isKeyWindow")) == NO)
    {
        Send<void>(window, Sel("makeKeyWindow"));
        // deliver turns false only when makeKeyWindow really made the window key. A window that
        // stays non-key still passes the click on.
        if (Send<BOOL>(window, Sel("isKeyWindow")) == YES)
            deliver = hit != nullptr && Send<BOOL, id>(hit, Sel("acceptsFirstMouse:"), event) == YES;
    }
    Press& press = g_presses[button];
    press.active = true;
    press.delivered = deliver;
    press.window = Send<id>(window, Sel("retain"));
    // An undelivered press keeps the window but no view, so its drags and release go nowhere.
    press.view = deliver ? Send<id>(hit, Sel("retain")) : nullptr;
    if (deliver)
    {
        if (hit != nullptr && Send<BOOL>(hit, Sel("acceptsFirstResponder")) == YES)
            Send<BOOL, id>(window, Sel("makeFirstResponder:"), hit);
        // With no view under the point, the window itself gets the message.
        Deliver(hit != nullptr ? hit : window, DownSelector(button), event);
    }
    Send<void>(hit, Sel("release"));
}

void MouseDraggedOrUp(id window, id event, NSInteger button, NSPoint point, bool up)
{
    const char* selector = up ? UpSelector(button) : DraggedSelector(button);
    Press& press = g_presses[button];
    if (press.active)
    {
        // The press's view gets its drags and its release wherever the pointer is.
        id target = press.delivered ? (press.view != nullptr ? press.view : press.window) : nullptr;
        // The target is retained before EndPress, whose releases could otherwise free it before
        // the release message is sent. For an undelivered press the target is nil and Deliver does
        // nothing.
        Send<id>(target, Sel("retain"));
        if (up)
            EndPress(button);
        Deliver(target, selector, event);
        Send<void>(target, Sel("release"));
        return;
    }
    // A lone drag or release (its press went elsewhere): the view under the pointer.
    id hit = ViewUnder(window, point);
    // A lone drag or release whose hit test finds no view goes to the window.
    Deliver(hit != nullptr ? hit : window, selector, event);
}

void SendEvent(id self, SEL, id event)
{
    const EventRecord* record = EventRecordOf(event);
    if (record == nullptr || !WindowTakesEvents(self))
        return;
    // The window and the event are held for the whole dispatch, because handlers may close the
    // window or drop their own references to the event.
    Send<id>(self, Sel("retain"));
    Send<id>(event, Sel("retain"));
    const NSUInteger type = record->type;
    const NSPoint point = record->locationInWindow;
    const NSInteger button = ButtonOfType(type);
    if (button >= 0 || type == NSEventTypeMouseMoved)
        NotePointerEvent(event, false);
    if (IsMouseDownType(type))
        MouseDown(self, event, button, point);
    else if (IsMouseDraggedType(type) || IsMouseUpType(type))
        MouseDraggedOrUp(self, event, button, point, IsMouseUpType(type));
    else if (type == NSEventTypeKeyDown || type == NSEventTypeKeyUp || type == NSEventTypeFlagsChanged)
    {
        // Modifiers are recorded before delivery so that key handlers see the current flags.
        SetCurrentModifierFlags(record->modifierFlags);
        const char* selector = type == NSEventTypeKeyDown ? "keyDown:"
                               : type == NSEventTypeKeyUp ? "keyUp:"
                                                          : "flagsChanged:";
        Deliver(Send<id>(self, Sel("firstResponder")), selector, event);
    }
    else if (type == NSEventTypeScrollWheel)
    {
        SetMouseLocation(Send<NSPoint, NSPoint>(self, Sel("convertBaseToScreen:"), point));
        // A scroll is delivered only to a view; with none under the pointer it is dropped rather
        // than sent to the window.
        Deliver(ViewUnder(self, point), "scrollWheel:", event);
    }
    Send<void>(event, Sel("release"));
    Send<void>(self, Sel("release"));
}

} // namespace

void AddEventDispatchMethods(Class windowClass)
{
    AddMethod(windowClass, "sendEvent:", &SendEvent);
}

bool WindowTakesEvents(id window)
{
    if (window == nullptr)
        return false;
    // Only windows still listed by AllWindows and visible take events, even when an event still
    // names an older window.
    const std::vector<id>& windows = AllWindows();
    if (std::find(windows.begin(), windows.end(), window) == windows.end())
        return false;
    return Send<BOOL>(window, Sel("isVisible")) == YES;
}

void DispatchEvent(id event)
{
    const EventRecord* record = EventRecordOf(event);
    if (record == nullptr || !WindowTakesEvents(record->window))
        return;
    id window = record->window;
    Send<id>(window, Sel("retain"));
    Send<id>(event, Sel("retain"));
    Send<void, id>(window, Sel("sendEvent:"), event);
    Send<void>(event, Sel("release"));
    Send<void>(window, Sel("release"));
}

void NotePointerEvent(id event, bool pulled)
{
    const EventRecord* record = EventRecordOf(event);
    if (record == nullptr)
        return;
    const NSInteger button = ButtonOfType(record->type);
    if (button < 0 && record->type != NSEventTypeMouseMoved)
        return;
    id window = record->window;
    SetCurrentModifierFlags(record->modifierFlags);
    if (window != nullptr)
        SetMouseLocation(Send<NSPoint, NSPoint>(window, Sel("convertBaseToScreen:"), record->locationInWindow));
    // Each button sets or clears its own bit, so the mask stays non-zero while any button is down.
    if (IsMouseDownType(record->type))
        g_heldButtons |= 1u << button;
    else if (IsMouseUpType(record->type))
    {
        g_heldButtons &= ~(1u << button);
        // A release pulled by a tracking loop ends the press all the same.
        if (pulled && g_presses[button].active)
            EndPress(button);
    }
    // The location, modifiers and held buttons are updated even for a window that no longer takes
    // events; only the tracking areas are skipped then.
    if (!WindowTakesEvents(window))
        return;
    Send<id>(window, Sel("retain"));
    ExitTrackingAreasOutside(window, event);
    // The last argument tells the tracking areas whether any button is down.
    UpdateTrackingAreas(window, record->locationInWindow, event, g_heldButtons != 0);
    Send<void>(window, Sel("release"));
}

bool IsMouseButtonHeld()
{
    return g_heldButtons != 0;
}

void ForgetMousePresses()
{
    // Every active press gives back its references, and the held mask is cleared even for buttons
    // whose releases never arrived.
    for (NSInteger button = 0; button < 3; ++button)
        if (g_presses[button].active)
            EndPress(button);
    g_heldButtons = 0;
}

} // namespace Platform::AppKit
