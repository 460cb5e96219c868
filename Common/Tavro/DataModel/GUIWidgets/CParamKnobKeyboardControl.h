#pragma once

#include "Tavro/DataModel/GUIWidgets/CParamGesture.h"
#include "Tavro/GUI/CKeyboardTarget.h"
#include <memory>

namespace Tavro::GUI {
class ILightWidget;
} // namespace Tavro::GUI

namespace Tavro::DataModel::GUIWidgets {

class CGUISysParamFineEditDialog;

// Turns keys into gestures on a parameter control: the arrows step one unit (see
// CParamKnobMouseControl::GetStep), the page keys the control's page factor of units, '+' and
// '-' like Up and Down but mirrored when the configuration is reversed, 'D' resets to the
// default without a gesture, 'E' opens the fine-edit dialog at the widget. Shift (fine mode)
// is taken from every key event. A stepping key opens a gesture when none is open and its
// release ends only that one; modifier keys never begin or end one (see CParamGesture).
// Every event is then passed to the next target.
//
// Widget and control are not owned and must outlive this target. Main thread; no lock.
class CParamKnobKeyboardControl : public GUI::CKeyboardTarget
{
public:
    CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget* widget, Controls::IParamControl* control);
    ~CParamKnobKeyboardControl() override;

    void SetPixelRange(int pixels) { m_pixelRange = static_cast<float>(pixels); }
    float GetPixelRange() const { return m_pixelRange; }
    // One key unit for the control now.
    float GetStep() const;
    // The arrow and page keys.
    static bool IsStepKey(int key);
    // The fine-edit dialog this target opened last, or null.
    CGUISysParamFineEditDialog* GetDialog() const { return m_dialog.get(); }

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    bool WantsKey(const GUI::IKeyEvent& event) override;
    void OnFocusLost(const GUI::IEvent& event) override;

private:
    // Moves the value by `units` key units inside this target's gesture.
    void Step(float units);
    void PageStep(int count);

    Controls::IParamControl* m_control;
    float m_pixelRange = 60.0f;
    std::unique_ptr<CGUISysParamFineEditDialog> m_dialog;
    GUI::ILightWidget* m_widget;
    CParamGesture m_gesture;
};

} // namespace Tavro::DataModel::GUIWidgets
