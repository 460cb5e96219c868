#pragma once

// The system cursors, the current cursor and the mouse. Main thread only.

#include "Tavro/Core/C2DPoint.h"

namespace Tavro::GUI::OSXGUIUtils {

// Cursors. Kinds: 1 pointing hand, 2 crosshair, 4 resize up, 5 and 6 resize left-right,
// 7 resize up-down, 10 not allowed, 12 I-beam, 13 open hand, any other the arrow.
void* GetSystemCursor(int kind);    // not retained
void* CreateSystemCursor(int kind); // retained once, for a CCursor to adopt
void* GetCurrentCursor();
void SetCurrentCursor(void* cursor);
void* GetNullCursor();

// The mouse in framework screen coordinates (top-left of screen 0).
Core::C2DPoint GetMouseScreenPosition();

} // namespace Tavro::GUI::OSXGUIUtils
