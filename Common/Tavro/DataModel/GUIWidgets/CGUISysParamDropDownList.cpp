/*
 * Keeps a native drop-down list and a parameter in step. Each value change calls Invalidate to
 * select the nearest item; the events handler begins a capture when a selection starts and ends it
 * after writing the chosen item's position.
 */
#include "Tavro/DataModel/GUIWidgets/CGUISysParamDropDownList.h"

#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/Core/TCommand.h"

namespace Tavro::DataModel::GUIWidgets {

CGUISysParamDropDownList::CGUISysParamDropDownList(Controls::IParamObject& param)
    : m_Control(param),
      m_RefreshCommand(new Core::TCommand<CGUISysParamDropDownList>(this, &CGUISysParamDropDownList::Invalidate)),
      m_EventsHandler(*this)
{
    m_Control.GetValueChangedEvent().AddListener(m_RefreshCommand);
}

CGUISysParamDropDownList::~CGUISysParamDropDownList()
{
    m_Control.GetValueChangedEvent().RemoveListener(m_RefreshCommand, true);
}

void CGUISysParamDropDownList::Invalidate()
{
    const int count = GetItemCount();
    if (count > 0)
    {
        const float scaled = float(count - 1) * m_Control.GetNormalizedValue();
        // Rounds to the nearest item: with 5 items and a value of 0.6, 4 x 0.6 = 2.4, plus 0.5
        // truncates to 2.
        SelectItem(Core::CIntSaturation::Truncate(double(scaled) + 0.5));
    }
    CDropDownListWidgetBase::Invalidate();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnBeginSelect()
{
    m_Owner->m_Control.BeginCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelect(int index)
{
    Controls::CParamControl& control = m_Owner->m_Control;
    const int count = m_Owner->GetItemCount();
    // With 4 items, index 2 writes 2 / 3; an empty list writes nothing but still ends the capture.
    if (count > 1)
        control.SetNormalizedValue(float(index) / float(count - 1));
    else if (count == 1)
        control.SetNormalizedValue(0.0f);
    control.EndCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnEndSelect()
{
    m_Owner->m_Control.EndCapture();
}

} // namespace Tavro::DataModel::GUIWidgets
