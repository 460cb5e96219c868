#pragma once

#include "Tavro/CoreUtilities/TRefHolder.h"
#include "Tavro/DataModel/GUIWidgets/CDropDownListButtonAction.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "Tavro/DataModel/GUIWidgets/CSkinParamDropDownUserControl.h"

namespace Tavro::DataModel::GUIWidgets {

// An image button that, clicked (or Return released while it has the focus), pops up a menu
// of the positions of a stepped parameter and sets the parameter to the chosen one: an image
// action button (five looks) bound to its own CDropDownListButtonAction, which it holds as its
// first base so the action exists before the button and outlives it. In front of the button's
// input a CSkinParamDropDownUserControl adds the resets: a right click, 'd' or 'D' set the
// parameter's default value.
//
// The skin configures GetControl (mapping, positions, binding to the element's parameter) and
// the formatter of GetItemText (the menu texts), and loads the look pictures into
// GetImageGraphics. The parameter is not owned and must outlive the list or be replaced through
// GetControl's Connect first. Main thread; no lock.
class CGUIImageParamDropDownList : public CoreUtilities::TRefHolder<CDropDownListButtonAction, 0>,
                                   public CGUIImageActionButton
{
public:
    using CHeldAction = CoreUtilities::TRefHolder<CDropDownListButtonAction, 0>;

    explicit CGUIImageParamDropDownList(Controls::IParamObject& param);
    ~CGUIImageParamDropDownList() override;

    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_dropDownControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_dropDownControl; }

    CDropDownListButtonAction& GetDropDownAction() { return CHeldAction::Get(); }
    Controls::CParamControl& GetControl() { return GetDropDownAction().GetControl(); }
    Controls::CParamTextViewer& GetItemText() { return GetDropDownAction().GetItemText(); }
    CSkinParamDropDownUserControl& GetDropDownControl() { return m_dropDownControl; }

private:
    CSkinParamDropDownUserControl m_dropDownControl;
};

} // namespace Tavro::DataModel::GUIWidgets
