#pragma once

#include "Tavro/Core/CEnable.h"
#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/Controls/CParamTextViewer.h"
#include "Tavro/DataModel/Objects/CActionInfo.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/IConstAction.h"

namespace Tavro::GUI {
class ILightWidget;
} // namespace Tavro::GUI

namespace Tavro::DataModel::GUIWidgets {

// The action of a parameter drop-down list (the button part of CGUIImageParamDropDownList and
// CGUIInvisibleParamDropDownList): run, it pops up a menu at the top-right corner of its widget
// with one item per position of the stepped parameter, titled with the text of that position's
// value and the current position checked, and sets the parameter to the chosen item. The whole
// time the menu is open is one gesture of the parameter, also when the menu is dismissed.
//
// Item i of n stands for normalised i / (n - 1); a parameter of a single position shows one item,
// which stands for position 0. The checked item is the nearest position (halves up). The menu is
// built anew at every run, so it always shows the current positions, mapping and texts.
//
// Nothing is shown, and nothing changes, while the widget is null, placed in no host or its host
// in no window, for a continuous parameter and for more than kMaxMenuItems positions (a menu of
// that many items is no use, and building it would take the user's memory and time).
//
// The item texts come from GetItemText: a private parameter takes each position's value in turn
// under a copy of the parameter's description, so the texts read like the parameter's own; the
// skin configures the text's formatter. The action is always enabled (its enabled flag is
// nobody's to change), its description empty.
//
// The parameter is not owned and must outlive the action or be replaced through GetControl's
// Connect first; the widget is not owned. Main thread; no lock. Execute runs a modal menu loop.
class CDropDownListButtonAction : public Objects::IConstAction, public Core::CEnable
{
public:
    // The largest number of positions a menu is built for.
    static constexpr int kMaxMenuItems = 4096;

    CDropDownListButtonAction(GUI::ILightWidget* widget, Controls::IParamObject& param);
    ~CDropDownListButtonAction() override;

    CDropDownListButtonAction(const CDropDownListButtonAction&) = delete;
    CDropDownListButtonAction& operator=(const CDropDownListButtonAction&) = delete;

    const Objects::IConstActionInfo& GetInfo() const override { return m_info; }
    // Builds, shows and applies the menu.
    void Execute() override;

    // The button the menu belongs to; null shows nothing.
    void SetWidget(GUI::ILightWidget* widget) { m_widget = widget; }
    GUI::ILightWidget* GetWidget() const { return m_widget; }

    Controls::CParamControl& GetControl() { return m_control; }
    Controls::CParamTextViewer& GetItemText() { return m_itemText; }

private:
    Objects::CActionInfo m_info;
    Objects::CCaptureParam m_itemValue;
    GUI::ILightWidget* m_widget;
    Controls::CParamControl m_control;
    Controls::CParamTextViewer m_itemText;
};

} // namespace Tavro::DataModel::GUIWidgets
