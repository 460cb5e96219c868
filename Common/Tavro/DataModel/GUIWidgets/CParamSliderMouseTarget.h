#pragma once

#include "Tavro/DataModel/GUIWidgets/CParamKnobMouseControl.h"

namespace Tavro::DataModel::GUIWidgets {

class CSkinParamLinearSliderGraphics;

// The slider's mouse: the knob's editing (CParamKnobMouseControl) with one change to the left
// press. A press on the thumb, or with Option anywhere, is the knob's press (the drag starts
// from the current value; Option resets). A press elsewhere first moves the value to the
// pressed point of the track, inside the drag's gesture, then starts the drag there:
//   horizontal: (P.x - MB - BO.x) / A,  vertical: 1 - (P.y - MA - BO.y) / A,
// with A = the bar's length less both margins (0 when A <= 0), clamped to 0..1 by the control.
// With the pixel range set to the track length the thumb then stays under the pointer.
//
// Widget, look, control and graphics are not owned and must outlive this target. Main thread;
// no lock.
class CParamSliderMouseTarget : public CParamKnobMouseControl
{
public:
    CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::ILightWidget* widget, CPushableWidgetState* look,
                            Controls::IParamControl* control, CSkinParamLinearSliderGraphics* graphics);
    ~CParamSliderMouseTarget() override;

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;

    // The normalised value under a point of the widget (not clamped); 0 without a track.
    float ValueAt(const Core::C2DPoint& point) const;

private:
    CSkinParamLinearSliderGraphics* m_graphics;
};

} // namespace Tavro::DataModel::GUIWidgets
