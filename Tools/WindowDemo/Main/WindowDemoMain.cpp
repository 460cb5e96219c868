// window-demo: the demo window saved as a PNG file and, with --view, shown on the X display
// until it is closed (see Tools/WindowDemo/README.md).
#include "Tools/WindowDemo/CWindowDemo.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/WindowServer.h"
#include "Platform/X11Viewer/X11Viewer.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <iostream>
#include <string>

namespace {

// Shows the window until it is closed or the display goes away.
void View(const WindowDemo::CWindowDemo& demo, const std::string& displayName)
{
    std::string reason;
    // On failure, the reason goes to stdout and the function returns. The snapshot is already
    // saved, and the exit status stays unchanged.
    const auto viewer = Platform::X11Viewer::X11Viewer::Open(displayName.c_str(), &reason);
    if (viewer == nullptr)
    {
        std::cout << "window-demo: " << reason << "\n";
        return;
    }
    std::cout << "window-demo: showing the window; close it to end" << std::endl;
    // The loop ends when the window's close box is used or the X connection is lost.
    while (demo.IsOpen() && viewer->IsConnected())
    {
        void* pool = Platform::Foundation::AutoreleasePoolPush();
        // Each pass runs the run loop for at most a second and returns after one source is
        // handled, so both conditions are checked at least once a second. The pool for each pass
        // frees that pass's autoreleased objects.
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 1.0, true);
        Platform::Foundation::AutoreleasePoolPop(pool);
    }
    std::cout << (demo.IsOpen() ? "window-demo: the display went away\n" : "window-demo: the window was closed\n");
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"window-demo: a headless window with a few views that draw and answer input, saved as a PNG "
                 "file and, with --view, shown on the X display until it is closed"};
    std::string output = "window-demo.png";
    bool view = false;
    std::string displayName;
    app.add_option("-o,--output", output, "the PNG file of the window (default: window-demo.png)");
    app.add_flag("--view", view, "show the window on the X display until it is closed");
    app.add_option("--display", displayName, "the X display (default: the DISPLAY variable)");
    // A parse error or --help returns from main here.
    CLI11_PARSE(app, argc, argv);
    // The picture is always PNG: a name that promises another format would mislead.
    const size_t dot = output.find_last_of("./");
    std::string extension = dot != std::string::npos && output[dot] == '.' ? output.substr(dot) : std::string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".png")
    {
        std::cerr << "window-demo: --output " << output << ": the picture is a PNG file; give a name ending in .png\n";
        return 2;
    }

    void* pool = Platform::Foundation::AutoreleasePoolPush();
    // Loaded before any window is made, as CWindowDemo requires.
    NSApplicationLoad();
    int status = 0;
    {
        // The inner scope destroys the demo, closing and releasing its window, before the pool is
        // popped.
        WindowDemo::CWindowDemo demo;
        // Pending views are drawn first, so the snapshot shows the swatch and controls.
        Platform::Headless::DisplayWindowsNeedingDisplay();
        if (Platform::Headless::WriteWindowSnapshot(demo.Window(), output.c_str()))
        {
            std::cout << "window-demo: saved the window as " << output << "\n";
        }
        else
        {
            std::cerr << "window-demo: cannot write " << output << "\n";
            // A failed write still goes on to --view, and the program then exits with 1.
            status = 1;
        }
        if (view)
            View(demo, displayName);
    }
    Platform::Foundation::AutoreleasePoolPop(pool);
    return status;
}
