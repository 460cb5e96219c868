#pragma once

// Cursors. The class cursors are made once and live as long as the process (retain and
// release work on them and never free them); each is a distinct object that every call
// answers. The current cursor is what the last set chose (arrowCursor before any); tests
// read it (Platform/Headless/EventInjection.h, CurrentCursor) and its name.
//
// Messages (Send, ObjCRuntime.h) of the class "NSCursor" (an NSObject):
//   +arrowCursor, +pointingHandCursor, +crosshairCursor, +resizeUpCursor,
//   +resizeLeftRightCursor, +resizeUpDownCursor, +operationNotAllowedCursor, +IBeamCursor,
//   +openHandCursor -> id            not retained
//   +currentCursor -> id             not retained
//   -set                             makes the cursor current
// Main thread only.

#include "Platform/Foundation/ObjCRuntime.h"

#include <string>

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSCursorClass();

// The current cursor (arrowCursor before any set).
id CurrentCursor();

// The name of a class cursor ("arrowCursor", ...); "" for nil or another object.
std::string CursorName(id cursor);

} // namespace Platform::AppKit
