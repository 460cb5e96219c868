#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/DataModel/Controls/IParamControl.h"
#include "Tavro/GUI/CMouseTarget.h"
#include "Tavro/Graphics/IConst2DSize.h"

namespace Tavro::DataModel::GUIWidgets {

// The mouse target of a pad that reports where the pointer hovers: a plain pointer move at
// (px, py) inside the size (0 <= px < w, 0 <= py < h) sets x to px / (w - 1) when w > 1, then
// y to ((h - 1) - py) / (h - 1) when h > 1, through the controls' SetNormalizedValue (left
// column 0, right column 1, bottom row 0, top row 1). No gesture is begun or ended and fine mode
// is not touched; a move outside the size, drags, clicks and the wheel change nothing. Every
// event, the handled moves included, goes on to the next target.
//
// Nothing is owned: next, size and the controls must outlive the target. Main thread; no lock.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget
{
public:
    CMouseCoordinatesMouseControl(GUI::IMouseTarget* next, const Graphics::IConst2DSize& size,
                                  Controls::IParamControl& x, Controls::IParamControl& y);
    ~CMouseCoordinatesMouseControl() override;

    void OnMouseMove(const GUI::IMouseEvent& event) override;

protected:
    // The mapping of a pointer position of the pad to x and y (nothing outside the size).
    void SetFromPosition(const Core::C2DPoint& point);

private:
    const Graphics::IConst2DSize* m_Size;
    Controls::IParamControl* m_X;
    Controls::IParamControl* m_Y;
};

} // namespace Tavro::DataModel::GUIWidgets
