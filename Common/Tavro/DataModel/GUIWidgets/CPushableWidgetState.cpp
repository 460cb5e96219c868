/*
 * Computes a pressable widget's look from its enabled, hover and focus state and the pushed flag.
 * It listens to the widget's state value, so the look follows each change of that value.
 */
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"

#include "Tavro/GUI/ILightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

CPushableWidgetState::CPushableWidgetState(GUI::ILightWidget& widget)
    : Core::TValue<PushableWidget::EStateValue>(PushableWidget::Normal),
      m_updateCommand(this, &CPushableWidgetState::Update),
      m_widget(&widget)
{
    m_widget->GetStateValue().GetValueChangedEvent().AddListener(&m_updateCommand);
    // Computes the first look right away, because the listener fires only on later changes.
    Update();
}

CPushableWidgetState::~CPushableWidgetState()
{
    m_widget->GetStateValue().GetValueChangedEvent().DetachListener(&m_updateCommand);
}

void CPushableWidgetState::Update()
{
    PushableWidget::EStateValue look = PushableWidget::Normal;
    // The first test that holds wins, so a disabled widget shows Disabled even while pushed.
    if (!m_widget->IsEnabled())
        look = PushableWidget::Disabled;
    else if (m_pushed)
        look = PushableWidget::Pushed;
    else if (m_widget->IsMouseOver())
        look = PushableWidget::Hover;
    else if (m_widget->HasFocus())
        look = PushableWidget::Focus;
    SetValue(look);
}

void CPushableWidgetState::SetPushed(bool pushed)
{
    // An unchanged flag returns early and recomputes nothing.
    if (pushed == m_pushed)
        return;
    m_pushed = pushed;
    Update();
}

} // namespace Tavro::DataModel::GUIWidgets
