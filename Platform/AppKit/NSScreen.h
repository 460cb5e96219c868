#pragma once

// The screens of the headless window server. Entry 0 has the menu bar and the origin of the
// screen coordinates (bottom left, y upwards). By default there is one screen of 1440 x 900;
// tests give others with Platform::Headless::SetScreenFrames (Headless/WindowServer.h).
//
// Messages (Send, ObjCRuntime.h) of the class "NSScreen" (an NSObject):
//   +screens -> id          an NSArray of the screens, entry 0 first; lives until the screens
//                           are set again (not autoreleased)
//   +mainScreen -> id       entry 0
//   -frame -> NSRect        in screen coordinates
//   -visibleFrame -> NSRect the frame without the menu bar (kMenuBarHeight at the top of
//                           entry 0; the others are whole)
// Main thread only.

#include "Platform/AppKit/NSView.h"

#include <vector>

namespace Platform::AppKit {

// The height of the menu bar at the top of screen 0, in points.
constexpr double kMenuBarHeight = 22.0;

// The registered class (made on first use; loading the library makes it too).
Class NSScreenClass();

// Replaces the screens (an empty list restores the default one). Screens handed out before
// are released.
void SetScreens(const std::vector<NSRect>& frames);

} // namespace Platform::AppKit
