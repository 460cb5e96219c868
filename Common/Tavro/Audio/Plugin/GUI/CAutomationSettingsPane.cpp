/*
 * Builds the automation page's table when its window is created: a header, an "All Parameters"
 * row, then one check box row per setting. The "All Parameters" box is a capture parameter that is
 * the source of one link whose targets are every row's enable value, so changing it writes into
 * each row. Each row's value follows its setting through the setting's enabled-changed event.
 * Values are handed to the base pane through Keep, and each control is placed with the use-default
 * link so the flag can disable it.
 */
#include "Tavro/Audio/Plugin/GUI/CAutomationSettingsPane.h"

#include "Tavro/Audio/Plugin/IAutomationSetting.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Tavro/Layout/CGroupLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"
#include "Tavro/Layout/CTableLayoutCell.h"
#include "Tavro/Layout/ELayoutType.h"

#include <algorithm>
#include <memory>

namespace Tavro::Audio::Plugin {

using DataModel::GUIWidgets::CGUISysParamCheckBox;

CAutomationSettingsPane::CAutomationSettingsPane(const CParams& params, CSettings& settings,
                                                 DataModel::CBool* useDefault)
    : CSettingsTablePane(params, useDefault),
      m_settings(settings)
{
}

CAutomationSettingsPane::~CAutomationSettingsPane()
{
    // The content is hidden before the members go, so no control is left pointing at a value or
    // setting.
    HideContent();
}

bool CAutomationSettingsPane::OnCreate(const GUI::IWindowCreateEvent& event)
{
    CWidgetEventsTarget::OnCreate(event);
    // With nothing to show the page stays empty but still reports success.
    if (!ShowContent())
        return true;
    std::unique_ptr<Layout::CGroupLayoutCell> main = NewMainCell();
    CLink& useDefault = AddUseDefaultRow(*main);
    Layout::CTableLayoutCell& table = AddTable(*main);
    const CFonts fonts = MakeFonts();

    AddRow(table);
    AddLabel(table, "Parameter Name", *fonts.b, TopOptions());
    AddEmptyCell(table);
    AddTextPair(table, "Enable", *fonts.b, "Automation", *fonts.b);

    AddRow(table);
    AddRow(table);
    AddLabel(table, "All Parameters ", *fonts.c, LeftOptions());
    // An empty cell 15 high.
    table.AddCell(new Layout::CGroupLayoutCell(0, 15, 0, 0, 0, Layout::eLayoutColumn), Layout::CLayoutOptions(), 1);
    // A bare capture parameter with bool info, which starts off and is tied to no setting.
    auto* all = Keep(new DataModel::Objects::CCaptureParam());
    all->GetParamInfo().CopyFrom(BoolInfo());
    PlaceControl(table, MakeControl(new CGUISysParamCheckBox(*all)), useDefault);
    CLink& allLink = AddLink(true);
    allLink.AddSource(all);

    AddRow(table, 5);
    // The row count is bounded by both lists; for example, 8 settings and 5 parameters give 5
    // rows, parameter i naming setting i.
    const int32_t rows = std::min(m_settings.GetCount(), GetParams().GetCount());
    for (int32_t i = 0; i < rows; ++i)
    {
        IAutomationSetting& setting = m_settings.GetAt(i);
        AddRow(table);
        AddLabel(table, GetParams().GetAt(i).GetInfo().GetName(), *fonts.a, LeftOptions());
        AddEmptyCell(table);
        // The enable value watches the setting's enabled-changed event, and the link makes it one
        // of the "All Parameters" targets.
        auto* enable = Keep(NewEnableValue(setting, &setting.GetEnabledChangedEvent()));
        allLink.AddTarget(enable);
        PlaceControl(table, MakeControl(new CGUISysParamCheckBox(*enable)), useDefault);
    }

    ShowTable(*main);
    return true;
}

} // namespace Tavro::Audio::Plugin
