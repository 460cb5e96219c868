/*
 * Builds the drop-down list: the held action is built first, as the first base, with no widget.
 * The button is bound to it, and the widget is handed to the action only once the button exists.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamDropDownList.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIImageParamDropDownList::CGUIImageParamDropDownList(Controls::IParamObject& param)
    : CHeldAction(nullptr, param),
      CGUIImageActionButton(CHeldAction::Get()),
      m_dropDownControl(&GetUserControl(), &GetUserControl(), &CHeldAction::Get().GetControl())
{
    CHeldAction::Get().SetWidget(static_cast<CGUIImageActionButton*>(this));
}

CGUIImageParamDropDownList::~CGUIImageParamDropDownList() = default;

} // namespace Tavro::DataModel::GUIWidgets
