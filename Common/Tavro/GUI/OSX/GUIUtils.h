#pragma once

// Platform services for the rest of the system, without the windowing framework's types:
// system colours and cursors (SystemResources.h), the mouse, message boxes, window opacity,
// and the callback of the run-loop timers. Main thread only, except RunLoopTimerCallback
// (the timer's thread).

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/GUI/SystemResources.h"

namespace Tavro::GUI {

// The mouse in screen coordinates, origin at the top-left corner of the main screen.
Core::C2DPoint GetMouseScreenPosition();
void SetNativeCursor(void* cursor);
void* GetCurrentNativeCursor();

// Modal message boxes; the owner is not used, a null text or title shows as empty.
void ShowErrorMessage(void* owner, const char* text, const char* title);
void ShowWarningMessage(void* owner, const char* text, const char* title);
void ShowInfoMessage(void* owner, const char* text, const char* title);

// The opacity of a native window. A window of the toolkit (one with an owning IWindow)
// answers through its owner: opaque when its IsTransparent() is false, whatever the native
// alpha value, and SetWindowOpacity goes to its SetOpacity (clamped, with its event). Any
// other window: opaque when its alpha value is exactly 1, and the alpha value is set as given.
bool IsWindowOpaque(void* window);
void SetWindowOpacity(void* window, float opacity);

// Moves a native view under a new native superview, keeping its position: when both views
// belong to framework widgets, through the child widget's SetParent with the parent widget;
// otherwise natively (the view kept alive across the move) and redrawn. Nothing when it
// already lies there.
void SetNativeParent(void* child, void* parent);

// Converts the point in place from screen coordinates (top-left origin) into the view's;
// nothing when the view is not in a window.
void ScreenToViewPoint(void* view, Core::C2DPoint& point);

// The callback of every run-loop timer: info is the timer's command (or null).
void RunLoopTimerCallback(void* timer, void* info);

} // namespace Tavro::GUI
