#pragma once

// Points and rectangles between the framework's coordinates (integers, origin at the top-left
// corner) and the native ones (doubles, origin at the bottom-left corner: of screen 0 for the
// screen, of the view for a view that is not flipped). Main thread only.

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/C2DSize.h"

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI::OSXGUIUtils {

// The height of screen 0, whose top-left corner is the framework's screen origin.
double FirstScreenHeight();

// Framework point -> native against a reference height (y' = max(height - 1, 0) - y), and
// back (truncated).
CGPoint PointToNative(const Core::C2DPoint& point, double height);
Core::C2DPoint PointFromNative(CGPoint point, double height);
// Framework rectangle -> native (origin at its lower-left corner) against a reference height.
CGRect RectToNative(const Core::C2DRectangle& rect, double height);

// A window's or view's frame; whether a view is flipped (its origin at the top left).
CGRect Frame(id object);
bool IsFlipped(id view);

// Framework view point or rectangle -> native view coordinates, and back: flipped against the
// view's height unless the view is flipped.
CGPoint ViewPointToNative(id view, const Core::C2DPoint& point);
Core::C2DPoint ViewPointFromNative(id view, CGPoint point);
CGRect ViewRectToNative(id view, const Core::C2DRectangle& rect);
Core::C2DRectangle ViewRectFromNative(id view, CGRect rect);

// A native rectangle's size, rounded.
Core::C2DSize RoundedSize(CGRect rect);

// A rectangle of framework screen coordinates as a native screen rectangle (origin at its
// lower-left corner), flipped against the height of the first screen.
CGRect ScreenRectToNativeRect(const Core::C2DRectangle& rect);
// A rectangle in the view's framework coordinates as a native rectangle of the view: origin
// at its lower-left corner, flipped against the view's height, unless the view is flipped.
// A nil or wrong view passes the values unchanged.
CGRect ViewRectToNativeRect(void* view, const Core::C2DRectangle& rect);
// A native point of the view as a point of its framework coordinates: x truncated, y flipped
// against the view's height (y' = int(max(H - 1, 0) - y)) unless the view is flipped. A nil
// or wrong view only truncates.
Core::C2DPoint NativePointToViewPoint(void* view, CGPoint point);

} // namespace Tavro::GUI::OSXGUIUtils
