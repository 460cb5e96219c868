#pragma once

// The drawing context that views draw into: a Core Graphics context (its graphics port) and
// the thread's current context, which lockFocus sets and unlockFocus restores.
//
// Messages (Send, ObjCRuntime.h) of the class "NSGraphicsContext" (an NSObject):
//   +currentContext -> id            the calling thread's current context, or nil; not retained
//   +setCurrentContext:(id)          makes a context current (nil: none); not retained
//   -graphicsPort -> void*           the CGContextRef; for a window, a display context over the
//                                    window's backing bitmap (CGExtension.h), which answers as
//                                    no bitmap context; valid while the context lives
//   -saveGraphicsState, -restoreGraphicsState
//                                    CGContextSaveGState / CGContextRestoreGState of the port
// Main thread for window contexts; the current context is per thread.

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Foundation/ObjCRuntime.h"

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSGraphicsContextClass();

// A new graphics context over port (retained by it), one reference for the caller; nil for a
// null port.
id CreateGraphicsContext(CGContextRef port);

// The port of a graphics context; null for nil.
CGContextRef GraphicsContextPort(id context);

} // namespace Platform::AppKit
