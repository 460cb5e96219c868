#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "Tavro/DataModel/GUIWidgets/CParamSliderMouseTarget.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/DataModel/GUIWidgets/CSkinParamLinearSliderGraphics.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The linear slider: edits a parameter with a bar and a thumb moving along a straight track
// (CSkinParamLinearSliderGraphics, pictures by widget state). A press on the track jumps there,
// a press on the thumb grabs it where it is (CParamSliderMouseTarget); dragging, the wheel, the
// keys, the resets and the fine-edit dialog are the knob's. The pixel range is the track length,
// taken again on every change of the bar's size, so the thumb follows the pointer and a
// continuous key step is one track pixel; a bar without a track (margins filling it) gives 0,
// which freezes dragging and the continuous steps. Takes the focus while the pointer is over it.
//
// The parameter is not owned and must outlive the slider. Main thread; no lock.
class CSkinLinearParamSlider : public GUI::CLightWidget
{
public:
    explicit CSkinLinearParamSlider(Controls::IParamObject& param);
    ~CSkinLinearParamSlider() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_keyboardControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_mouseTarget; }
    // The track length (never below 0) as the pixel range; runs on every bar size change.
    virtual void UpdatePixelRange();

    // The bar's orientation and the drag axis.
    void SetHorizontal(bool horizontal);
    // Pixels of drag for the whole range, also 1 / the continuous key and wheel step; kept
    // until the bar's size changes again.
    void SetPixelRange(int pixels);

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetLook() { return m_look; }
    CSkinParamLinearSliderGraphics& GetSliderGraphics() { return m_graphics; }
    CParamSliderMouseTarget& GetMouseControl() { return m_mouseTarget; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_look;
    CSkinParamLinearSliderGraphics m_graphics;
    CParamSliderMouseTarget m_mouseTarget;
    CParamKnobKeyboardControl m_keyboardControl;
    Core::TCommand<CSkinLinearParamSlider> m_pixelRangeCommand;
};

} // namespace Tavro::DataModel::GUIWidgets
