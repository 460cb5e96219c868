#pragma once

// Fonts. The platform's fonts are Core Text fonts (CTFontRef, Platform/CoreText): used as an
// object, a Core Text font answers through the class "NSFont", the bridge class this library
// gives the Core Foundation type "CTFont" in the object run time (without linking the text
// library), so isKindOfClass: NSFont is YES for it, it can be passed wherever a font object
// is taken (setFont:) and retain/release reach its Core Text reference count. NSFont objects
// are never made with alloc (nil): make a Core Text font and use it as an id.
//
// Messages (Send, ObjCRuntime.h) of the class "NSFont":
//   -pointSize -> CGFloat           the font's size in points
//   -familyName -> id               its family name (autoreleased NSString)
// Any thread.

#include "Platform/Foundation/ObjCRuntime.h"
