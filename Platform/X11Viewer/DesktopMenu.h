#pragma once

// A menu on the desktop: what a person sees and plays between the click that opens a menu
// (NSPopUpButtonCell's menu tracking, Platform/AppKit/MenuTracking.h) and the choice. The menu
// the application shows (Platform/Headless/AnswerHandlers.h, ShownMenu) becomes a borderless
// window of ours at the click point, one more beside an item for each sub-menu opened, and the
// person's input is followed in the event-tracking mode until an item is chosen or the menu is
// dismissed.
//
// Look: a light panel with a grey border; items are rows of kRowHeight points with their title
// after a column for the check mark (a check for state 1, a dash for -1); separators are thin
// lines; disabled items are grey; an item with a sub-menu has a small arrow at the right; the
// highlighted item is filled blue with white text. The width fits the widest title.
//
// Input (from any window: the menu takes all input while it is open):
//   - moving the pointer (or dragging with a button held) highlights the enabled item under
//     it; resting on an item with a sub-menu opens the sub-menu beside it
//   - a click on an enabled item chooses it; a click outside every menu window dismisses the
//     menu. The release of the press that opened the menu chooses nothing unless the pointer
//     was dragged onto an item first (press, drag, release also chooses)
//   - Up and Down move the highlight over the enabled items, Right opens a sub-menu, Left
//     closes one, Return (or Enter) chooses the highlighted item, Escape dismisses
//   - the wheel scrolls a menu taller than the screen, which shows what fits between two
//     scroll arrows
// An empty menu is dismissed at once, without a window. A person who closes the menu window
// through the viewer, or a display that is lost, dismisses it too; headless, a menu for which
// no input comes (AnswerWindow::NextInput) is dismissed.
//
// Main thread only.

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Headless/AnswerHandlers.h"

#include <memory>
#include <optional>
#include <vector>

namespace Platform::X11Viewer {

class AnswerWindow;

class DesktopMenu
{
public:
    // The layout, in points.
    static constexpr double kRowHeight = 20;
    static constexpr double kSeparatorHeight = 9;
    static constexpr double kPadding = 4;      // above the first item and below the last
    static constexpr double kCheckColumn = 20; // left of the titles
    static constexpr double kArrowColumn = 22; // right of the titles
    static constexpr double kScrollArrowHeight = 14;
    static constexpr double kMinimumWidth = 120;
    // Menus float above every other window.
    static constexpr NSInteger kLevel = 101;

    // ---- Construction

    explicit DesktopMenu(const Platform::Headless::ShownMenu& menu);
    ~DesktopMenu();
    DesktopMenu(const DesktopMenu&) = delete;
    DesktopMenu& operator=(const DesktopMenu&) = delete;

    // ---- Tracking

    // Shows the menu and follows the input until a choice (the path to the item, as the
    // answer handlers take it) or a dismissal (empty).
    Platform::Headless::MenuChoice Track();

    // ---- For tests and scripts (while a menu tracks)

    // The windows of the menu being tracked, the menu first, then each open sub-menu.
    static std::vector<id> OpenWindows();
    // The centre of item index of an open menu window, in its base coordinates; none when the
    // window is no open menu's or the item is out of view (scrolled away) or missing.
    static std::optional<CGPoint> ItemCentre(id window, NSInteger index);

private:
    struct Level;

    // ---- Geometry
    CGRect ScreenFrame() const;
    void OpenLevel(const std::vector<Platform::Headless::ShownMenuItem>* items, CGPoint topLeft, double besideLeft,
                   NSInteger parentIndex);
    void CloseLevelsAfter(size_t level);
    // The deepest level whose window holds the screen point, or -1; the item under it, or -1.
    int LevelAt(CGPoint screenPoint) const;
    NSInteger ItemAt(const Level& level, CGPoint screenPoint) const;

    // ---- Input
    bool Handle(id event); // false once the tracking ends
    void HoverAt(CGPoint screenPoint);
    void Highlight(size_t level, NSInteger index);
    // The level the keys move in: the deepest with a highlighted item (the menu without any).
    size_t KeyLevel() const;
    void MoveHighlight(size_t level, int step);
    void EnterSubmenu(size_t level);
    void OpenHighlightedSubmenu(bool highlightFirst);
    // Chooses the highlighted item of level: true with m_choice set (the tracking ends); an item
    // with a sub-menu is entered instead.
    bool ChooseHighlighted(size_t level);
    void Scroll(size_t level, double points);
    void ScrollIntoView(size_t level, NSInteger index);

    void DrawLevel(const Level& level, CGContextRef context, CGRect bounds) const;

    const Platform::Headless::ShownMenu& m_menu;
    std::vector<std::unique_ptr<Level>> m_levels;
    bool m_pressed = false;                  // a press was made inside a menu window since it opened
    bool m_dragged = false;                  // the pointer was dragged onto an item with a button held
    Platform::Headless::MenuChoice m_choice; // set by the choice, which ends the tracking
};

} // namespace Platform::X11Viewer
