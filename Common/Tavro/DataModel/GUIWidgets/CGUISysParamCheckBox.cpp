/*
 * Keeps a native check box and a parameter in step. Each value change calls Invalidate, which sets
 * the check state from the normalised value before the base redraw, and a click writes 1 or 0 as
 * one gesture.
 */
#include "Tavro/DataModel/GUIWidgets/CGUISysParamCheckBox.h"

namespace Tavro::DataModel::GUIWidgets {

CGUISysParamCheckBox::CGUISysParamCheckBox(Controls::IParamObject& param)
    : m_Control(param),
      m_RefreshCommand(this, &CGUISysParamCheckBox::Invalidate),
      m_EventsHandler(*this)
{
    m_Control.GetValueChangedEvent().AddListener(&m_RefreshCommand);
}

CGUISysParamCheckBox::~CGUISysParamCheckBox()
{
    m_Control.GetValueChangedEvent().DetachListener(&m_RefreshCommand);
}

void CGUISysParamCheckBox::Invalidate()
{
    const bool on = m_Control.GetNormalizedValue() > 0.5f;
    if (on != IsChecked())
        SetChecked(on);
    CCheckBoxBase::Invalidate();
}

void CGUISysParamCheckBox::CGUISysParamCheckBoxEventsHandler::OnClick()
{
    Controls::CParamControl& control = m_Owner->m_Control;
    control.BeginCapture();
    control.SetNormalizedValue(control.GetNormalizedValue());
    // IsChecked is read after the click has toggled the box, so it gives the new state.
    control.SetNormalizedValue(m_Owner->IsChecked() ? 1.0f : 0.0f);
    control.EndCapture();
}

} // namespace Tavro::DataModel::GUIWidgets
