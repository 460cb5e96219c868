#pragma once

// Free functions over native widgets, asked through the widget's own interface (its native
// handle and window); the toolkit's native layer implements them (OSX/WidgetFunctions.cpp), so
// portable code reaches them without including it. Main thread only.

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
