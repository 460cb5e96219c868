// The person at the terminal as the user of a plug-in window shown live: while the window
// cannot show its own menus and open and save panels, `auhost gui --live` answers them here,
// through the application's answer handlers (Platform/Headless/AnswerHandlers.h). Message
// boxes are not its business: the window's other answers (CGUIAnswers) print them, and stay
// installed for them and for the dialogs.
//
//   - A menu is printed with a number before every item that can be chosen (separators,
//     disabled items and the check marks are shown too); a number chooses, an item with a
//     sub-menu prints the sub-menu and asks again, an empty line or the end of the input
//     dismisses the menu. Anything else asks again.
//   - A panel is printed with its title, kind, folder, file name and file types; the answer is
//     a file path (relative paths are taken from the panel's folder, or the working folder when
//     it has none; the application gets the full path), an empty line or the end of the input
//     cancels. An open panel asks again for a path that is no existing regular file or does
//     not end in one of its types; a save panel for a folder or a path whose folder does not
//     exist.
// Each ends with the line CGUIAnswers prints for it: "menu -> PATH" (the titles, "/" between)
// or "menu -> dismissed", "panel "TITLE" -> FILE" or "panel "TITLE" -> cancelled".
//
// When nobody types the answers (standard input is not a terminal), a menu is printed as
// CGUIAnswers prints it ("menu: ITEM, ITEM | ..."), then dismissed, and a panel cancelled, each
// saying why; the input is never read.
//
// The handlers block the main thread while they wait for a line: the window is not redrawn
// meanwhile, as a modal box keeps its window still. Main thread only.
#pragma once

#include "Platform/Headless/AnswerHandlers.h"

#include <istream>
#include <ostream>
#include <string>

namespace AUHost {

class CTerminalAnswers
{
public:
    // ---- Construction. Main thread.
    // in: where the answers are read; out: where boxes, menus and panels are printed (both
    // outlive this object). interactive: whether a person types into in.
    CTerminalAnswers(std::istream& in, std::ostream& out, bool interactive);
    // Restores the default answers of menus and panels when this object's handlers are
    // installed.
    ~CTerminalAnswers();
    CTerminalAnswers(const CTerminalAnswers&) = delete;
    CTerminalAnswers& operator=(const CTerminalAnswers&) = delete;

    // Makes this object answer every panel and menu of the application until it is destroyed.
    void Install();

    // ---- Answering (what the installed handlers call).
    Platform::Headless::PanelAnswer AnswerPanel(const Platform::Headless::ShownPanel& panel);
    Platform::Headless::MenuChoice AnswerMenu(const Platform::Headless::ShownMenu& menu);

private:
    // The next line of the input without its line end; false at the end of the input (after
    // which nothing is read again).
    bool ReadLine(std::string& line);
    // The path an open panel may return for text, or "" with the reason in why.
    static std::string CheckOpenPath(const Platform::Headless::ShownPanel& panel, const std::string& path,
                                     std::string& why);

    std::istream& m_in;
    std::ostream& m_out;
    bool m_interactive = false;
    bool m_installed = false;
};

} // namespace AUHost
