/*
 * Draws the rubber band of the zoom selector by moving the surface origin to the band's corner, so
 * the rectangle drawer paints at its own origin. SetRectangle keeps the corner here and the size
 * in the rectangle drawer. Redraw requests from the rectangle drawer arrive through m_Forward and
 * are sent again on this drawer's own redraw event.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIXYZoomSelectorGraphics.h"

#include "Tavro/Core/TIArgNotify.h"
#include "Tavro/Graphics/IDrawSurface.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics() : m_Forward(this, &CGUIXYZoomSelectorGraphics::ForwardRedraw)
{
    m_Rectangle.GetRedrawEvent().AddListener(&m_Forward);
}

CGUIXYZoomSelectorGraphics::~CGUIXYZoomSelectorGraphics()
{
    m_Rectangle.GetRedrawEvent().DetachListener(&m_Forward);
}

void CGUIXYZoomSelectorGraphics::ForwardRedraw(const Core::C2DRectangle& rectangle)
{
    using CRedrawNotify = Core::TIArgNotify<const Core::C2DRectangle&>;
    // Only a redraw event that is a TIArgNotify can be notified; any other kind forwards nothing.
    if (const auto* notifier = dynamic_cast<const CRedrawNotify*>(&GetRedrawEvent()))
        notifier->Notify(rectangle);
}

Core::C2DRectangle CGUIXYZoomSelectorGraphics::GetRectangle() const
{
    return Core::C2DRectangle(m_Position, m_Rectangle.GetSize());
}

void CGUIXYZoomSelectorGraphics::SetRectangle(const Core::C2DRectangle& rectangle)
{
    // Taken before the update so that the area the band leaves is redrawn too.
    const Core::C2DRectangle old = GetRectangle();
    const Core::C2DPoint origin(rectangle.x, rectangle.y);
    const bool moved = origin.x != m_Position.x || origin.y != m_Position.y;
    m_Position = origin;
    const Core::C2DSize size(rectangle.cx, rectangle.cy);
    const bool resized = size != m_Rectangle.GetSize();
    if (resized)
        m_Rectangle.SetSize(size);
    if (!moved && !resized)
        return;
    ForwardRedraw(old);
    ForwardRedraw(rectangle);
}

void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip)
{
    // The saved state is restored so that the origin shift does not reach later drawers.
    surface.SaveState();
    surface.MoveOrigin(m_Position);
    m_Rectangle.Draw(surface, clip);
    surface.RestoreState();
}

} // namespace Tavro::DataModel::GUIWidgets
