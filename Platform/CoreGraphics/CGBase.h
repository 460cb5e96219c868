// Core Graphics stand-in: what every header of the library shares.
//
// Every object (context, image, colour space, colour, layer) is a Core Foundation object:
// CFRetain, CFRelease and CFGetTypeID work on it, and the Retain/Release calls below are the
// same thing. Every call accepts null and then does nothing and answers 0, false or null.
// Objects are used by one thread at a time; immutable ones (images, colours, colour spaces)
// may be shared between threads.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"
#include "Platform/CoreGraphics/CGAffineTransform.h"
#include "Platform/CoreGraphics/CGGeometry.h"

#include <stddef.h>
#include <stdint.h>

#define CG_EXTERN_C_BEGIN CF_EXTERN_C_BEGIN
#define CG_EXTERN_C_END CF_EXTERN_C_END
#define CG_EXPORT CF_EXPORT

typedef struct CGContext* CGContextRef;
typedef struct CGImage* CGImageRef;
typedef struct CGColorSpace* CGColorSpaceRef;
typedef struct CGColor* CGColorRef;
typedef struct CGLayer* CGLayerRef;
