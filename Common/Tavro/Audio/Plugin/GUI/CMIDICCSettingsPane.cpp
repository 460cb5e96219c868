/*
 * Builds the MIDI settings page as a table: a header, the "All Parameters " row and one row per
 * mapping, with each control bound to a value that reads and writes an IMIDICCSetting. OnCreate
 * first wraps the last received control change as two values, channel and number, that feed each
 * row's learn links. It then gathers the page-wide links in a CPageLinks and passes it through the
 * row builders, which add each row's values as targets of those links. Each row's Learn value
 * switches that row's two learn links on and off, and also belongs to one exclusivity link shared
 * by every row. ReleaseContent takes the learn links down before the links and values they point
 * at.
 */
#include "Tavro/Audio/Plugin/GUI/CMIDICCSettingsPane.h"

#include "Tavro/Audio/Plugin/GUI/CMIDICCNumberValue.h"
#include "Tavro/Audio/Plugin/IConstMIDICCMessage.h"
#include "Tavro/Audio/Plugin/IMIDICCSetting.h"
#include "Tavro/Core/Align.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureParamLink.h"
#include "Tavro/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Tavro/GUI/CCursor.h"
#include "Tavro/GUI/CResourcesManager.h"
#include "Tavro/Graphics/CTextFormat.h"
#include "Tavro/Layout/CGroupLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"
#include "Tavro/Layout/CTableLayoutCell.h"
#include "Tavro/Layout/ELayoutType.h"

#include <algorithm>
#include <memory>

namespace Tavro::Audio::Plugin {

using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureParamLink;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamDropDownList;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;

// The list order is the curve index: the list writes i for item i, so "Linear" at index 6 matches
// kLinearResponse, and the 13 items match the 0 to 12 range given to every response value.
const char* const CMIDICCSettingsPane::kResponseItems[kResponseCount] = {
    "Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",  "Linear",
    "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};

namespace {

constexpr int kIntType = 1;
// Index of "Linear" in kResponseItems, used as the default of both the page-wide and the per-row
// response values.
constexpr int kLinearResponse = 6;
constexpr int kResizeUpDownCursor = 7;
const Core::C2DSize kNumberBoxSize(30, 20);
const Core::C2DSize kLearnSize(60, 25);
const Core::C2DSize kResponseSize(72, 22);
constexpr int kRangeTextWidth = 70;
constexpr int kRangeTextPixels = 100;

// An integer description: type 1, the range, the default.
CParamInfo IntInfo(float minValue, float maxValue, float defaultValue)
{
    CParamInfo info;
    info.SetMinValue(minValue);
    info.SetMaxValue(maxValue);
    info.SetDefaultValue(defaultValue);
    info.SetType(kIntType);
    return info;
}

// A value of its own with the description, on its default.
CCaptureParam* NewParam(const CParamInfo& info)
{
    // The caller passes the raw pointer to Keep. The value starts on the description's default, so
    // a response param starts at 6, shown as "Linear".
    auto* param = new CCaptureParam();
    param->GetParamInfo().CopyFrom(info);
    param->SetValue(info.GetDefaultValue());
    return param;
}

// Mux function of the learn exclusivity link. It ignores every operand and always yields 0, so the
// value that link computes is off whichever row's Learn changed.
float MuxZero(DataModel::Objects::CMultipleCaptureParamLink::COperandIterator&)
{
    return 0.0f;
}

} // namespace

// The page-wide links of one build.
struct CMIDICCSettingsPane::CPageLinks
{
    // The link returned by AddUseDefaultRow; every control of the page is placed with it.
    CLink& useDefault;
    // Shared by all rows' Learn values; it is created in OnCreate before any content is shown.
    CLink& learnExclusivity;
    // These three are set by AddAllParametersRow and dereferenced by AddMappingRow, so the All
    // Parameters row must be built first.
    CLink* allChannel = nullptr;
    CLink* allEnable = nullptr;
    CLink* allResponse = nullptr;
    // The two last-message values, used as the sources of each row's learn links.
    CValue* lastChannel = nullptr;
    CValue* lastNumber = nullptr;
};

CMIDICCSettingsPane::CMIDICCSettingsPane(const IConstMIDICCMessage* message, const CParams& params, CSettings& settings,
                                         DataModel::CBool* useDefault)
    : CSettingsTablePane(params, useDefault),
      m_message(message),
      m_settings(settings)
{
}

CMIDICCSettingsPane::~CMIDICCSettingsPane()
{
    HideContent();
    ReleaseContent();
}

bool CMIDICCSettingsPane::OnCreate(const GUI::IWindowCreateEvent& event)
{
    // The base handler runs first. The last-message values are made before ShowContent, so they
    // exist even when no content is built.
    CWidgetEventsTarget::OnCreate(event);
    // The last control change received, as the sources of the learn links.
    auto* message = const_cast<IConstMIDICCMessage*>(m_message);
    Core::IEventProvider* changed = message != nullptr ? &message->GetChangedEvent() : nullptr;
    auto* lastChannel = Keep(
        new PluginGUIWrappers::CMIDICCMessage(message, &IConstMIDICCMessage::GetChannel, changed, nullptr, nullptr));
    // The last channel takes the page's channel range, 0 to 16 or 1 to 16, the same as the row
    // values it writes into.
    lastChannel->GetWritableInfo().CopyFrom(ChannelInfo());
    auto* lastNumber = Keep(
        new PluginGUIWrappers::CMIDICCMessage(message, &IConstMIDICCMessage::GetNumber, changed, nullptr, nullptr));
    // Controller numbers span 0 to 127, with default 0.
    lastNumber->GetWritableInfo().CopyFrom(IntInfo(0.0f, 127.0f, 0.0f));

    // One exclusivity link for the whole page; each mapping row adds its Learn value to it as both
    // a source and a target.
    CLink& learnExclusivity = AddLink(true);
    learnExclusivity.SetMuxFunction(&MuxZero);

    // When ShowContent fails the page stays empty, but OnCreate still reports success.
    if (!ShowContent())
        return true;
    std::unique_ptr<Layout::CGroupLayoutCell> main = NewMainCell();
    // learnExclusivity is bound by reference, so the rows add to the link made above, not to a
    // copy.
    CPageLinks links{AddUseDefaultRow(*main), learnExclusivity};
    links.lastChannel = lastChannel;
    links.lastNumber = lastNumber;
    Layout::CTableLayoutCell& table = AddTable(*main);
    const CFonts fonts = MakeFonts();
    AddHeader(table, fonts);
    // Must come before the mapping rows, because it sets allChannel, allEnable and allResponse.
    AddAllParametersRow(table, fonts, links);
    AddRow(table, 5);
    // Only indexes that have both a mapping and a parameter get a row: with 20 mappings and 18
    // parameters, rows 0 to 17 are built.
    const int32_t rows = std::min(m_settings.GetCount(), GetParams().GetCount());
    for (int32_t i = 0; i < rows; ++i)
        AddMappingRow(table, fonts, i, links);

    ShowTable(*main);
    return true;
}

void CMIDICCSettingsPane::ReleaseContent()
{
    // Learn links read the last-message values and write into row values. They are disconnected
    // first and freed after DetachLinks, all before DeleteControlsAndValues deletes the values
    // they point at.
    for (auto& link : m_learnLinks)
        link->Disconnect();
    DetachLinks();
    // Clearing the vector deletes the learn links through their unique_ptr.
    m_learnLinks.clear();
    DeleteLinks();
    DeleteControlsAndValues();
}

void CMIDICCSettingsPane::AddHeader(Layout::CTableLayoutCell& table, const CFonts& fonts)
{
    // The header's columns line up with a mapping row's: name, gap, channel, CC, enable, Learn and
    // two gaps, response, min, max.
    AddRow(table);
    AddLabel(table, "Parameter Name", *fonts.b, TopOptions());
    AddEmptyCell(table);
    // The channel range shown follows m_output, as ChannelInfo does: "(1-16)" on the output page,
    // "(0-16)" on the input page.
    AddTextPair(table, "Channel", *fonts.b, m_output ? "(1-16)" : "(0-16)", *fonts.a);
    AddTextPair(table, "CC", *fonts.b, "(0-127)", *fonts.a);
    AddTextPair(table, "Enable", *fonts.b, "MIDI", *fonts.b);
    for (int i = 0; i < 3; ++i)
        AddEmptyCell(table);
    AddLabel(table, "Response", *fonts.b, TopOptions());
    AddLabel(table, "Min", *fonts.b, TopOptions());
    AddLabel(table, "Max", *fonts.b, TopOptions());
}

void CMIDICCSettingsPane::AddAllParametersRow(Layout::CTableLayoutCell& table, const CFonts& fonts, CPageLinks& links)
{
    AddRow(table);
    AddRow(table);
    AddLabel(table, "All Parameters ", *fonts.c, LeftOptions());
    AddEmptyCell(table);

    // Each control in this row edits a page-owned CCaptureParam, not a mapping. That param is the
    // source of a link whose targets are the rows' values, so a change here is written into every
    // row.
    CCaptureParam* channel = Keep(NewParam(ChannelInfo()));
    AddNumberBox(table, *channel, links.useDefault);
    links.allChannel = &AddLink(true);
    links.allChannel->AddSource(channel);
    // The CC column stays empty because controller numbers have no page-wide link.
    AddEmptyCell(table);

    CCaptureParam* enable = Keep(NewParam(BoolInfo()));
    PlaceControl(table, MakeControl(new CGUISysParamCheckBox(*enable)), links.useDefault);
    links.allEnable = &AddLink(true);
    links.allEnable->AddSource(enable);
    // Three gaps cover the Learn column and the two spacer columns of a mapping row.
    for (int i = 0; i < 3; ++i)
        AddEmptyCell(table);

    // The range 0 to 12 matches the 13 response items, and the default 6 is "Linear".
    CCaptureParam* response = Keep(NewParam(IntInfo(0.0f, 12.0f, kLinearResponse)));
    AddResponseList(table, *response, fonts, links.useDefault);
    links.allResponse = &AddLink(true);
    links.allResponse->AddSource(response);
}

void CMIDICCSettingsPane::AddMappingRow(Layout::CTableLayoutCell& table, const CFonts& fonts, int32_t index,
                                        CPageLinks& links)
{
    IMIDICCSetting& setting = m_settings.GetAt(index);
    const IConstParamInfo& param = GetParams().GetAt(index).GetInfo();
    AddRow(table);

    // Each row gets its own pair of learn links reading the shared last-message values. Their
    // destinations are set once the row's values exist, and m_learnLinks owns the links.
    auto* channelLearn = new CCaptureParamLink(links.lastChannel, nullptr);
    m_learnLinks.emplace_back(channelLearn);
    auto* numberLearn = new CCaptureParamLink(links.lastNumber, nullptr);
    m_learnLinks.emplace_back(numberLearn);
    // These values switch the learn links on and off; the rowLearn link below drives both from the
    // Learn button.
    auto* channelLearnEnable = Keep(NewEnableValue(*channelLearn, nullptr));
    auto* numberLearnEnable = Keep(NewEnableValue(*numberLearn, nullptr));

    AddLabel(table, param.GetName(), *fonts.a, LeftOptions());
    AddEmptyCell(table);

    // A channel written through this value reaches the mapping clamped to ChannelInfo's range. For
    // example, a learnt channel 0 on the output page becomes 1.
    auto* channel =
        Keep(new CMIDICCNumberValue(setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, ChannelInfo()));
    // The channel value has two writers: its learn link and the All Parameters channel link.
    channelLearn->SetDestination(channel);
    links.allChannel->AddTarget(channel);
    AddNumberBox(table, *channel, links.useDefault);

    // The CC number defaults to 65. Only its learn link writes it; the All Parameters row does
    // not.
    auto* number = Keep(new CMIDICCNumberValue(setting, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber,
                                               IntInfo(0.0f, 127.0f, 65.0f)));
    numberLearn->SetDestination(number);
    AddNumberBox(table, *number, links.useDefault);

    // Follows the mapping's enabled-changed event, and is a target of the All Parameters enable
    // link.
    auto* enable = Keep(NewEnableValue(setting, &setting.GetEnabledChangedEvent()));
    links.allEnable->AddTarget(enable);
    PlaceControl(table, MakeControl(new CGUISysParamCheckBox(*enable)), links.useDefault);

    // A page-owned boolean. The exclusivity link both reads and writes it, and rowLearn copies it
    // into both learn-enable values, so the row takes new control changes only while Learn is on.
    CCaptureParam* learn = Keep(NewParam(BoolInfo()));
    links.learnExclusivity.AddSource(learn);
    links.learnExclusivity.AddTarget(learn);
    CLink& rowLearn = AddLink(false);
    rowLearn.AddSource(learn);
    rowLearn.AddTarget(channelLearnEnable);
    rowLearn.AddTarget(numberLearnEnable);
    // A check box drawn as a push button titled "Learn", sized 60 by 25.
    auto* learnBox = new CGUISysParamCheckBox(*learn);
    learnBox->SetPushButtonStyle(true);
    learnBox->SetSize(kLearnSize);
    MakeControl(learnBox).SetTitle("Learn");
    PlaceControl(table, *learnBox, links.useDefault);
    // Two gaps keep the response list under the Response header.
    AddEmptyCell(table);
    AddEmptyCell(table);

    // The response is the mapping's curve index, in the range 0 to 12; the list shows the item at
    // that index.
    auto* response = Keep(new CMIDICCNumberValue(setting, &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve,
                                                 IntInfo(0.0f, 12.0f, kLinearResponse)));
    links.allResponse->AddTarget(response);
    AddResponseList(table, *response, fonts, links.useDefault);

    const Core::CCharString name(param.GetName());
    // A unit is shown only when the parameter's unit string is non-null and non-empty.
    const bool hasUnit = param.GetUnit() != nullptr && param.GetUnit()[0] != '\0';
    // One entry per end of the range: the label prefix, the mapping's accessors, the parameter
    // bound used as the default, and the text height (14 for Min, 10 for Max).
    struct
    {
        const char* prefix;
        float (IMIDICCSetting::*getter)() const;
        void (IMIDICCSetting::*setter)(float);
        float defaultValue;
        int height;
    } const ends[] = {
        {"Min ", &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, param.GetMinValue(), 14},
        {"Max ", &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, param.GetMaxValue(), 10},
    };
    for (const auto& end : ends)
    {
        // Each description copies the parameter's, so the text keeps the parameter's range and
        // unit. Only the name changes, e.g. "Min Gain" for a parameter named Gain, along with the
        // default.
        CParamInfo info(param);
        Core::CCharString named(end.prefix);
        named.Append(name.GetString());
        info.SetName(named.GetString());
        info.SetDefaultValue(end.defaultValue);
        // A float value on the mapping's Min or Max accessors, refreshed through the mapping's
        // changed event, then given the renamed description.
        auto* value = Keep(new PluginGUIWrappers::CMIDICCSettingFloat(
            &setting, end.getter, end.setter, nullptr, nullptr, &setting.GetChangedEvent(), nullptr, nullptr));
        value->GetWritableInfo().CopyFrom(info);
        AddRangeText(table, *value, hasUnit, end.height, fonts, links.useDefault);
    }
}

CParamInfo CMIDICCSettingsPane::ChannelInfo() const
{
    // Output page: 1 to 16 with default 1. Input page: 0 to 16 with default 0.
    const float firstChannel = m_output ? 1.0f : 0.0f;
    return IntInfo(firstChannel, 16.0f, firstChannel);
}

void CMIDICCSettingsPane::AddNumberBox(Layout::IGroupLayoutCell& group, CWritableValue& value, CLink& useDefault)
{
    auto* box = new CGUISysParamTextEditBox(value);
    // The box shows the bare value, with no name or unit.
    box->GetTextControl().GetFormatter().SetContent("{value}");
    box->SetSize(kNumberBoxSize);
    PlaceControl(group, MakeControl(box), useDefault);
}

void CMIDICCSettingsPane::AddResponseList(Layout::IGroupLayoutCell& group, CWritableValue& value, const CFonts& fonts,
                                          CLink& useDefault)
{
    // Built on value, so choosing item i writes i. The items are added in kResponseItems order to
    // keep that mapping.
    auto& list = MakeControl(new CGUISysParamDropDownList(value));
    list.SetSize(kResponseSize);
    list.SetFont(*fonts.a);
    for (const char* item : kResponseItems)
        list.AddItem(item);
    PlaceControl(group, list, useDefault);
}

void CMIDICCSettingsPane::AddRangeText(Layout::IGroupLayoutCell& group, CWritableValue& value, bool hasUnit, int height,
                                       const CFonts& fonts, CLink& useDefault)
{
    auto* text = new DataModel::GUIWidgets::CGUIParamTextControl(value, true);
    GetContentRoot().AddChild(text, 1);
    auto& formatter = text->GetTextViewer().GetFormatter();
    // With a unit, the unit follows the value after a space; without one, only the value is shown.
    formatter.SetContent(hasUnit ? "{text_value} {unit}" : "{text_value}");
    formatter.SetValueSuffix(true);
    Graphics::CTextDrawer& drawer = text->GetTextGraphics().GetTextDrawer();
    drawer.SetFont(*fonts.a);
    // One line, vertically centred and right-aligned within the fixed width of 70.
    drawer.SetTextFormat(Graphics::CTextFormat(Graphics::CTextFormat::eSingleLine, Core::Align::eVAlignCenter,
                                               Core::Align::eHAlignRight));
    text->SetSize(Core::C2DSize(kRangeTextWidth, height));
    drawer.SetAutoSize(false, true);
    text->SetPixelRange(kRangeTextPixels);
    // The cursor is created from resource id kResizeUpDownCursor, and the unique_ptr deletes it
    // when AddRangeText returns.
    std::unique_ptr<GUI::CCursor> cursor(GUI::CResourcesManager::CreateCursor(kResizeUpDownCursor));
    text->SetCursor(cursor.get());
    // The enabled state follows useDefault, as for the page's other controls.
    AddEnableTarget(*text, useDefault);
    AddLightWidgetCell(group, *text, Layout::CLayoutOptions());
}

} // namespace Tavro::Audio::Plugin
