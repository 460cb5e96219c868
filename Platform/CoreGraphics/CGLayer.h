// Core Graphics stand-in: layers, offscreen 32-bit pictures drawn back into a context.
// Minimal: made for a context, drawn into through their own context, drawn at a point or
// scaled into a rectangle.
#pragma once

#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreGraphics/CGContext.h"

CG_EXTERN_C_BEGIN

CG_EXPORT CFTypeID CGLayerGetTypeID(void);
// Null for a null context or a size that is not positive and finite. The auxiliary info is
// ignored. The layer starts transparent.
CG_EXPORT CGLayerRef CGLayerCreateWithContext(CGContextRef context, CGSize size, CFDictionaryRef auxiliaryInfo);
CG_EXPORT CGLayerRef CGLayerRetain(CGLayerRef layer);
CG_EXPORT void CGLayerRelease(CGLayerRef layer);
CG_EXPORT CGSize CGLayerGetSize(CGLayerRef layer);
// The layer's own context, owned by the layer; its origin is bottom left like any context.
CG_EXPORT CGContextRef CGLayerGetContext(CGLayerRef layer);

CG_EXPORT void CGContextDrawLayerAtPoint(CGContextRef context, CGPoint point, CGLayerRef layer);
CG_EXPORT void CGContextDrawLayerInRect(CGContextRef context, CGRect rect, CGLayerRef layer);

CG_EXTERN_C_END
