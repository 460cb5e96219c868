#include "Tools/AUHost/CLiveSession.h"

#include "Tools/AUHost/CGUISession.h"
#include "Tools/AUHost/CTerminalAnswers.h"

#include "Platform/X11Viewer/X11Viewer.h"

#include <unistd.h>

#include <iostream>
#include <string>

namespace AUHost {

int RunLiveSession(CGUISession& session, const CGUIOptions& options)
{
    const std::string title = session.GetLibrary().GetTitle();
    if (!session.IsWindowOpen())
    {
        // The script closed it: there is nothing to show, and the rest (state, close) goes on.
        std::cout << "The window of " << title << " was closed by the script; nothing to show live" << std::endl;
        return 0;
    }
    std::string reason;
    const auto viewer =
        Platform::X11Viewer::X11Viewer::Open(options.display.empty() ? nullptr : options.display.c_str(), &reason);
    if (viewer == nullptr)
    {
        std::cerr << "auhost: error: --live: " << reason
                  << "; name an X display with --display NAME or the DISPLAY variable, or leave out --live to "
                     "write the window's picture\n";
        return 1;
    }
    // Menus and panels need a person to answer them; boxes and dialogs keep the answers the
    // script had (printed, dialogs cancelled), since the viewer shows no child window.
    const bool terminal = isatty(STDIN_FILENO) != 0;
    // A script typed at the terminal (--script -) ended with Ctrl-D; the terminal still reads.
    if (terminal)
        std::cin.clear();
    CTerminalAnswers answers(std::cin, std::cout, terminal);
    answers.Install();
    session.UseRealClock(true);
    std::cout << "Showing the window of " << title << " (" << session.GetWidth() << " x " << session.GetHeight()
              << " pixels) on the X display; close it to end" << std::endl;
    while (session.IsWindowOpen() && viewer->IsConnected())
        session.Tick();
    if (session.IsWindowOpen())
        std::cerr << "auhost: warning: the X display went away; the window is closed as its close box would\n";
    else
        std::cout << "The window of " << title << " was closed" << std::endl;
    return 0;
}

} // namespace AUHost
