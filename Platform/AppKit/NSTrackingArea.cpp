/*
 * Implements the tracking-area object and the NSView messages that attach areas to views, and
 * works out the enter, exit and move messages sent after pointer events. Each area keeps its
 * rectangle, options, unretained owner, retained user info, view and last inside flag in a heap
 * AreaState; g_viewAreas maps each view to the areas it holds retained. UpdateAreas gathers the
 * areas of a window's view tree and recomputes each inside flag against the pointer. It then tells
 * owners about exits, entries and moves, in that order. A gone handler registered with the object
 * watch clears owners that are deallocated and lets go of the areas of views that are deallocated.
 */
#include "Platform/AppKit/NSTrackingArea.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/ObjectSupport.h"
#include "Platform/AppKit/NSView.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/AppKit/ObjectWatch.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Platform::AppKit {
namespace {

using namespace Runtime;

// The name of the instance variable that holds the AreaState pointer. It is passed to MakeClass
// when the class is made.
constexpr const char* kState = "_areaState";

// Allocated in InitWithRect and deleted in Dealloc. An area never set up by
// initWithRect:options:owner:userInfo: has no state, and its accessors then answer zero or nil.
struct AreaState
{
    NSRect rect = CGRectZero;
    NSUInteger options = 0;
    id owner = nullptr;    // not retained; nil once deallocated
    id userInfo = nullptr; // retained
    id view = nullptr;     // the view it is added to, or nil
    // Whether the pointer was inside at the last comparison. AddTrackingArea resets it to false,
    // so the first comparison after adding reports an entry if the pointer is already inside.
    bool inside = false;
};

// The areas of each view, in the order added (retained).
std::unordered_map<id, std::vector<id>> g_viewAreas;

AreaState* State(id area)
{
    return StateOf<AreaState>(area, kState);
}

// The owner is watched rather than retained, so that ObjectGone can clear it if it is deallocated
// while the area is in a view.
id InitWithRect(id self, SEL, NSRect rect, NSUInteger options, id owner, id userInfo)
{
    const objc_super super = {self, objc_getClass("NSObject")};
    self = SendSuper<id>(&super, Sel("init"));
    if (self == nullptr)
        return nullptr;
    auto* state = new AreaState;
    state->rect = rect;
    state->options = options;
    state->owner = owner;
    state->userInfo = Send<id>(userInfo, Sel("retain"));
    object_setInstanceVariable(self, kState, state);
    WatchObject(owner);
    return self;
}

NSRect Rect(id self, SEL)
{
    const AreaState* s = State(self);
    return s != nullptr ? s->rect : CGRectZero;
}

NSUInteger Options(id self, SEL)
{
    const AreaState* s = State(self);
    return s != nullptr ? s->options : 0;
}

id Owner(id self, SEL)
{
    const AreaState* s = State(self);
    return s != nullptr ? s->owner : nullptr;
}

id UserInfo(id self, SEL)
{
    const AreaState* s = State(self);
    return s != nullptr ? s->userInfo : nullptr;
}

void Dealloc(id self, SEL)
{
    if (AreaState* s = State(self))
    {
        // Balances the WatchObject in InitWithRect. The user info is then released, and the state
        // is freed and its variable cleared, so a later State lookup finds none.
        UnwatchObject(s->owner);
        Send<void>(s->userInfo, Sel("release"));
        delete s;
        object_setInstanceVariable(self, kState, nullptr);
    }
    // Deallocation then continues as NSObject's does.
    DeallocAs(self, objc_getClass("NSObject"));
}

void AddMembers(Class cls)
{
    AddMethod(cls, "initWithRect:options:owner:userInfo:", &InitWithRect);
    AddMethod(cls, "rect", &Rect);
    AddMethod(cls, "options", &Options);
    AddMethod(cls, "owner", &Owner);
    AddMethod(cls, "userInfo", &UserInfo);
    AddMethod(cls, "dealloc", &Dealloc);
}

// --- The view's messages ---

bool IsArea(id object)
{
    // Rejects nil and objects of other classes, because the view methods below reach straight into
    // AreaState.
    return object != nullptr && Send<BOOL, Class>(object, Sel("isKindOfClass:"), NSTrackingAreaClass()) == YES;
}

void AddTrackingArea(id self, SEL, id area)
{
    if (!IsArea(area))
        return;
    AreaState* s = State(area);
    // An area that is already in any view, this one included, is left alone. This is why adding an
    // area twice keeps a single entry.
    if (s->view != nullptr)
        return; // an area belongs to one view at a time
    s->view = self;
    s->inside = false;
    std::vector<id>& areas = g_viewAreas[self];
    // A view is watched only while its list is non-empty. The first area starts the watch, and
    // RemoveTrackingArea ends it when the last area goes, so this code holds at most one watch per
    // view.
    if (areas.empty())
        WatchObject(self);
    // The map holds one reference on each area. That reference is released on removal or when the
    // view is deallocated.
    areas.push_back(Send<id>(area, Sel("retain")));
}

void RemoveTrackingArea(id self, SEL, id area)
{
    const auto it = g_viewAreas.find(self);
    if (it == g_viewAreas.end())
        return;
    std::vector<id>& areas = it->second;
    const auto found = std::find(areas.begin(), areas.end(), area);
    if (found == areas.end())
        return;
    // When the list empties, the map entry is erased and the watch on the view ended, matching
    // AddTrackingArea. Clearing the area's view afterwards lets it be added again later.
    areas.erase(found);
    if (areas.empty())
    {
        g_viewAreas.erase(it);
        UnwatchObject(self);
    }
    State(area)->view = nullptr;
    Send<void>(area, Sel("release"));
}

id TrackingAreas(id self, SEL)
{
    // A new array, filled in the order the areas were added and returned autoreleased. Later adds
    // and removes do not change it.
    id array = Send<id>(Send<id>(objc_getClass("NSMutableArray"), Sel("alloc")), Sel("init"));
    const auto it = g_viewAreas.find(self);
    if (it != g_viewAreas.end())
        for (id area : it->second)
            Send<void, id>(array, Sel("addObject:"), area);
    return Send<id>(array, Sel("autorelease"));
}

void Nothing(id, SEL)
{
}

// A watched object is going: as an owner it is never messaged again; as a view its areas
// are let go.
void ObjectGone(id object)
{
    // First pass: every area whose owner is the departing object forgets that owner, so Tell skips
    // it from then on. The same object may be both an owner and a view.
    for (auto& [view, areas] : g_viewAreas)
        for (id area : areas)
            if (State(area)->owner == object)
                State(area)->owner = nullptr;
    const auto it = g_viewAreas.find(object);
    if (it == g_viewAreas.end())
        return;
    // The list is swapped out and the map entry erased before any area is released, so the map no
    // longer names the dying view while its areas are let go.
    std::vector<id> areas;
    areas.swap(it->second);
    g_viewAreas.erase(it);
    for (id area : areas)
    {
        State(area)->view = nullptr;
        Send<void>(area, Sel("release"));
    }
}

// Runs during static initialisation to register ObjectGone with the object watch.
const bool g_goneHandlerAdded = [] {
    AddGoneHandler(&ObjectGone);
    return true;
}();

// The views of the tree, back to front (a view before its subviews).
void CollectViews(id view, std::vector<id>& views)
{
    // Pre-order, depth first, with each subview list already back to front. This gives the order
    // in which areas are compared and told.
    views.push_back(view);
    for (id subview : ViewSubviews(view))
        CollectViews(subview, views);
}

// The area's rectangle in base coordinates, or null when it shows nowhere.
NSRect BaseRectOf(id area)
{
    // A hidden view, a view with an unusable frame, or one clipped away by its ancestors has a
    // null visible rectangle, and a null rectangle contains no point. Example: an area at base
    // (10,10,50,50) in a view visible at (10,10,30,100) gives (10,10,30,50).
    const AreaState* s = State(area);
    const NSRect visible = ViewVisibleBaseRect(s->view);
    if (CGRectIsNull(visible))
        return CGRectNull;
    if ((s->options & NSTrackingInVisibleRect) != 0)
        return visible;
    return CGRectIntersection(ViewRectToBase(s->view, s->rect), visible);
}

void Tell(id area, NSUInteger type, const char* selector, id window, NSPoint point, id cause)
{
    AreaState* s = State(area);
    // Skips areas whose owner has gone or that were removed from their view since the comparison.
    // Owners that do not implement the message are skipped too.
    if (s == nullptr || s->owner == nullptr || s->view == nullptr)
        return;
    id owner = s->owner;
    if (!Send<BOOL, SEL>(owner, Sel("respondsToSelector:"), Sel(selector)))
        return;
    // The pool drains the autoreleased event, and whatever the owner autoreleases, when Tell
    // returns.
    ObjectSupport::ScopedPool pool;
    // A move passes the causing event on unchanged. An entry or exit gets a new event at the
    // pointer's base point, carrying the cause's time and modifier flags (zero without a cause)
    // plus the area and its user info.
    id event = cause;
    if (type != NSEventTypeMouseMoved)
    {
        EventRecord record;
        record.type = type;
        record.locationInWindow = point;
        record.window = window;
        const EventRecord* causeRecord = EventRecordOf(cause);
        record.timestamp = causeRecord != nullptr ? causeRecord->timestamp : 0;
        record.modifierFlags = causeRecord != nullptr ? causeRecord->modifierFlags : 0;
        record.trackingArea = area;
        record.userData = s->userInfo;
        event = Send<id>(MakeEvent(record), Sel("autorelease"));
    }
    // The owner is held across the call so that it cannot be freed while its own method runs, even
    // if that method drops the last other reference.
    Send<id>(owner, Sel("retain"));
    Send<void, id>(owner, Sel(selector), event);
    Send<void>(owner, Sel("release"));
}

} // namespace

Class NSTrackingAreaClass()
{
    // Made once, as an NSObject subclass with the AreaState variable.
    static const Class cls = MakeClass(objc_getClass("NSObject"), "NSTrackingArea", &AddMembers, kState);
    return cls;
}

namespace {
// Registered at load, after NSTrackingAreaClass has been defined in this unit.
const Class g_registeredAtLoad = NSTrackingAreaClass();
} // namespace

void AddTrackingAreaMethods(Class viewClass)
{
    AddMethod(viewClass, "addTrackingArea:", &AddTrackingArea);
    AddMethod(viewClass, "removeTrackingArea:", &RemoveTrackingArea);
    AddMethod(viewClass, "trackingAreas", &TrackingAreas);
    // Nothing needs updating here, because BaseRectOf reads the view's current visible rectangle
    // at every comparison.
    AddMethod(viewClass, "updateTrackingAreas", &Nothing);
}

namespace {

void UpdateAreas(id window, NSPoint basePoint, bool outside, id event, bool buttonHeld)
{
    // Does nothing when no view has areas, or for a nil window.
    if (g_viewAreas.empty() || window == nullptr)
        return;
    id content = Send<id>(window, Sel("contentView"));
    std::vector<id> views;
    if (content != nullptr)
        CollectViews(content, views);
    // The areas to compare, retained while their owners are told.
    std::vector<id> areas;
    for (id view : views)
    {
        const auto it = g_viewAreas.find(view);
        if (it != g_viewAreas.end())
            for (id area : it->second)
                areas.push_back(Send<id>(area, Sel("retain")));
    }
    // A NaN coordinate is the caller's sign that the pointer has left the window, so every area
    // counts as outside.
    outside = outside || std::isnan(basePoint.x) || std::isnan(basePoint.y);
    const EventRecord* record = EventRecordOf(event);
    // Move messages go only for a mouse-moved event with no button held. A drag updates entries
    // and exits but sends no mouseMoved:.
    const bool isMove = !buttonHeld && record != nullptr && record->type == NSEventTypeMouseMoved;
    std::vector<id> exited, entered, moved;
    for (id area : areas)
    {
        AreaState* s = State(area);
        // While a button is held, an area without NSTrackingEnabledDuringMouseDrag keeps its old
        // inside flag. An exit or entry missed during the drag is therefore reported at the first
        // comparison after release.
        if (buttonHeld && (s->options & NSTrackingEnabledDuringMouseDrag) == 0)
            continue;
        // Example: an area at base (10,10,50,50) that was inside, with the pointer now at (70,20),
        // becomes outside and goes to the exited list.
        const bool inside = !outside && CGRectContainsPoint(BaseRectOf(area), basePoint);
        if (s->inside && !inside)
            exited.push_back(area);
        else if (!s->inside && inside)
            entered.push_back(area);
        // The flag is recorded for every compared area, even one without
        // NSTrackingMouseEnteredAndExited. It is written before any owner is told, so a comparison
        // started from inside a callback sees the new state.
        s->inside = inside;
        if (inside && isMove && (s->options & NSTrackingMouseMoved) != 0)
            moved.push_back(area);
    }
    // All exits are sent before all entries, and entries before moves, each list in tree order.
    // Areas without NSTrackingMouseEnteredAndExited have their flag tracked but are never told.
    for (id area : exited)
        if ((State(area)->options & NSTrackingMouseEnteredAndExited) != 0)
            Tell(area, NSEventTypeMouseExited, "mouseExited:", window, basePoint, event);
    for (id area : entered)
        if ((State(area)->options & NSTrackingMouseEnteredAndExited) != 0)
            Tell(area, NSEventTypeMouseEntered, "mouseEntered:", window, basePoint, event);
    for (id area : moved)
        Tell(area, NSEventTypeMouseMoved, "mouseMoved:", window, basePoint, event);
    // Drops the references taken while gathering, once every owner has been told.
    for (id area : areas)
        Send<void>(area, Sel("release"));
}

} // namespace

void UpdateTrackingAreas(id window, NSPoint basePoint, id event, bool buttonHeld)
{
    // The pointer is in this window, so outside starts false; a NaN point can still turn it on.
    UpdateAreas(window, basePoint, false, event, buttonHeld);
}

void ExitTrackingAreasOutside(id window, id event)
{
    if (g_viewAreas.empty())
        return;
    // Copied: telling an owner may close or make windows.
    const std::vector<id> windows = AllWindows();
    for (id other : windows)
    {
        if (other == window)
            continue;
        // Re-read each time round, so a window closed by an earlier owner's callback is skipped.
        const std::vector<id>& now = AllWindows();
        if (std::find(now.begin(), now.end(), other) == now.end())
            continue;
        // The window is held while its owners are told, since a callback may close it.
        Send<id>(other, Sel("retain"));
        const NSPoint point = Send<NSPoint, NSPoint>(other, Sel("convertScreenToBase:"), MouseLocation());
        UpdateAreas(other, point, true, event, false);
        Send<void>(other, Sel("release"));
    }
}

} // namespace Platform::AppKit
