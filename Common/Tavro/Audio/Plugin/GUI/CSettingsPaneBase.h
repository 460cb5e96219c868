#pragma once

#include "Tavro/Audio/Plugin/GUI/PluginGUIWrappers.h"
#include "Tavro/GUI/CWidgetEventsTarget.h"
#include "Tavro/GUI/OSX/CLightWidgetAdapter.h"
#include "Tavro/GUI/OSX/CScrollablePane.h"

namespace Tavro::Graphics {
class IFont;
} // namespace Tavro::Graphics

namespace Tavro::Layout {
class CLayoutCell;
class CLayoutOptions;
class IGroupLayoutCell;
} // namespace Tavro::Layout

namespace Tavro::GUI::LightWidgets {
class CTextLightWidget;
} // namespace Tavro::GUI::LightWidgets

namespace Tavro::Audio::Plugin {

// What the pages of the settings dialog share: a scrollable pane that is the events target of
// its own native view (so that creating and destroying the view reach OnCreate and OnDestroy
// of the page), with one content widget that lies under every control of the page, a plain
// background in the system's text background colour (system colour 2).
//
// The content widget is made with the page, without a view; ShowContent makes its view inside
// the pane's and makes it the pane's scrolled content (borrowed); FitContent lays a main cell
// out once and gives the content its size. The destructor of a page detaches the content
// first (HideContent), so the pane never shows a widget that is going away.
//
// Main thread; no lock.
class CSettingsPaneBase : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget
{
public:
    ~CSettingsPaneBase() override;

    CSettingsPaneBase(const CSettingsPaneBase&) = delete;
    CSettingsPaneBase& operator=(const CSettingsPaneBase&) = delete;

    // The page itself: its OnCreate and OnDestroy build and release the content.
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

    // The widget under every control of the page, and its root light widget (the background,
    // parent of the page's labels).
    GUI::CLightWidgetAdapter& GetContent() { return m_content; }
    GUI::ILightWidget& GetContentRoot();

protected:
    CSettingsPaneBase();

    // The content's view inside the pane's, shown as the pane's scrolled content.
    bool ShowContent();
    // The pane shows no content any more (the content keeps its view).
    void HideContent();
    // Lays main out once at (0, 0) and gives the content its size.
    void FitContent(Layout::CLayoutCell& main);

    // ---- building blocks

    // The description of every two-state value of the pages: type 0, 0 to 1, default 0.
    static DataModel::Objects::CParamInfo BoolInfo();
    // A two-state value over an enabled state (a control's, a link's, a mapping's), with
    // BoolInfo. Without an event source it fires its own change whenever it is set.
    static PluginGUIWrappers::CMTEnable* NewEnableValue(Core::IEnable& target, Core::IEventProvider* changed);
    // A two-state value over a lent flag, with BoolInfo and no event source: it fires its own
    // change whenever it is set.
    static PluginGUIWrappers::CBool* NewFlagValue(DataModel::IBool& flag);

    // A transparent label with the text, in font (null: the default font), sized to its text.
    static GUI::LightWidgets::CTextLightWidget* NewLabel(const char* text, const Graphics::IFont* font);
    // Adds a widget in a cell of its own (margins 0, spacing 0, column) to group.
    static void AddWidgetCell(Layout::IGroupLayoutCell& group, GUI::IWidget& widget,
                              const Layout::CLayoutOptions& options);
    static void AddLightWidgetCell(Layout::IGroupLayoutCell& group, GUI::ILightWidget& widget,
                                   const Layout::CLayoutOptions& options);
    // The options of a child placed at the left: horizontal alignment 0, the rest default.
    static Layout::CLayoutOptions LeftOptions();

private:
    GUI::CLightWidgetAdapter m_content;
};

} // namespace Tavro::Audio::Plugin
