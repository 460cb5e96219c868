/*
 * Builds the fine-edit panel for a parameter control: a text box bound to the control's parameter
 * and a unit label beside it, placed in one row by BuildContent. The constructor subscribes to the
 * control's parameter-info event. The destructor unsubscribes before Shutdown. In between,
 * OnParamInfoChanged rebinds both widgets whenever the event fires.
 */
#include "Tavro/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"

#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/GUI/CWidgetLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"

namespace Tavro::DataModel::GUIWidgets {

namespace {

// Compared with the parameter info's type; only on a match does the box get the "%f" value format.
constexpr int kFloatType = 2;
constexpr int kColumnOrientation = 1;
constexpr int kOwned = 1;

// The writable face of the control's parameter. Every control edits a writable parameter; one
// that does not gets a detached stand-in, so the box edits nothing.
Controls::IParamObject& WritableParam(Controls::IParamControl& control)
{
    // A parameter that is not an IParamObject cannot be written through the box, so it gets the
    // function-local static object instead, one object shared by every such dialog.
    if (auto* param = dynamic_cast<Controls::IParamObject*>(&control.GetParam()))
        return *param;
    static Objects::CCaptureParam detached;
    return detached;
}

} // namespace

CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& control)
    : CGUISysFineEditDialogBase(control),
      m_EditBox(WritableParam(control)),
      m_UnitLabel(control.GetParam()),
      m_UnitLabelHost(&m_UnitLabel, 0),
      m_ParamInfoCommand(this, &CGUISysParamFineEditDialog::OnParamInfoChanged),
      m_Control(&control)
{
    m_Control->GetParamInfoChangedEvent().AddListener(&m_ParamInfoCommand);
}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
    // Detached first so the event cannot reach OnParamInfoChanged while the dialog's members are
    // being destroyed.
    m_Control->GetParamInfoChangedEvent().DetachListener(&m_ParamInfoCommand);
    // Runs here because the box and label still exist at this point; by the time the base
    // destructor runs they are gone.
    Shutdown();
}

const char* CGUISysParamFineEditDialog::GetTitleText() const
{
    return m_Control->GetParamInfo().GetName();
}

void CGUISysParamFineEditDialog::BuildContent(GUI::IWidget& content, GUI::CWidgetLayoutCell& row)
{
    m_UnitLabel.GetTextDrawer().SetTransparent(true);
    m_EditBox.CreateInWidget(content);
    Objects::CParamDataToText& formatter = m_EditBox.GetTextControl().GetFormatter();
    // Only the value, because the unit is drawn by the separate label.
    formatter.SetContent("{value}");
    if (m_Control->GetParamInfo().GetType() == kFloatType)
        formatter.SetValueFormat("%f");
    // The whole text is selected so that typing replaces it.
    m_EditBox.SelectAll();
    m_UnitLabel.GetTextViewer().GetFormatter().SetContent("{unit}");
    m_UnitLabel.GetTextDrawer().SetAutoSizeBoth(true);
    m_UnitLabelHost.CreateInWidget(content);
    for (GUI::IWidget* widget : {static_cast<GUI::IWidget*>(&m_EditBox), static_cast<GUI::IWidget*>(&m_UnitLabelHost)})
    {
        // Each cell is sized before it joins the row, and the row is positioned only once, after
        // both cells are in.
        auto* cell = new GUI::CWidgetLayoutCell(*widget, 0, 0, 0, kColumnOrientation);
        cell->ComputeSize();
        row.AddCell(cell, Layout::CLayoutOptions(), kOwned);
    }
    row.RefreshPosition();
}

void CGUISysParamFineEditDialog::OnParamInfoChanged()
{
    m_UnitLabel.GetTextViewer().SetParam(m_Control->GetParam());
    // A parameter that is not writable leaves the box on the parameter it already had.
    if (auto* param = dynamic_cast<Controls::IParamObject*>(&m_Control->GetParam()))
        m_EditBox.GetTextControl().Connect(param);
}

} // namespace Tavro::DataModel::GUIWidgets
