#include "Tools/AUHost/CLiveSession.h"

#include "Tools/AUHost/CGUISession.h"

#include "Platform/X11Viewer/DesktopAnswers.h"
#include "Platform/X11Viewer/X11Viewer.h"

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
    // The person at the display answers the plug-in's menus, message boxes and file panels
    // there, in windows the viewer shows beside the plug-in window.
    Platform::X11Viewer::DesktopAnswers answers;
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
