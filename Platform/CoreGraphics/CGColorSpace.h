// Core Graphics stand-in: the two device colour spaces that bitmap contexts are made with.
#pragma once

#include "Platform/CoreGraphics/CGBase.h"

CG_EXTERN_C_BEGIN

typedef int32_t CGColorSpaceModel;
enum
{
    kCGColorSpaceModelUnknown = -1,
    kCGColorSpaceModelMonochrome = 0,
    kCGColorSpaceModelRGB = 1
};

CG_EXPORT CFTypeID CGColorSpaceGetTypeID(void);
CG_EXPORT CGColorSpaceRef CGColorSpaceCreateDeviceGray(void);
CG_EXPORT CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void);
CG_EXPORT CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
CG_EXPORT void CGColorSpaceRelease(CGColorSpaceRef space);
// 1 for grey, 3 for RGB, 0 for null.
CG_EXPORT size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space);
CG_EXPORT CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space);

CG_EXTERN_C_END
