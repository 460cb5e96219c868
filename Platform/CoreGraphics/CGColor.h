// Core Graphics stand-in: colour objects (text colours travel as one).
#pragma once

#include "Platform/CoreGraphics/CGBase.h"

CG_EXTERN_C_BEGIN

CG_EXPORT CFTypeID CGColorGetTypeID(void);
// Components are clamped to [0, 1]; a NaN component becomes 0.
CG_EXPORT CGColorRef CGColorCreateGenericRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
CG_EXPORT CGColorRef CGColorCreateGenericGray(CGFloat gray, CGFloat alpha);
CG_EXPORT CGColorRef CGColorRetain(CGColorRef color);
CG_EXPORT void CGColorRelease(CGColorRef color);
// Always four components here: red, green, blue, alpha (a grey colour answers g, g, g, a).
CG_EXPORT size_t CGColorGetNumberOfComponents(CGColorRef color);
// The colour's own array of CGColorGetNumberOfComponents values; null for null.
CG_EXPORT const CGFloat* CGColorGetComponents(CGColorRef color);
CG_EXPORT CGFloat CGColorGetAlpha(CGColorRef color);

CG_EXTERN_C_END
