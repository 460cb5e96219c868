// The view tree: geometry and conversions, hit-testing, subview order, lifetime, the window
// and hide callbacks and the frame notification.
#include "TestViews.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

namespace {

using namespace PlatformGUITest;

// The point is in the coordinates of the receiver's superview; for the content view, whose frame
// is at (0, 0), these are the window's base coordinates.
id HitAt(id view, double x, double y)
{
    return Send<id, NSPoint>(view, Sel("hitTest:"), CGPointMake(x, y));
}

// Each coordinate is compared separately, allowing rounding of a few units in the last place.
void ExpectPoint(NSPoint actual, double x, double y)
{
    EXPECT_DOUBLE_EQ(actual.x, x);
    EXPECT_DOUBLE_EQ(actual.y, y);
}

void ExpectRect(NSRect actual, double x, double y, double w, double h)
{
    EXPECT_DOUBLE_EQ(actual.origin.x, x);
    EXPECT_DOUBLE_EQ(actual.origin.y, y);
    EXPECT_DOUBLE_EQ(actual.size.width, w);
    EXPECT_DOUBLE_EQ(actual.size.height, h);
}

// The window is 200 x 100 and its content view covers it at (0, 0), so content coordinates and
// base coordinates coincide.
class Views : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = MakeWindow(200, 100);
        content = Send<id>(window, Sel("contentView"));
    }
    // Releasing the window releases the views still in it.
    void TearDown() override { Send<void>(window, Sel("release")); }

    // Scripts outlive the window, which releases the views only in TearDown.
    ViewScript& NewScript() { return scripts.emplace_back(); }
    // A deque, not a vector: emplace_back leaves earlier elements where they are, so the
    // references handed out by NewScript, and the pointers the views hold, stay valid.
    std::deque<ViewScript> scripts;
    ScopedPool pool;
    id window = nullptr;
    id content = nullptr;
};

// A (10, 20, 100, 60) in the content view, B (5, 10, 30, 20) in A; the point (1, 2) of B.
struct ConversionCase
{
    bool outerFlipped;
    bool innerFlipped;
    // B's origin in base is A's origin plus B's frame origin when nothing is flipped, (10 + 5, 20
    // + 10) = (15, 30), giving base (16, 32) for the point.
    double baseX, baseY;       // the point in base coordinates
    double innerOriginY;       // B's bounds in base coordinates start here
    double inOuterX, inOuterY; // the point in A's coordinates
};

TEST_F(Views, ConvertPointsAndRectsThroughNestedFlippedAndUnflippedViews)
{
    // Second row: with A flipped, B's frame y of 10 counts from A's top, so B spans 30..50 from
    // A's bottom and starts at base y 20 + 30 = 50; the point's y of 2 is base 52, and counted
    // down from A's top it is 10 + (20 − 2) = 28 in A.
    const ConversionCase cases[] = {
        {false, false, 16, 32, 30, 6, 12},
        {true, false, 16, 52, 50, 6, 28},
        {true, true, 16, 68, 50, 6, 12},
        {false, true, 16, 48, 30, 6, 28},
    };
    for (const ConversionCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "outer flipped " << c.outerFlipped << ", inner flipped " << c.innerFlipped);
        ViewScript& outerScript = NewScript();
        ViewScript& innerScript = NewScript();
        outerScript.flipped = c.outerFlipped;
        innerScript.flipped = c.innerFlipped;
        // Fresh scripts for each case, since the views keep pointers to them.
        id outer = AddView(content, CGRectMake(10, 20, 100, 60), &outerScript);
        id inner = AddView(outer, CGRectMake(5, 10, 30, 20), &innerScript);

        const NSPoint p = CGPointMake(1, 2);
        // A nil view means the window's base coordinates.
        ExpectPoint(Send<NSPoint, NSPoint, id>(inner, Sel("convertPoint:toView:"), p, nil), c.baseX, c.baseY);
        ExpectPoint(
            Send<NSPoint, NSPoint, id>(inner, Sel("convertPoint:fromView:"), CGPointMake(c.baseX, c.baseY), nil), 1, 2);
        ExpectPoint(Send<NSPoint, NSPoint, id>(inner, Sel("convertPoint:toView:"), p, outer), c.inOuterX, c.inOuterY);
        ExpectPoint(Send<NSPoint, NSPoint, id>(outer, Sel("convertPoint:fromView:"), p, inner), c.inOuterX, c.inOuterY);
        ExpectPoint(Send<NSPoint, NSPoint, id>(content, Sel("convertPoint:fromView:"), p, inner), c.baseX, c.baseY);
        // The converted rectangle's origin is B's bottom-left corner in base, which is why
        // innerOriginY differs from baseY minus 2 only in the unflipped rows.
        ExpectRect(Send<NSRect, NSRect, id>(inner, Sel("convertRect:toView:"), Send<NSRect>(inner, Sel("bounds")), nil),
                   15, c.innerOriginY, 30, 20);
        ExpectRect(
            Send<NSRect, NSRect, id>(inner, Sel("convertRect:fromView:"), CGRectMake(15, c.innerOriginY, 30, 20), nil),
            0, 0, 30, 20);
        // Removing outer ends the case, so the views of one case do not stack under the next.
        Send<void>(outer, Sel("removeFromSuperview"));
    }
}

// The bounds keep their origin at (0, 0) and take the frame's size; the content's frame stays at
// the window's 200 x 100.
TEST_F(Views, FrameAndBoundsFollowTheSetters)
{
    id view = AddView(content, CGRectMake(1, 2, 3, 4));
    ExpectRect(Send<NSRect>(view, Sel("bounds")), 0, 0, 3, 4);
    Send<void, NSPoint>(view, Sel("setFrameOrigin:"), CGPointMake(7, 8));
    ExpectRect(Send<NSRect>(view, Sel("frame")), 7, 8, 3, 4);
    Send<void, NSSize>(view, Sel("setFrameSize:"), CGSizeMake(30, 40));
    ExpectRect(Send<NSRect>(view, Sel("frame")), 7, 8, 30, 40);
    ExpectRect(Send<NSRect>(view, Sel("bounds")), 0, 0, 30, 40);
    ExpectRect(Send<NSRect>(content, Sel("frame")), 0, 0, 200, 100);
}

TEST_F(Views, VisibleRectIsClippedByAncestorsAndEmptyWhenHidden)
{
    ViewScript& flipped = NewScript();
    flipped.flipped = true;
    id outer = AddView(content, CGRectMake(150, 50, 100, 60)); // sticks out of the content
    id inner = AddView(outer, CGRectMake(40, 40, 30, 30));     // sticks out of outer
    id flippedInner = AddView(outer, CGRectMake(40, 40, 30, 30), &flipped);
    ExpectRect(Send<NSRect>(outer, Sel("visibleRect")), 0, 0, 50, 50);
    ExpectRect(Send<NSRect>(inner, Sel("visibleRect")), 0, 0, 10, 10);
    // The shown 10 x 10 is inner's lower part, which in flipped coordinates starts at y 30 − 10 =
    // 20.
    ExpectRect(Send<NSRect>(flippedInner, Sel("visibleRect")), 0, 20, 10, 10);
    Send<void, BOOL>(outer, Sel("setHidden:"), YES);
    // Hiding an ancestor empties a descendant's visible rectangle.
    ExpectRect(Send<NSRect>(inner, Sel("visibleRect")), 0, 0, 0, 0);
}

TEST_F(Views, HitTestFindsTheFrontMostShownViewAndReachesOverrides)
{
    ViewScript& backScript = NewScript();
    ViewScript& frontScript = NewScript();
    ViewScript& childScript = NewScript();
    // front is added after back, so it is above back where they overlap, x and y 30..60.
    id back = AddView(content, CGRectMake(10, 10, 50, 50), &backScript);
    id front = AddView(content, CGRectMake(30, 30, 50, 50), &frontScript);
    id child = AddView(front, CGRectMake(0, 0, 10, 10), &childScript); // base (30..40, 30..40)

    struct Case
    {
        const char* what;
        double x, y;
        id expected;
    };
    const Case cases[] = {
        {"overlap goes to the front view", 45, 45, front},
        {"only the back view", 15, 15, back},
        {"the front view's child", 35, 35, child},
        {"nothing but the content", 150, 90, content},
        {"outside the window", 250, 10, nil},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitAt(content, c.x, c.y), c.expected) << c.what;
    EXPECT_GT(childScript.hitTests, 0) << "the child's own hitTest: override was sent";

    // front's override answers nil for its whole subtree, and the search moves on to back.
    frontScript.transparentToHits = true;
    EXPECT_EQ(HitAt(content, 45, 45), back) << "an override answering nil";
    frontScript.transparentToHits = false;

    Send<void, BOOL>(front, Sel("setHidden:"), YES);
    EXPECT_EQ(HitAt(content, 45, 45), back) << "hidden views are skipped";
    // (35, 35) is inside the hidden front's child but also inside back (10..60).
    EXPECT_EQ(HitAt(content, 35, 35), back) << "and so is their subtree";
}

TEST_F(Views, HitTestTakesThePointInTheSuperviewsFlippedCoordinates)
{
    ViewScript& flipped = NewScript();
    flipped.flipped = true;
    // With outer flipped, a frame at y 0 is at outer's top, so top spans base y 90..100.
    id outer = AddView(content, CGRectMake(0, 0, 100, 100), &flipped);
    id top = AddView(outer, CGRectMake(0, 0, 100, 10)); // the top strip of outer, seen on screen
    // Sent to outer, the point is in the content's coordinates, which are base here.
    EXPECT_EQ(HitAt(outer, 50, 95), top) << "superview coordinates: base";
    EXPECT_EQ(HitAt(top, 50, 5), top) << "outer's flipped coordinates";
    // (50, 50) in outer's coordinates lies below top's 0..10 strip.
    EXPECT_EQ(HitAt(top, 50, 50), nil);
}

TEST_F(Views, UnusableFramesAreStoredButNeverHit)
{
    // A NaN origin, a negative width and an infinite height.
    const NSRect frames[] = {
        CGRectMake(NAN, 0, 50, 50),
        CGRectMake(0, 0, -50, 50),
        CGRectMake(0, 0, 50, INFINITY),
    };
    for (const NSRect& frame : frames)
    {
        id view = AddView(content, frame);
        const NSRect stored = Send<NSRect>(view, Sel("frame"));
        // NaN never equals itself, so the origin is compared by whether each is NaN.
        EXPECT_EQ(std::isnan(stored.origin.x), std::isnan(frame.origin.x));
        EXPECT_EQ(stored.size.width, frame.size.width);
        // (10, 10) lies inside every one of these frames as written, yet the hit goes to the
        // content.
        EXPECT_EQ(HitAt(content, 10, 10), content);
        ExpectRect(Send<NSRect>(view, Sel("visibleRect")), 0, 0, 0, 0);
        Send<void>(view, Sel("removeFromSuperview"));
    }
}

TEST_F(Views, AddSubviewPositionedRelativeToPlacesTheViewInOrder)
{
    struct Case
    {
        const char* what;
        // 3 is a view not yet in parent; 4 is never added, so using it as relativeTo tests a view
        // that is not a subview.
        int moving; // index into views (3 = a new view)
        NSInteger place;
        int relativeTo; // -1 = nil
        // Subview order from back to front: "above all" appends at the end.
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"new view above b", 3, NSWindowAbove, 1, {0, 1, 3, 2}},
        {"new view below b", 3, NSWindowBelow, 1, {0, 3, 1, 2}},
        {"new view above all", 3, NSWindowAbove, -1, {0, 1, 2, 3}},
        {"new view below all", 3, NSWindowBelow, -1, {3, 0, 1, 2}},
        {"a moved above c", 0, NSWindowAbove, 2, {1, 2, 0}},
        {"c moved below a", 2, NSWindowBelow, 0, {2, 0, 1}},
        {"a sibling that is not a subview counts as nil", 3, NSWindowAbove, 4, {0, 1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        id parent = AddView(content, CGRectMake(0, 0, 10, 10));
        std::vector<id> views;
        for (int i = 0; i < 3; ++i)
            views.push_back(AddView(parent, CGRectMake(0, 0, 1, 1)));
        id extra = MakeView(CGRectMake(0, 0, 1, 1));
        id stranger = MakeView(CGRectMake(0, 0, 1, 1));
        views.push_back(extra);
        views.push_back(stranger);
        Send<void, id, NSInteger, id>(parent, Sel("addSubview:positioned:relativeTo:"), views[size_t(c.moving)],
                                      c.place, c.relativeTo < 0 ? nil : views[size_t(c.relativeTo)]);
        std::vector<id> expected;
        for (int i : c.expected)
            expected.push_back(views[size_t(i)]);
        EXPECT_EQ(SubviewsOf(parent), expected) << c.what;
        // MakeView's references are dropped; extra, if added, stays held by parent until parent is
        // removed.
        Send<void>(extra, Sel("release"));
        Send<void>(stranger, Sel("release"));
        Send<void>(parent, Sel("removeFromSuperview"));
    }
}

// Adding a view to itself or to its own descendant is ignored, leaving the tree as it was.
TEST_F(Views, AViewCannotBeAddedToItselfOrToADescendant)
{
    id outer = AddView(content, CGRectMake(0, 0, 50, 50));
    id inner = AddView(outer, CGRectMake(0, 0, 10, 10));
    Send<void, id>(outer, Sel("addSubview:"), outer);
    Send<void, id>(inner, Sel("addSubview:"), outer);
    EXPECT_EQ(Send<id>(outer, Sel("superview")), content);
    EXPECT_EQ(SubviewsOf(inner), std::vector<id>{});
    EXPECT_EQ(SubviewsOf(outer), std::vector<id>{inner});
}

TEST_F(Views, RemovalReleasesTheViewAndASuperviewReleasesItsSubviews)
{
    int deallocs = 0;
    ViewScript& script = NewScript();
    script.deallocs = &deallocs;
    {
        ScopedPool inner;
        id view = AddView(content, CGRectMake(0, 0, 10, 10), &script);
        Send<void>(view, Sel("removeFromSuperview"));
    }
    // The script is shared by every view below, so deallocs keeps counting: the lonely view brings
    // it to 2, and the parent with its two subviews to 5.
    EXPECT_EQ(deallocs, 1) << "removed inside a pool, the view is gone when the pool is";

    id lonely = MakeView(CGRectMake(0, 0, 1, 1), &script);
    // With no superview the removal does nothing, and MakeView's reference still keeps the view.
    Send<void>(lonely, Sel("removeFromSuperview")); // no superview: nothing
    EXPECT_EQ(deallocs, 1);
    Send<void>(lonely, Sel("release"));
    EXPECT_EQ(deallocs, 2);

    id parent = MakeView(CGRectMake(0, 0, 10, 10), &script);
    AddView(parent, CGRectMake(0, 0, 1, 1), &script);
    AddView(parent, CGRectMake(0, 0, 1, 1), &script);
    Send<void>(parent, Sel("release"));
    EXPECT_EQ(deallocs, 5);
}

// windowsMovedTo records the window passed at each move, nil for leaving one.
TEST_F(Views, ViewDidMoveToWindowReachesTheTreeOnInsertionReparentingAndRemoval)
{
    ViewScript& outerScript = NewScript();
    ViewScript& innerScript = NewScript();
    id outer = MakeView(CGRectMake(0, 0, 50, 50), &outerScript);
    id inner = AddView(outer, CGRectMake(0, 0, 10, 10), &innerScript);
    EXPECT_EQ(Send<id>(inner, Sel("window")), nil);

    Send<void, id>(content, Sel("addSubview:"), outer);
    EXPECT_EQ(outerScript.windowsMovedTo, std::vector<id>{window});
    EXPECT_EQ(innerScript.windowsMovedTo, std::vector<id>{window});
    EXPECT_EQ(Send<id>(inner, Sel("window")), window);

    id other = AddView(content, CGRectMake(60, 0, 50, 50));
    Send<void, id>(other, Sel("addSubview:"), inner); // re-parenting inside the same window
    // Moving within the same window still sends the callback, and the responder chain now goes to
    // the new superview.
    EXPECT_EQ(innerScript.windowsMovedTo, (std::vector<id>{window, window}));
    EXPECT_EQ(Send<id>(inner, Sel("superview")), other);
    EXPECT_EQ(Send<id>(inner, Sel("nextResponder")), other);

    // Retained first so the view survives its removal, letting the nil callback and its window be
    // checked.
    Send<id>(inner, Sel("retain"));
    Send<void>(inner, Sel("removeFromSuperview"));
    EXPECT_EQ(innerScript.windowsMovedTo, (std::vector<id>{window, window, nil}));
    EXPECT_EQ(Send<id>(inner, Sel("window")), nil);
    Send<void>(inner, Sel("release"));

    id second = MakeWindow(20, 20);
    // Becoming the second window's content view resizes outer to that window's 20 x 20 and makes
    // the window its next responder.
    Send<void, id>(second, Sel("setContentView:"), outer); // leaves the first window's tree
    EXPECT_EQ(outerScript.windowsMovedTo, (std::vector<id>{window, second}));
    EXPECT_EQ(Send<id>(outer, Sel("nextResponder")), second);
    ExpectRect(Send<NSRect>(outer, Sel("frame")), 0, 0, 20, 20);
    Send<void>(second, Sel("release"));
    // Releasing the second window takes outer out of it, hence the final nil.
    EXPECT_EQ(outerScript.windowsMovedTo, (std::vector<id>{window, second, nil}));
    Send<void>(outer, Sel("release"));
}

TEST_F(Views, HidingSendsViewDidHideToTheShownPartOfTheTree)
{
    ViewScript& outerScript = NewScript();
    ViewScript& childScript = NewScript();
    ViewScript& hiddenChildScript = NewScript();
    id outer = AddView(content, CGRectMake(0, 0, 50, 50), &outerScript);
    id child = AddView(outer, CGRectMake(0, 0, 10, 10), &childScript);
    id hiddenChild = AddView(outer, CGRectMake(0, 0, 10, 10), &hiddenChildScript);
    Send<void, BOOL>(hiddenChild, Sel("setHidden:"), YES);
    // Hiding a shown view sends it one viewDidHide.
    EXPECT_EQ(hiddenChildScript.hides, 1);

    Send<void, BOOL>(outer, Sel("setHidden:"), YES);
    EXPECT_EQ(outerScript.hides, 1);
    EXPECT_EQ(childScript.hides, 1);
    // A view hidden by itself is not told again when an ancestor hides.
    EXPECT_EQ(hiddenChildScript.hides, 1) << "already hidden by itself";
    EXPECT_EQ(Send<BOOL>(child, Sel("isHidden")), NO);
    EXPECT_EQ(Send<BOOL>(child, Sel("isHiddenOrHasHiddenAncestor")), YES);

    // Toggling a view inside a hidden ancestor changes nothing it would show, so neither callback
    // is sent.
    Send<void, BOOL>(child, Sel("setHidden:"), YES); // inside a hidden ancestor: nothing shows or hides
    Send<void, BOOL>(child, Sel("setHidden:"), NO);
    EXPECT_EQ(childScript.hides, 1);
    EXPECT_EQ(childScript.unhides, 0);

    Send<void, BOOL>(outer, Sel("setHidden:"), NO);
    EXPECT_EQ(outerScript.unhides, 1);
    EXPECT_EQ(childScript.unhides, 1);
    // hiddenChild stays hidden by itself, so unhiding outer does not reach it.
    EXPECT_EQ(hiddenChildScript.unhides, 0);
    Send<void, BOOL>(outer, Sel("setHidden:"), NO); // no change
    EXPECT_EQ(outerScript.unhides, 1);
}

TEST_F(Views, FrameNotificationFollowsEveryChangeOfOriginOrSize)
{
    id view = AddView(content, CGRectMake(1, 2, 3, 4));
    int count = 0;
    id observer = MakeCountingObserver(&count);
    id center = Send<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
    id name = Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"),
                                    "NSViewFrameDidChangeNotification");
    // Limited to notifications posted for this view.
    Send<void, id, SEL, id, id>(center, Sel("addObserver:selector:name:object:"), observer, Sel("frameChanged:"), name,
                                view);

    struct Step
    {
        const char* what;
        std::function<void()> change;
        int notifications;
    };
    const Step steps[] = {
        {"origin only", [&] { Send<void, NSPoint>(view, Sel("setFrameOrigin:"), CGPointMake(5, 6)); }, 1},
        {"the same origin", [&] { Send<void, NSPoint>(view, Sel("setFrameOrigin:"), CGPointMake(5, 6)); }, 0},
        {"size only", [&] { Send<void, NSSize>(view, Sel("setFrameSize:"), CGSizeMake(7, 8)); }, 1},
        {"the same frame", [&] { Send<void, NSRect>(view, Sel("setFrame:"), CGRectMake(5, 6, 7, 8)); }, 0},
        {"origin and size", [&] { Send<void, NSRect>(view, Sel("setFrame:"), CGRectMake(0, 0, 1, 1)); }, 1},
        {"turned off",
         [&] {
             Send<void, BOOL>(view, Sel("setPostsFrameChangedNotifications:"), NO);
             Send<void, NSPoint>(view, Sel("setFrameOrigin:"), CGPointMake(9, 9));
         },
         0},
    };
    for (const Step& step : steps)
    {
        // Each step is counted from zero, so a step must post exactly its own number.
        count = 0;
        step.change();
        EXPECT_EQ(count, step.notifications) << step.what;
    }
    // The observer is removed before its release, so the center holds no entry for a freed object.
    Send<void, id>(center, Sel("removeObserver:"), observer);
    Send<void>(observer, Sel("release"));
}

} // namespace
