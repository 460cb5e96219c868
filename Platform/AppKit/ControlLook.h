#pragma once

// Private to Platform/AppKit and the desktop answers of Platform/X11Viewer (whose menus and boxes
// share this look): the plain look of the controls, drawn into the current
// NSGraphicsContext by their drawRect: (view coordinates, origin at the bottom left).
//
// The look: a bezel is a light grey rectangle with a one-point grey border (a darker fill when
// pressed or on); a check box is a 14-point white square with a border, an on state two
// strokes of a check mark, a mixed state a dash; a pop-up arrow is a small filled triangle
// pointing down; a text field is its background with a one-point border; tabs are bezels
// along the top edge, the selected one white. Texts use the control's font (the system font
// at 13 points without one) and are clipped to the rectangle they are given. Without the
// text library loaded (no font can exist then) texts are not drawn.

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <string>

namespace Platform::AppKit::ControlLook {

struct Rgb
{
    double red = 0, green = 0, blue = 0, alpha = 1;
};

constexpr Rgb kText{0, 0, 0, 1};
constexpr Rgb kDisabledText{0.55, 0.55, 0.55, 1};
constexpr Rgb kBezel{0.92, 0.92, 0.92, 1};
constexpr Rgb kBezelOn{0.70, 0.78, 0.92, 1};
constexpr Rgb kBorder{0.50, 0.50, 0.50, 1};
constexpr Rgb kWhite{1, 1, 1, 1};

enum class Align
{
    Left,
    Center
};

// The port of the current NSGraphicsContext (null outside a display pass).
CGContextRef CurrentPort();

// An NSColor as components (nil: fallback).
Rgb ColorOf(id color, Rgb fallback);

void FillRect(CGContextRef context, CGRect rect, Rgb color);

// A one-point frame just inside rect.
void FrameRect(CGContextRef context, CGRect rect, Rgb color);

void DrawBezel(CGContextRef context, CGRect rect, bool pressedOrOn);

// The check box square at the left of rect, vertically centred; state 1 on, -1 mixed.
void DrawCheckBox(CGContextRef context, CGRect rect, long state, bool enabled);

// A small triangle pointing down, centred in rect.
void DrawArrow(CGContextRef context, CGRect rect, Rgb color);

// The text on one line, vertically centred in rect, clipped to it.
void DrawText(CGContextRef context, const std::string& text, id font, Rgb color, CGRect rect, Align align);

// The width of the text on one line (0 without the text library).
double TextWidth(const std::string& text, id font);

} // namespace Platform::AppKit::ControlLook
