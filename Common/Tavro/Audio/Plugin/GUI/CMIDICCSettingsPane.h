#pragma once

#include "Tavro/Audio/Plugin/GUI/CSettingsTablePane.h"
#include "Tavro/Containers/TIVector.h"

#include <memory>
#include <vector>

namespace Tavro::DataModel::Objects {
class CCaptureParamLink;
} // namespace Tavro::DataModel::Objects

namespace Tavro::Audio::Plugin {

class IConstMIDICCMessage;
class IMIDICCSetting;

// The "MIDI Input" or "MIDI Output" page of the settings dialog: one row per parameter with
// the mapping's channel and controller number (edit boxes), its enable check box, a "Learn"
// button, its response ("Fast 5" ... "Linear" ... "Slow 5", item i being curve index i) and
// the parameter range the controller covers (Min and Max, in the parameter's own units).
//
// Above the rows, the "All Parameters " row writes its channel, enable state or response into
// every row when it changes; rows changed one by one afterwards do not flow back, and opening
// the page touches no row. While a row's Learn is on, every new control change received (the
// lent last message's changed event) writes its channel and controller number into that row;
// switching Learn on in a row switches it off in every other. The input page takes channels 0
// to 16 (0: any channel), the output page 1 to 16 (SetOutput before the view exists).
//
// Channel and controller numbers reach the mappings clamped to their ranges, whatever writes
// them (typing, the "All Parameters " row, a learnt message out of range). Only the first n
// rows are shown, n the smaller of the number of mappings and of parameters.
//
// The message, the parameters, the mappings and the flag are not owned and must outlive the
// page. Main thread; no lock (the message's changed event must fire on this thread).
class CMIDICCSettingsPane : public CSettingsTablePane
{
public:
    using CSettings = Containers::TIVector<IMIDICCSetting>;

    // The response items in list order: item i selects curve index i.
    static constexpr int kResponseCount = 13;
    static const char* const kResponseItems[kResponseCount];

    // useDefault: null for the global settings (no check box, nothing is ever disabled).
    CMIDICCSettingsPane(const IConstMIDICCMessage* message, const CParams& params, CSettings& settings,
                        DataModel::CBool* useDefault);
    ~CMIDICCSettingsPane() override;

    // The output page: channels 1 to 16. Read when the view is created.
    void SetOutput(bool output) { m_output = output; }
    bool IsOutput() const { return m_output; }

    // Builds the page (always true).
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;

private:
    struct CPageLinks;

    void AddHeader(Layout::CTableLayoutCell& table, const CFonts& fonts);
    void AddAllParametersRow(Layout::CTableLayoutCell& table, const CFonts& fonts, CPageLinks& links);
    void AddMappingRow(Layout::CTableLayoutCell& table, const CFonts& fonts, int32_t index, CPageLinks& links);
    // A channel's description: 1 to 16 on the output page, 0 to 16 on the input page; the
    // first channel is the default.
    DataModel::Objects::CParamInfo ChannelInfo() const;
    // An edit box of width 30 on value showing "{value}".
    void AddNumberBox(Layout::IGroupLayoutCell& group, CWritableValue& value, CLink& useDefault);
    // A list of the response items (width 72, font A) on value.
    void AddResponseList(Layout::IGroupLayoutCell& group, CWritableValue& value, const CFonts& fonts,
                         CLink& useDefault);
    // The Min or Max text of a row.
    void AddRangeText(Layout::IGroupLayoutCell& group, CWritableValue& value, bool hasUnit, int height,
                      const CFonts& fonts, CLink& useDefault);
    // The learn links are detached with the multiple links and deleted before them.
    void ReleaseContent() override;

    const IConstMIDICCMessage* m_message;
    CSettings& m_settings;
    bool m_output = false;
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParamLink>> m_learnLinks;
};

} // namespace Tavro::Audio::Plugin
