#pragma once

#include "Tavro/Core/C2DSize.h"

namespace Tavro::Graphics {

class IDrawSurface;
class IFont;
struct CTextFormat;

// The extent of text as surface would draw it with format (a 2 x 2 bitmap surface when surface
// is null), in font when one is given, else in the surface's selected font; (0, 0) without a
// font. A font given for a given surface stays selected there afterwards. GUI thread only.
Core::C2DSize MeasureText(const char* text, const CTextFormat& format, int maxWidth, const IFont* font,
                          IDrawSurface* surface);

} // namespace Tavro::Graphics
