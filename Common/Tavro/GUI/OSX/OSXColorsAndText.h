#pragma once

// System and calibrated colours, native strings and button titles. Main thread only.

namespace Tavro::GUI::OSXGUIUtils {

// System colours packed as red | green << 8 | blue << 16: kind 0 the text colour, kinds 1
// and 2 the text background colour, any other kind 0.
unsigned GetSystemColor(int kind);
// A calibrated RGB colour, retained once (the caller releases it).
void* CreateColor(unsigned char red, unsigned char green, unsigned char blue);
// A new string (empty for null), owned by the caller.
void* CreateString(const char* utf8);
// Sets the title of a native button (empty for null); nothing for nil.
void SetButtonTitle(void* button, const char* utf8);

} // namespace Tavro::GUI::OSXGUIUtils
