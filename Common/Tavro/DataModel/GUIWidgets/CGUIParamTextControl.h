#pragma once

#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/Controls/CParamTextViewer.h"
#include "Tavro/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "Tavro/DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/DataModel/GUIWidgets/CTextControlGraphics.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// A parameter shown as its formatted text and edited exactly like the knob (drag, wheel, keys,
// resets, fine mode, fine-edit dialog). The text colour follows the widget's look; it starts in
// the system text colour on the system text background until the first look change or the
// first state colour that changes the current one.
//
// The parameter is not owned and must outlive the widget. Main thread; no lock.
class CGUIParamTextControl : public GUI::CLightWidget
{
public:
    CGUIParamTextControl(Controls::IParamObject& param, bool transparent);
    ~CGUIParamTextControl() override;

    void SetPixelRange(int pixels);
    void SetHorizontal(bool horizontal);

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_keyboardControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_mouseControl; }

    Controls::CParamControl& GetControl() { return m_control; }
    Controls::CParamTextViewer& GetTextViewer() { return m_viewer; }
    CPushableWidgetState& GetLook() { return m_look; }
    CTextControlGraphics& GetTextGraphics() { return m_graphics; }
    CParamKnobMouseControl& GetMouseControl() { return m_mouseControl; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

private:
    Controls::CParamControl m_control;
    Controls::CParamTextViewer m_viewer;
    CPushableWidgetState m_look;
    CTextControlGraphics m_graphics;
    CParamKnobMouseControl m_mouseControl;
    CParamKnobKeyboardControl m_keyboardControl;
};

} // namespace Tavro::DataModel::GUIWidgets
