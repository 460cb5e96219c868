#pragma once

#include "Platform/CoreText/CTFont.h"

namespace Tavro::Graphics {

class IFontDescription;

// A new platform font (the caller releases it) for description: its face at height x 0.75
// points, bold when the weight is exactly 700, italic when italic; a height of 0 stands for
// the default font's height (GetDefaultFontHeight). Null when the face name is not valid
// UTF-8 or the height is negative or over 10000 pixels. Width, quality, strike-out and
// escapement do not enter it; underline and rotation are drawn by the surface.
CTFontRef CreatePlatformFont(const IFontDescription& description);

// Sets description from font: face = family name, height = points x 4/3 truncated, italic,
// weight 700 or 400, quality 2, no underline or strike-out, width and escapement 0. Each
// field that changes fires the description's change event. Nothing for a null font.
void ReadPlatformFont(CTFontRef font, IFontDescription& description);

} // namespace Tavro::Graphics
