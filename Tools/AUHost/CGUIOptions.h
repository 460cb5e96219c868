// The options of `auhost gui` that only the plug-in window has: where its picture goes, the
// script that drives it, its size, the live view and the state written at the end. The
// options it shares with the other commands (the component, --preset, --param, --state,
// --home, --log-events, --description) stay in CHostOptions.
#pragma once

#include <string>

namespace AUHost {

struct CGUIOptions
{
    std::string shotFile;   // --shot: the window's PNG; empty for the default <name>-window.png
    std::string scriptFile; // --script: a script file, "-" for standard input; empty for none
    std::string saveState;  // --save-state: the state file written once the window closed
    std::string display;    // --display: the X display of --live; empty for $DISPLAY
    bool live = false;      // --live: show the window on an X display after the script
    int width = 0;          // --size WxH: the window's content size; 0 for the GUI's own size
    int height = 0;

    // The largest side of the window, in pixels, for --size and for the size the GUI asks
    // for (a window of 8192 x 8192 already holds 256 MB of pixels).
    static constexpr int kMaxSide = 8192;
    // Ticks of the run loop while the window is open, in milliseconds.
    static constexpr double kTickMilliseconds = 50.0;

    // "WxH" with whole numbers from 1 to kMaxSide; false with a message otherwise.
    static bool ParseSize(const std::string& text, int& width, int& height, std::string& error);
    // Pictures are PNG files: a name that does not end in ".png" (any case) is refused, since
    // it would promise another format.
    static bool CheckPictureName(const std::string& path, std::string& error);
};

} // namespace AUHost
