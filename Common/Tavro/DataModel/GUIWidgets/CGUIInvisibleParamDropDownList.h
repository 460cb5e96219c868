#pragma once

#include "Tavro/CoreUtilities/TRefHolder.h"
#include "Tavro/DataModel/GUIWidgets/CDropDownListButtonAction.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"
#include "Tavro/DataModel/GUIWidgets/CSkinParamDropDownUserControl.h"

namespace Tavro::DataModel::GUIWidgets {

// The parameter drop-down list of CGUIImageParamDropDownList without pictures: an invisible
// action button (it paints nothing and takes clicks exactly inside its size; at 0 x 0 none)
// bound to its own CDropDownListButtonAction, which it holds as its first base, with the same
// menu, the same resets (CSkinParamDropDownUserControl: right click, 'd', 'D') and the same
// wiring. Its skin or layout gives it its size.
//
// The skin configures GetControl and the formatter of GetItemText as for the image list. The
// parameter is not owned and must outlive the list or be replaced through GetControl's Connect
// first. Main thread; no lock.
class CGUIInvisibleParamDropDownList : public CoreUtilities::TRefHolder<CDropDownListButtonAction, 0>,
                                       public CGUIInvisibleActionButton
{
public:
    using CHeldAction = CoreUtilities::TRefHolder<CDropDownListButtonAction, 0>;

    explicit CGUIInvisibleParamDropDownList(Controls::IParamObject& param);
    ~CGUIInvisibleParamDropDownList() override;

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
