// What the toolkit reads from native input events: the key table, the character, the
// modifier flags, the wheel delta, the buttons and the pointer position with its y flip.
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSView.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/COSXKeyEvent.h"
#include "Tavro/GUI/OSX/COSXModifierKeyEvent.h"
#include "Tavro/GUI/OSX/COSXMouseEvent.h"
#include "Tavro/GUI/OSX/COSXMouseWheelEvent.h"
#include "Tavro/GUI/OSX/KeyTranslation.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tavro::GUI;
using namespace Tavro::GUI::Private;
using Platform::AppKit::EventRecord;
using Tavro::Core::C2DPoint;

namespace {

using Platform::Foundation::Sel;

// An event made for one test and released with it.
class CScopedNSEvent
{
public:
    // The destructor sends one release for the event MakeEvent returned, so each record yields one
    // event that lives exactly as long as this object.
    explicit CScopedNSEvent(const EventRecord& record) : m_event(Platform::AppKit::MakeEvent(record)) {}
    ~CScopedNSEvent() { Send<void>(m_event, Sel("release")); }
    // Copying is deleted because a copy's destructor would release the same event a second time.
    CScopedNSEvent(const CScopedNSEvent&) = delete;
    CScopedNSEvent& operator=(const CScopedNSEvent&) = delete;
    id Get() const { return m_event; }

private:
    id m_event;
};

// The two strings are kept apart so a case can give them different text; flags defaults to 0, so
// most cases carry no modifier.
EventRecord KeyRecord(NSUInteger type, std::u16string ignoringModifiers, std::u16string characters,
                      NSUInteger flags = 0)
{
    EventRecord record;
    record.type = type;
    record.charactersIgnoringModifiers = std::move(ignoringModifiers);
    record.characters = std::move(characters);
    record.modifierFlags = flags;
    return record;
}

// One table row: the label printed on failure, the record, the key that both GetKey and
// TranslateKeyCode must return, and the character GetCharacter must return, where -1 marks an
// event with no single character.
struct CKeyCase
{
    const char* what;
    EventRecord record;
    int key;
    int character;
};

TEST(NSEventTranslation, KeyTable)
{
    // The event's strings are autoreleased, as during a dispatch.
    CScopedAutoreleasePool pool;
    // Short aliases for the event types keep each table row on one line.
    const NSUInteger down = NSEventTypeKeyDown;
    const NSUInteger flags = NSEventTypeFlagsChanged;
    // Each range is probed at both ends and just past them: 0xF73B still gives 15 but 0xF73C gives
    // 0, and 0xF747 gives 15 while 0xF748 gives 0, so both ends lie inside. A character string of
    // two code units, or of none, gives -1. For flags-changed events the flags pick the key: with
    // option and shift both set, the option row's 6 wins, and command alone gives 15. Mouse and
    // wheel records still report the character of their strings.
    const std::vector<CKeyCase> cases = {
        {"letter", KeyRecord(down, u"a", u"a"), 0, 'a'},
        {"letter released", KeyRecord(NSEventTypeKeyUp, u"a", u"a"), 0, 'a'},
        {"character with modifiers applied", KeyRecord(down, u"a", u"A", NSEventModifierFlagShift), 0, 'A'},
        {"tab", KeyRecord(down, u"\t", u"\t"), 0, '\t'},
        {"delete", KeyRecord(down, u"\x7F", u"\x7F"), 0, 0x7F},
        {"return", KeyRecord(down, u"\r", u"\r"), 1, '\r'},
        {"space", KeyRecord(down, u" ", u" "), 2, ' '},
        {"escape", KeyRecord(down, u"\x1B", u"\x1B"), 4, 0x1B},
        {"up", KeyRecord(down, u"\xF700", u"\xF700"), 7, 0xF700},
        {"down", KeyRecord(down, u"\xF701", u"\xF701"), 8, 0xF701},
        {"left", KeyRecord(down, u"\xF702", u"\xF702"), 9, 0xF702},
        {"right", KeyRecord(down, u"\xF703", u"\xF703"), 10, 0xF703},
        {"page up", KeyRecord(down, u"\xF72C", u"\xF72C"), 11, 0xF72C},
        {"page down", KeyRecord(down, u"\xF72D", u"\xF72D"), 12, 0xF72D},
        {"menu function key", KeyRecord(down, u"\xF735", u"\xF735"), 6, 0xF735},
        {"F1", KeyRecord(down, u"\xF704", u"\xF704"), 0, 0xF704},
        {"first of 0xF736-0xF73B", KeyRecord(down, u"\xF736", u"\xF736"), 15, 0xF736},
        {"last of 0xF736-0xF73B", KeyRecord(down, u"\xF73B", u"\xF73B"), 15, 0xF73B},
        {"between the ranges", KeyRecord(down, u"\xF73C", u"\xF73C"), 0, 0xF73C},
        {"first of 0xF73F-0xF747", KeyRecord(down, u"\xF73F", u"\xF73F"), 15, 0xF73F},
        {"last of 0xF73F-0xF747", KeyRecord(down, u"\xF747", u"\xF747"), 15, 0xF747},
        {"above the ranges", KeyRecord(down, u"\xF748", u"\xF748"), 0, 0xF748},
        {"composed input", KeyRecord(down, u"e\x0301", u"e\x0301"), 15, -1},
        {"no characters", KeyRecord(down, u"", u""), 15, -1},
        {"shift changed", KeyRecord(flags, u"", u"", NSEventModifierFlagShift), 5, -1},
        {"option changed", KeyRecord(flags, u"", u"", NSEventModifierFlagOption), 6, -1},
        {"option and shift", KeyRecord(flags, u"", u"", NSEventModifierFlagOption | NSEventModifierFlagShift), 6, -1},
        {"command changed", KeyRecord(flags, u"", u"", NSEventModifierFlagCommand), 15, -1},
        {"mouse press", KeyRecord(NSEventTypeLeftMouseDown, u"a", u"a"), 15, 'a'},
        {"wheel", KeyRecord(NSEventTypeScrollWheel, u"a", u"a"), 15, 'a'},
    };
    // Every case goes through both the wrapper and the free TranslateKeyCode on the raw event, so
    // the two paths must agree; GetCount is 1 for all of them.
    for (const CKeyCase& c : cases)
    {
        CScopedNSEvent native(c.record);
        // The wrapper gets no view and the keyDown: selector for every record, even key-up, flags,
        // mouse and wheel ones, so the differing results come from the event itself.
        COSXNativeNSEvent wrapped(nil, Sel("keyDown:"), native.Get());
        COSXKeyEvent event(wrapped);
        EXPECT_EQ(c.key, event.GetKey()) << c.what;
        EXPECT_EQ(c.character, event.GetCharacter()) << c.what;
        EXPECT_EQ(1, event.GetCount()) << c.what;
        EXPECT_EQ(c.key, TranslateKeyCode(native.Get())) << c.what;
    }

    // Without an event nothing is pressed.
    COSXNativeNSEvent empty(nil, Sel("keyDown:"), nil);
    COSXKeyEvent none(empty);
    EXPECT_EQ(15, none.GetKey());
    EXPECT_EQ(-1, none.GetCharacter());
    EXPECT_EQ(15, TranslateKeyCode(nil));
}

// The same event is wrapped as a mouse, a wheel, a key and a modifier-key event, and all four must
// read its flags the same way.
TEST(NSEventTranslation, ModifierTableIsSharedByTheThreeQueries)
{
    CScopedAutoreleasePool pool;
    // Expected answers for modifier indexes 0, 1 and 2.
    struct CCase
    {
        NSUInteger flags;
        bool option, shift, control;
    };
    // Command with caps lock sets none of the three; every bit set turns all three on, yet indexes
    // 3 and -1 still answer false, so they are not read from the flags.
    const std::vector<CCase> cases = {
        {0, false, false, false},
        {NSEventModifierFlagOption, true, false, false},
        {NSEventModifierFlagShift, false, true, false},
        {NSEventModifierFlagControl, false, false, true},
        {NSEventModifierFlagCommand | NSEventModifierFlagCapsLock, false, false, false},
        {~NSUInteger(0), true, true, true},
    };
    for (const CCase& c : cases)
    {
        EventRecord record;
        record.type = NSEventTypeLeftMouseDown;
        record.modifierFlags = c.flags;
        CScopedNSEvent native(record);
        COSXNativeNSEvent wrapped(nil, Sel("mouseDown:"), native.Get());
        COSXMouseEvent mouse(wrapped, false, true, false);
        COSXMouseWheelEvent wheel(wrapped);
        COSXKeyEvent key(wrapped);
        COSXModifierKeyEvent modifier(wrapped, 5);
        // Collects the four answers, fails for each one that differs from the mouse event's, and
        // returns that first answer so the expectations below test one value.
        auto isDown = [&](int which) -> bool {
            const std::vector<bool> answers = {mouse.IsModifierKeyDown(which), wheel.IsModifierKeyDown(which),
                                               key.IsModifierKeyDown(which), modifier.IsModifierKeyDown(which)};
            for (const bool answer : answers)
                EXPECT_EQ(answers[0], answer) << "flags " << c.flags << " modifier " << which;
            return answers[0];
        };
        EXPECT_EQ(c.option, isDown(0)) << c.flags;
        EXPECT_EQ(c.shift, isDown(1)) << c.flags;
        EXPECT_EQ(c.control, isDown(2)) << c.flags;
        EXPECT_FALSE(isDown(3)) << c.flags;
        EXPECT_FALSE(isDown(-1)) << c.flags;
    }
}

// Truncation toward zero, not flooring: -0.9 gives 0 and -1.2 gives -1 where flooring would give
// -1 and -2; 2.7 gives 2.
TEST(NSEventTranslation, WheelDeltaTruncatesTowardZero)
{
    const std::vector<std::pair<double, int>> cases = {{-0.9, 0}, {-1.2, -1}, {0.5, 0}, {2.7, 2}, {-3.0, -3}, {0, 0}};
    for (const auto& [deltaY, expected] : cases)
    {
        EventRecord record;
        record.type = NSEventTypeScrollWheel;
        record.deltaY = deltaY;
        CScopedNSEvent native(record);
        COSXNativeNSEvent wrapped(nil, Sel("scrollWheel:"), native.Get());
        EXPECT_EQ(expected, COSXMouseWheelEvent(wrapped).GetWheelDelta()) << deltaY;
    }
    // A wrapper with a nil event reports no wheel movement.
    COSXNativeNSEvent empty(nil, Sel("scrollWheel:"), nil);
    EXPECT_EQ(0, COSXMouseWheelEvent(empty).GetWheelDelta());
}

// The three flags passed to COSXMouseEvent decide which buttons are down, not the event's type: a
// right-drag event with only the first flag set reports index 1, and the same event with only the
// third set reports index 2. Index 3 is never down.
TEST(NSEventTranslation, ButtonsAreTheProducersAndNeedAnEvent)
{
    EventRecord record;
    record.type = NSEventTypeRightMouseDragged;
    CScopedNSEvent native(record);
    COSXNativeNSEvent wrapped(nil, Sel("rightMouseDragged:"), native.Get());
    COSXMouseEvent right(wrapped, true, false, false);
    EXPECT_FALSE(right.IsButtonDown(0));
    EXPECT_TRUE(right.IsButtonDown(1));
    EXPECT_FALSE(right.IsButtonDown(2));
    EXPECT_FALSE(right.IsButtonDown(3));
    EXPECT_TRUE(right.IsAnyButtonDown());
    COSXMouseEvent other(wrapped, false, false, true);
    EXPECT_TRUE(other.IsButtonDown(2));
    EXPECT_TRUE(other.IsAnyButtonDown());
    COSXMouseEvent none(wrapped, false, false, false);
    EXPECT_FALSE(none.IsAnyButtonDown());

    // With a nil event every button and modifier query answers false, even with all three flags
    // set.
    COSXNativeNSEvent empty(nil, Sel("mouseDown:"), nil);
    COSXMouseEvent noEvent(empty, true, true, true);
    EXPECT_FALSE(noEvent.IsButtonDown(0));
    EXPECT_FALSE(noEvent.IsAnyButtonDown());
    EXPECT_FALSE(noEvent.IsModifierKeyDown(0));
}

// GetKey returns the number given to the constructor, and the event offers its own native face, a
// different object whose event and selector are both null although the wrapper it was built from
// holds both.
TEST(NSEventTranslation, ModifierKeyEventHasNoNativeMessage)
{
    EventRecord record = KeyRecord(NSEventTypeFlagsChanged, u"", u"", NSEventModifierFlagShift);
    CScopedNSEvent native(record);
    COSXNativeNSEvent wrapped(nil, Sel("flagsChanged:"), native.Get());
    COSXModifierKeyEvent event(wrapped, 5);
    EXPECT_EQ(5, event.GetKey());
    EXPECT_EQ(-1, event.GetCharacter());
    EXPECT_EQ(1, event.GetCount());
    EXPECT_TRUE(event.IsModifierKeyDown(1));
    const INativeEvent& nativeFace = event.GetNativeEvent();
    EXPECT_NE(static_cast<const INativeEvent*>(&wrapped), &nativeFace);
    EXPECT_EQ(nullptr, nativeFace.GetNSEvent());
    EXPECT_EQ(nullptr, nativeFace.GetSelector());
}

// Looks the class up by its runtime name first, so calling this again, from any test, registers it
// only once; the added isFlipped method always answers YES.
Class FlippedViewClass()
{
    std::unique_ptr<char[]> name(MakeRuntimeClassName("TestFlippedView"));
    Class cls = objc_getClass(name.get());
    if (cls == nullptr)
    {
        Platform::AppKit::NSViewClass(); // registered before its name is looked up
        cls = AllocateRuntimeClass(name.get(), "NSView");
        AddMethod(
            cls, Sel("isFlipped"), +[](id, SEL) -> BOOL { return YES; });
        RegisterRuntimeClass(cls);
    }
    return cls;
}

// Returns a view from alloc and initWithFrame:, 50 wide and height tall at the origin; the caller
// releases it.
id MakeView(Class cls, double height)
{
    id view = Send<id>(cls, Sel("alloc"));
    return Send<id, CGRect>(view, Sel("initWithFrame:"), CGRect{{0, 0}, {50, height}});
}

// The pointer position in a view without a window or superview, whose base coordinates are
// its own: y flips against the view's height unless the view is flipped.
C2DPoint PositionIn(id view, CGPoint locationInWindow)
{
    EventRecord record;
    record.type = NSEventTypeLeftMouseDown;
    record.locationInWindow = locationInWindow;
    CScopedNSEvent native(record);
    // The view passed here is the one GetPosition converts the window location into.
    COSXNativeNSEvent wrapped(view, Sel("mouseDown:"), native.Get());
    return COSXMouseEvent(wrapped, false, true, false).GetPosition();
}

TEST(NSEventTranslation, PositionFlipsAgainstTheViewHeight)
{
    struct CCase
    {
        double height;
        CGPoint location;
        C2DPoint expected;
    };
    // The expected points follow height minus 1 minus y for heights 100 and 1, with fractions
    // dropped: y 0 in height 100 gives 99, y 99 gives 0, y 49.5 gives 49, and x 12.9 gives 12. A
    // zero height gives minus y instead: y 2 gives -2.
    const std::vector<CCase> cases = {
        {100, {0, 0}, {0, 99}}, {100, {12.9, 99}, {12, 0}}, {100, {3, 49.5}, {3, 49}},
        {1, {0, 0}, {0, 0}},    {0, {0, 0}, {0, 0}},        {0, {4, 2}, {4, -2}},
    };
    for (const CCase& c : cases)
    {
        // A fresh plain view for each case, released after the check.
        id view = MakeView(Platform::AppKit::NSViewClass(), c.height);
        EXPECT_EQ(c.expected, PositionIn(view, c.location)) << "height " << c.height << " y " << c.location.y;
        Send<void>(view, Sel("release"));
    }
}

// A flipped view keeps the converted y: the expectation takes convertPoint:fromView: with a nil
// view and drops its fraction, so the test does not fix the conversion's own rule.
TEST(NSEventTranslation, PositionInAFlippedViewIsTheConvertedPoint)
{
    id view = MakeView(FlippedViewClass(), 100);
    const CGPoint converted = Send<CGPoint, CGPoint, id>(view, Sel("convertPoint:fromView:"), CGPoint{7, 0}, nil);
    EXPECT_EQ(C2DPoint(7, static_cast<int>(converted.y)), PositionIn(view, CGPoint{7, 0}));
    Send<void>(view, Sel("release"));
}

TEST(NSEventTranslation, PositionNeedsAViewAndAnEvent)
{
    // An object that is not a view; new returns it retained, hence the release below, and it must
    // give (0, 0) just as a real view with a nil event does.
    id notAView = Send<id>(objc_getClass("NSObject"), Sel("new"));
    EXPECT_EQ(C2DPoint(0, 0), PositionIn(notAView, CGPoint{5, 5}));
    Send<void>(notAView, Sel("release"));

    id view = MakeView(Platform::AppKit::NSViewClass(), 100);
    COSXNativeNSEvent empty(view, Sel("mouseDown:"), nil);
    EXPECT_EQ(C2DPoint(0, 0), COSXMouseEvent(empty, false, true, false).GetPosition());
    Send<void>(view, Sel("release"));
}

} // namespace
