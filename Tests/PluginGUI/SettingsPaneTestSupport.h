// The settings pages in a shown key window: a host view of the page size (665 x 510) at the
// top-left of the window's content, clicks at the middle of a control, the texts of the labels
// a page hangs under its background, and the enabled state of a list of controls.
#pragma once

#include "Support/GUI/HeadlessFixtures.h"
#include "Tavro/Audio/Plugin/GUI/CSettingsTablePane.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Support/PinnedFonts.h"
#include "Tavro/Containers/TI2WaysIterator.h"
#include "Tavro/Containers/TIVector.h"
#include "Tavro/GUI/CTextLightWidget.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/GUI/OSX/CWidget.h"

#include "Platform/Headless/AnswerHandlers.h"
#include "Platform/Headless/EventInjection.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <memory>
#include <string>
#include <vector>

namespace PluginGUITest {

using GUITest::S;

inline const Tavro::Core::C2DSize kPageSize(665, 510);

// The parameters a page shows, each described by name, unit and range (on its minimum).
class CParamList : public Tavro::Audio::Plugin::CSettingsTablePane::CParams
{
public:
    struct CDescription
    {
        const char* name;
        const char* unit;
        float minValue;
        float maxValue;
    };

    explicit CParamList(const std::vector<CDescription>& descriptions)
    {
        for (const CDescription& d : descriptions)
        {
            auto param = std::make_unique<Tavro::DataModel::Objects::CCaptureParam>();
            auto& info = param->GetParamInfo();
            info.SetName(d.name);
            info.SetUnit(d.unit);
            info.SetMinValue(d.minValue);
            info.SetMaxValue(d.maxValue);
            info.SetDefaultValue(d.minValue);
            param->SetValue(d.minValue);
            m_params.push_back(std::move(param));
        }
    }
    int32_t GetCount() const override { return static_cast<int32_t>(m_params.size()); }
    const Tavro::Audio::Plugin::CSettingsTablePane::CParam& GetAt(int32_t index) const override
    {
        return *m_params[static_cast<size_t>(index)];
    }

private:
    std::vector<std::unique_ptr<Tavro::DataModel::Objects::CCaptureParam>> m_params;
};

// count parameters "P1", "P2" ... without unit, 0 to 1.
inline std::vector<CParamList::CDescription> PlainParams(int count)
{
    static const char* const names[] = {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"};
    std::vector<CParamList::CDescription> descriptions;
    for (int i = 0; i < count && i < 10; ++i)
        descriptions.push_back({names[i], "", 0.0f, 1.0f});
    return descriptions;
}

// A writable list of settings of one kind (CMIDICCSetting, CAutomationSetting) seen through
// their interface.
template <class TInterface, class TSetting>
class CSettingList : public Tavro::Containers::TIVector<TInterface>
{
public:
    explicit CSettingList(int count)
    {
        for (int i = 0; i < count; ++i)
            m_settings.push_back(std::make_unique<TSetting>());
    }
    int32_t GetCount() const override { return static_cast<int32_t>(m_settings.size()); }
    const TInterface& GetAt(int32_t index) const override { return *m_settings[static_cast<size_t>(index)]; }
    TInterface& GetAt(int32_t index) override { return *m_settings[static_cast<size_t>(index)]; }
    TSetting& operator[](size_t index) { return *m_settings[index]; }

private:
    std::vector<std::unique_ptr<TSetting>> m_settings;
};

class SettingsPaneTest : public GUITest::HeadlessWindowTest
{
protected:
    SettingsPaneTest() : HeadlessWindowTest({{40, 40}, {700, 540}}) {}

    void SetUp() override
    {
        ASSERT_TRUE(Tavro::Test::PinFonts());
        HeadlessWindowTest::SetUp();
        Platform::Headless::SetPanelHandler(nullptr);
        Platform::Headless::SetMenuHandler(nullptr);
        Platform::Headless::ClearShown();
        m_host = std::make_unique<Tavro::GUI::CCustomWidget>();
        m_host->SetSize(kPageSize);
        ASSERT_TRUE(m_host->CreateCustomView(m_content));
    }
    void TearDown() override
    {
        Platform::Headless::SetPanelHandler(nullptr);
        Platform::Headless::SetMenuHandler(nullptr);
        Platform::Headless::ClearShown();
        m_host.reset();
        HeadlessWindowTest::TearDown();
    }

    // The page at the page size in the host view; its creation builds its content.
    bool Open(Tavro::GUI::CWidget& page)
    {
        page.SetSize(kPageSize);
        return page.CreateInWidget(*m_host);
    }

    static id View(const Tavro::GUI::IWidget& widget) { return static_cast<id>(widget.GetNativeHandle()); }

    // An NSString's text as UTF-8 ("" for nil).
    static std::string Utf8(id string)
    {
        const char* text = string != nullptr ? Send<const char*>(string, S("UTF8String")) : nullptr;
        return text != nullptr ? text : "";
    }
    // A button's title, a text field's text.
    static std::string TitleOf(const Tavro::GUI::IWidget& widget) { return Utf8(Send<id>(View(widget), S("title"))); }
    static std::string TextOf(const Tavro::GUI::IWidget& widget)
    {
        return Utf8(Send<id>(View(widget), S("stringValue")));
    }

    // A single left click at the middle of a control, dispatched now.
    void ClickMiddle(const Tavro::GUI::IWidget& widget)
    {
        const CGRect frame = Send<CGRect>(View(widget), S("frame"));
        const CGPoint inside = {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
        id superview = Send<id>(View(widget), S("superview"));
        const CGPoint base = Send<CGPoint, CGPoint, id>(superview, S("convertPoint:toView:"), inside, nil);
        Platform::Headless::InjectMouse(m_window, base, NSEventTypeLeftMouseDown, 1);
        Platform::Headless::InjectMouse(m_window, base, NSEventTypeLeftMouseUp, 1);
        Platform::Headless::DispatchPendingEvents();
    }

    // The next menu shown is answered with the item.
    static void AnswerMenu(int item)
    {
        Platform::Headless::SetMenuHandler(
            [item](const Platform::Headless::ShownMenu&) { return Platform::Headless::MenuChoice{item}; });
    }

    // The texts of the labels directly under root, in paint order.
    static std::vector<std::string> LabelTexts(Tavro::GUI::ILightWidget& root)
    {
        std::vector<std::string> texts;
        std::unique_ptr<Tavro::Containers::TI2WaysIterator<Tavro::GUI::ILightWidget>> it(root.CreateChildrenIterator());
        for (it->First(); !it->IsDone(); it->Next())
            if (auto* label = dynamic_cast<Tavro::GUI::LightWidgets::CTextLightWidget*>(it->Current()))
                texts.emplace_back(label->m_text.GetValue());
        return texts;
    }

    // One letter per control: "1" enabled, "0" disabled.
    template <class TControls>
    static std::string EnabledStates(const TControls& controls)
    {
        std::string states;
        for (const auto* control : controls)
            states += control->IsEnabled() ? '1' : '0';
        return states;
    }

    std::unique_ptr<Tavro::GUI::CCustomWidget> m_host;
};

} // namespace PluginGUITest
