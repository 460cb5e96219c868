// TOOLTIP, PARAM_TOOLTIP and LOAD_FONT built from skin files by the real handlers in a headless
// window: the tooltips' texts read back where the platform shows them (over the widget they
// are written in, or over the whole root), their own fonts, the fallbacks of bad input, and
// LOAD_FONT's errors (the platform loads no font file, so a skin that uses it fails).
#include "SkinUIElementsFixture.h"

#include "Support/PinnedFonts.h"

#include "Tavro/GUI/OSX/CTooltipBase.h"
#include "Tavro/Graphics/DefaultFonts.h"
#include "Tavro/Graphics/IFont.h"
#include "Tavro/SkinEngine/UI/ISkinWidgetOpenList.h"

#include "Platform/Headless/EventInjection.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

using namespace SkinUITest;
using Tavro::GUI::Widgets::CTooltipBase;
using Tavro::SkinEngine::SkinModelTypes::IParamObject;
using Tavro::SkinEngine::SkinModelTypes::IStringObject;

// Passes every queued open on to the handler and keeps the tooltips among the keys, in order.
class CTooltipCollector : public Tavro::SkinEngine::ISkinWidgetOpenList
{
public:
    explicit CTooltipCollector(CSkinUIElementsHandler& handler) : m_handler(handler) {}
    void AddOpenListItem(Tavro::GUI::IChildCreate* key, Tavro::Core::ICommand* command) override
    {
        if (auto* tooltip = dynamic_cast<CTooltipBase*>(key))
            tooltips.push_back(tooltip);
        m_handler.AddOpenListItem(key, command);
    }
    void RemoveOpenListItem(Tavro::GUI::IChildCreate* key) override { m_handler.RemoveOpenListItem(key); }

    std::vector<CTooltipBase*> tooltips;

private:
    CSkinUIElementsHandler& m_handler;
};

class TooltipElements : public SkinUIElements
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Tavro::Test::PinFonts());
        SkinUIElements::SetUp();
        // IMAGE stays the fixture's 10 x 10 light widget: the tooltips' target.
        m_collector = std::make_unique<CTooltipCollector>(Handler());
        Handler().SetOpenList(m_collector.get());
    }
    void TearDown() override
    {
        Handler().SetOpenList(nullptr);
        SkinUIElements::TearDown();
    }

    // What the platform shows at a point of the element's light widget ("-" for nothing).
    std::string ShownOver(const std::string& element, int x, int y)
    {
        return SkinUIElements::ShownOver(*m_built[element].widget, x, y);
    }

    std::unique_ptr<CTooltipCollector> m_collector;
};

TEST_F(TooltipElements, ATooltipShowsItsTextOverTheWidgetItIsWrittenIn)
{
    ASSERT_TRUE(Load("<SKIN><ROW><IMAGE id='a'><TOOLTIP text='Drive'/></IMAGE><IMAGE id='b'/></ROW></SKIN>")) << Log(0);
    EXPECT_EQ("Drive", ShownOver("a", 5, 5));
    EXPECT_EQ("-", ShownOver("b", 5, 5)) << "only over its own widget";
    EXPECT_TRUE(Entries(1).empty()) << Log(1);
}

TEST_F(TooltipElements, AStringTooltipShowsTheStringOverTheTextAndFollowsIt)
{
    ASSERT_TRUE(Load("<SKIN><STRING id='s' default='Gain stage'/>"
                     "<IMAGE id='a'><TOOLTIP string_id='s' text='ignored'/></IMAGE></SKIN>"))
        << Log(0);
    EXPECT_EQ("Gain stage", ShownOver("a", 5, 5));
    Find<IStringObject>("s")->SetValue("Output gain");
    EXPECT_EQ("Output gain", ShownOver("a", 5, 5));
}

TEST_F(TooltipElements, AStringTooltipOnAMissingStringShowsThePlaceholder)
{
    EXPECT_FALSE(Load("<SKIN><IMAGE id='a'><TOOLTIP string_id='nosuch'/></IMAGE></SKIN>"));
    EXPECT_TRUE(Logged(0, "nosuch: Unknown identifier (object does not exist).")) << Log(0);
    EXPECT_EQ("?", ShownOver("a", 5, 5));
}

TEST_F(TooltipElements, AParamTooltipShowsTheParameterInItsValueFormat)
{
    ASSERT_TRUE(
        Load("<SKIN><PARAM id='p' min='0' max='10' default='2.5' unit='dB'/>"
             "<ROW><IMAGE id='a'><PARAM_TOOLTIP param_id='p'/></IMAGE>"
             "<IMAGE id='b'><PARAM_TOOLTIP param_id='p' value_format='.3' content='{value}'/></IMAGE></ROW></SKIN>"))
        << Log(0);
    EXPECT_EQ("2.50 dB", ShownOver("a", 5, 5));
    EXPECT_EQ("2.500", ShownOver("b", 5, 5));
    Find<IParamObject>("p")->SetValue(7.0f);
    EXPECT_EQ("7.00 dB", ShownOver("a", 5, 5)) << "read when shown";
}

// Outside any widget the tooltip lies over the skin's root.
TEST_F(TooltipElements, ATooltipAtTheTopOfTheSkinCoversTheRoot)
{
    ASSERT_TRUE(Load("<SKIN width='60' height='40'><TOOLTIP text='Whole skin'/><IMAGE id='a'/></SKIN>")) << Log(0);
    ASSERT_EQ(1u, m_collector->tooltips.size());
    EXPECT_EQ("Whole skin", ShownOver("a", 5, 5));
}

TEST_F(TooltipElements, ATooltipAtTheTopOfANativeSkinCoversTheWindowWidget)
{
    ASSERT_TRUE(Load("<SKIN light_mode='false' width='60' height='40'><TOOLTIP text='Whole skin'/></SKIN>")) << Log(0);
    const id view = View(*m_windowWidget);
    ASSERT_NE(nil, view);
    const double height = Send<CGRect>(view, GUITest::S("frame")).size.height;
    EXPECT_EQ(std::optional<std::string>("Whole skin"), Platform::Headless::TooltipAt(view, CGPoint{30, height - 20}));
}

TEST_F(TooltipElements, ATooltipWithoutTextOrStringIsWarnedAboutAndShowsNothing)
{
    ASSERT_TRUE(Load("<SKIN><IMAGE id='a'><TOOLTIP/></IMAGE></SKIN>")) << Log(0);
    EXPECT_EQ(std::vector<std::string>{"TOOLTIP, missing 'text'"}, Entries(1));
    const std::string shown = ShownOver("a", 5, 5);
    EXPECT_TRUE(shown == "-" || shown.empty()) << shown;
}

// Each tooltip has a font of its own from the default description; the enclosing element's
// style does not reach it.
TEST_F(TooltipElements, TooltipFontsAreTheirOwn)
{
    ASSERT_TRUE(Load("<SKIN><IMAGE id='a' font_size='30'><TOOLTIP text='one' font_size='9'/>"
                     "<TOOLTIP text='two' font_size='20' font_weight='bold'/><TOOLTIP text='three'/>"
                     "</IMAGE></SKIN>"))
        << Log(0);
    ASSERT_EQ(3u, m_collector->tooltips.size());
    const Tavro::Graphics::IFont* one = m_collector->tooltips[0]->GetFont();
    const Tavro::Graphics::IFont* two = m_collector->tooltips[1]->GetFont();
    const Tavro::Graphics::IFont* three = m_collector->tooltips[2]->GetFont();
    ASSERT_TRUE(one != nullptr && two != nullptr && three != nullptr);
    EXPECT_EQ(9, one->GetHeight());
    EXPECT_EQ(20, two->GetHeight());
    EXPECT_EQ(700, two->GetWeight());
    EXPECT_EQ(Tavro::Graphics::GetDefaultFontDescription().GetHeight(), three->GetHeight())
        << "not the enclosing element's 30";
    EXPECT_EQ(Tavro::Graphics::GetDefaultFontDescription().GetWeight(), one->GetWeight());
}

// ---- LOAD_FONT --------------------------------------------------------------------------------

struct SFontCase
{
    const char* name;
    // The element's attributes; "<folder>" stands for the skin's folder.
    const char* attributes;
    const char* error;
};

class LoadFont : public SkinUIElements, public ::testing::WithParamInterface<SFontCase>
{
};

TEST_P(LoadFont, EveryFontFailsTheSkinWithItsMessage)
{
    const SFontCase& c = GetParam();
    std::filesystem::create_directory(m_folder.PathOf("fonts"));
    std::filesystem::copy_file(std::string(Tavro::Test::kDejaVuFolder) + "/DejaVuSans.ttf",
                               m_folder.PathOf("DejaVuSans.ttf"));
    EXPECT_FALSE(Load(std::string("<SKIN><LOAD_FONT ") + c.attributes + "/><IMAGE id='after'/></SKIN>"));
    std::string expected = c.error;
    const size_t at = expected.find("<folder>/");
    if (at != std::string::npos)
        expected.replace(at, 9, m_folder.PathOf(""));
    EXPECT_TRUE(Logged(0, expected)) << Log(0);
    EXPECT_NE(nullptr, m_built["after"].widget) << "the rest of the skin is still read";
}

const SFontCase kFontCases[] = {
    {"without file", "", "Cannot load font. \"file\" attribute missing."},
    {"a font file", "file='DejaVuSans.ttf'", "Could not load font <folder>/DejaVuSans.ttf"},
    {"a missing file", "file='nosuch.ttf'", "Could not load font <folder>/nosuch.ttf"},
    {"a folder", "file='fonts'", "Could not load font <folder>/fonts"},
    {"not a font", "file='skin.xml'", "Could not load font <folder>/skin.xml"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LoadFont, ::testing::ValuesIn(kFontCases),
                         [](const auto& info) { return RowName(info.param.name); });

} // namespace
