#pragma once

// The base of everything that takes part in the responder chain (views and windows).
//
// Messages (Send, ObjCRuntime.h) of the class "NSResponder" (an NSObject):
//   -nextResponder -> id              the next object of the chain, nil at the end; not retained
//   -setNextResponder:(id)            views get their superview, a content view its window
// Main thread only.

#include "Platform/Foundation/ObjCRuntime.h"

namespace Platform::AppKit {

// The registered class (made on first use; loading the library makes it too).
Class NSResponderClass();

} // namespace Platform::AppKit
