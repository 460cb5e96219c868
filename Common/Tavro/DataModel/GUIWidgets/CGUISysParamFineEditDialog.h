#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Controls/IParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysFineEditDialogBase.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Tavro/GUI/OSX/CLightWidgetAdapter.h"

namespace Tavro::DataModel::GUIWidgets {

// The panel in which the user types a parameter's exact value: a text box with the value
// (the number alone: "%f" for a float parameter, the control's own format otherwise, so an
// enumeration shows its number) selected, and the unit to its right. The gesture is held on the
// opener's control while the panel is up (see CGUISysFineEditDialogBase); the typed text
// reaches the parameter once, when the box ends its edit (Return, or the box losing the focus).
// The box and the unit follow the control when it is bound to another parameter.
//
// The control is not owned and must outlive the dialog. Main thread; no lock.
class CGUISysParamFineEditDialog : public CGUISysFineEditDialogBase
{
public:
    explicit CGUISysParamFineEditDialog(Controls::IParamControl& control);
    ~CGUISysParamFineEditDialog() override;

    CGUISysParamTextEditBox& GetEditBoxWidget() { return m_EditBox; }
    CGUIParamTextWidget& GetUnitLabel() { return m_UnitLabel; }

    // The control's parameter changed: the box and the unit show the new one.
    void OnParamInfoChanged();

protected:
    const char* GetTitleText() const override;
    void BuildContent(GUI::IWidget& content, GUI::CWidgetLayoutCell& row) override;
    GUI::Widgets::CTextEditBoxBase& GetEditBox() override { return m_EditBox; }

private:
    CGUISysParamTextEditBox m_EditBox;
    CGUIParamTextWidget m_UnitLabel;
    GUI::CLightWidgetAdapter m_UnitLabelHost;
    Core::TCommand<CGUISysParamFineEditDialog> m_ParamInfoCommand;
    Controls::IParamControl* m_Control;
};

} // namespace Tavro::DataModel::GUIWidgets
