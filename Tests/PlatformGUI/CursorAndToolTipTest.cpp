// Cursors (the nine class cursors, the current one) and tooltip rectangles (hit, missed,
// removed, front-most, owners and views that have gone).
#include "TestInput.h"

#include "Platform/AppKit/NSCursor.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace PlatformGUITest;
using namespace Platform::Headless;

// The nine class messages the tests send to the NSCursor class; the first test expects as many
// distinct cursors as this array has names.
const char* const kCursorNames[] = {
    "arrowCursor",        "pointingHandCursor",        "crosshairCursor", "resizeUpCursor", "resizeLeftRightCursor",
    "resizeUpDownCursor", "operationNotAllowedCursor", "IBeamCursor",     "openHandCursor"};

// Sends name as a class message to NSCursor on each call, with no caching here, so repeated calls
// that answer the same object show the class keeps its cursors.
id ClassCursor(const char* name)
{
    return Send<id>(objc_getClass("NSCursor"), Sel(name));
}

TEST(Cursors, TheNineClassCursorsAreDistinctAndStable)
{
    std::set<id> distinct;
    for (const char* name : kCursorNames)
    {
        SCOPED_TRACE(name);
        id cursor = ClassCursor(name);
        ASSERT_NE(nullptr, cursor);
        EXPECT_EQ(cursor, ClassCursor(name));
        // CursorName maps a class cursor back to the selector that made it; a cursor made
        // otherwise maps to an empty string, as the next test checks.
        EXPECT_EQ(name, Platform::AppKit::CursorName(cursor));
        distinct.insert(cursor);
        // A balanced retain and release leaves it alive (it is answered again below).
        Send<void>(Send<id>(cursor, Sel("retain")), Sel("release"));
    }
    // If two names answered one shared object, the set would be smaller than the nine names.
    EXPECT_EQ(std::size(kCursorNames), distinct.size());
}

TEST(Cursors, SetMakesTheCursorCurrent)
{
    for (const char* name : {"IBeamCursor", "pointingHandCursor", "arrowCursor"})
    {
        SCOPED_TRACE(name);
        Send<void>(ClassCursor(name), Sel("set"));
        EXPECT_EQ(ClassCursor(name), Send<id>(objc_getClass("NSCursor"), Sel("currentCursor")));
        EXPECT_EQ(ClassCursor(name), CurrentCursor());
    }
    // A cursor of one's own stays valid while it is current.
    id own = Send<id>(Send<id>(objc_getClass("NSCursor"), Sel("alloc")), Sel("init"));
    // Released right after becoming current, yet read back below, so being current has to keep the
    // cursor alive.
    Send<void>(own, Sel("set"));
    Send<void>(own, Sel("release"));
    EXPECT_EQ(own, CurrentCursor());
    // A cursor not made by a class message has no name.
    EXPECT_EQ("", Platform::AppKit::CursorName(CurrentCursor()));
    Send<void>(ClassCursor("arrowCursor"), Sel("set"));
    EXPECT_EQ(ClassCursor("arrowCursor"), CurrentCursor());
}

// A view with tooltip rectangles whose owners answer with their texts.
struct ToolTips
{
    ScopedPool pool;
    id view = nullptr;
    OwnerScript first, second;
    id firstOwner = nullptr, secondOwner = nullptr;
    // Its address is the user data of every rectangle Add makes, so an owner can be checked for
    // receiving exactly this pointer.
    int userData = 0;

    ToolTips()
    {
        view = MakeView(CGRectMake(0, 0, 200, 100));
        first.tooltip = "first";
        second.tooltip = "second";
        firstOwner = MakeOwner(&first);
        secondOwner = MakeOwner(&second);
    }
    // Returns the view's tag for the new rectangle: above zero and growing with each addition, and
    // zero when nothing was added.
    NSInteger Add(NSRect rect, id owner)
    {
        return Send<NSInteger, NSRect, id, void*>(view, Sel("addToolTipRect:owner:userData:"), rect, owner, &userData);
    }
    // A test that releases an owner itself clears its field to nullptr first.
    ~ToolTips()
    {
        Send<void>(view, Sel("release"));
        Send<void>(firstOwner, Sel("release"));
        Send<void>(secondOwner, Sel("release"));
    }
};

TEST(ToolTips, TheFrontMostRectangleUnderThePointAsksItsOwner)
{
    ToolTips t;
    const NSInteger a = t.Add(CGRectMake(0, 0, 100, 100), t.firstOwner);
    // b overlaps a on x 50 to 100 and y 0 to 50; added later, it is front-most there.
    const NSInteger b = t.Add(CGRectMake(50, 0, 100, 50), t.secondOwner);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a) << "tags increase";
    struct Case
    {
        double x, y;
        std::optional<std::string> expected;
    };
    // Traced: (10, 10) lies only in a; (60, 10) lies in both, so the later b answers; (60, 70) is
    // above b's top at 50; (120, 40) lies only in b; (180, 90) and (-1, 10) lie in neither.
    const Case cases[] = {
        {10, 10, "first"},   {60, 10, "second"},      {60, 70, "first"},
        {120, 40, "second"}, {180, 90, std::nullopt}, {-1, 10, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(c.expected, TooltipAt(t.view, CGPointMake(c.x, c.y)));
    }
    // Second's owner was last asked about (120, 40), so it recorded that point, b's tag and the
    // shared user data.
    EXPECT_EQ(t.view, t.second.lastView);
    EXPECT_EQ(b, t.second.lastTag);
    EXPECT_EQ(120, t.second.lastPoint.x);
    EXPECT_EQ(&t.userData, t.second.lastUserData);

    Send<void, NSInteger>(t.view, Sel("removeToolTip:"), b);
    EXPECT_EQ(std::optional<std::string>("first"), TooltipAt(t.view, CGPointMake(60, 10))) << "removed";
    Send<void, NSInteger>(t.view, Sel("removeToolTip:"), b); // a second time: nothing
    const NSInteger c = t.Add(CGRectMake(0, 0, 10, 10), t.secondOwner);
    EXPECT_GT(c, b) << "tags are never reused";
    t.first.tooltip = nullptr;
    EXPECT_EQ(std::nullopt, TooltipAt(t.view, CGPointMake(60, 10))) << "a nil answer shows nothing";
}

TEST(ToolTips, OwnersAndViewsThatGoAreForgotten)
{
    ToolTips t;
    int deallocs = 0;
    t.first.deallocs = &deallocs;
    t.Add(CGRectMake(0, 0, 100, 100), t.firstOwner);
    // The owner is deallocated at once, so the view holds no reference of its own to it.
    Send<void>(t.firstOwner, Sel("release")); // not kept by the view
    t.firstOwner = nullptr;
    ASSERT_EQ(1, deallocs);
    EXPECT_EQ(std::nullopt, TooltipAt(t.view, CGPointMake(10, 10))); // AddressSanitizer watches

    // A view deallocated with its rectangles leaves nothing behind for a later view.
    id other = MakeView(CGRectMake(0, 0, 100, 100));
    Send<NSInteger, NSRect, id, void*>(other, Sel("addToolTipRect:owner:userData:"), CGRectMake(0, 0, 100, 100),
                                       t.secondOwner, nullptr);
    Send<void>(other, Sel("release"));
    // The released view's rectangle was never asked about, and nothing of it answers for t.view.
    EXPECT_EQ(0, t.second.questions);
    EXPECT_EQ(0, (Send<NSInteger, NSRect, id, void*>(t.view, Sel("addToolTipRect:owner:userData:"),
                                                     CGRectMake(0, 0, 10, 10), nullptr, nullptr)))
        << "no owner: nothing added";
}

} // namespace
