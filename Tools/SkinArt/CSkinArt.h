// The factory skin's art, drawn from code: the knob strip, the switch strips, the menu
// button's states, the nine group-box pieces and the panel's background. Every picture is a
// pure function of its size, so two runs write the same bytes.
#pragma once

#include <string>

#include "Platform/CoreGraphics/CoreGraphics.h"

namespace Tavro::Tools {

class CSkinArt
{
public:
    // Sizes on the skin's 8 px grid.
    static constexpr int kKnobSize = 48;
    static constexpr int kKnobFrames = 64;
    static constexpr int kSwitchWidth = 40;
    static constexpr int kSwitchHeight = 24;
    static constexpr int kMenuWidth = 32;
    static constexpr int kMenuHeight = 24;
    static constexpr int kGroupPiece = 8;
    static constexpr int kPanelWidth = 640;
    static constexpr int kPanelHeight = 304;

    // Writes every picture into folder (which must exist); false, with the failing file in
    // error, when one cannot be written.
    bool WriteAll(const std::string& folder, std::string& error) const;

private:
    enum class EMenuState
    {
        eNormal,
        eHover,
        ePushed
    };

    static void DrawKnob(CGContextRef c, double x, double y, double value);
    static void DrawBypassSwitch(CGContextRef c, double x, double y, bool on);
    static void DrawReadoutsSwitch(CGContextRef c, double x, double y, bool on);
    static void DrawMenuButton(CGContextRef c, EMenuState state);
    static void DrawGroupBox(CGContextRef c, double size);
    static void DrawBackground(CGContextRef c);
};

} // namespace Tavro::Tools
