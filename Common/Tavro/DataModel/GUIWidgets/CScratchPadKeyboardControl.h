#pragma once

#include "Tavro/DataModel/Controls/IParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CParamGesture.h"
#include "Tavro/GUI/CKeyboardTarget.h"
#include "Tavro/GUI/GUIForward.h"

#include <memory>

namespace Tavro::DataModel::GUIWidgets {

class CGUISysParamFineEditDialog;

// The keyboard input of the scratch pad and the image joystick, on any three parameter
// controls: Left/Right move x, Up/Down y, PageUp/PageDown y by a page, '+'/'-' move z (the other
// way round when z's configuration is reversed), 'D' resets the three, 'E' opens the fine-edit
// dialog on z at the widget's centre when fine edit is on. One key step is one visible position
// of a stepped parameter, else 1 / pixel range (divided by the fine ratio while Shift is held).
//
// Gestures (see CParamGesture): a key begins the gesture on the control it moves, unless that
// control is already captured (a running drag, another held key); its key-up ends only the
// gesture that key began (or the loss of the keyboard focus, after which no key-up comes).
// Modifier keys are not wanted, so they begin and end nothing.
//
// Nothing is owned but the dialog, which the control deletes (ending its gesture when its
// panel is up); the controls must outlive it. Main thread; no lock.
class CScratchPadKeyboardControl : public GUI::CKeyboardTarget
{
public:
    CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget, Controls::IParamControl& x,
                               Controls::IParamControl& y, Controls::IParamControl& z);
    ~CScratchPadKeyboardControl() override;

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    bool WantsKey(const GUI::IKeyEvent& event) override;
    void OnFocusLost(const GUI::IEvent& event) override;

    void SetXPixelRange(int range);
    void SetYPixelRange(int range);
    void SetZPixelRange(int range);
    void SetFineEditEnabled(bool enabled) { m_FineEditEnabled = enabled; }

    // The dialog last opened (its panel may be closed already), or null.
    CGUISysParamFineEditDialog* GetDialog() const { return m_Dialog.get(); }

private:
    enum EAxis : int
    {
        kAxisX = 0,
        kAxisY = 1,
        kAxisZ = 2,
        kNoAxis = 3
    };

    // The axis a key moves (kNoAxis for the others).
    static EAxis AxisOf(const GUI::IKeyEvent& event);
    // One key step of a control with a pixel range.
    static float ComputeStep(const Controls::IParamControl& control, float range);
    // Begins the key's gesture on the axis (once) and moves it by n steps.
    void Move(EAxis axis, float steps);
    void SetFineModes(bool fine);

    GUI::ILightWidget* m_Widget;
    Controls::IParamControl* m_Controls[3];
    float m_Ranges[3] = {40.0f, 40.0f, 40.0f};
    bool m_FineEditEnabled = true;
    // The gestures the keys began, per axis.
    CParamGesture m_KeyGestures[3];
    std::unique_ptr<CGUISysParamFineEditDialog> m_Dialog;
};

} // namespace Tavro::DataModel::GUIWidgets
