/*
 * Implements the shared base of the settings pages. The constructor chains this object's events to
 * the scrollable pane's own target and builds a content adapter over a solid background light
 * widget. ShowContent creates the adapter's view inside the pane and hands it over as the scrolled
 * content. HideContent takes it back, and FitContent sizes it from a laid-out cell. The static
 * helpers make two-state values with one shared description, text labels and layout cells, which
 * the derived pages combine while building their content.
 */
#include "Tavro/Audio/Plugin/GUI/CSettingsPaneBase.h"

#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/GUI/CLightWidgetLayoutCell.h"
#include "Tavro/GUI/CTextLightWidget.h"
#include "Tavro/GUI/CWidgetLayoutCell.h"
#include "Tavro/GUI/SystemResources.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/CRGBColor.h"
#include "Tavro/Graphics/IFont.h"
#include "Tavro/Layout/CLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"
#include "Tavro/Layout/ELayoutType.h"
#include "Tavro/Layout/IGroupLayoutCell.h"

namespace Tavro::Audio::Plugin {

namespace {

constexpr int kBackgroundColorKind = 2;
constexpr int kOwned = 1;

// A colour drawer fills with the system colour from GetSystemColor, unpacked to RGB. It is wrapped
// in a graphics light widget that receives it with kOwned.
GUI::ILightWidget* NewBackground()
{
    auto* drawer =
        new Graphics::CColorDrawer(Graphics::CRGBColor::Unpack(GUI::GetSystemColor(kBackgroundColorKind)), false);
    return new GUI::LightWidgets::CGraphicsLightWidget(drawer, kOwned);
}

} // namespace

// The events-target base is given the pane's own events target. The content adapter starts from a
// new background widget passed with kOwned and has no view until ShowContent.
CSettingsPaneBase::CSettingsPaneBase()
    : GUI::CWidgetEventsTarget(&CScrollablePane::GetEventsTarget()),
      m_content(NewBackground(), kOwned)
{
}

CSettingsPaneBase::~CSettingsPaneBase() = default;

GUI::ILightWidget& CSettingsPaneBase::GetContentRoot()
{
    return *m_content.GetLightWidget();
}

// The adapter's view must exist before SetContent. If creating it in this pane fails, the pane's
// content is left as it was and false is returned.
bool CSettingsPaneBase::ShowContent()
{
    if (!m_content.CreateInWidget(*this))
        return false;
    SetContent(&m_content, false);
    return true;
}

// Only the pane's reference is cleared; the adapter and its view are not touched.
void CSettingsPaneBase::HideContent()
{
    SetContent(nullptr, false);
}

// The position is refreshed before the size is read, so the content takes the size the layout has
// just computed.
void CSettingsPaneBase::FitContent(Layout::CLayoutCell& main)
{
    main.RefreshPosition();
    m_content.SetSize(main.GetSize());
}

DataModel::Objects::CParamInfo CSettingsPaneBase::BoolInfo()
{
    DataModel::Objects::CParamInfo info;
    info.SetMinValue(0.0f);
    info.SetMaxValue(1.0f);
    info.SetDefaultValue(0.0f);
    info.SetType(0);
    return info;
}

// Wraps target's IsEnabled and SetEnabled pair as a parameter. changed, which may be null, goes in
// as the change-event source, and the description is overwritten with BoolInfo. The caller
// receives the new object.
PluginGUIWrappers::CMTEnable* CSettingsPaneBase::NewEnableValue(Core::IEnable& target, Core::IEventProvider* changed)
{
    auto* value = new PluginGUIWrappers::CMTEnable(&target, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled,
                                                   nullptr, nullptr, changed, nullptr, nullptr);
    value->GetWritableInfo().CopyFrom(BoolInfo());
    return value;
}

// Same as NewEnableValue, but it reads and writes flag through GetValue and SetValue and passes no
// event source.
PluginGUIWrappers::CBool* CSettingsPaneBase::NewFlagValue(DataModel::IBool& flag)
{
    auto* value = new PluginGUIWrappers::CBool(&flag, &DataModel::IConstBool::GetValue, &DataModel::IBool::SetValue,
                                               nullptr, nullptr, nullptr, nullptr, nullptr);
    value->GetWritableInfo().CopyFrom(BoolInfo());
    return value;
}

// A null font keeps the label's own drawer font; otherwise the drawer takes a copy of font's
// settings through SetFont.
GUI::LightWidgets::CTextLightWidget* CSettingsPaneBase::NewLabel(const char* text, const Graphics::IFont* font)
{
    auto* label = new GUI::LightWidgets::CTextLightWidget(true);
    if (font != nullptr)
        label->m_drawer.SetFont(*font);
    label->m_text.SetValue(text);
    return label;
}

// Only the cell is handed to group with kOwned; the cell refers to widget, whose owner stays the
// same.
void CSettingsPaneBase::AddWidgetCell(Layout::IGroupLayoutCell& group, GUI::IWidget& widget,
                                      const Layout::CLayoutOptions& options)
{
    group.AddCell(new GUI::CWidgetLayoutCell(widget, 0, 0, 0, Layout::eLayoutColumn), options, kOwned);
}

void CSettingsPaneBase::AddLightWidgetCell(Layout::IGroupLayoutCell& group, GUI::ILightWidget& widget,
                                           const Layout::CLayoutOptions& options)
{
    group.AddCell(new GUI::CLightWidgetLayoutCell(widget, 0, 0, 0, Layout::eLayoutColumn), options, kOwned);
}

Layout::CLayoutOptions CSettingsPaneBase::LeftOptions()
{
    Layout::CLayoutOptions options;
    options.SetHorizontalAlignment(0);
    return options;
}

} // namespace Tavro::Audio::Plugin
