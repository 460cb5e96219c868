/*
 * Shows a pop-up menu as a stack of borderless windows, one per open level (the menu, then each
 * open sub-menu), and runs a modal loop that passes each input event to Handle until an item is
 * chosen or the menu is dismissed. Each Level holds the vertical layout of its items, its scroll
 * offset and its highlighted row. OpenLevel builds a level and a window whose draw callback
 * renders it through DrawLevel. HoverAt, MoveHighlight and ChooseHighlighted change highlights,
 * open sub-menus by appending levels and close deeper ones by popping from the end of m_levels.
 * While Track runs, a file-level pointer lets the static test helpers reach its windows.
 */
#include "Platform/X11Viewer/DesktopMenu.h"

#include "Platform/AppKit/ControlLook.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSScreen.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/WindowServer.h"
#include "Platform/X11Viewer/AnswerWindow.h"

#include <algorithm>
#include <cmath>

namespace Platform::X11Viewer {
namespace {

using Platform::Foundation::Sel;
using Platform::Headless::ShownMenuItem;
namespace Look = Platform::AppKit::ControlLook;

constexpr Look::Rgb kBackground{0.98, 0.98, 0.98, 1};
constexpr Look::Rgb kSeparator{0.80, 0.80, 0.80, 1};
constexpr Look::Rgb kHighlight{0.22, 0.46, 0.84, 1};
constexpr Look::Rgb kArrow{0.35, 0.35, 0.35, 1};

// A wheel notch scrolls three rows.
constexpr double kWheelStep = 3 * DesktopMenu::kRowHeight;

// The menu being tracked (one at a time: tracking is modal).
DesktopMenu* g_tracking = nullptr;

// Separators and disabled items can be neither highlighted nor chosen; HoverAt, MoveHighlight,
// OpenHighlightedSubmenu and ChooseHighlighted all filter with this.
bool Choosable(const ShownMenuItem& item)
{
    return item.enabled && !item.separator;
}

// Needs at least one point, because points[0] starts the path unconditionally; the polygon is
// closed back to it before the fill.
void FillPolygon(CGContextRef context, const std::vector<CGPoint>& points, Look::Rgb color)
{
    CGContextSetRGBFillColor(context, color.red, color.green, color.blue, color.alpha);
    CGContextBeginPath(context);
    CGContextMoveToPoint(context, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        CGContextAddLineToPoint(context, points[i].x, points[i].y);
    CGContextClosePath(context);
    CGContextFillPath(context);
}

// A check (state 1) or a dash (state -1) centred in rect.
void DrawMark(CGContextRef context, CGRect rect, NSInteger state, Look::Rgb color)
{
    // Any state other than 1 draws the dash; DrawLevel calls this only for items whose state is
    // nonzero.
    const double cx = CGRectGetMidX(rect);
    const double cy = CGRectGetMidY(rect);
    CGContextSetRGBStrokeColor(context, color.red, color.green, color.blue, color.alpha);
    CGContextSetLineWidth(context, 2);
    CGContextBeginPath(context);
    if (state == 1)
    {
        CGContextMoveToPoint(context, cx - 4.5, cy);
        CGContextAddLineToPoint(context, cx - 1.5, cy - 3.5);
        CGContextAddLineToPoint(context, cx + 4.5, cy + 4);
    }
    else
    {
        CGContextMoveToPoint(context, cx - 4, cy);
        CGContextAddLineToPoint(context, cx + 4, cy);
    }
    CGContextStrokePath(context);
}

// An event without a window is taken to carry its location in screen coordinates already;
// otherwise its window converts the location from base coordinates.
CGPoint ScreenPointOf(const Platform::AppKit::EventRecord& record)
{
    if (record.window == nullptr)
        return record.locationInWindow;
    return Send<NSPoint, NSPoint>(record.window, Sel("convertBaseToScreen:"), record.locationInWindow);
}

} // namespace

// ------------------------------------------------------------------------------------------

struct DesktopMenu::Level
{
    // Points into m_menu, either at its items or at some item's submenu vector; the level does not
    // own it, so the shown menu must outlive the tracking.
    const std::vector<ShownMenuItem>* items = nullptr;
    // Parallel to items and heights: index i of each describes the same item.
    std::vector<double> tops; // each item's top below the top of the list (padding included)
    std::vector<double> heights;
    double listHeight = 0; // every item with the padding
    double width = 0;
    double height = 0; // the window's
    bool scrollable = false;
    double scroll = 0; // points of the list scrolled away at the top
    NSInteger highlighted = -1;
    NSInteger parentIndex = -1; // the item of the level before that opened this one
    std::unique_ptr<AnswerWindow> window;

    // Scroll arrows take a strip this tall at both the top and the bottom of the window, and only
    // when the list does not fit.
    double ArrowStrip() const { return scrollable ? kScrollArrowHeight : 0; }
    // The part of the window the items show in (view coordinates).
    CGRect ItemArea() const { return CGRectMake(0, ArrowStrip(), width, height - 2 * ArrowStrip()); }
    // For example, 40 rows give a listHeight of 40 × 20 + 2 × 4 = 808; in a window 700 high the
    // item area is 700 − 2 × 14 = 672, so the list scrolls by at most 136.
    double MaxScroll() const { return std::max(0.0, listHeight - ItemArea().size.height); }
    CGRect ItemRect(size_t i) const
    {
        // View coordinates have y going up, while tops count down from the top of the list. For
        // example, in a 100-point window that does not scroll, item 0 (top 4) gets a top edge of
        // 100 − 4 = 96 and a rect from y 76 to 96; scrolling by s raises every row by s.
        const double top = CGRectGetMaxY(ItemArea()) - (tops[i] - scroll);
        return CGRectMake(0, top - heights[i], width, heights[i]);
    }
};

// Keeps only a reference to the menu, which must therefore stay alive for the lifetime of this
// object.
DesktopMenu::DesktopMenu(const Platform::Headless::ShownMenu& menu) : m_menu(menu)
{
}

// Unregisters only when this object is the one registered, so a nested tracking's saved outer menu
// is left alone.
DesktopMenu::~DesktopMenu()
{
    if (g_tracking == this)
        g_tracking = nullptr;
}

// Menus are fitted to the visible frame of the main screen only.
CGRect DesktopMenu::ScreenFrame() const
{
    id screen = Send<id>(Platform::AppKit::NSScreenClass(), Sel("mainScreen"));
    return Send<CGRect>(screen, Sel("visibleFrame"));
}

// topLeft is in screen coordinates with y going up. besideLeft is the left edge of the parent
// window, used when the level must flip to the parent's left; it is NaN for the top level.
void DesktopMenu::OpenLevel(const std::vector<ShownMenuItem>* items, CGPoint topLeft, double besideLeft,
                            NSInteger parentIndex)
{
    auto level = std::make_unique<Level>();
    level->items = items;
    level->parentIndex = parentIndex;
    // Starting at the padding puts the top padding inside each top, and ItemRect and
    // ScrollIntoView count on that.
    double y = kPadding;
    double widest = 0;
    for (const ShownMenuItem& item : *items)
    {
        const double height = item.separator ? kSeparatorHeight : kRowHeight;
        level->tops.push_back(y);
        level->heights.push_back(height);
        y += height;
        // Separators have no title, so they do not widen the level.
        if (!item.separator)
            widest = std::max(widest, Look::TextWidth(item.title, nullptr));
    }
    level->listHeight = y + kPadding;

    const CGRect screen = ScreenFrame();
    // For example, a widest title of 150 gives ceil(20 + 150 + 22) = 192, which exceeds the
    // minimum of 120; the result is then capped at the screen's width.
    level->width =
        std::min(std::max(kMinimumWidth, std::ceil(kCheckColumn + widest + kArrowColumn)), screen.size.width);
    // A list taller than the screen gets a window exactly the screen's height, with scroll arrows.
    level->scrollable = level->listHeight > screen.size.height;
    level->height = level->scrollable ? screen.size.height : level->listHeight;

    // Beside the parent when there is room on the right, else on its left; always on screen.
    double x = topLeft.x;
    // For example, a parent at x 900 and 200 wide gives topLeft.x 1100; a 192-wide sub-menu would
    // end at 1292, beyond a screen edge at 1200, so it goes to 900 − 192 = 708. A top level with
    // no room on the right sits flush against the right edge instead.
    if (x + level->width > CGRectGetMaxX(screen))
        x = std::isnan(besideLeft) ? CGRectGetMaxX(screen) - level->width : besideLeft - level->width;
    x = std::max(x, CGRectGetMinX(screen));
    // The top is kept at or below the screen's top. If the bottom would fall below the screen, the
    // level is raised until its bottom rests on the screen's bottom.
    double top = std::min(topLeft.y, CGRectGetMaxY(screen));
    if (top - level->height < CGRectGetMinY(screen))
        top = CGRectGetMinY(screen) + level->height;
    // The origin is floored to whole points, so window edges fall on pixel boundaries.
    const CGRect content = CGRectMake(std::floor(x), std::floor(top - level->height), level->width, level->height);

    // The callback captures the raw Level pointer. It stays valid because each Level lives on the
    // heap behind its unique_ptr, so growing m_levels does not move it. Its window is the last
    // member of Level and is therefore destroyed first.
    Level* drawn = level.get();
    level->window = std::make_unique<AnswerWindow>(
        content, NSWindowStyleMaskBorderless, m_menu.title, kLevel,
        [this, drawn](CGContextRef context, CGRect bounds) { DrawLevel(*drawn, context, bounds); });
    level->window->Show();
    m_levels.push_back(std::move(level));
}

// Keeps levels 0 through level and destroys the deeper ones along with their windows. A level at
// or beyond the last one closes nothing.
void DesktopMenu::CloseLevelsAfter(size_t level)
{
    while (m_levels.size() > level + 1)
        m_levels.pop_back();
}

int DesktopMenu::LevelAt(CGPoint screenPoint) const
{
    // Searching from the deepest level means a sub-menu that overlaps its parent wins the point.
    for (size_t i = m_levels.size(); i-- > 0;)
        if (CGRectContainsPoint(m_levels[i]->window->ContentRect(), screenPoint))
            return int(i);
    return -1;
}

// The screen point is made local by subtracting the window's content origin. Points in a
// scroll-arrow strip give -1 even where a partly scrolled row's rect reaches into it.
NSInteger DesktopMenu::ItemAt(const Level& level, CGPoint screenPoint) const
{
    const CGRect content = level.window->ContentRect();
    const CGPoint local = CGPointMake(screenPoint.x - content.origin.x, screenPoint.y - content.origin.y);
    if (!CGRectContainsPoint(level.ItemArea(), local))
        return -1;
    // Separators and disabled items are found too, so callers check Choosable themselves.
    for (size_t i = 0; i < level.items->size(); ++i)
        if (CGRectContainsPoint(level.ItemRect(i), local))
            return NSInteger(i);
    return -1;
}

// ------------------------------------------------------------------------------------------

Platform::Headless::MenuChoice DesktopMenu::Track()
{
    // An empty menu returns the empty choice without opening any window.
    if (m_menu.items.empty())
        return {};
    // The top left of the place it opens at: the corner of the frame that is at the top left
    // on screen, whichever way the view is flipped.
    CGPoint topLeft = Platform::Headless::MouseLocation();
    id window = m_menu.view != nullptr ? Send<id>(m_menu.view, Sel("window")) : nullptr;
    if (window != nullptr)
    {
        const auto toScreen = [&](CGPoint p) {
            const NSPoint base = Send<NSPoint, NSPoint, id>(m_menu.view, Sel("convertPoint:toView:"), p, nullptr);
            return Send<NSPoint, NSPoint>(window, Sel("convertBaseToScreen:"), base);
        };
        // Whether the view is flipped or not, the smaller x and the larger screen y of the two
        // converted corners make the top left.
        const CGPoint a = toScreen(m_menu.frame.origin);
        const CGPoint b = toScreen(CGPointMake(CGRectGetMaxX(m_menu.frame), CGRectGetMaxY(m_menu.frame)));
        topLeft = CGPointMake(std::min(a.x, b.x), std::max(a.y, b.y));
    }
    // NaN for besideLeft: with no room on the right, the top level goes flush against the screen's
    // right edge.
    OpenLevel(&m_menu.items, topLeft, NAN, -1);
    const NSInteger first = m_menu.highlightedIndex;
    // The initial highlight is taken only when it is in range and choosable; it does not open that
    // item's sub-menu.
    if (first >= 0 && size_t(first) < m_menu.items.size() && Choosable(m_menu.items[size_t(first)]))
        Highlight(0, first);

    // The previous tracker is saved and restored at the end, so a tracking started inside another
    // leaves the outer one registered afterwards.
    DesktopMenu* outer = g_tracking;
    g_tracking = this;
    for (;;)
    {
        // Each event gets its own autorelease pool, so objects autoreleased while handling it are
        // freed every turn rather than only when tracking ends.
        void* pool = Platform::Foundation::AutoreleasePoolPush();
        // Input is awaited on the deepest level's window, in the event-tracking run-loop mode. A
        // null event ends the tracking as a dismissal.
        id event = AnswerWindow::NextInput(m_levels.back()->window->Window(), kCFRunLoopEventTrackingMode);
        const bool goOn = event != nullptr && Handle(event);
        Platform::Foundation::AutoreleasePoolPop(pool);
        // A level window that is no longer shown ends the tracking. m_choice stays empty unless a
        // choice set it before.
        const bool closed = std::any_of(m_levels.begin(), m_levels.end(),
                                        [](const std::unique_ptr<Level>& l) { return !l->window->IsShown(); });
        if (!goOn || closed)
            break;
    }
    g_tracking = outer;
    // Clearing the levels closes every menu window before the result is returned. The choice is
    // empty unless ChooseHighlighted filled it.
    m_levels.clear();
    return m_choice;
}

bool DesktopMenu::Handle(id event)
{
    // Events without a record are ignored, and the tracking goes on.
    const Platform::AppKit::EventRecord* record = Platform::AppKit::EventRecordOf(event);
    if (record == nullptr)
        return true;
    // Input queued for a window that has gone since (a sub-menu closed meanwhile) is dropped:
    // its window may no longer exist.
    if (record->window != nullptr)
    {
        // Only windows still in the window server's list are accepted; anything else is dropped
        // before its window is used.
        const std::vector<id> shown = Platform::Headless::WindowsInScreenOrder();
        if (std::find(shown.begin(), shown.end(), record->window) == shown.end())
            return true;
    }
    const CGPoint point = ScreenPointOf(*record);
    const NSUInteger type = record->type;
    if (type == NSEventTypeMouseMoved)
    {
        HoverAt(point);
    }
    else if (Platform::AppKit::IsMouseDraggedType(type))
    {
        HoverAt(point);
        const int level = LevelAt(point);
        // Landing on any row while dragging counts, separators and disabled items included. That
        // row arms the release to choose.
        if (level >= 0 && ItemAt(*m_levels[size_t(level)], point) >= 0)
            m_dragged = true;
    }
    else if (Platform::AppKit::IsMouseDownType(type))
    {
        // A press outside every level ends the tracking with no choice.
        if (LevelAt(point) < 0)
            return false; // a click outside dismisses
        m_pressed = true;
        HoverAt(point);
    }
    else if (Platform::AppKit::IsMouseUpType(type))
    {
        // A release over no menu dismisses only after a drag onto an item. The release of the
        // press that opened the menu keeps it open.
        const int level = LevelAt(point);
        if (level < 0)
            return !m_dragged; // a drag released outside dismisses
        // A release with neither flag set, such as the one ending the opening click, chooses
        // nothing.
        if (m_pressed || m_dragged)
        {
            HoverAt(point);
            const Level& l = *m_levels[size_t(level)];
            const NSInteger item = ItemAt(l, point);
            // HoverAt has just highlighted the choosable item under the pointer, so a disabled row
            // or separator leaves no match. An item with a sub-menu is entered rather than chosen,
            // and tracking continues.
            if (item >= 0 && item == l.highlighted && ChooseHighlighted(size_t(level)))
                return false;
        }
    }
    else if (type == NSEventTypeScrollWheel)
    {
        const int level = LevelAt(point);
        // A wheel turned over no menu scrolls the deepest level. For example, deltaY 1 gives −1 ×
        // 3 × 20 = −60 points, which moves the list toward its top.
        Scroll(level >= 0 ? size_t(level) : m_levels.size() - 1, -record->deltaY * kWheelStep);
        // Hovering again after the scroll makes the highlight follow the row now under the
        // pointer.
        HoverAt(point);
    }
    else if (type == NSEventTypeKeyDown && !record->charactersIgnoringModifiers.empty())
    {
        const size_t last = m_levels.size() - 1;
        switch (record->charactersIgnoringModifiers[0])
        {
        case 0x1B: // Escape dismisses
            return false;
        case 0x0D: // Return
        case 0x03: // Enter
            // Return on an item with a sub-menu enters that sub-menu and keeps tracking.
            if (ChooseHighlighted(KeyLevel()))
                return false;
            break;
        case NSUpArrowFunctionKey:
            MoveHighlight(KeyLevel(), -1);
            break;
        case NSDownArrowFunctionKey:
            MoveHighlight(KeyLevel(), +1);
            break;
        case NSRightArrowFunctionKey:
            EnterSubmenu(KeyLevel());
            break;
        case NSLeftArrowFunctionKey:
            // Left closes only the deepest sub-menu; on the top level it does nothing.
            if (last > 0)
                CloseLevelsAfter(last - 1);
            break;
        default:
            break;
        }
    }
    return true;
}

void DesktopMenu::HoverAt(CGPoint screenPoint)
{
    const int found = LevelAt(screenPoint);
    if (found < 0)
    {
        // Outside every menu: the open sub-menus stay, the deepest menu loses its highlight.
        Highlight(m_levels.size() - 1, -1);
        return;
    }
    const size_t level = size_t(found);
    const NSInteger item = ItemAt(*m_levels[level], screenPoint);
    if (item < 0 || !Choosable((*m_levels[level]->items)[size_t(item)]))
    {
        Highlight(level, -1);
        CloseLevelsAfter(level);
        return;
    }
    // When this very item's sub-menu is already open, it is kept rather than closed and reopened,
    // so moving back onto the parent row keeps its children.
    const bool childOpen = m_levels.size() > level + 1 && m_levels[level + 1]->parentIndex == item;
    if (!childOpen)
        CloseLevelsAfter(level);
    Highlight(level, item);
    // OpenHighlightedSubmenu acts on the last level. After CloseLevelsAfter(level), that last
    // level is the hovered one.
    if (!childOpen)
        OpenHighlightedSubmenu(false);
}

// Redraws only when the highlight actually changes; −1 clears it.
void DesktopMenu::Highlight(size_t level, NSInteger index)
{
    Level& l = *m_levels[level];
    if (l.highlighted == index)
        return;
    l.highlighted = index;
    l.window->Redraw();
}

size_t DesktopMenu::KeyLevel() const
{
    const size_t last = m_levels.size() - 1;
    // For example, with a sub-menu open but nothing highlighted in it, the keys act on its parent,
    // level 0.
    return last > 0 && m_levels[last]->highlighted < 0 ? last - 1 : last;
}

// With no highlight, the search starts just before the first item when going down, or just after
// the last when going up. It stops at either end without wrapping, and changes nothing when no
// choosable item lies in that direction.
void DesktopMenu::MoveHighlight(size_t level, int step)
{
    Level& l = *m_levels[level];
    const NSInteger count = NSInteger(l.items->size());
    NSInteger i = l.highlighted;
    if (i < 0)
        i = step > 0 ? -1 : count;
    for (i += step; i >= 0 && i < count; i += step)
        if (Choosable((*l.items)[size_t(i)]))
        {
            // Deeper levels belong to the old highlight, so they close; the keyboard opens a new
            // sub-menu only on Right.
            CloseLevelsAfter(level);
            Highlight(level, i);
            ScrollIntoView(level, i);
            return;
        }
}

// Into the sub-menu of the highlighted item of level (opened when it is not), its first
// enabled item highlighted.
void DesktopMenu::EnterSubmenu(size_t level)
{
    // An open sub-menu only has its highlight moved down one choosable item, to its first one when
    // nothing is highlighted there.
    if (level + 1 < m_levels.size())
    {
        MoveHighlight(level + 1, +1);
        return;
    }
    OpenHighlightedSubmenu(true);
}

// Opens the sub-menu of the deepest highlighted item beside it, its first enabled item
// highlighted when asked (keyboard).
void DesktopMenu::OpenHighlightedSubmenu(bool highlightFirst)
{
    // Acts on the deepest level, so callers close the levels below the item first.
    const Level& l = *m_levels.back();
    if (l.highlighted < 0)
        return;
    const ShownMenuItem& item = (*l.items)[size_t(l.highlighted)];
    // An item marked as having a sub-menu but with no items in it opens nothing.
    if (!item.hasSubmenu || !Choosable(item) || item.submenu.empty())
        return;
    const CGRect content = l.window->ContentRect();
    const CGRect row = l.ItemRect(size_t(l.highlighted));
    // The sub-menu starts at the parent's right edge, its top one padding above the row's top, so
    // its first row lines up with that row. For example, with content origin y 300 and a row top
    // of 96, its top is 400 and its first row begins at 396.
    const CGPoint topLeft = CGPointMake(CGRectGetMaxX(content), content.origin.y + CGRectGetMaxY(row) + kPadding);
    // The parent's left edge lets OpenLevel flip the sub-menu to the left of the parent when there
    // is no room on the right.
    OpenLevel(&item.submenu, topLeft, content.origin.x, l.highlighted);
    if (highlightFirst)
        MoveHighlight(m_levels.size() - 1, +1);
}

bool DesktopMenu::ChooseHighlighted(size_t level)
{
    const Level& l = *m_levels[level];
    if (l.highlighted < 0)
        return false;
    const ShownMenuItem& item = (*l.items)[size_t(l.highlighted)];
    if (!Choosable(item))
        return false;
    // Entering a sub-menu is not a choice, so false keeps tracking.
    if (item.hasSubmenu)
    {
        EnterSubmenu(level);
        return false;
    }
    // The path is the parent indexes down to this level, then the item. For example, item 2 of
    // level 2, opened from item 5 of level 1, itself opened from item 3 of level 0, gives {3, 5,
    // 2}.
    for (size_t k = 1; k <= level; ++k)
        m_choice.push_back(m_levels[k]->parentIndex);
    m_choice.push_back(l.highlighted);
    return true;
}

void DesktopMenu::Scroll(size_t level, double points)
{
    Level& l = *m_levels[level];
    // The offset is clamped to [0, MaxScroll]. A scroll that is already at its limit changes
    // nothing, not even the sub-menus.
    const double scroll = std::clamp(l.scroll + points, 0.0, l.MaxScroll());
    if (scroll == l.scroll)
        return;
    l.scroll = scroll;
    // Sub-menus close because their parent row has moved under them.
    CloseLevelsAfter(level);
    l.window->Redraw();
}

void DesktopMenu::ScrollIntoView(size_t level, NSInteger index)
{
    Level& l = *m_levels[level];
    // tops include the top padding. Moving by the padding as well leaves a margin at the edge the
    // item is brought to.
    const double area = l.ItemArea().size.height;
    const double top = l.tops[size_t(index)];
    const double bottom = top + l.heights[size_t(index)];
    // For example, with an area 672 high, a scroll of 0 and an item from 684 to 704, the list
    // scrolls by 704 − 672 + 4 = 36. An item above the view is brought down by its overshoot plus
    // the padding, and Scroll clamps at 0.
    if (top - l.scroll < 0)
        Scroll(level, top - l.scroll - kPadding);
    else if (bottom - l.scroll > area)
        Scroll(level, bottom - l.scroll - area + kPadding);
}

// ------------------------------------------------------------------------------------------

void DesktopMenu::DrawLevel(const Level& level, CGContextRef context, CGRect bounds) const
{
    // bounds is the whole view. Rows are clipped to the item area, so partly scrolled rows do not
    // paint over the arrow strips, and rows wholly outside it are skipped.
    Look::FillRect(context, bounds, kBackground);
    const CGRect area = level.ItemArea();
    CGContextSaveGState(context);
    CGContextClipToRect(context, area);
    for (size_t i = 0; i < level.items->size(); ++i)
    {
        const CGRect row = level.ItemRect(i);
        if (!CGRectIntersectsRect(row, area))
            continue;
        const ShownMenuItem& item = (*level.items)[i];
        if (item.separator)
        {
            // A separator is a 1-point line across the middle of its row, kept 1 point inside each
            // side of the frame.
            Look::FillRect(context, CGRectMake(1, std::floor(CGRectGetMidY(row)), row.size.width - 2, 1), kSeparator);
            continue;
        }
        const bool lit = NSInteger(i) == level.highlighted;
        if (lit)
            Look::FillRect(context, CGRectInset(row, 1, 0), kHighlight);
        const Look::Rgb text = !item.enabled ? Look::kDisabledText : lit ? Look::kWhite : Look::kText;
        if (item.state != 0)
            DrawMark(context, CGRectMake(row.origin.x, row.origin.y, kCheckColumn, row.size.height), item.state, text);
        Look::DrawText(
            context, item.title, nullptr, text,
            CGRectMake(kCheckColumn, row.origin.y, row.size.width - kCheckColumn - kArrowColumn, row.size.height),
            Look::Align::Left);
        if (item.hasSubmenu)
        {
            // The sub-menu arrow is centred in the arrow column and points right.
            const double x = row.size.width - kArrowColumn / 2;
            const double y = CGRectGetMidY(row);
            FillPolygon(context, {{x - 3, y - 4.5}, {x - 3, y + 4.5}, {x + 3, y}}, lit ? Look::kWhite : kArrow);
        }
    }
    CGContextRestoreGState(context);
    // The arrows lie in the strips outside the clip, so they are drawn after the state is
    // restored. The upper arrow appears when part of the list is scrolled away at the top, the
    // lower one when more lies below.
    if (level.scrollable)
    {
        const double x = bounds.size.width / 2;
        const double strip = kScrollArrowHeight;
        if (level.scroll > 0)
        {
            const double y = bounds.size.height - strip / 2;
            FillPolygon(context, {{x - 5, y - 3}, {x + 5, y - 3}, {x, y + 3}}, kArrow);
        }
        if (level.scroll < level.MaxScroll())
        {
            const double y = strip / 2;
            FillPolygon(context, {{x - 5, y + 3}, {x + 5, y + 3}, {x, y - 3}}, kArrow);
        }
    }
    Look::FrameRect(context, bounds, Look::kBorder);
}

// ------------------------------------------------------------------------------------------

std::vector<id> DesktopMenu::OpenWindows()
{
    // Empty when no menu is tracking; otherwise the windows are in m_levels order.
    std::vector<id> windows;
    if (g_tracking != nullptr)
        for (const std::unique_ptr<Level>& level : g_tracking->m_levels)
            windows.push_back(level->window->Window());
    return windows;
}

// The centre is in the level window's view coordinates. A row scrolled wholly or partly so that
// its centre falls outside the item area gives none.
std::optional<CGPoint> DesktopMenu::ItemCentre(id window, NSInteger index)
{
    if (g_tracking == nullptr || index < 0)
        return std::nullopt;
    for (const std::unique_ptr<Level>& level : g_tracking->m_levels)
    {
        if (level->window->Window() != window || size_t(index) >= level->items->size())
            continue;
        const CGRect row = level->ItemRect(size_t(index));
        const CGPoint centre = CGPointMake(CGRectGetMidX(row), CGRectGetMidY(row));
        if (!CGRectContainsPoint(level->ItemArea(), centre))
            return std::nullopt;
        return centre;
    }
    return std::nullopt;
}

} // namespace Platform::X11Viewer
