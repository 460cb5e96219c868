#pragma once

// Colours. Stand-in for the colour class of the platform's windowing framework, with the
// colour spaces the GUI toolkit asks for: the two fixed system colours the toolkit reads and
// colours made from calibrated RGB components.
//
// Messages (Send, ObjCRuntime.h) of the class "NSColor"; components are CGFloat (double):
//   +textColor -> id                 black, in the named colour space ("NSNamedColorSpace")
//   +textBackgroundColor -> id       white, in the named colour space
//   +colorWithCalibratedRed:green:blue:alpha:(CGFloat x4) -> id
//                                     autoreleased, in "NSCalibratedRGBColorSpace"; each
//                                     component is clamped to 0..1 (NaN gives 0)
//   -colorUsingColorSpaceName:(id NSString) -> id
//                                     the same colour in "NSCalibratedRGBColorSpace" or
//                                     "NSDeviceRGBColorSpace" (itself when it is already
//                                     there, else a new autoreleased colour); nil for any other
//                                     name, nil included
//   -colorSpaceName -> id             the space's name (autoreleased NSString)
//   -redComponent, -greenComponent, -blueComponent, -alphaComponent -> CGFloat
// The two system colours are made once and live as long as the process; retain and release
// work on them as on any colour. Any thread.

#include "Platform/Foundation/ObjCRuntime.h"

namespace Platform::AppKit {

// The components the two system colours answer (each clamped to 0..1, NaN 0), as a user's
// appearance settings would change them; SetSystemColors({0, 0, 0}, {1, 1, 1}) restores the
// defaults. Colours converted from them before keep their components. Main thread, not
// while another thread reads a system colour.
void SetSystemColors(const CGFloat (&text)[3], const CGFloat (&textBackground)[3]);

} // namespace Platform::AppKit
