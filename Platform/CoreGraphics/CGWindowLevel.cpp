/*
 * Maps the floating, modal panel and screen saver keys to their levels, and every other key, the
 * normal key included, to the normal level.
 */
#include "Platform/CoreGraphics/CGWindowLevel.h"

extern "C" {

CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key)
{
    switch (key)
    {
    case kCGFloatingWindowLevelKey:
        return kCGFloatingWindowLevel;
    case kCGModalPanelWindowLevelKey:
        return kCGModalPanelWindowLevel;
    case kCGScreenSaverWindowLevelKey:
        return kCGScreenSaverWindowLevel;
    default:
        return kCGNormalWindowLevel;
    }
}

} // extern "C"
