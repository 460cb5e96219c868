/*
 * Positions a light widget by walking its parent chain. The host rectangle gets each ancestor's
 * offset and clip in turn, and a screen point gets the summed host position before WidgetToScreen
 * on the host native widget converts it.
 */
#include "Tavro/GUI/LightWidgetFunctions.h"

#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/WidgetFunctions.h"

namespace Tavro::GUI {

using Core::C2DPoint;
using Core::C2DRectangle;

C2DRectangle GetLightWidgetHostRect(ILightWidget& widget)
{
    C2DRectangle rect(widget.GetPosition(), widget.GetSize());
    for (ILightWidget* ancestor = widget.GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        const C2DPoint position = ancestor->GetPosition();
        // The rectangle moves into the ancestor's parent coordinates before the intersection,
        // because the ancestor's own rectangle is expressed there. Example: a widget at (5, 5)
        // sized 20 x 20 in a parent at (10, 10) sized 15 x 15 becomes (15, 15, 20, 20) and is
        // clipped to (15, 15, 10, 10).
        rect.x += position.x;
        rect.y += position.y;
        rect = rect.GetIntersection(C2DRectangle(position, ancestor->GetSize()));
    }
    return rect;
}

void LightWidgetToScreen(ILightWidget& widget, C2DPoint& point)
{
    IWidget* host = widget.GetHostWidget();
    if (host == nullptr)
        return;
    point.Offset(widget.GetHostPosition());
    WidgetToScreen(*host, point);
}

C2DPoint GetLightWidgetScreenPosition(ILightWidget& widget)
{
    C2DPoint point(0, 0);
    LightWidgetToScreen(widget, point);
    return point;
}

} // namespace Tavro::GUI
