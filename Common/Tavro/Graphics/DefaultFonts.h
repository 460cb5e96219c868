#pragma once

#include "Platform/CoreText/CTFont.h"

namespace Tavro::Graphics {

class IFont;
class IFontDescription;

// The system UI font (made once), with one more reference that the caller owns.
CTFontRef GetDefaultUIFont();
// The default shared font: its description read from the system UI font, its platform font
// acquired once on the shared font cache and kept for the process, so that entry never goes.
// Text drawers clone it. Made on first use.
IFont& GetDefaultFont();
// The same object, as the description that skin font attributes start from.
const IFontDescription& GetDefaultFontDescription();
// The default description's height: the size a platform font is made at for a description of
// height 0 (the platform's default size). Safe while the default font is being made: it only
// reads the description.
int GetDefaultFontHeight();

// Registering font files is not offered: LoadFontFile registers nothing and answers false (a
// skin's font-loading element then reports its error); UnloadFontFile does nothing.
bool LoadFontFile(const char* path);
void UnloadFontFile(const char* path);

} // namespace Tavro::Graphics
