/*
 * Builds the fine-edit panel for a string: the base and the box both receive the same string, and
 * the title is the string info's name. BuildContent creates the box with its text selected, puts
 * it in one sized cell of the row, then positions the row. The destructor calls Shutdown while the
 * box still exists.
 */
#include "Tavro/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"

#include "Tavro/DataModel/Objects/IConstStringInfo.h"
#include "Tavro/GUI/CWidgetLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"

namespace Tavro::DataModel::GUIWidgets {

namespace {

constexpr int kColumnOrientation = 1;
constexpr int kOwned = 1;

} // namespace

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Controls::IStringObject& string)
    : CGUISysFineEditDialogBase(string),
      m_EditBox(string),
      m_String(&string)
{
}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog()
{
    Shutdown();
}

const char* CGUISysStringFineEditDialog::GetTitleText() const
{
    return m_String->GetInfo().GetName();
}

void CGUISysStringFineEditDialog::BuildContent(GUI::IWidget& content, GUI::CWidgetLayoutCell& row)
{
    m_EditBox.CreateInWidget(content);
    m_EditBox.SelectAll();
    auto* cell = new GUI::CWidgetLayoutCell(m_EditBox, 0, 0, 0, kColumnOrientation);
    cell->ComputeSize();
    row.AddCell(cell, Layout::CLayoutOptions(), kOwned);
    row.RefreshPosition();
}

} // namespace Tavro::DataModel::GUIWidgets
