// The thin native layer: coordinate conversions between framework (top-left, integer) and
// native (bottom-left, double) coordinates for views, windows and screens; window resizing
// that keeps the top edge; moves that mark for display; the action target and flipped classes.
#include "Support/GUI/HeadlessFixtures.h"
#include "TestWidget.h"

#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/GUI/OSX/OSXGUIUtils.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include "Platform/AppKit/NSWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GUITest;
using namespace Tavro;
using namespace Tavro::GUI;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace {

// NSView, or the toolkit's flipped subclass of it.
Class ViewClass(bool flipped)
{
    // A flipped class comes from GetFlippedClass, which the last test shows returns the same
    // subclass of NSView on each call.
    Class cls = objc_getClass("NSView");
    return flipped ? OSXGUIUtils::GetFlippedClass(cls) : cls;
}

// Sizes compare as texts, so that a failure shows both. The windows are borderless and
// never shown: their frames are their content rectangles.
class NativeHelpersTest : public HeadlessTest
{
protected:
    // Views are detached from their superviews and released before their windows close, and only
    // then does the headless fixture tear down.
    void TearDown() override
    {
        for (id view : m_views)
        {
            Send<void>(view, S("removeFromSuperview"));
            Send<void>(view, S("release"));
        }
        for (id window : m_windows)
            CloseWindow(window);
        HeadlessTest::TearDown();
    }

    // setReleasedWhenClosed: NO keeps AppKit from releasing the window when it closes; every
    // window made here is recorded and closed in TearDown.
    id MakeWindow(CGRect content)
    {
        id window = Send<id>(objc_getClass("NSWindow"), S("alloc"));
        window = Send<id, CGRect, NSUInteger, NSUInteger, BOOL>(
            window, S("initWithContentRect:styleMask:backing:defer:"), content, NSWindowStyleMaskBorderless, 2, NO);
        Send<void, BOOL>(window, S("setReleasedWhenClosed:"), NO);
        m_windows.push_back(window);
        return window;
    }

    // The view is added to superview and recorded, so TearDown both detaches and releases it.
    id MakeView(Class cls, CGRect frame, id superview)
    {
        id view = Send<id, CGRect>(Send<id>(cls, S("alloc")), S("initWithFrame:"), frame);
        Send<void, id>(superview, S("addSubview:"), view);
        m_views.push_back(view);
        return view;
    }

    std::vector<id> m_windows;
    std::vector<id> m_views;
};

TEST_F(NativeHelpersTest, ConversionsRoundTripThroughTheScreen)
{
    struct Case
    {
        const char* name;
        bool flipped;
        CGRect viewFrame;        // native, in the content view of height 150
        C2DPoint point;          // in the view
        C2DPoint expectedScreen; // {-1,-1}: only the round trip is checked
        C2DPoint expectedInParent;
    };
    // First case traced: the view's native rows 20 to 59 put its top row at 150 − 1 − 59 = 90 in
    // the content view, and the screen point is (100 + 10 + 0, 550 + 90 + 0) = (110, 640); a
    // height of 0 lands on row 129 just as a height of 1 does, and the flipped cases give the same
    // positions in the parent as the plain ones.
    const Case cases[] = {
        {"plain view, top-left", false, {{10, 20}, {50, 40}}, {0, 0}, {110, 640}, {10, 90}},
        {"plain view, inner point", false, {{10, 20}, {50, 40}}, {5, 7}, {115, 647}, {10, 90}},
        {"plain view of height 1", false, {{10, 20}, {50, 1}}, {0, 0}, {110, 679}, {10, 129}},
        {"plain view of height 0", false, {{10, 20}, {50, 0}}, {3, 0}, {113, 679}, {10, 129}},
        {"flipped view", true, {{10, 20}, {50, 40}}, {5, 7}, {-1, -1}, {10, 90}},
        {"flipped view of height 0", true, {{10, 20}, {50, 0}}, {0, 0}, {-1, -1}, {10, 129}},
    };
    // Window content (100, 200, 300, 150) on a 900-high screen: its top row is screen row 550.
    id window = MakeWindow({{100, 200}, {300, 150}});
    id content = Send<id>(window, S("contentView"));
    EXPECT_EQ(OSXGUIUtils::GetWindowPosition(window), C2DPoint(100, 550));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        id view = MakeView(ViewClass(c.flipped), c.viewFrame, content);
        EXPECT_EQ(OSXGUIUtils::GetViewPositionInParent(view), c.expectedInParent);
        C2DPoint point = c.point;
        OSXGUIUtils::ViewToScreen(view, point);
        // A negative x marks a case whose screen point is not fixed in advance.
        if (c.expectedScreen.x >= 0)
        {
            EXPECT_EQ(point, c.expectedScreen);
        }
        // Converting back must give the original point, for flipped and zero-height views too.
        ScreenToViewPoint(view, point);
        EXPECT_EQ(point, c.point);

        // The window conversions are checked on their own, as a round trip of the same point.
        C2DPoint inWindow = c.point;
        OSXGUIUtils::WindowToScreen(window, inWindow);
        OSXGUIUtils::ScreenToWindow(window, inWindow);
        EXPECT_EQ(inWindow, c.point);
    }
}

TEST_F(NativeHelpersTest, PositionsInParentConvertRectanglesPixelInclusive)
{
    // (10, 20, 30, 40) in a non-flipped parent of height 100 has the native origin (10, 40).
    id window = MakeWindow({{0, 0}, {200, 100}});
    id content = Send<id>(window, S("contentView"));
    id view = MakeView(objc_getClass("NSView"), {{0, 0}, {30, 40}}, content);
    // SetViewPosition takes the framework top-left corner and keeps the 30 × 40 size.
    OSXGUIUtils::SetViewPosition(view, C2DPoint(10, 20));
    CGRect frame = Send<CGRect>(view, S("frame"));
    EXPECT_EQ(frame.origin.x, 10.0);
    EXPECT_EQ(frame.origin.y, 40.0);
    EXPECT_EQ(OSXGUIUtils::GetViewPositionInParent(view), C2DPoint(10, 20));
    EXPECT_EQ(Text(OSXGUIUtils::GetViewSize(view)), Text(C2DSize(30, 40)));
    // The top view has no parent and no position in one.
    EXPECT_EQ(OSXGUIUtils::GetParentView(content), nullptr);
    EXPECT_EQ(OSXGUIUtils::GetParentView(view), content);
    EXPECT_EQ(OSXGUIUtils::GetViewPositionInParent(content), C2DPoint(0, 0));
}

TEST_F(NativeHelpersTest, RectanglesOfAViewBecomeNativeRectanglesOfIt)
{
    struct Case
    {
        const char* name;
        bool flipped;
        double height; // 0: no view at all
        C2DRectangle rect;
        CGRect expected;
    };
    // In a view of height 100, (10, 20, 30, 40) spans rows 20 to 59, so its native origin y is 100
    // − 20 − 40 = 40, and the single top row (0, 0, 10, 1) becomes y 99; a flipped view or no view
    // leaves the rectangle unchanged.
    const Case cases[] = {
        {"non-flipped view of height 100", false, 100, {10, 20, 30, 40}, {{10, 40}, {30, 40}}},
        {"one row at the top", false, 100, {0, 0, 10, 1}, {{0, 99}, {10, 1}}},
        {"flipped view", true, 100, {10, 20, 30, 40}, {{10, 20}, {30, 40}}},
        {"no view", false, 0, {10, 20, 30, 40}, {{10, 20}, {30, 40}}},
    };
    id window = MakeWindow({{0, 0}, {200, 150}});
    id content = Send<id>(window, S("contentView"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the view's height enters the result; its origin in the content view does not, since
        // the rectangle is in the view's own coordinates.
        id view = c.height > 0 ? MakeView(ViewClass(c.flipped), {{5, 5}, {50, c.height}}, content) : nullptr;
        const CGRect native = OSXGUIUtils::ViewRectToNativeRect(view, c.rect);
        EXPECT_EQ(c.expected.origin.x, native.origin.x);
        EXPECT_EQ(c.expected.origin.y, native.origin.y);
        EXPECT_EQ(c.expected.size.width, native.size.width);
        EXPECT_EQ(c.expected.size.height, native.size.height);
    }
}

TEST_F(NativeHelpersTest, NativePointsOfAViewBecomeItsFrameworkPoints)
{
    struct Case
    {
        const char* name;
        bool flipped;
        double height; // 0: no view at all
        CGPoint native;
        C2DPoint expected;
    };
    // In the non-flipped view of height 100, y counts down from row 99, so 40.2 lands on row 58
    // and the bottom edge 0 on row 99; x loses its fraction, and the flipped and no-view cases
    // only drop fractions, giving (10, 40).
    const Case cases[] = {
        {"non-flipped view of height 100", false, 100, {10.7, 40.2}, {10, 58}},
        {"the bottom row", false, 100, {0, 0}, {0, 99}},
        {"flipped view", true, 100, {10.7, 40.2}, {10, 40}},
        {"no view", false, 0, {10.7, 40.2}, {10, 40}},
    };
    id window = MakeWindow({{0, 0}, {200, 150}});
    id content = Send<id>(window, S("contentView"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        id view = c.height > 0 ? MakeView(ViewClass(c.flipped), {{5, 5}, {50, c.height}}, content) : nullptr;
        EXPECT_EQ(OSXGUIUtils::NativePointToViewPoint(view, c.native), c.expected);
    }
}

TEST_F(NativeHelpersTest, SetWindowSizeKeepsTheTopEdge)
{
    struct Case
    {
        double height;
        int newHeight;
        double expectedY;
    };
    // Each window starts at y 300, so its top edge is 300 plus the old height and the new origin
    // is that top minus the new height, e.g. 400 − 300 = 100 and 600 − 100 = 500; a new height of
    // 0 puts the origin at 399, as if one row remained.
    const Case cases[] = {{100, 300, 100}, {300, 100, 500}, {1, 1, 300}, {100, 0, 399}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.newHeight);
        id window = MakeWindow({{50, 300}, {200, c.height}});
        OSXGUIUtils::SetWindowSize(window, C2DSize(120, c.newHeight));
        CGRect frame = Send<CGRect>(window, S("frame"));
        EXPECT_EQ(frame.origin.x, 50.0);
        EXPECT_EQ(frame.origin.y, c.expectedY);
        // The width goes from 200 to 120 while x stays at 50, and the reported frame size is the
        // requested one, even for height 0.
        EXPECT_EQ(Text(OSXGUIUtils::GetWindowFrameSize(window)), Text(C2DSize(120, c.newHeight)));
    }
}

TEST_F(NativeHelpersTest, MoveViewByNothingMarksNothing)
{
    id window = MakeWindow({{0, 0}, {200, 100}});
    id view = MakeView(objc_getClass("NSView"), {{10, 10}, {30, 30}}, Send<id>(window, S("contentView")));
    // Displaying first clears needsDisplay, so the flag seen next comes from MoveView alone.
    Send<void>(window, S("display"));
    OSXGUIUtils::MoveView(view, C2DPoint(0, 0));
    EXPECT_FALSE(Send<BOOL>(view, S("needsDisplay")));
    OSXGUIUtils::MoveView(view, C2DPoint(5, 5));
    EXPECT_TRUE(Send<BOOL>(view, S("needsDisplay")));
    // Moving by (5, 5) in framework coordinates adds 5 to x and, the parent being non-flipped,
    // takes 5 from y: 10 becomes 15 and 5.
    CGRect frame = Send<CGRect>(view, S("frame"));
    EXPECT_EQ(frame.origin.x, 15.0);
    EXPECT_EQ(frame.origin.y, 5.0);
}

TEST_F(NativeHelpersTest, ReparentingKeepsThePositionAndOrderingMovesToTheTop)
{
    id window = MakeWindow({{0, 0}, {300, 200}});
    id content = Send<id>(window, S("contentView"));
    id left = MakeView(objc_getClass("NSView"), {{0, 0}, {100, 100}}, content);
    id right = MakeView(objc_getClass("NSView"), {{150, 0}, {100, 150}}, content);
    id child = MakeView(objc_getClass("NSView"), {{10, 50}, {20, 20}}, left);
    // In left, of height 100, the child's native rows 50 to 69 give the framework position (10,
    // 30), which must hold in right as well.
    const C2DPoint before = OSXGUIUtils::GetViewPositionInParent(child);
    SetNativeParent(child, right);
    EXPECT_EQ(Send<id>(child, S("superview")), right);
    EXPECT_EQ(OSXGUIUtils::GetViewPositionInParent(child), before);
    const NSUInteger held = Send<NSUInteger>(child, S("retainCount"));
    EXPECT_GE(held, 2u);           // ours and the new parent's
    SetNativeParent(child, right); // already there: nothing
    EXPECT_EQ(Send<NSUInteger>(child, S("retainCount")), held);

    OSXGUIUtils::BringViewToFront(left);
    // The content view holds just left and right, and AppKit puts the last subview frontmost, so
    // index 1 is the top one.
    auto topmost = [&] { return Send<id, NSUInteger>(Send<id>(content, S("subviews")), S("objectAtIndex:"), 1); };
    EXPECT_EQ(topmost(), left);
    OSXGUIUtils::PlaceViewAbove(right, left);
    EXPECT_EQ(topmost(), right);

    // Hit-testing takes a point of the view's own framework coordinates, wherever the view
    // lies in its superview; a subview under the point answers for it.
    EXPECT_EQ(OSXGUIUtils::ViewHitTest(left, C2DPoint(5, 5)), left);
    EXPECT_EQ(OSXGUIUtils::ViewHitTest(right, C2DPoint(5, 5)), right);
    // The child now sits at (10, 30), 20 × 20, inside right, so (15, 35) falls on it.
    EXPECT_EQ(OSXGUIUtils::ViewHitTest(right, C2DPoint(15, 35)), child);
    // Right is 100 wide, so x 100 lies just outside it and nothing is hit.
    EXPECT_EQ(OSXGUIUtils::ViewHitTest(right, C2DPoint(100, 5)), nullptr);
    EXPECT_EQ(OSXGUIUtils::ViewHitTest(nullptr, C2DPoint(5, 5)), nullptr);
}

TEST_F(NativeHelpersTest, SetViewSizeKeepsTheTopLeftCornerAndForeignSubviewsFollowIt)
{
    id window = MakeWindow({{0, 0}, {300, 200}});
    id content = Send<id>(window, S("contentView"));
    // In the content view of height 200 this view's framework top-left is (10, 60); inner's rows
    // 30 to 39 end at the view's top edge.
    id view = MakeView(objc_getClass("NSView"), {{10, 100}, {50, 40}}, content);
    id inner = MakeView(objc_getClass("NSView"), {{0, 30}, {10, 10}}, view); // touches the top
    const C2DPoint position = OSXGUIUtils::GetViewPositionInParent(view);
    // Afterwards the native origin y is 200 − 60 − 80 = 60, keeping the corner, and inner moves to
    // 80 − 10 = 70 so it still touches the top.
    OSXGUIUtils::SetViewSize(view, C2DSize(60, 80));
    EXPECT_EQ(OSXGUIUtils::GetViewPositionInParent(view), position);
    EXPECT_EQ(Text(OSXGUIUtils::GetViewSize(view)), Text(C2DSize(60, 80)));
    EXPECT_EQ(Send<CGRect>(inner, S("frame")).origin.y, 70.0);

    // The top view resizes its window, whose top edge stays.
    OSXGUIUtils::SetViewSize(content, C2DSize(200, 100));
    EXPECT_EQ(Text(OSXGUIUtils::GetViewSize(content)), Text(C2DSize(200, 100)));
    // The window was 200 high with its bottom at 0, so its top is 200 and the new origin y is 200
    // − 100 = 100.
    EXPECT_EQ(Send<CGRect>(window, S("frame")).origin.y, 100.0);
}

TEST_F(NativeHelpersTest, OwnerLinksLiveInTheInstanceVariables)
{
    // The name is an array from new[], hence delete[] below; the class is built only if none of
    // that name exists yet.
    char* name = MakeRuntimeClassName("NativeHelpersTest_OwnedWindow");
    Class cls = objc_getClass(name);
    if (cls == nullptr)
    {
        cls = AllocateRuntimeClass(name, "NSWindow");
        ASSERT_NE(cls, nullptr);
        // Instance variables can only be added before the class is registered; this one is
        // pointer-sized, aligned to 2³ bytes and encoded as a void pointer, and the owner link is
        // stored in it.
        class_addIvar(cls, OSXGUIUtils::kWindowBaseMemberName, sizeof(void*), 3, "^v");
        RegisterRuntimeClass(cls);
    }
    delete[] name;
    id owned = Send<id>(Send<id>(cls, S("alloc")), S("init"));
    // Only the pointer value is stored and read back here.
    int fakeOwner = 0;
    auto* owner = reinterpret_cast<CWindowBase*>(&fakeOwner);
    // A fresh instance starts with its variables zeroed, so there is no owner yet.
    EXPECT_EQ(OSXGUIUtils::GetWindowOwner(owned), nullptr);
    OSXGUIUtils::SetWindowOwner(owned, owner);
    EXPECT_EQ(OSXGUIUtils::GetWindowOwner(owned), owner);
    OSXGUIUtils::SetWindowOwner(owned, nullptr);
    EXPECT_EQ(OSXGUIUtils::GetWindowOwner(owned), nullptr);
    Send<void>(owned, S("release"));

    id plain = MakeWindow({{0, 0}, {10, 10}});
    OSXGUIUtils::SetWindowOwner(plain, owner); // no variable: nothing
    EXPECT_EQ(OSXGUIUtils::GetWindowOwner(plain), nullptr);
    EXPECT_EQ(OSXGUIUtils::GetWindowOwner(nullptr), nullptr);
}

TEST_F(NativeHelpersTest, WrongObjectsAnswerNeutrally)
{
    id window = MakeWindow({{0, 0}, {200, 100}});
    // AsWindow and AsView answer the object only when it is of the asked kind, else null.
    EXPECT_EQ(OSXGUIUtils::AsWindow(window), window);
    EXPECT_EQ(OSXGUIUtils::AsView(window), nullptr);
    EXPECT_EQ(OSXGUIUtils::AsWindow(nullptr), nullptr);
    // A window passed as a view gives an empty size, and a null window gives the position (0, 0).
    EXPECT_EQ(Text(OSXGUIUtils::GetViewSize(window)), Text(C2DSize()));
    EXPECT_EQ(OSXGUIUtils::GetWindowPosition(nullptr), C2DPoint(0, 0));
    C2DPoint point(3, 4);
    ScreenToViewPoint(window, point);
    EXPECT_EQ(point, C2DPoint(3, 4));
    id loose =
        Send<id, CGRect>(Send<id>(objc_getClass("NSView"), S("alloc")), S("initWithFrame:"), CGRect{{0, 0}, {10, 10}});
    ScreenToViewPoint(loose, point); // not in a window
    EXPECT_EQ(point, C2DPoint(3, 4));
    // Not in m_views, so it is released here.
    Send<void>(loose, S("release"));
}

TEST_F(NativeHelpersTest, WindowOpacityAndTitle)
{
    id window = MakeWindow({{0, 0}, {200, 100}});
    // A new window counts as opaque; an opacity below 1, such as 0.99, makes it not opaque and 1.0
    // restores it, while a null window is reported as not opaque.
    EXPECT_TRUE(IsWindowOpaque(window));
    SetWindowOpacity(window, 0.99f);
    EXPECT_FALSE(IsWindowOpaque(window));
    SetWindowOpacity(window, 1.0f);
    EXPECT_TRUE(IsWindowOpaque(window));
    EXPECT_FALSE(IsWindowOpaque(nullptr));

    Core::CCharString title;
    // The title goes in as UTF-8 bytes and must come back byte for byte; a null title reads back
    // as an empty string.
    OSXGUIUtils::SetWindowTitle(window, "Flanger \xC3\xA9");
    OSXGUIUtils::GetWindowTitle(window, title);
    EXPECT_STREQ(title.GetString(), "Flanger \xC3\xA9");
    OSXGUIUtils::SetWindowTitle(window, nullptr);
    OSXGUIUtils::GetWindowTitle(window, title);
    EXPECT_STREQ(title.GetString(), "");
}

TEST_F(NativeHelpersTest, ActionTargetExecutesItsCommandAndFlippedClassesAreMadeOnce)
{
    struct CCounting : Core::ICommand
    {
        int runs = 0;
        void Execute() override { ++runs; }
    } command;
    // The target runs the command's Execute on each onAction:, whatever the sender, so two sends
    // give two runs.
    id target = static_cast<id>(OSXGUIUtils::CreateActionTarget(&command));
    ASSERT_NE(target, nullptr);
    Send<void, id>(target, S("onAction:"), nullptr);
    Send<void, id>(target, S("onAction:"), target);
    EXPECT_EQ(command.runs, 2);
    Send<void>(target, S("release"));
    // A target without a command takes onAction: without running anything.
    id empty = static_cast<id>(OSXGUIUtils::CreateActionTarget(nullptr));
    Send<void, id>(empty, S("onAction:"), nullptr);
    Send<void>(empty, S("release"));

    // The flipped subclass is made once: a second request returns the same class, its superclass
    // is NSView, and a null class gives null.
    Class flipped = OSXGUIUtils::GetFlippedClass(objc_getClass("NSView"));
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(OSXGUIUtils::GetFlippedClass(objc_getClass("NSView")), flipped);
    EXPECT_EQ(class_getSuperclass(flipped), objc_getClass("NSView"));
    EXPECT_EQ(OSXGUIUtils::GetFlippedClass(nullptr), nullptr);
}

} // namespace
