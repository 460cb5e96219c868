#pragma once

// A message box on the desktop: the alert the application shows (NSAlert's runModal,
// Platform/Headless/AnswerHandlers.h, ShownAlert) as a titled window of ours in the middle of
// the screen with a coloured mark of its style at the left (amber warning, blue information,
// red error), the headline in bold, the text below it, both wrapped at word boundaries to the
// box's width (a word wider than a line is broken between characters; line ends in the text
// start new lines), and an OK button. OK, Return, Enter and Escape answer it; so does closing
// the window through the viewer, or input that can no longer come (headless, or the display
// lost). The box is modal: the pointer input of other windows is dropped while it shows.
//
// Main thread only.

#include "Platform/Headless/AnswerHandlers.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform::X11Viewer {

class DesktopAlert
{
public:
    // The layout, in points.
    static constexpr double kWidth = 420;     // of the content
    static constexpr double kMargin = 20;     // around everything
    static constexpr double kMarkWidth = 6;   // the style's mark, left of the texts
    static constexpr double kLineHeight = 17; // of each wrapped line
    static constexpr NSInteger kLevel = 8;    // the modal-panel level

    // Shows the alert and returns once it was answered.
    static void Run(const Platform::Headless::ShownAlert& alert);

    // The lines of text wrapped to width, measured by measure (the width of a text on one
    // line): words are kept whole where they fit, separated by single spaces; a word wider
    // than width is broken between UTF-8 characters; "\n" starts a new line (an empty text
    // gives no line, an empty paragraph an empty line).
    static std::vector<std::string> WrapText(const std::string& text, double width,
                                             const std::function<double(const std::string&)>& measure);
};

} // namespace Platform::X11Viewer
