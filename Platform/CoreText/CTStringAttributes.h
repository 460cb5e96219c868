// Core Text stand-in: the attribute keys of a line's attributed string.
#pragma once

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreGraphics/CGBase.h"

CG_EXTERN_C_BEGIN

// Value: a CTFont. Without it a line uses the default sans-serif face at 12 points.
CG_EXPORT const CFStringRef kCTFontAttributeName;
// Value: a CGColor. Without it a line is black.
CG_EXPORT const CFStringRef kCTForegroundColorAttributeName;
// Value: a CFNumber; kCTUnderlineStyleSingle underlines, 0 does not.
CG_EXPORT const CFStringRef kCTUnderlineStyleAttributeName;

enum
{
    kCTUnderlineStyleNone = 0,
    kCTUnderlineStyleSingle = 1
};

CG_EXTERN_C_END
