#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/DataModel/Controls/IParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CParamGesture.h"
#include "Tavro/GUI/CMouseTarget.h"
#include "Tavro/GUI/GUIForward.h"

#include <memory>

namespace Tavro::DataModel::GUIWidgets {

class CGUISysParamFineEditDialog;

// The mouse input of the scratch pad and the image joystick, on any three parameter controls:
// - a left drag moves x and y relative to the press: a change of 1.0 per pixel range of
//   pointer travel (right raises x, up raises y), divided by the fine ratio while Shift is
//   held; pressing or releasing Shift mid-drag re-anchors at the previous pointer position, so
//   nothing jumps. The drag holds one gesture on x and one on y from press to release;
// - an Option-click resets x, y and z, one gesture each; a right press resets them and the
//   gestures last until the right release;
// - the wheel moves z, by the delta in visible positions for a stepped z, else by delta / z
//   range (divided by the fine ratio with Shift), one gesture per wheel step;
// - a double click opens the fine-edit dialog on z at the click point when fine edit is on.
//
// Every gesture follows CParamGesture: a control already captured (by a drag or a held key) is
// neither begun again nor ended by another handler. A pixel range of 0 freezes
// its axis; a negative one is stored as 0.
//
// Nothing is owned but the dialog, which the control deletes (ending its gesture when its
// panel is up); the controls must outlive it. Main thread; no lock.
class CScratchPadMouseControl : public GUI::CMouseTarget
{
public:
    CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget, Controls::IParamControl& x,
                            Controls::IParamControl& y, Controls::IParamControl& z);
    ~CScratchPadMouseControl() override;

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

    void SetXPixelRange(int range);
    void SetYPixelRange(int range);
    void SetZPixelRange(int range);
    float GetXPixelRange() const { return m_XRange; }
    float GetYPixelRange() const { return m_YRange; }
    float GetZPixelRange() const { return m_ZRange; }
    void SetFineEditEnabled(bool enabled) { m_FineEditEnabled = enabled; }
    bool IsFineEditEnabled() const { return m_FineEditEnabled; }

    // The dialog last opened (its panel may be closed already), or null.
    CGUISysParamFineEditDialog* GetDialog() const { return m_Dialog.get(); }

    // Shared with the keyboard control: a stored pixel range (negative ranges stored as 0) and
    // the range read back rounded to int.
    static float StoredRange(int range);
    static int RoundedRange(float range);
    // Deletes the dialog and opens a new one on control with its top-left corner at a point
    // of the widget.
    static void OpenDialog(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, GUI::ILightWidget& widget,
                           Controls::IParamControl& control, Core::C2DPoint widgetPoint);

private:
    GUI::ILightWidget* m_Widget;
    Controls::IParamControl* m_X;
    Controls::IParamControl* m_Y;
    Controls::IParamControl* m_Z;
    bool m_Dragging = false;
    bool m_LastFine = false;
    Core::C2DPoint m_Anchor{0, 0};
    Core::C2DPoint m_Last{0, 0};
    float m_AnchorX = 0.0f;
    float m_AnchorY = 0.0f;
    float m_XRange = 40.0f;
    float m_YRange = 40.0f;
    float m_ZRange = 40.0f;
    bool m_FineEditEnabled = true;
    // The gestures of the drag (x, y) and of the right button (x, y, z).
    CParamGesture m_DragGestures[2];
    CParamGesture m_ResetGestures[3];
    std::unique_ptr<CGUISysParamFineEditDialog> m_Dialog;
};

} // namespace Tavro::DataModel::GUIWidgets
