/*
 * Turns mouse input on a knob into changes to a parameter control. A left drag moves the value
 * from an anchor, in proportion to the distance moved. Option-click and a right click reset the
 * value to the default, a double click opens the fine-edit dialog, and the wheel steps the value.
 * Drags hold the long-lived m_gesture between button down and up. Resets and wheel steps use
 * short-lived CParamGesture objects, which join an open gesture instead of nesting. GetStep and
 * OpenDialog are static, so the keyboard control uses them too.
 */
#include "Tavro/DataModel/GUIWidgets/CParamKnobMouseControl.h"

#include "Tavro/DataModel/Controls/IParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/IMouseWheelEvent.h"
#include "Tavro/GUI/LightWidgetFunctions.h"

namespace Tavro::DataModel::GUIWidgets {

namespace {

// Indices passed to IsModifierKeyDown on mouse events.
constexpr int kOption = 0;
constexpr int kShift = 1;

// 1 / fine ratio in fine mode with a positive ratio, else 1.
float FineFactor(const Controls::IParamControl& control)
{
    const int ratio = control.GetFineRatio();
    // Example: a fine ratio of 10 in fine mode gives 0.1; a ratio of 0 or less keeps 1.
    return control.IsFineMode() && ratio > 0 ? 1.0f / static_cast<float>(ratio) : 1.0f;
}

} // namespace

CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget* widget,
                                               CPushableWidgetState* look, Controls::IParamControl* control)
    : CMouseTarget(next),
      m_widget(widget),
      m_control(control),
      m_look(look),
      m_gesture(*control)
{
}

CParamKnobMouseControl::~CParamKnobMouseControl()
{
    // The dialog first: it ends the gesture it holds on the control.
    m_dialog.reset();
}

float CParamKnobMouseControl::GetStep(const Controls::IParamControl& control, float pixelRange, float units)
{
    const float k = FineFactor(control);
    const int visible = control.GetVisiblePositionsCount();
    // With discrete positions, one unit is one position and fine mode plays no part. Example: 11
    // visible positions give a step of 0.1 per unit, and a single position gives 0.
    if (visible > 0)
        return visible > 1 ? units / static_cast<float>(visible - 1) : 0.0f;
    if (pixelRange == 0.0f)
        return 0.0f;
    // Example: a pixel range of 60 and a fine ratio of 10 in fine mode give 1 x 0.1 / 60 per unit.
    return units * k / pixelRange;
}

void CParamKnobMouseControl::OpenDialog(std::unique_ptr<CGUISysParamFineEditDialog>& dialog,
                                        Controls::IParamControl& control, GUI::ILightWidget& widget,
                                        const Core::C2DPoint& screenPoint)
{
    // Any earlier dialog is destroyed before the new one is built.
    dialog.reset();
    void* nativeWindow = widget.GetNativeWindow();
    dialog = std::make_unique<CGUISysParamFineEditDialog>(control);
    // The dialog stays hidden while it is created in the widget's native window and positioned,
    // and is shown only at its final place.
    dialog->Show(false);
    dialog->CreateInNativeWindow(nativeWindow);
    dialog->SetPosition(screenPoint);
    dialog->BringToFront();
    dialog->Show(true);
}

void CParamKnobMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    m_control->SetFineMode(event.IsModifierKeyDown(kShift));
    if (event.IsModifierKeyDown(kOption))
    {
        if (!m_dragging)
        {
            // This local gesture ends at scope exit. If a gesture is already open on the control,
            // Begin does nothing and the reset joins it.
            CParamGesture reset(*m_control);
            reset.Begin();
            m_control->ResetToDefault();
        }
    }
    else if (!m_dragging)
    {
        m_dragging = true;
        m_anchorValue = m_control->GetNormalizedValue();
        // The drag is measured from this anchor; m_last tracks the latest point, so fine-mode
        // switches can re-anchor there.
        m_anchor = m_last = event.GetPosition();
        m_lastFine = m_control->IsFineMode();
        m_gesture.Begin();
        m_look->SetPushed(true);
    }
    CMouseTarget::OnLeftButtonDown(event);
}

void CParamKnobMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    m_control->SetFineMode(event.IsModifierKeyDown(kShift));
    // The drag state is cleared on any left release, even one without a matching press here.
    m_dragging = false;
    m_gesture.End();
    m_look->SetPushed(false);
    CMouseTarget::OnLeftButtonUp(event);
}

void CParamKnobMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    Core::C2DPoint point = event.GetPosition();
    // Event positions are widget-relative, so the point is converted to screen coordinates before
    // the dialog is placed.
    GUI::LightWidgetToScreen(*m_widget, point);
    OpenDialog(m_dialog, *m_control, *m_widget, point);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CParamKnobMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    m_gesture.Begin();
    m_control->ResetToDefault();
    CMouseTarget::OnRightButtonDown(event);
}

void CParamKnobMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    // During a left drag the gesture belongs to the drag, so a right release leaves it open until
    // the left button comes up.
    if (!m_dragging)
        m_gesture.End();
    CMouseTarget::OnRightButtonUp(event);
}

void CParamKnobMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_dragging)
    {
        m_control->SetFineMode(event.IsModifierKeyDown(kShift));
        const bool fine = m_control->IsFineMode();
        if (fine != m_lastFine)
        {
            // Switching fine mode re-anchors at the last point and the current value, so the value
            // continues from where it is instead of jumping to the new scale.
            m_anchor = m_last;
            m_anchorValue = m_control->GetNormalizedValue();
        }
        const float k = FineFactor(*m_control);
        const Core::C2DPoint point = event.GetPosition();
        if (m_pixelRange != 0.0f)
        {
            // Moving up raises the value in vertical mode. Example: anchor value 0.5, a move of 30
            // pixels up, range 60 and no fine mode give 0.5 + 30 / 60 = 1.0.
            const int distance = m_horizontal ? point.x - m_anchor.x : m_anchor.y - point.y;
            m_control->SetNormalizedValue(m_anchorValue + k * static_cast<float>(distance) / m_pixelRange);
        }
        m_last = point;
        m_lastFine = fine;
    }
    CMouseTarget::OnMouseDrag(event);
}

void CParamKnobMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    m_control->SetFineMode(event.IsModifierKeyDown(kShift));
    // The wheel delta is the unit count, so a larger delta steps further.
    const float step = GetStep(*m_control, m_pixelRange, static_cast<float>(event.GetWheelDelta()));
    CParamGesture wheel(*m_control);
    wheel.Begin();
    m_control->SetNormalizedValue(m_control->GetNormalizedValue() + step);
    wheel.End();
    if (!m_dragging)
        m_control->SetFineMode(false);
    CMouseTarget::OnMouseWheel(event);
}

} // namespace Tavro::DataModel::GUIWidgets
