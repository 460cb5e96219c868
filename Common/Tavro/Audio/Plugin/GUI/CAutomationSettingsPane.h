#pragma once

#include "Tavro/Audio/Plugin/GUI/CSettingsTablePane.h"
#include "Tavro/Containers/TIVector.h"

namespace Tavro::Audio::Plugin {

class IAutomationSetting;

// The "Automation Output" page of the settings dialog: one check box per output parameter,
// whether it is published to the host as automation, under the header "Parameter Name" and
// "Enable" over "Automation". The "All Parameters " check box writes its state into every row
// when it changes (rows changed afterwards do not flow back; opening the page touches no row
// and the box starts off). With a lent use-default flag, "Use global setting" above the table
// disables every check box of the table while it is on.
//
// Only the first n rows are shown, n the smaller of the number of settings and of
// parameters. The parameters, the settings and the flag are not owned and must outlive the
// page. Main thread; no lock.
class CAutomationSettingsPane : public CSettingsTablePane
{
public:
    using CSettings = Containers::TIVector<IAutomationSetting>;

    // useDefault: null for the global settings (no check box, nothing is ever disabled).
    CAutomationSettingsPane(const CParams& params, CSettings& settings, DataModel::CBool* useDefault);
    ~CAutomationSettingsPane() override;

    // Builds the page (always true).
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;

private:
    CSettings& m_settings;
};

} // namespace Tavro::Audio::Plugin
