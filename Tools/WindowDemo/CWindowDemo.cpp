/*
 * Builds an AppKit window entirely through Objective-C runtime messages, adding two classes at run
 * time: a swatch view and a target object for the controls. Both keep a raw pointer to the
 * CWindowDemo in an ivar named _demo, set just after each object is made. The C functions behind
 * their methods read that pointer with DemoOf and forward events to ChooseColour, SetCross and
 * SetPale. Those methods change the demo's state, mark the swatch for redrawing and update the
 * status line. Later, drawRect: calls FillSwatch, which paints from that state.
 */
#include "Tools/WindowDemo/CWindowDemo.h"

#include "Platform/AppKit/NSButton.h"
#include "Platform/AppKit/NSButtonCell.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSTextField.h"
#include "Platform/AppKit/NSView.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/CoreGraphics/CGContext.h"

#include <cmath>
#include <cstdio>

namespace WindowDemo {
namespace {

using Platform::Foundation::Sel;

// An autoreleased string.
id Text(const std::string& text)
{
    // The result is owned by the enclosing autorelease pool and lives until that pool is popped.
    return Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), text.c_str());
}

CWindowDemo* DemoOf(id self)
{
    // Starting from null means an object whose _demo was never set yields null. SwatchDraw checks
    // for this.
    void* demo = nullptr;
    object_getInstanceVariable(self, "_demo", &demo);
    return static_cast<CWindowDemo*>(demo);
}

// The six colours (0xRRGGBB).
constexpr unsigned kColours[CWindowDemo::kColourCount] = {0xE53935, 0xFB8C00, 0xFDD835, 0x43A047, 0x1E88E5, 0x8E24AA};

// In content-view coordinates, with the origin at bottom left: 20 from the left, 56 up, 140 x 120.
constexpr CGRect kSwatchFrame = {{20, 56}, {140, 120}};

// ---- The swatch's messages

// The event's place in the swatch, from its top left (as the toolkit counts).
CGPoint PlaceInSwatch(id self, id event, CGPoint* viewPoint)
{
    const CGPoint inWindow = Send<CGPoint>(event, Sel("locationInWindow"));
    // A nil view means the point is converted from window coordinates into the swatch's own
    // coordinates, with y still pointing up.
    const CGPoint p = Send<CGPoint, CGPoint, id>(self, Sel("convertPoint:fromView:"), inWindow, nullptr);
    *viewPoint = p;
    // This flips y so the top row is 0: a view y of 119 gives 0, and a view y of 0 gives 119. The
    // flip uses kSwatchFrame's height, not the bounds.
    return CGPointMake(std::floor(p.x), std::floor(kSwatchFrame.size.height - 1 - p.y));
}

std::string PointText(CGPoint p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d)", int(p.x), int(p.y));
    return text;
}

void SwatchDraw(id self, SEL, CGRect)
{
    if (const CWindowDemo* demo = DemoOf(self))
        demo->FillSwatch(self);
}

void SwatchMouseDown(id self, SEL, id event)
{
    CWindowDemo* demo = DemoOf(self);
    CGPoint inView;
    // The cross takes the unflipped point because FillSwatch draws in the view's own y-up
    // coordinates.
    const CGPoint p = PlaceInSwatch(self, event, &inView);
    demo->SetCross(inView.x, inView.y);
    // The first click of a double click has already moved to the next colour, and the second click
    // returns to colour 0.
    if (Send<NSInteger>(event, Sel("clickCount")) >= 2)
        demo->ChooseColour(0, "Double click: the first colour");
    else
        demo->ChooseColour(demo->Colour() + 1, "Click at " + PointText(p));
}

void SwatchMouseDragged(id self, SEL, id event)
{
    CWindowDemo* demo = DemoOf(self);
    CGPoint inView;
    const CGPoint p = PlaceInSwatch(self, event, &inView);
    demo->SetCross(inView.x, inView.y);
    // A drag keeps the colour and chooses it again only to refresh the status line.
    demo->ChooseColour(demo->Colour(), "Drag to " + PointText(p));
}

void SwatchScrollWheel(id self, SEL, id event)
{
    CWindowDemo* demo = DemoOf(self);
    const double delta = Send<double>(event, Sel("deltaY"));
    // A delta of 0, as in a purely horizontal scroll, changes nothing.
    if (delta > 0)
        demo->ChooseColour(demo->Colour() + 1, "Wheel up");
    else if (delta < 0)
        demo->ChooseColour(demo->Colour() - 1, "Wheel down");
}

void SwatchKeyDown(id self, SEL selector, id event)
{
    CWindowDemo* demo = DemoOf(self);
    id keys = Send<id>(event, Sel("charactersIgnoringModifiers"));
    const char* text = keys != nullptr ? Send<const char*>(keys, Sel("UTF8String")) : nullptr;
    const std::string key = text != nullptr ? text : "";
    // The arrows' characters 0xF702 and 0xF703 in UTF-8.
    if (key == "\xEF\x9C\x82")
        demo->ChooseColour(demo->Colour() - 1, "Left arrow");
    else if (key == "\xEF\x9C\x83")
        demo->ChooseColour(demo->Colour() + 1, "Right arrow");
    else
    {
        // Other keys go on along the chain, as unhandled keys do.
        const objc_super super = {self, Platform::AppKit::NSViewClass()};
        SendSuper<void, id>(&super, selector, event);
    }
}

BOOL SwatchYes(id, SEL)
{
    // Accepting first responder lets the swatch receive key events and show its focus frame.
    return YES;
}

BOOL SwatchAcceptsFirstMouse(id, SEL, id)
{
    // A click that brings the window forward also reaches mouseDown: instead of only activating
    // the window.
    return YES;
}

// The frame that shows the keyboard's place follows the first responder.
BOOL SwatchChangeFocus(id self, SEL selector)
{
    const objc_super super = {self, Platform::AppKit::NSViewClass()};
    // NSView's answer is returned unchanged. setNeedsDisplay: only marks the view, so the frame
    // changes at the next display pass.
    const BOOL answer = SendSuper<BOOL>(&super, selector);
    Send<void, BOOL>(self, Sel("setNeedsDisplay:"), YES);
    return answer;
}

Class SwatchClass()
{
    // The static local makes and registers the class once, because a second registration under the
    // same name would fail. Ivars can be added only between allocate and register. Alignment 3 is
    // log2 of 8 bytes. The encodings read v for void, @ for id, : for SEL and c for BOOL.
    static const Class cls = [] {
        Class c = objc_allocateClassPair(Platform::AppKit::NSViewClass(), "WindowDemoSwatch", 0);
        class_addIvar(c, "_demo", sizeof(void*), 3, "^v");
        class_addMethod(c, Sel("drawRect:"), reinterpret_cast<IMP>(&SwatchDraw), "v@:{CGRect={CGPoint=dd}{CGSize=dd}}");
        class_addMethod(c, Sel("mouseDown:"), reinterpret_cast<IMP>(&SwatchMouseDown), "v@:@");
        class_addMethod(c, Sel("mouseDragged:"), reinterpret_cast<IMP>(&SwatchMouseDragged), "v@:@");
        class_addMethod(c, Sel("scrollWheel:"), reinterpret_cast<IMP>(&SwatchScrollWheel), "v@:@");
        class_addMethod(c, Sel("keyDown:"), reinterpret_cast<IMP>(&SwatchKeyDown), "v@:@");
        class_addMethod(c, Sel("acceptsFirstResponder"), reinterpret_cast<IMP>(&SwatchYes), "c@:");
        class_addMethod(c, Sel("acceptsFirstMouse:"), reinterpret_cast<IMP>(&SwatchAcceptsFirstMouse), "c@:@");
        class_addMethod(c, Sel("becomeFirstResponder"), reinterpret_cast<IMP>(&SwatchChangeFocus), "c@:");
        class_addMethod(c, Sel("resignFirstResponder"), reinterpret_cast<IMP>(&SwatchChangeFocus), "c@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// ---- The controls' target

void FirstColour(id self, SEL, id)
{
    DemoOf(self)->ChooseColour(0, "Button: the first colour");
}

void PaleColours(id self, SEL, id sender)
{
    // State 1 is the check box's on state.
    DemoOf(self)->SetPale(Send<NSInteger>(sender, Sel("state")) == 1);
}

Class TargetClass()
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "WindowDemoTarget", 0);
        class_addIvar(c, "_demo", sizeof(void*), 3, "^v");
        class_addMethod(c, Sel("firstColour:"), reinterpret_cast<IMP>(&FirstColour), "v@:@");
        class_addMethod(c, Sel("paleColours:"), reinterpret_cast<IMP>(&PaleColours), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// A new view of cls in parent (held by the parent only).
id AddView(Class cls, id parent, CGRect frame)
{
    // alloc/init gives one reference and addSubview: adds the parent's. Releasing here leaves the
    // parent as the only holder.
    id view = Send<id, CGRect>(Send<id>(cls, Sel("alloc")), Sel("initWithFrame:"), frame);
    Send<void, id>(parent, Sel("addSubview:"), view);
    Send<void>(view, Sel("release"));
    return view;
}

void FillRGB(CGContextRef port, CGRect rect, unsigned rgb, bool pale)
{
    // Pale halves each channel's distance to white, so 0x00 becomes 0.5 and 0xFF stays 1.
    const auto channel = [pale](unsigned value) {
        const double c = value / 255.0;
        return pale ? (c + 1.0) / 2.0 : c;
    };
    CGContextSetRGBFillColor(port, channel((rgb >> 16) & 0xFF), channel((rgb >> 8) & 0xFF), channel(rgb & 0xFF), 1);
    CGContextFillRect(port, rect);
}

} // namespace

CWindowDemo::CWindowDemo()
{
    // The content rect is 360 x 200 at (200, 400), measured from the screen's bottom left.
    m_window = Send<id, CGRect, NSUInteger, NSUInteger, BOOL>(
        Send<id>(Platform::AppKit::NSWindowClass(), Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"),
        CGRectMake(200, 400, 360, 200), NSWindowStyleMaskTitled | NSWindowStyleMaskClosable, NSBackingStoreBuffered,
        YES);
    Send<void, id>(m_window, Sel("setTitle:"), Text("Window demo"));
    id content = Send<id>(m_window, Sel("contentView"));

    m_swatch = AddView(SwatchClass(), content, kSwatchFrame);
    // The ivar is set right after the view is created; until then, DemoOf returns null for it.
    object_setInstanceVariable(m_swatch, "_demo", this);

    // Controls do not retain their target, so m_target holds the only reference until the
    // destructor.
    m_target = Send<id>(Send<id>(TargetClass(), Sel("alloc")), Sel("init"));
    object_setInstanceVariable(m_target, "_demo", this);

    id first = AddView(Platform::AppKit::NSButtonClass(), content, CGRectMake(180, 148, 160, 28));
    Send<void, id>(first, Sel("setTitle:"), Text("First colour"));
    Send<void, SEL>(first, Sel("setAction:"), Sel("firstColour:"));
    Send<void, id>(first, Sel("setTarget:"), m_target);

    id pale = AddView(Platform::AppKit::NSButtonClass(), content, CGRectMake(180, 112, 160, 24));
    Send<void, NSUInteger>(pale, Sel("setButtonType:"), NSButtonTypeSwitch);
    Send<void, id>(pale, Sel("setTitle:"), Text("Pale colours"));
    Send<void, SEL>(pale, Sel("setAction:"), Sel("paleColours:"));
    Send<void, id>(pale, Sel("setTarget:"), m_target);

    id field = AddView(Platform::AppKit::NSTextFieldClass(), content, CGRectMake(180, 64, 160, 24));
    Send<void, id>(field, Sel("setStringValue:"), Text("Type here"));

    m_status = AddView(Platform::AppKit::NSTextFieldClass(), content, CGRectMake(20, 16, 320, 24));
    Send<void, BOOL>(m_status, Sel("setBordered:"), NO);
    // Without a border and disabled, the status field acts as a label that cannot be edited.
    Send<void, BOOL>(m_status, Sel("setEnabled:"), NO);
    ShowStatus("Click, drag, turn the wheel or press the arrows");

    Send<void, id>(m_window, Sel("makeKeyAndOrderFront:"), nullptr);
    // This comes after the window is made key, so the arrow keys reach the swatch at once.
    Send<BOOL, id>(m_window, Sel("makeFirstResponder:"), m_swatch);
}

CWindowDemo::~CWindowDemo()
{
    // Only a visible window is closed. The two releases balance the alloc in the constructor.
    if (IsOpen())
        Send<void>(m_window, Sel("close"));
    Send<void>(m_window, Sel("release"));
    Send<void>(m_target, Sel("release"));
}

bool CWindowDemo::IsOpen() const
{
    return Send<BOOL>(m_window, Sel("isVisible")) == YES;
}

std::string CWindowDemo::Status() const
{
    const char* text = Send<const char*>(Send<id>(m_status, Sel("stringValue")), Sel("UTF8String"));
    return text != nullptr ? text : "";
}

void CWindowDemo::ChooseColour(int colour, const std::string& why)
{
    // The colour wraps both ways: -1 gives 5, 6 gives 0 and 7 gives 1. The status line counts from
    // 1.
    m_colour = ((colour % kColourCount) + kColourCount) % kColourCount;
    Send<void, BOOL>(m_swatch, Sel("setNeedsDisplay:"), YES);
    ShowStatus(why + " - colour " + std::to_string(m_colour + 1) + " of " + std::to_string(kColourCount));
}

void CWindowDemo::SetCross(double x, double y)
{
    m_hasCross = true;
    m_crossX = x;
    m_crossY = y;
    Send<void, BOOL>(m_swatch, Sel("setNeedsDisplay:"), YES);
}

void CWindowDemo::SetPale(bool pale)
{
    m_pale = pale;
    Send<void, BOOL>(m_swatch, Sel("setNeedsDisplay:"), YES);
    ShowStatus(pale ? "Pale colours" : "Full colours");
}

void CWindowDemo::FillSwatch(id swatch) const
{
    id context = Send<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext"));
    // Without a Core Graphics port, nothing is drawn.
    auto port = static_cast<CGContextRef>(Send<void*>(context, Sel("graphicsPort")));
    if (port == nullptr)
        return;
    const CGRect bounds = Send<CGRect>(swatch, Sel("bounds"));
    FillRGB(port, bounds, kColours[m_colour], m_pale);
    if (m_hasCross)
    {
        const double x = std::floor(m_crossX), y = std::floor(m_crossY);
        FillRGB(port, CGRectMake(x - 6, y, 13, 1), 0x000000, false);
        FillRGB(port, CGRectMake(x, y - 6, 1, 13), 0x000000, false);
    }
    // The 2 px frame appears only while the swatch is its window's first responder, matching the
    // redraw in SwatchChangeFocus.
    if (Send<id>(Send<id>(swatch, Sel("window")), Sel("firstResponder")) == swatch)
    {
        const double w = bounds.size.width, h = bounds.size.height;
        for (const CGRect edge :
             {CGRectMake(0, 0, w, 2), CGRectMake(0, h - 2, w, 2), CGRectMake(0, 0, 2, h), CGRectMake(w - 2, 0, 2, h)})
            FillRGB(port, edge, 0x303030, false);
    }
}

void CWindowDemo::ShowStatus(const std::string& text)
{
    Send<void, id>(m_status, Sel("setStringValue:"), Text(text));
}

} // namespace WindowDemo
