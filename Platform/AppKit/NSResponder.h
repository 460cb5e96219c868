#pragma once

// The base of everything that takes part in the responder chain (views and windows).
//
// Messages (Send, ObjCRuntime.h) of the class "NSResponder" (an NSObject):
//   -nextResponder -> id              the next object of the chain, nil at the end; not retained
//   -setNextResponder:(id)            views get their superview, a content view its window
//   -acceptsFirstResponder -> BOOL    NO
//   -becomeFirstResponder -> BOOL     YES
//   -resignFirstResponder -> BOOL     YES
//        asked by a window's makeFirstResponder: (NSWindow.h); subclasses override them
//   -mouseDown:, -mouseUp:, -mouseDragged:, -rightMouseDown:, -rightMouseUp:,
//   -rightMouseDragged:, -otherMouseDown:, -otherMouseUp:, -otherMouseDragged:,
//   -mouseMoved:, -mouseEntered:, -mouseExited:, -keyDown:, -keyUp:, -flagsChanged:,
//   -scrollWheel:, -cursorUpdate:   (id, an NSEvent)
//        passed on to the next responder (a view's superview, a content view's window), so
//        that an event a view leaves unhandled climbs the chain; the end of the chain drops it
// Main thread only.

#include "Platform/Foundation/ObjCRuntime.h"

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSResponderClass();

} // namespace Platform::AppKit
