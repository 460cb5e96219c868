/*
 * Handles the scratch pad's mouse. A left drag moves x and y from values anchored at the press. An
 * Option-click or the right button resets all three controls, the wheel steps z, and a double
 * click opens the fine-edit dialog on z. Drag and right-button gestures are members opened on the
 * press and closed on the release; the Option-click and wheel gestures are local and open and
 * close within one event. StoredRange and RoundedRange are shared with the keyboard target and the
 * pad, so all of them treat ranges the same way.
 */
#include "Tavro/DataModel/GUIWidgets/CScratchPadMouseControl.h"

#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/IMouseWheelEvent.h"
#include "Tavro/GUI/LightWidgetFunctions.h"

namespace Tavro::DataModel::GUIWidgets {

namespace {

constexpr int kOption = 0;
constexpr int kShift = 1;

// 1 / the fine ratio while the control is in fine mode with a ratio above 0, else 1.
float FineFactor(const Controls::IParamControl& control)
{
    const int ratio = control.GetFineRatio();
    // Fine mode with ratio 10 gives 0.1; a ratio of 0 or less gives 1.
    return control.IsFineMode() && ratio > 0 ? 1.0f / static_cast<float>(ratio) : 1.0f;
}

} // namespace

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                                 Controls::IParamControl& x, Controls::IParamControl& y,
                                                 Controls::IParamControl& z)
    : GUI::CMouseTarget(next),
      m_Widget(&widget),
      m_X(&x),
      m_Y(&y),
      m_Z(&z),
      m_DragGestures{CParamGesture(x), CParamGesture(y)},
      m_ResetGestures{CParamGesture(x), CParamGesture(y), CParamGesture(z)}
{
}

CScratchPadMouseControl::~CScratchPadMouseControl() = default;

float CScratchPadMouseControl::StoredRange(int range)
{
    // Zero and negative ranges both store 0, which the drag and the wheel treat as a frozen axis.
    return range > 0 ? static_cast<float>(range) : 0.0f;
}

int CScratchPadMouseControl::RoundedRange(float range)
{
    // Adding 0.5 before truncating rounds a non-negative range to the nearest int: 39.6 becomes
    // 40.
    return Core::CIntSaturation::Truncate(static_cast<double>(range) + 0.5);
}

void CScratchPadMouseControl::OpenDialog(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, GUI::ILightWidget& widget,
                                         Controls::IParamControl& control, Core::C2DPoint widgetPoint)
{
    void* nativeWindow = widget.GetNativeWindow();
    // The previous dialog is deleted before the new one is made, so this holder keeps at most one.
    dialog.reset();
    dialog = std::make_unique<CGUISysParamFineEditDialog>(control);
    // The dialog stays hidden until it is created, placed and raised, so it first appears at the
    // point.
    dialog->Show(false);
    dialog->CreateInNativeWindow(nativeWindow);
    // The widget point is a copy and is turned into screen coordinates in place before
    // positioning.
    GUI::LightWidgetToScreen(widget, widgetPoint);
    dialog->SetPosition(widgetPoint);
    dialog->BringToFront();
    dialog->Show(true);
}

void CScratchPadMouseControl::SetXPixelRange(int range)
{
    m_XRange = StoredRange(range);
}

void CScratchPadMouseControl::SetYPixelRange(int range)
{
    m_YRange = StoredRange(range);
}

void CScratchPadMouseControl::SetZPixelRange(int range)
{
    m_ZRange = StoredRange(range);
}

void CScratchPadMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    if (event.IsModifierKeyDown(kOption))
    {
        // Local gestures bracket the three resets, so each control's reset happens inside its own
        // gesture.
        CParamGesture resets[] = {CParamGesture(*m_X), CParamGesture(*m_Y), CParamGesture(*m_Z)};
        for (CParamGesture& reset : resets)
            reset.Begin();
        m_X->ResetToDefault();
        m_Y->ResetToDefault();
        m_Z->ResetToDefault();
        for (CParamGesture& reset : resets)
            reset.End();
    }
    else if (!m_Dragging)
    {
        // A press during a running drag leaves the anchors alone; otherwise the drag anchors both
        // values and the pointer here.
        m_Dragging = true;
        m_AnchorX = m_X->GetNormalizedValue();
        m_AnchorY = m_Y->GetNormalizedValue();
        m_Anchor = m_Last = event.GetPosition();
        const bool shift = event.IsModifierKeyDown(kShift);
        // Shift at the press sets fine mode; each drag event reads Shift again.
        m_X->SetFineMode(shift);
        m_Y->SetFineMode(shift);
        for (CParamGesture& drag : m_DragGestures)
            drag.Begin();
    }
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CScratchPadMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_Dragging)
    {
        const bool shift = event.IsModifierKeyDown(kShift);
        m_X->SetFineMode(shift);
        m_Y->SetFineMode(shift);
        const bool fine = m_X->IsFineMode() || m_Y->IsFineMode();
        // When fine mode switches, the anchor moves to the last pointer position and the current
        // values, so the value does not jump when the scale changes.
        if (fine != m_LastFine)
        {
            m_Anchor = m_Last;
            m_AnchorX = m_X->GetNormalizedValue();
            m_AnchorY = m_Y->GetNormalizedValue();
        }
        const float kx = fine ? FineFactor(*m_X) : 1.0f;
        const float ky = fine ? FineFactor(*m_Y) : 1.0f;
        const Core::C2DPoint p = event.GetPosition();
        // With range 40, anchor value 0.5 and the pointer 10 px to the right: 0.5 + 10/40 = 0.75;
        // in fine mode with ratio 10: 0.5 + 10 x 0.1/40 = 0.525.
        if (m_XRange != 0.0f)
            m_X->SetNormalizedValue(m_AnchorX + static_cast<float>(p.x - m_Anchor.x) * kx / m_XRange);
        // Widget y grows downward, so the sign is flipped and an upward drag raises y.
        if (m_YRange != 0.0f)
            m_Y->SetNormalizedValue(m_AnchorY + static_cast<float>(m_Anchor.y - p.y) * ky / m_YRange);
        m_Last = p;
        m_LastFine = fine;
    }
    GUI::CMouseTarget::OnMouseDrag(event);
}

void CScratchPadMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    if (m_Dragging)
    {
        m_Dragging = false;
        for (CParamGesture& drag : m_DragGestures)
            drag.End();
    }
    // Fine mode follows Shift at the release even when no drag was running.
    const bool shift = event.IsModifierKeyDown(kShift);
    m_X->SetFineMode(shift);
    m_Y->SetFineMode(shift);
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CScratchPadMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    Controls::IParamControl* controls[] = {m_X, m_Y, m_Z};
    for (int i = 0; i < 3; ++i)
    {
        // A second right press before the release begins nothing more.
        m_ResetGestures[i].Begin();
        controls[i]->ResetToDefault();
    }
    GUI::CMouseTarget::OnRightButtonDown(event);
}

void CScratchPadMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    // Ends the reset gestures the right press began.
    for (CParamGesture& reset : m_ResetGestures)
        reset.End();
    GUI::CMouseTarget::OnRightButtonUp(event);
}

void CScratchPadMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    // A local gesture brackets this single wheel step.
    CParamGesture wheel(*m_Z);
    wheel.Begin();
    m_Z->SetFineMode(event.IsModifierKeyDown(kShift));
    const float k = FineFactor(*m_Z);
    const float delta = static_cast<float>(event.GetWheelDelta());
    const float visible = m_Z->GetVisiblePositionsCount();
    float step = 0.0f;
    // Stepped z with 5 visible positions and delta 1 moves 0.25; continuous z with range 40, delta
    // 2 and fine ratio 10 moves 2/40 x 0.1 = 0.005.
    if (visible > 0.0f)
        // One position (or less) visible: nothing to step to.
        step = visible > 1.0f ? delta / (visible - 1.0f) : 0.0f;
    else if (m_ZRange != 0.0f)
        step = delta / m_ZRange * k;
    m_Z->SetNormalizedValue(m_Z->GetNormalizedValue() + step);
    // Fine mode is cleared after the step, so the wheel leaves z out of fine mode.
    m_Z->SetFineMode(false);
    wheel.End();
    GUI::CMouseTarget::OnMouseWheel(event);
}

void CScratchPadMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    if (m_FineEditEnabled)
        OpenDialog(m_Dialog, *m_Widget, *m_Z, event.GetPosition());
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

} // namespace Tavro::DataModel::GUIWidgets
