#pragma once

#include "Tavro/Audio/Plugin/GUI/CSettingsPaneBase.h"
#include "Tavro/Containers/TIConstVector.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/Graphics/IFont.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"

#include <memory>
#include <vector>

namespace Tavro::DataModel {
class CBool;
namespace Objects {
class CMultipleCaptureParamLink;
} // namespace Objects
} // namespace Tavro::DataModel

namespace Tavro::Layout {
class CGroupLayoutCell;
class CTableLayoutCell;
} // namespace Tavro::Layout

namespace Tavro::Audio::Plugin {

// What the two table pages of the settings dialog (MIDI CC and automation) share: one row per
// parameter under a header and an "All Parameters " row, and, when the dialog edits a preset,
// a "Use global setting" check box above the table that disables every control of the table
// while the lent flag is on (the box itself and the labels stay enabled).
//
// Everything of the table is made when the page's view is created and kept in three owned
// lists: the native controls, the value objects the controls and links edit, and the multiple
// links. Releasing (DetachLinks, then DeleteLinks, then DeleteControlsAndValues) disconnects
// every link before any control or value goes, so no change flows into an object already gone.
//
// The parameters and the flag are not owned and must outlive the page. Main thread; no lock.
class CSettingsTablePane : public CSettingsPaneBase
{
public:
    using CParam = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;
    using CParams = Containers::TIConstVector<CParam>;
    using CValue = CParam;
    using CWritableValue = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;
    using CLink = DataModel::Objects::CMultipleCaptureParamLink;

    ~CSettingsTablePane() override;

    // Releases links, controls and values (ReleaseContent).
    void OnDestroy(const GUI::IEvent& event) override;

    // With a lent flag: control's enabled state follows the reverse of the flag through
    // link (the use-default link), at once and from now on. Nothing without a flag.
    void AddEnableTarget(Core::IEnable& control, CLink& link);

    // The native controls of the table, in the order they were made.
    size_t GetControlCount() const { return m_controls.size(); }
    GUI::CWidget& GetControl(size_t index) const { return *m_controls[index]; }

protected:
    // The scroll steps: 5 points across, 20 down.
    CSettingsTablePane(const CParams& params, DataModel::CBool* useDefault);

    const CParams& GetParams() const { return m_params; }

    // ---- steps of the building

    // The main column of the page (margins 15 and 5, spacing 15).
    static std::unique_ptr<Layout::CGroupLayoutCell> NewMainCell();
    // The use-default link (stored, enabled, reversed) and, with a lent flag, the row with the
    // check box on the flag and the label "Use global setting", added to main.
    CLink& AddUseDefaultRow(Layout::CGroupLayoutCell& main);
    // Lays main out once, gives the content its size and turns both scrollers on.
    void ShowTable(Layout::CLayoutCell& main);
    // The table (column spacing 10, row spacing 5), owned by main.
    static Layout::CTableLayoutCell& AddTable(Layout::CGroupLayoutCell& main);

    // The fonts of the table: A the labels' font at height 14, B A in bold, C B in italic.
    struct CFonts
    {
        std::unique_ptr<Graphics::IFont> a;
        std::unique_ptr<Graphics::IFont> b;
        std::unique_ptr<Graphics::IFont> c;
    };
    static CFonts MakeFonts();

    // A label owned by the content's root, placed in group with options.
    void AddLabel(Layout::IGroupLayoutCell& group, const char* text, const Graphics::IFont& font,
                  const Layout::CLayoutOptions& options);
    // A header cell of two texts, one above the other, centred in their column without
    // spacing, at the top of the cell.
    void AddTextPair(Layout::IGroupLayoutCell& table, const char* upper, const Graphics::IFont& upperFont,
                     const char* lower, const Graphics::IFont& lowerFont);
    // An empty cell (sizes, margins and spacing 0, a column).
    static void AddEmptyCell(Layout::IGroupLayoutCell& group);
    // A new row of automatic height (fixedHeight < 0) or of a fixed height.
    static void AddRow(Layout::CTableLayoutCell& table, int fixedHeight = -1);
    // The header options of a cell holding text: vertical alignment 0 (top).
    static Layout::CLayoutOptions TopOptions();

    // Stores the control and makes its view in the content widget.
    template <class TControl>
    TControl& MakeControl(TControl* control)
    {
        m_controls.emplace_back(control);
        CreateControl(*control);
        return *control;
    }
    // Refreshes a made control from its value, places it in group with default options and
    // lets link drive its enabled state.
    void PlaceControl(Layout::IGroupLayoutCell& group, GUI::CWidget& control, CLink& link);
    // Stores a value object (owned from now on).
    template <class TValue>
    TValue* Keep(TValue* value)
    {
        m_values.emplace_back(value);
        return value;
    }
    // A stored link, enabled; waiting for changes (modify-only) when asked.
    CLink& AddLink(bool waitForChanges);

    // ---- release

    // DetachLinks, DeleteLinks, DeleteControlsAndValues. A page with links of its own
    // releases them with the multiple links (and calls this from its destructor too).
    virtual void ReleaseContent();
    // In this order:
    // Every multiple link forgets its sources (their listeners go) and its targets.
    void DetachLinks();
    void DeleteLinks();
    // The controls, then the labels and light controls under the root, then the values.
    void DeleteControlsAndValues();

private:
    void CreateControl(GUI::CWidget& control);

    const CParams& m_params;
    DataModel::CBool* m_useDefault;
    std::vector<std::unique_ptr<GUI::CWidget>> m_controls;
    std::vector<std::unique_ptr<CValue>> m_values;
    std::vector<std::unique_ptr<CLink>> m_links;
};

} // namespace Tavro::Audio::Plugin
