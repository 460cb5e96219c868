#pragma once

// Free functions that place a light widget in its host native widget and on the screen: the
// tooltips and the widgets that open dialogs or menus at a light widget use them. GUI thread
// only.

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DRectangle.h"

namespace Tavro::GUI {

class ILightWidget;

// The part of the widget that its light-widget ancestors do not clip, in the coordinates of
// the host widget: the widget's rectangle (its position, its size) moved by each ancestor's
// position from the parent up and intersected with each ancestor's rectangle (extents clamped
// at 0). A widget partly outside an ancestor gives only the inside part; one entirely
// outside gives an empty rectangle. The widget needs no host: without one the result is in
// the coordinates its root would have in a host.
Core::C2DRectangle GetLightWidgetHostRect(ILightWidget& widget);

// Converts a point of the widget's coordinates into screen coordinates (top-left of screen
// 0), in place: the widget's host position is added and the host's view converts it. Without
// a host widget the point is left unchanged; with a host that has no view in a window only
// the host position is added.
void LightWidgetToScreen(ILightWidget& widget, Core::C2DPoint& point);

// LightWidgetToScreen of (0, 0): the widget's top-left corner on the screen.
Core::C2DPoint GetLightWidgetScreenPosition(ILightWidget& widget);

} // namespace Tavro::GUI
