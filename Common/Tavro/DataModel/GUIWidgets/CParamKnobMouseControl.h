#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/DataModel/GUIWidgets/CParamGesture.h"
#include "Tavro/GUI/CMouseTarget.h"
#include <memory>

namespace Tavro::GUI {
class ILightWidget;
} // namespace Tavro::GUI

namespace Tavro::DataModel::GUIWidgets {

class CGUISysParamFineEditDialog;
class CPushableWidgetState;

// Turns the mouse into gestures on a parameter control: a left drag moves the value by
// (distance / pixel range) from the value at the press (upward, or rightward when horizontal),
// a tenth of that (1 / fine ratio) with Shift; pressing or releasing Shift mid-drag measures
// again from the previous pointer position and the current value. Option-click and the right
// button reset to the default; the wheel steps like a key; a double click opens the fine-edit
// dialog at the click. A drag owns its gesture from press to release; the wheel opens a gesture
// only when none is open (see CParamGesture). Every event is then passed to the next target.
//
// Widget, look and control are not owned and must outlive this target. Main thread; no lock.
class CParamKnobMouseControl : public GUI::CMouseTarget
{
public:
    CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget* widget, CPushableWidgetState* look,
                           Controls::IParamControl* control);
    ~CParamKnobMouseControl() override;

    void SetPixelRange(int pixels) { m_pixelRange = static_cast<float>(pixels); }
    float GetPixelRange() const { return m_pixelRange; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool IsHorizontal() const { return m_horizontal; }
    bool IsDragging() const { return m_dragging; }
    // The fine-edit dialog this target opened last, or null.
    CGUISysParamFineEditDialog* GetDialog() const { return m_dialog.get(); }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

    // The normalised change of `units` key or wheel units on a control: one position of a
    // stepped parameter, else units x k / pixel range (k = 1 / fine ratio in fine mode); 0 for a
    // continuous parameter when the pixel range is 0, and for a single visible position.
    static float GetStep(const Controls::IParamControl& control, float pixelRange, float units);
    // Opens a fresh fine-edit dialog on the control at a screen point, replacing `dialog`.
    static void OpenDialog(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, Controls::IParamControl& control,
                           GUI::ILightWidget& widget, const Core::C2DPoint& screenPoint);

protected:
    // Opens the drag's gesture ahead of the press, for a subclass that moves the value before
    // the drag starts (the press then finds it open and the release ends it).
    void BeginDragGesture() { m_gesture.Begin(); }
    Controls::IParamControl& GetControl() const { return *m_control; }

private:
    GUI::ILightWidget* m_widget;
    Controls::IParamControl* m_control;
    CPushableWidgetState* m_look;
    bool m_dragging = false;
    bool m_lastFine = false;
    Core::C2DPoint m_anchor{0, 0};
    Core::C2DPoint m_last{0, 0};
    float m_anchorValue = 0.0f;
    float m_pixelRange = 60.0f;
    bool m_horizontal = false;
    CParamGesture m_gesture;
    std::unique_ptr<CGUISysParamFineEditDialog> m_dialog;
};

} // namespace Tavro::DataModel::GUIWidgets
