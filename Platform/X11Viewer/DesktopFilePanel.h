#pragma once

// An open or save panel on the desktop: the panel the application shows (NSOpenPanel's and
// NSSavePanel's runModal..., Platform/Headless/AnswerHandlers.h, ShownPanel) as a titled
// window of ours in the middle of the screen, titled with the panel's title ("Open" or "Save"
// without one): the allowed file types on a line ("Any file" without any), a one-line path
// field (the AppKit stand-in's text field, being edited, the caret after the text) filled with
// the folder and the file name, a line for what is wrong with the path, and Cancel and OK.
//
// OK (or Return) takes the path in the field, relative ones from the panel's folder (or the
// working folder without one), when CheckPath accepts it; otherwise the panel stays and says
// why on its message line, in red. Cancel, Escape, closing the window through the viewer and
// input that can no longer come (headless, or the display lost) cancel. The panel is modal: the
// pointer input of other windows is dropped while it shows.
//
// Main thread only.

#include "Platform/Headless/AnswerHandlers.h"

#include <string>

namespace Platform::X11Viewer {

class DesktopFilePanel
{
public:
    // The layout, in points.
    static constexpr double kWidth = 480; // of the content
    static constexpr double kMargin = 20;
    static constexpr double kLineHeight = 17;
    static constexpr double kFieldHeight = 22;
    static constexpr NSInteger kLevel = 8; // the modal-panel level

    // Shows the panel and returns the person's answer.
    static Platform::Headless::PanelAnswer Run(const Platform::Headless::ShownPanel& panel);

    // The path the panel answers for text typed into it, or "" with why set to the line shown:
    //   - an empty text: "Type the path of a file."
    //   - open: a path that does not exist: "No such file: PATH"; a folder: "PATH is a folder:
    //     choose a file."; with types, a file of another type: "Choose a file of type: T1, T2"
    //   - save: a path ending in "/" or naming a folder: "Type a file name."; a path whose
    //     folder does not exist (or is no folder): "No such folder: FOLDER"
    // A relative text is taken from the panel's folder, or the working folder without one.
    static std::string CheckPath(const Platform::Headless::ShownPanel& panel, const std::string& text,
                                 std::string& why);

    // The text the path field starts with: the folder (the working folder when the panel has
    // none) and the file name, joined by one "/".
    static std::string InitialText(const Platform::Headless::ShownPanel& panel);
};

} // namespace Platform::X11Viewer
