#pragma once

#include "Tavro/DataModel/Controls/CStringControl.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysFineEditDialogBase.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysStringEditBox.h"

namespace Tavro::DataModel::GUIWidgets {

// The panel in which the user types a string: one text box with the string selected, writing
// every change of the typed text to the string at once. The gesture is held on the string while
// the panel is up (see CGUISysFineEditDialogBase).
//
// The string is not owned and must outlive the dialog. Main thread; no lock.
class CGUISysStringFineEditDialog : public CGUISysFineEditDialogBase
{
public:
    explicit CGUISysStringFineEditDialog(Controls::IStringObject& string);
    ~CGUISysStringFineEditDialog() override;

    CGUISysStringEditBox& GetEditBoxWidget() { return m_EditBox; }

protected:
    const char* GetTitleText() const override;
    void BuildContent(GUI::IWidget& content, GUI::CWidgetLayoutCell& row) override;
    GUI::Widgets::CTextEditBoxBase& GetEditBox() override { return m_EditBox; }

private:
    CGUISysStringEditBox m_EditBox;
    Controls::IStringObject* m_String;
};

} // namespace Tavro::DataModel::GUIWidgets
