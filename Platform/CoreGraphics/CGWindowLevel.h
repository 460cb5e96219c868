// Core Graphics stand-in: window levels. A window of a higher level is always in front of
// one of a lower level. The keys and levels are ours; only these keys have a level of their
// own, every other key answers the normal level.
#pragma once

#include "Platform/CoreGraphics/CGBase.h"

CG_EXTERN_C_BEGIN

typedef int32_t CGWindowLevel;
typedef int32_t CGWindowLevelKey;

enum
{
    kCGNormalWindowLevelKey = 4,
    kCGFloatingWindowLevelKey = 5,
    kCGModalPanelWindowLevelKey = 10,
    kCGScreenSaverWindowLevelKey = 13
};

enum
{
    kCGNormalWindowLevel = 0,
    kCGFloatingWindowLevel = 3,
    kCGModalPanelWindowLevel = 8,
    kCGScreenSaverWindowLevel = 1000
};

// The level of a key: the table above; kCGNormalWindowLevel for any other key.
CG_EXPORT CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key);

CG_EXTERN_C_END
