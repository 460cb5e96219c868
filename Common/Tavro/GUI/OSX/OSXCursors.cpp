/*
 * Maps the framework's cursor kinds to AppKit's shared cursors, sets the current cursor, and
 * reports the mouse position in framework screen coordinates. Cursors from GetSystemCursor are
 * borrowed; CreateSystemCursor adds one retain that the receiver must balance.
 */
#include "Tavro/GUI/OSX/OSXCursors.h"

#include "Tavro/GUI/OSX/OSXCasts.h"
#include "Tavro/GUI/OSX/OSXGeometry.h"

#include "Platform/CoreFoundation/CFBase.h"
#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI::OSXGUIUtils {

using Platform::Foundation::Sel;

void* GetSystemCursor(int kind)
{
    const char* name = "arrowCursor";
    switch (kind)
    {
    case 1:
        name = "pointingHandCursor";
        break;
    case 2:
        name = "crosshairCursor";
        break;
    case 4:
        name = "resizeUpCursor";
        break;
    case 5:
    case 6:
        name = "resizeLeftRightCursor";
        break;
    case 7:
        name = "resizeUpDownCursor";
        break;
    case 10:
        name = "operationNotAllowedCursor";
        break;
    case 12:
        name = "IBeamCursor";
        break;
    case 13:
        name = "openHandCursor";
        break;
    default:
        break;
    }
    // Kinds 0, 3, 8, 9 and 11 and any kind outside the switch keep the arrow name.
    return Send<id>(objc_getClass("NSCursor"), Sel(name));
}

void* CreateSystemCursor(int kind)
{
    void* cursor = GetSystemCursor(kind);
    if (cursor != nullptr)
        CFRetain(cursor);
    return cursor;
}

void* GetCurrentCursor()
{
    return Send<id>(objc_getClass("NSCursor"), Sel("currentCursor"));
}

void SetCurrentCursor(void* cursor)
{
    // Non-cursors, including nil, are ignored, and so is the cursor already current, so it is
    // never set twice.
    if (AsCursor(cursor) == nullptr || cursor == GetCurrentCursor())
        return;
    Send<void>(static_cast<id>(cursor), Sel("set"));
}

void* GetNullCursor()
{
    return nullptr;
}

Core::C2DPoint GetMouseScreenPosition()
{
    // AppKit measures the mouse from the bottom-left corner. It is flipped against the height of
    // screen 0.
    return PointFromNative(Send<CGPoint>(objc_getClass("NSEvent"), Sel("mouseLocation")), FirstScreenHeight());
}

} // namespace Tavro::GUI::OSXGUIUtils
