/*
 * Implements the base of the table pages. Construction keeps references to the lent parameters and
 * flag and sets the scroll steps. The building helpers assemble a main column with an optional
 * use-default row and a table of labels and controls, and ShowTable sizes it and turns the
 * scrollers on. Every control, value and link made along the way lands in one of three owned
 * vectors. ReleaseContent empties them links first, then controls, then values, both when the view
 * is destroyed and in the destructor.
 */
#include "Tavro/Audio/Plugin/GUI/CSettingsTablePane.h"

#include "Tavro/DataModel/CBool.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Tavro/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Tavro/GUI/CTextLightWidget.h"
#include "Tavro/Graphics/IFont.h"
#include "Tavro/Layout/CGroupLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"
#include "Tavro/Layout/CTableLayoutCell.h"
#include "Tavro/Layout/ELayoutType.h"

namespace Tavro::Audio::Plugin {

namespace {

constexpr int kOwned = 1;
constexpr int kFontHeight = 14;
constexpr int kBoldWeight = 700;

} // namespace

CSettingsTablePane::CSettingsTablePane(const CParams& params, DataModel::CBool* useDefault)
    : m_params(params),
      m_useDefault(useDefault)
{
    SetHorizontalLineScroll(5);
    SetVerticalLineScroll(20);
}

// The qualified call runs this class's release. During destruction a derived override would not be
// reached anyway, so a derived page releases its own extra links from its own destructor.
CSettingsTablePane::~CSettingsTablePane()
{
    CSettingsTablePane::ReleaseContent();
}

void CSettingsTablePane::OnDestroy(const GUI::IEvent& event)
{
    ReleaseContent();
    CWidgetEventsTarget::OnDestroy(event);
}

// Links go first, so no change event can reach a value or control that is already deleted.
// Controls go before values because controls such as the check box are built over a value
// reference.
void CSettingsTablePane::ReleaseContent()
{
    DetachLinks();
    DeleteLinks();
    DeleteControlsAndValues();
}

void CSettingsTablePane::ShowTable(Layout::CLayoutCell& main)
{
    FitContent(main);
    SetHasVerticalScroller(true);
    SetHasHorizontalScroller(true);
}

// Without a lent flag, nothing is added and the control stays enabled. Otherwise the new value
// wraps the control with no event source and is stored through Keep, so it lives until
// DeleteControlsAndValues.
void CSettingsTablePane::AddEnableTarget(Core::IEnable& control, CLink& link)
{
    if (m_useDefault == nullptr)
        return;
    link.AddTarget(Keep(NewEnableValue(control, nullptr)));
}

std::unique_ptr<Layout::CGroupLayoutCell> CSettingsTablePane::NewMainCell()
{
    return std::make_unique<Layout::CGroupLayoutCell>(0, 0, 15, 5, 15, Layout::eLayoutColumn);
}

CSettingsTablePane::CLink& CSettingsTablePane::AddUseDefaultRow(Layout::CGroupLayoutCell& main)
{
    // The link is made and reversed even without a flag, so callers always have a link to pass to
    // PlaceControl. With no flag, it gets no source and AddEnableTarget adds no targets.
    CLink& link = AddLink(false);
    link.SetReverse(true);
    if (m_useDefault == nullptr)
        return link;
    auto* value = Keep(NewFlagValue(*m_useDefault));
    // Reversed source: with the flag on (1), targets receive 0, so every table control is
    // disabled.
    link.AddSource(value);
    auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, 5, Layout::eLayoutRow);
    main.AddCell(row, LeftOptions(), kOwned);
    // The box is placed with AddWidgetCell rather than PlaceControl, so it never becomes a target
    // of the link and stays usable while the flag is on.
    GUI::CWidget& box = MakeControl(new DataModel::GUIWidgets::CGUISysParamCheckBox(*value));
    box.Invalidate();
    AddWidgetCell(*row, box, Layout::CLayoutOptions());
    GUI::LightWidgets::CTextLightWidget* label = NewLabel("Use global setting", nullptr);
    GetContentRoot().AddChild(label, kOwned);
    AddLightWidgetCell(*row, *label, Layout::CLayoutOptions());
    return link;
}

Layout::CTableLayoutCell& CSettingsTablePane::AddTable(Layout::CGroupLayoutCell& main)
{
    auto* table = new Layout::CTableLayoutCell(0, 0, 0, 0, 10, 5);
    main.AddCell(table, Layout::CLayoutOptions(), kOwned);
    return *table;
}

// A throwaway label supplies the default font. Each font is cloned from the previous one, so B
// keeps A's height of 14 and C keeps both that height and B's weight of 700. Only the clones
// outlive the call.
CSettingsTablePane::CFonts CSettingsTablePane::MakeFonts()
{
    GUI::LightWidgets::CTextLightWidget label(true);
    CFonts fonts;
    fonts.a.reset(label.m_drawer.GetFont()->Clone());
    fonts.a->SetHeight(kFontHeight);
    fonts.b.reset(fonts.a->Clone());
    fonts.b->SetWeight(kBoldWeight);
    fonts.c.reset(fonts.b->Clone());
    fonts.c->SetItalic(true);
    return fonts;
}

void CSettingsTablePane::AddLabel(Layout::IGroupLayoutCell& group, const char* text, const Graphics::IFont& font,
                                  const Layout::CLayoutOptions& options)
{
    GUI::LightWidgets::CTextLightWidget* label = NewLabel(text, &font);
    // The label is parented to the content root with kOwned, and the layout cell only refers to
    // it.
    GetContentRoot().AddChild(label, kOwned);
    AddLightWidgetCell(group, *label, options);
}

void CSettingsTablePane::AddTextPair(Layout::IGroupLayoutCell& table, const char* upper,
                                     const Graphics::IFont& upperFont, const char* lower,
                                     const Graphics::IFont& lowerFont)
{
    // A spacing-0 column owned by table and placed with TopOptions, so the pair starts at the top
    // of its row even when other cells in that row are taller.
    auto* pair = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eLayoutColumn);
    table.AddCell(pair, TopOptions(), kOwned);
    AddLabel(*pair, upper, upperFont, Layout::CLayoutOptions());
    AddLabel(*pair, lower, lowerFont, Layout::CLayoutOptions());
}

void CSettingsTablePane::AddEmptyCell(Layout::IGroupLayoutCell& group)
{
    group.AddCell(new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eLayoutColumn), Layout::CLayoutOptions(), kOwned);
}

void CSettingsTablePane::AddRow(Layout::CTableLayoutCell& table, int fixedHeight)
{
    // The height's first field is always -1.0f; fixedHeight fills the second, and the default of
    // -1 asks for automatic height.
    table.AddRow(Layout::CTableLayoutCell::CRowHeight{-1.0f, fixedHeight});
}

Layout::CLayoutOptions CSettingsTablePane::TopOptions()
{
    Layout::CLayoutOptions options;
    options.SetVerticalAlignment(0);
    return options;
}

CSettingsTablePane::CLink& CSettingsTablePane::AddLink(bool waitForChanges)
{
    // The vector holds unique_ptrs, so later push_backs move only the pointers, and the reference
    // returned here stays valid.
    m_links.push_back(std::make_unique<CLink>());
    CLink& link = *m_links.back();
    // modify-only is set before the link is enabled.
    link.m_modifyOnly = waitForChanges;
    link.SetEnabled(true);
    return link;
}

void CSettingsTablePane::DetachLinks()
{
    // Runs while every source and target still exists, before anything is deleted.
    for (auto& link : m_links)
        link->Disconnect();
}

void CSettingsTablePane::DeleteLinks()
{
    m_links.clear();
}

void CSettingsTablePane::DeleteControlsAndValues()
{
    m_controls.clear();
    GetContentRoot().RemoveAllChildren();
    m_values.clear();
}

void CSettingsTablePane::CreateControl(GUI::CWidget& control)
{
    // The view is made inside the content adapter rather than the pane, so the control scrolls
    // with the content.
    control.CreateInWidget(GetContent());
}

void CSettingsTablePane::PlaceControl(Layout::IGroupLayoutCell& group, GUI::CWidget& control, CLink& link)
{
    // control must already have a view from MakeControl, since the new cell lays that view out.
    // The enable target comes last, after the control is in the layout.
    control.Invalidate();
    AddWidgetCell(group, control, Layout::CLayoutOptions());
    AddEnableTarget(control, link);
}

} // namespace Tavro::Audio::Plugin
