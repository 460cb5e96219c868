// Core Text stand-in: a test hook of ours.
#pragma once

#include "Platform/CoreGraphics/CGBase.h"

CG_EXTERN_C_BEGIN

// From now on fonts are found only among the font files in folder, with sans-serif meaning
// "DejaVu Sans" and every unknown name falling back to it: measurements and pictures then never depend on the machine's fonts. False when the
// folder holds no font. Fonts made earlier keep their faces.
CG_EXPORT bool CTFontManagerUseOnlyFontsInFolder(const char* folder);

CG_EXTERN_C_END
