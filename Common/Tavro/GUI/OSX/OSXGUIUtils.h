#pragma once

// The toolkit's thin layer over the windowing framework: free functions taking native objects
// as opaque pointers. Framework coordinates are integers with the origin at the top-left
// corner; native ones are doubles with the origin at the bottom-left corner of screen 0.
// Main thread only.

#include "Tavro/Core/C2DPoint.h"

namespace Tavro::GUI::OSXGUIUtils {

// Casts: the object when it is not nil and of the class, else nil.
void* AsWindow(void* object);
void* AsView(void* object);
void* AsEvent(void* object);
void* AsCursor(void* object);
void* AsFont(void* object);

// Cursors. Kinds: 1 pointing hand, 2 crosshair, 4 resize up, 5 and 6 resize left-right,
// 7 resize up-down, 10 not allowed, 12 I-beam, 13 open hand, any other the arrow.
void* GetSystemCursor(int kind);      // not retained
void* CreateSystemCursor(int kind);   // retained once, for a CCursor to adopt
void* GetCurrentCursor();
void SetCurrentCursor(void* cursor);
void* GetNullCursor();

// Modal message boxes with one button; a null text or title shows as empty.
// Styles: 0 warning, 1 information, 2 error.
void ShowMessageBox(const char* text, const char* title, int style);
void ShowErrorBox(const char* text, const char* title);
void ShowWarningBox(const char* text, const char* title);
void ShowInfoBox(const char* text, const char* title);

// System colours packed as red | green << 8 | blue << 16: kind 0 the text colour, kinds 1
// and 2 the text background colour, any other kind 0.
unsigned GetSystemColor(int kind);
// A calibrated RGB colour, retained once (the caller releases it).
void* CreateColor(unsigned char red, unsigned char green, unsigned char blue);
// A new string (empty for null), owned by the caller.
void* CreateString(const char* utf8);

// The mouse in framework screen coordinates (top-left of screen 0).
Core::C2DPoint GetMouseScreenPosition();

// Loads the application object.
void LoadApplication();

// Windows.
bool IsWindowOpaque(void* window);
void SetWindowAlpha(void* window, float alpha);

} // namespace Tavro::GUI::OSXGUIUtils
