// Scripted native input for the tests of widgets in windows: one step of a script, the makers
// of the steps, and the delivery of a step to a window at once, as the window server delivers
// it. A script's points are in the test's own coordinates; the test maps each to the window's
// base coordinates. Main thread.
#pragma once

#include "WindowHelpers.h"

#include "Platform/AppKit/NSEvent.h"
#include "Platform/Headless/EventInjection.h"

#include <string>

namespace GUITest {

struct InputStep
{
    enum class Kind
    {
        Mouse,        // an injected press, release or drag of a button
        Move,         // the pointer moves there (tracking moves, enter and exit)
        LoneRelease,  // a left release sent to a view itself: its press went to another view
        Wheel,        // an injected wheel turn
        Key,          // an injected key down or up with its character
        Flags,        // an injected modifier change: the flags now held
        Focus,        // the named widget's SetFocus(true): the test runs it
        Unfocus,      // the named widget's SetFocus(false): the test runs it
        NativeUnfocus // the window takes the keyboard focus away from every view
    };
    Kind kind = Kind::Move;
    NSUInteger type = 0;
    double x = 0, y = 0;
    NSInteger clicks = 1;
    double deltaY = 0;
    char16_t character = 0;
    NSUInteger flags = 0;
    std::string widget;
};

inline InputStep MakeStep(InputStep::Kind kind, NSUInteger type = 0, double x = 0, double y = 0)
{
    InputStep step;
    step.kind = kind;
    step.type = type;
    step.x = x;
    step.y = y;
    return step;
}

inline InputStep Mouse(NSUInteger type, double x, double y, NSInteger clicks = 1)
{
    InputStep step = MakeStep(InputStep::Kind::Mouse, type, x, y);
    step.clicks = clicks;
    return step;
}

inline InputStep Press(double x, double y, NSInteger clicks = 1)
{
    return Mouse(NSEventTypeLeftMouseDown, x, y, clicks);
}

inline InputStep Release(double x, double y, NSInteger clicks = 1)
{
    return Mouse(NSEventTypeLeftMouseUp, x, y, clicks);
}

inline InputStep Drag(double x, double y)
{
    return Mouse(NSEventTypeLeftMouseDragged, x, y);
}

inline InputStep RightPress(double x, double y)
{
    return Mouse(NSEventTypeRightMouseDown, x, y);
}

inline InputStep RightRelease(double x, double y)
{
    return Mouse(NSEventTypeRightMouseUp, x, y);
}

inline InputStep MoveTo(double x, double y)
{
    return MakeStep(InputStep::Kind::Move, 0, x, y);
}

inline InputStep LoneRelease(double x, double y)
{
    return MakeStep(InputStep::Kind::LoneRelease, NSEventTypeLeftMouseUp, x, y);
}

inline InputStep Wheel(double x, double y, double deltaY)
{
    InputStep step = MakeStep(InputStep::Kind::Wheel, NSEventTypeScrollWheel, x, y);
    step.deltaY = deltaY;
    return step;
}

inline InputStep Key(NSUInteger type, char16_t character)
{
    InputStep step = MakeStep(InputStep::Kind::Key, type);
    step.character = character;
    return step;
}

inline InputStep Flags(NSUInteger flags)
{
    InputStep step = MakeStep(InputStep::Kind::Flags, NSEventTypeFlagsChanged);
    step.flags = flags;
    return step;
}

inline InputStep Focus(const std::string& widget)
{
    InputStep step = MakeStep(InputStep::Kind::Focus);
    step.widget = widget;
    return step;
}

inline InputStep Unfocus(const std::string& widget)
{
    InputStep step = MakeStep(InputStep::Kind::Unfocus);
    step.widget = widget;
    return step;
}

inline InputStep NativeUnfocus()
{
    return MakeStep(InputStep::Kind::NativeUnfocus);
}

// Delivers a step to the window at once. base: the step's point in the window's base
// coordinates; a lone release is sent to releaseView. Focus and Unfocus name widgets only the
// test knows: they are left to it and do nothing here.
inline void InjectStep(id window, const InputStep& step, CGPoint base, id releaseView)
{
    using namespace Platform::Headless;
    switch (step.kind)
    {
    case InputStep::Kind::Mouse:
        InjectMouse(window, base, step.type, step.clicks, 0, Delivery::Now);
        break;
    case InputStep::Kind::Move:
        MoveMouse(Send<CGPoint, CGPoint>(window, S("convertBaseToScreen:"), base), Delivery::Now);
        break;
    case InputStep::Kind::LoneRelease: {
        Platform::AppKit::EventRecord record;
        record.type = step.type;
        record.window = window;
        record.locationInWindow = base;
        record.clickCount = step.clicks;
        id event = Platform::AppKit::MakeEvent(record);
        Send<void, id>(releaseView, S("mouseUp:"), event);
        Send<void>(event, S("release"));
        break;
    }
    case InputStep::Kind::Wheel:
        InjectWheel(window, base, step.deltaY, 0, Delivery::Now);
        break;
    case InputStep::Kind::Key:
        InjectKey(window, std::u16string(1, step.character), std::u16string(1, step.character), step.type, 0,
                  Delivery::Now);
        break;
    case InputStep::Kind::Flags:
        InjectKey(window, u"", u"", NSEventTypeFlagsChanged, step.flags, Delivery::Now);
        break;
    case InputStep::Kind::Focus:
    case InputStep::Kind::Unfocus:
        break;
    case InputStep::Kind::NativeUnfocus:
        Send<BOOL, id>(window, S("makeFirstResponder:"), nil);
        break;
    }
}

} // namespace GUITest
