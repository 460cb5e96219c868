/*
 * Gives NSButton its behaviour on top of NSControl. The configuration messages are forwarded to
 * the cell, an NSButtonCell named by +cellClass, while state, clicks, mouse tracking and drawing
 * read that cell through CellState, ButtonCellType and ButtonCellHighlighted. mouseDown:
 * highlights the cell and follows the press with TrackMouse; on a release inside the button it
 * sends performClick:, which toggles the state of the two toggling types and then sends the
 * action. drawRect: draws a check box or a bezel depending on the cell's type.
 */
#include "Platform/AppKit/NSButton.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/ControlLook.h"
#include "Platform/AppKit/EventTracking.h"
#include "Platform/AppKit/NSButtonCell.h"
#include "Platform/AppKit/NSEvent.h"

namespace Platform::AppKit {
namespace {

using namespace Runtime;

id CellOf(id self)
{
    return Send<id>(self, Sel("cell"));
}

Class CellClass(id, SEL)
{
    return NSButtonCellClass();
}

NSInteger GetState(id self, SEL)
{
    return CellState(CellOf(self));
}

void PerformClick(id self, SEL, id)
{
    if (Send<BOOL>(self, Sel("isEnabled")) != YES)
        return;
    id cell = CellOf(self);
    const NSUInteger type = ButtonCellType(cell);
    // Only push on/push off and switch toggle: on becomes off, and any other value, mixed
    // included, becomes on. The other types send the action with the state left as it was.
    if (type == NSButtonTypePushOnPushOff || type == NSButtonTypeSwitch)
    {
        const NSInteger next =
            CellState(cell) == NSControlStateValueOn ? NSControlStateValueOff : NSControlStateValueOn;
        Send<void, NSInteger>(cell, Sel("setState:"), next);
    }
    SendControlAction(self);
}

// Whether the event's point lies in the button.
bool Inside(id self, id event)
{
    const NSPoint inWindow = Send<NSPoint>(event, Sel("locationInWindow"));
    // A nil view means window coordinates, so the point lands in the button's own coordinates and
    // can be tested against its bounds.
    const NSPoint point = Send<NSPoint, NSPoint, id>(self, Sel("convertPoint:fromView:"), inWindow, nullptr);
    return CGRectContainsPoint(Send<NSRect>(self, Sel("bounds")), point);
}

void MouseDown(id self, SEL, id event)
{
    if (event == nullptr || Send<BOOL>(self, Sel("isEnabled")) != YES)
        return;
    // The button stays retained through the loop, because the handler's redisplay or the action
    // may release it while it is still messaged afterwards.
    Send<id>(self, Sel("retain"));
    id cell = CellOf(self);
    Send<void, BOOL>(cell, Sel("setHighlighted:"), YES);
    bool releasedInside = false;
    // The handler always answers true, so the loop ends only at the release or when no event
    // comes. releasedInside records whether the release event itself was inside.
    const BOOL released = TrackMouse(event, [&](id next) {
        const bool inside = Inside(self, next);
        Send<void, BOOL>(cell, Sel("setHighlighted:"), inside ? YES : NO);
        if (IsMouseUpType(Send<NSUInteger>(next, Sel("type"))))
            releasedInside = inside;
        return true;
    });
    // The highlight is cleared before the click, so the action runs with the button drawn
    // unpressed. It is also cleared when tracking ended with no release.
    Send<void, BOOL>(cell, Sel("setHighlighted:"), NO);
    // A NO from TrackMouse means no release arrived, and then nothing is clicked even if the last
    // drag was inside.
    if (released == YES && releasedInside)
        Send<void, id>(self, Sel("performClick:"), self);
    Send<void>(self, Sel("release"));
}

void DrawRect(id self, SEL, NSRect)
{
    CGContextRef context = ControlLook::CurrentPort();
    if (context == nullptr)
        return;
    id cell = CellOf(self);
    const NSRect bounds = Send<NSRect>(self, Sel("bounds"));
    const bool enabled = Send<BOOL>(self, Sel("isEnabled")) == YES;
    const ControlLook::Rgb textColor = enabled ? ControlLook::kText : ControlLook::kDisabledText;
    const std::string title = CellText(cell);
    id font = CellFont(cell);
    CGContextSaveGState(context);
    // Saving the state first lets the clip be undone by the restore, so drawing outside bounds is
    // cut off without affecting later drawing.
    CGContextClipToRect(context, bounds);
    if (ButtonCellType(cell) == NSButtonTypeSwitch)
    {
        ControlLook::DrawCheckBox(context, bounds, CellState(cell), enabled);
        // The text starts 20 points right of the box: bounds 0,0,100,18 give a text rect of
        // 20,0,80,18.
        const NSRect text =
            CGRectMake(bounds.origin.x + 20, bounds.origin.y, bounds.size.width - 20, bounds.size.height);
        ControlLook::DrawText(context, title, font, textColor, text, ControlLook::Align::Left);
    }
    else
    {
        const bool on = ButtonCellType(cell) == NSButtonTypePushOnPushOff && CellState(cell) == NSControlStateValueOn;
        // A push on/push off button that is on and a highlighted cell share the same darker bezel.
        ControlLook::DrawBezel(context, bounds, on || ButtonCellHighlighted(cell));
        ControlLook::DrawText(context, title, font, textColor, CGRectInset(bounds, 4, 1), ControlLook::Align::Center);
    }
    CGContextRestoreGState(context);
}

void AddMembers(Class cls)
{
    AddClassMethod(cls, "cellClass", &CellClass);
    AddMethod(cls, "setButtonType:", &ForwardToCell<void, NSUInteger>);
    AddMethod(cls, "setBezelStyle:", &ForwardToCell<void, NSUInteger>);
    AddMethod(cls, "setAllowsMixedState:", &ForwardToCell<void, BOOL>);
    AddMethod(cls, "allowsMixedState", &ForwardToCell<BOOL>);
    AddMethod(cls, "setTitle:", &ForwardToCell<void, id>);
    AddMethod(cls, "title", &ForwardToCell<id>);
    AddMethod(cls, "state", &GetState);
    AddMethod(cls, "setState:", &ForwardToCell<void, NSInteger>);
    AddMethod(cls, "performClick:", &PerformClick);
    AddMethod(cls, "mouseDown:", &MouseDown);
    AddMethod(cls, "drawRect:", &DrawRect);
}

const Class g_registeredAtLoad = NSButtonClass();

} // namespace

Class NSButtonClass()
{
    static const Class cls = MakeClass(NSControlClass(), "NSButton", &AddMembers);
    return cls;
}

} // namespace Platform::AppKit
