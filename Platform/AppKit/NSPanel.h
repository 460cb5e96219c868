#pragma once

// Panels: windows for auxiliary content (dialogs, utility windows). A panel is an NSWindow in
// every respect here; it exists as its own class so that code can make one and run-time
// subclasses can derive from it.
//
// Messages: those of "NSWindow" (NSWindow.h), on the class "NSPanel".
// Main thread only.

#include "Platform/Foundation/ObjCRuntime.h"

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSPanelClass();

} // namespace Platform::AppKit
