/*
 * Converts points and rectangles between the framework's integer coordinates, with the origin at
 * the top left, and the native double coordinates, with the origin at the bottom left. Everything
 * rests on Flip, which mirrors a y value against a reference height. Rectangles also shift by
 * their own height minus one, so that the top row maps to the top row. The reference height is the
 * first screen's height for screen values and the view's frame height for a view that is not
 * flipped. Flipped views only truncate or round, and the void* entry points pass values unchanged
 * when ViewOf yields nil.
 */
#include "Tavro/GUI/OSX/OSXGeometry.h"

#include "Tavro/GUI/OSX/OSXCasts.h"

#include <algorithm>

namespace Tavro::GUI::OSXGUIUtils {

using Platform::Foundation::Sel;

namespace {

// Swaps row 0 and row height-1: with height 600, y 0 gives 599 and y 599 gives 0. A height below 1
// clamps to 0, so a zero height just negates y.
double Flip(double height, double y)
{
    return std::max(height - 1.0, 0.0) - y;
}

Core::C2DRectangle RectFromNative(CGRect rect, double height)
{
    // A native rectangle's top row is origin.y + h - 1, and flipping it gives the framework top.
    // With height 600, origin.y 100 and h 50, Flip gives 499, and subtracting 49 yields y 450. The
    // origin is truncated, while the size rounds to the nearest integer.
    return Core::C2DRectangle(static_cast<int32_t>(rect.origin.x),
                              static_cast<int32_t>(Flip(height, rect.origin.y) - std::max(rect.size.height - 1.0, 0.0)),
                              static_cast<int32_t>(rect.size.width + 0.5),
                              static_cast<int32_t>(rect.size.height + 0.5));
}

} // namespace

// The height of screen 0, whose top-left corner is the framework's screen origin.
double FirstScreenHeight()
{
    id screens = Send<id>(objc_getClass("NSScreen"), Sel("screens"));
    // A nil array or no screens answers 0, which makes every later Flip simply negate y.
    if (screens == nullptr || Send<NSUInteger>(screens, Sel("count")) == 0)
        return 0.0;
    id first = Send<id, NSUInteger>(screens, Sel("objectAtIndex:"), 0);
    return Send<CGRect>(first, Sel("frame")).size.height;
}

// Framework point -> native against a reference height, and back.
CGPoint PointToNative(const Core::C2DPoint& point, double height)
{
    return CGPoint{static_cast<double>(point.x), Flip(height, point.y)};
}

Core::C2DPoint PointFromNative(CGPoint point, double height)
{
    return Core::C2DPoint(static_cast<int32_t>(point.x), static_cast<int32_t>(Flip(height, point.y)));
}

// Framework rectangle -> native (origin at its lower-left corner), and back.
CGRect RectToNative(const Core::C2DRectangle& rect, double height)
{
    // This is the inverse of RectFromNative: with height 600, y 450 and cy 50, Flip gives 149, and
    // subtracting 49 yields native origin y 100. The flipped value is truncated to an integer
    // before the subtraction.
    const double y = static_cast<int32_t>(Flip(height, rect.y)) - std::max(rect.cy - 1, 0);
    return CGRect{{static_cast<double>(rect.x), y}, {static_cast<double>(rect.cx), static_cast<double>(rect.cy)}};
}

CGRect Frame(id object)
{
    return Send<CGRect>(object, Sel("frame"));
}

bool IsFlipped(id view)
{
    return Send<BOOL>(view, Sel("isFlipped"));
}

// Framework view point -> native view point, and back.
CGPoint ViewPointToNative(id view, const Core::C2DPoint& point)
{
    // A flipped view already has its origin at the top left, so only the number type changes.
    if (IsFlipped(view))
        return CGPoint{static_cast<double>(point.x), static_cast<double>(point.y)};
    return PointToNative(point, Frame(view).size.height);
}

Core::C2DPoint ViewPointFromNative(id view, CGPoint point)
{
    if (IsFlipped(view))
        return Core::C2DPoint(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
    return PointFromNative(point, Frame(view).size.height);
}

CGRect ViewRectToNative(id view, const Core::C2DRectangle& rect)
{
    if (IsFlipped(view))
        return CGRect{{static_cast<double>(rect.x), static_cast<double>(rect.y)},
                      {static_cast<double>(rect.cx), static_cast<double>(rect.cy)}};
    return RectToNative(rect, Frame(view).size.height);
}

Core::C2DRectangle ViewRectFromNative(id view, CGRect rect)
{
    // The size rounds while the origin truncates, matching the non-flipped path in RectFromNative.
    if (IsFlipped(view))
        return Core::C2DRectangle(static_cast<int32_t>(rect.origin.x), static_cast<int32_t>(rect.origin.y),
                                  static_cast<int32_t>(rect.size.width + 0.5),
                                  static_cast<int32_t>(rect.size.height + 0.5));
    return RectFromNative(rect, Frame(view).size.height);
}

Core::C2DSize RoundedSize(CGRect rect)
{
    return Core::C2DSize(static_cast<int32_t>(rect.size.width + 0.5), static_cast<int32_t>(rect.size.height + 0.5));
}

CGRect ScreenRectToNativeRect(const Core::C2DRectangle& rect)
{
    return RectToNative(rect, FirstScreenHeight());
}

CGRect ViewRectToNativeRect(void* view, const Core::C2DRectangle& rect)
{
    id native = ViewOf(view);
    // When ViewOf yields nil, the rectangle is copied as it is, with no flip and no reference
    // height.
    if (native == nullptr)
        return CGRect{{static_cast<double>(rect.x), static_cast<double>(rect.y)},
                      {static_cast<double>(rect.cx), static_cast<double>(rect.cy)}};
    return ViewRectToNative(native, rect);
}

Core::C2DPoint NativePointToViewPoint(void* view, CGPoint point)
{
    id native = ViewOf(view);
    if (native == nullptr)
        return Core::C2DPoint(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
    return ViewPointFromNative(native, point);
}

} // namespace Tavro::GUI::OSXGUIUtils
