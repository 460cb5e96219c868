/*
 * Maps a hovered pointer position inside the pad's size onto the two controls' normalised values,
 * forwarding every move to the next target afterwards.
 */
#include "Tavro/DataModel/GUIWidgets/CMouseCoordinatesMouseControl.h"

#include "Tavro/GUI/IMouseEvent.h"

namespace Tavro::DataModel::GUIWidgets {

CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget* next,
                                                             const Graphics::IConst2DSize& size,
                                                             Controls::IParamControl& x, Controls::IParamControl& y)
    : GUI::CMouseTarget(next),
      m_Size(&size),
      m_X(&x),
      m_Y(&y)
{
}

CMouseCoordinatesMouseControl::~CMouseCoordinatesMouseControl() = default;

void CMouseCoordinatesMouseControl::OnMouseMove(const GUI::IMouseEvent& event)
{
    SetFromPosition(event.GetPosition());
    GUI::CMouseTarget::OnMouseMove(event);
}

void CMouseCoordinatesMouseControl::SetFromPosition(const Core::C2DPoint& point)
{
    const Core::C2DSize size = m_Size->GetSize();
    // The upper bounds are strict: a point on column w or row h is outside the pad. Example: size
    // 101 x 51 and point (50, 10) give x = 50 / 100 = 0.5 and y = (50 - 10) / 50 = 0.8.
    if (point.x >= 0 && point.x < size.cx && point.y >= 0 && point.y < size.cy)
    {
        // A single column or row has no span to divide by, so that axis is left as it is.
        if (size.cx > 1)
            m_X->SetNormalizedValue(static_cast<float>(point.x) / static_cast<float>(size.cx - 1));
        if (size.cy > 1)
            m_Y->SetNormalizedValue(static_cast<float>(size.cy - 1 - point.y) / static_cast<float>(size.cy - 1));
    }
}

} // namespace Tavro::DataModel::GUIWidgets
