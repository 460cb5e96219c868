#pragma once

#include "Tavro/Core/IUpdate.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TValue.h"

namespace Tavro::GUI {
class ILightWidget;
} // namespace Tavro::GUI

namespace Tavro::DataModel::GUIWidgets {

namespace PushableWidget {

// The five looks of a widget that can be pressed; also the index of each look's picture in
// the widget's five-element catalogues.
enum EStateValue
{
    Disabled = 0,
    Normal = 1,
    Focus = 2,
    Hover = 3,
    Pushed = 4
};

} // namespace PushableWidget

// The current look of one pressable light widget, derived from the widget's enabled, focus and
// hover state and from the pushed flag its input control sets while the user presses it. The
// priority is disabled > pushed > hover > focus > normal. The look is recomputed whenever the
// widget's own state value changes and whenever SetPushed changes the flag; its value-changed
// event fires only when the look really changes.
//
// A member of its widget, built after the widget's light-widget base and gone before it (it
// listens to the widget's state value). Main thread; no lock.
class CPushableWidgetState : public Core::TValue<PushableWidget::EStateValue>, public virtual Core::IUpdate
{
public:
    explicit CPushableWidgetState(GUI::ILightWidget& widget);
    ~CPushableWidgetState() override;

    CPushableWidgetState(const CPushableWidgetState&) = delete;
    CPushableWidgetState& operator=(const CPushableWidgetState&) = delete;

    // Recomputes the look from the widget and the pushed flag.
    void Update() override;
    // Stores the flag and recomputes the look when the flag changes; nothing otherwise.
    void SetPushed(bool pushed);
    bool IsPushed() const { return m_pushed; }

private:
    Core::TCommand<CPushableWidgetState> m_updateCommand;
    GUI::ILightWidget* m_widget;
    bool m_pushed = false;
};

} // namespace Tavro::DataModel::GUIWidgets
