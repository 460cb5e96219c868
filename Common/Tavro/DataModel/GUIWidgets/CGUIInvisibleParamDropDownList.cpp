/*
 * Builds the invisible drop-down list on an action it holds itself. A drop-down user control wraps
 * the button's user control.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamDropDownList.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIInvisibleParamDropDownList::CGUIInvisibleParamDropDownList(Controls::IParamObject& param)
    : CHeldAction(nullptr, param),
      CGUIInvisibleActionButton(CHeldAction::Get()),
      m_dropDownControl(&GetUserControl(), &GetUserControl(), &CHeldAction::Get().GetControl())
{
    CHeldAction::Get().SetWidget(static_cast<CGUIInvisibleActionButton*>(this));
}

CGUIInvisibleParamDropDownList::~CGUIInvisibleParamDropDownList() = default;

} // namespace Tavro::DataModel::GUIWidgets
