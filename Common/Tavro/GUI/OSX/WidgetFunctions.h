#pragma once

// Free functions over native widgets. Main thread only.

#include "Tavro/Core/C2DPoint.h"

namespace Tavro::GUI {

class IWidgetBase;
class IWidget;

// Whether the native window holding the widget (GetNativeWindow) is the key window; false
// when the widget is in no window.
bool IsInKeyWindow(IWidgetBase& widget);

// Converts a point in the widget's coordinates (top-left origin) into screen coordinates
// (top-left of screen 0), in place. Nothing happens while the widget has no view or the view
// is in no window.
void WidgetToScreen(IWidget& widget, Core::C2DPoint& point);

} // namespace Tavro::GUI
