// The skin window's load and unload: fixture skins in a table (result, report box, size),
// the pre-parse, the loaded event, and the persistent values carried from skin to skin.
#include "SkinWindowFixture.h"

#include "Support/FunctionCommand.h"

#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/Runtime/IDynamicObject.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"

#include <ostream>
#include <string>

namespace SkinWindowTest {
namespace {

constexpr const char* kMissing = "(no file)";

struct SLoadCase
{
    const char* name;
    // The file's bytes; kMissing: no file at all.
    std::string text;
    bool loads;
    // -1: no box; else the style of the one box (0 warning, 1 information, 2 error).
    int boxStyle;
    // A part of the box's text.
    const char* boxText;
    // The window's size after a load (unchecked for a failed one).
    int width;
    int height;
};

class SkinWindowLoads : public SkinWindow, public ::testing::WithParamInterface<SLoadCase>
{
};

TEST_P(SkinWindowLoads, AnswerReportAndSizeFollowTheSkin)
{
    const SLoadCase& c = GetParam();
    const std::string path = c.text == kMissing ? m_folder.PathOf("absent.xml") : Write(c.text);
    int loadedEvents = 0;
    Tavro::Testing::CFunctionCommand counter([&] { ++loadedEvents; });
    m_skinWindow->GetLoadedEvent().AddListener(&counter);

    EXPECT_EQ(c.loads, m_skinWindow->Load(*m_parent, path.c_str(), true));
    EXPECT_EQ(c.loads, m_skinWindow->IsLoaded());
    EXPECT_EQ(c.loads, m_skinWindow->GetNativeHandle() != nullptr);
    EXPECT_EQ(c.loads ? 1 : 0, loadedEvents);
    EXPECT_EQ(0, m_skinWindow->GetMessageLog().GetEntryCount());

    const std::vector<Platform::Headless::ShownAlert> shown = Platform::Headless::ShownAlerts();
    if (c.boxStyle < 0)
    {
        EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(Alerts());
    }
    else
    {
        ASSERT_EQ(1u, shown.size()) << ::testing::PrintToString(Alerts());
        EXPECT_EQ(static_cast<NSUInteger>(c.boxStyle), shown[0].style);
        EXPECT_NE(std::string::npos, shown[0].informativeText.find(c.boxText)) << shown[0].informativeText;
    }
    if (c.loads)
    {
        const Tavro::Core::C2DSize size = m_skinWindow->GetSize();
        EXPECT_EQ(std::to_string(c.width) + "x" + std::to_string(c.height),
                  std::to_string(size.cx) + "x" + std::to_string(size.cy));
    }
    m_skinWindow->GetLoadedEvent().DetachListener(&counter);
}

const std::string kFailed = "Fatal error: skin parsing failed";

INSTANTIATE_TEST_SUITE_P(
    Skins, SkinWindowLoads,
    ::testing::Values(
        SLoadCase{"EmptySkin", "<SKIN/>", true, -1, "", 20, 20},
        SLoadCase{"FlatColourWithSize", "<SKIN width=\"120\" height=\"80\" background_color=\"#336699\"/>", true, -1,
                  "", 120, 80},
        SLoadCase{"NativeRootWithSize", "<SKIN light_mode=\"false\" width=\"64\" height=\"48\"/>", true, -1, "", 64,
                  48},
        SLoadCase{"WidthWithZeroHeight", "<SKIN width=\"50\" height=\"0\"/>", true, -1, "", 20, 20},
        SLoadCase{"NegativeWidth", "<SKIN width=\"-7\" height=\"30\"/>", true, -1, "", 20, 20},
        SLoadCase{"HugeWidthBounded", "<SKIN width=\"2147483647\" height=\"10\"/>", true, -1, "", 16384, 10},
        SLoadCase{"RowsAndColumns",
                  "<SKIN><ROW spacing=\"4\"><COLUMN width=\"10\" height=\"12\"/><COLUMN width=\"6\" "
                  "height=\"5\"/></ROW></SKIN>",
                  true, -1, "", 20, 12},
        SLoadCase{"WarningOnlyLoads", "<SKIN light_mode=\"false\" cursor=\"system::bogus\"/>", true, 0,
                  "'bogus': unknown system cursor. Using default cursor instead.", 20, 20},
        SLoadCase{"HiddenWarning", "<SKIN light_mode=\"false\" show_warnings=\"false\" cursor=\"system::bogus\"/>",
                  true, -1, "", 20, 20},
        SLoadCase{"InformationBox", "<SKIN show_info=\"true\" show_warnings=\"false\"/>", true, 1,
                  "Skin parsing successful", 20, 20},
        SLoadCase{"TableRowOutsideTable", "<SKIN><TABLE_ROW/></SKIN>", false, 2,
                  "Cannot TABLE_ROW element outside a TABLE element.", 0, 0},
        SLoadCase{"MissingFile", kMissing, false, 2, kFailed.c_str(), 0, 0},
        SLoadCase{"EmptyFile", "", false, 2, kFailed.c_str(), 0, 0},
        SLoadCase{"NotXml", "this is no skin", false, 2, kFailed.c_str(), 0, 0},
        SLoadCase{"Truncated", "<SKIN><ROW><COLUMN/>", false, 2, kFailed.c_str(), 0, 0},
        SLoadCase{"OtherRoot", "<MODEL/>", false, 2, kFailed.c_str(), 0, 0},
        SLoadCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF<SKIN width=\"30\" height=\"30\"/>", true, -1, "", 30, 30},
        SLoadCase{"Utf16", std::string("\xFF\xFE<\0S\0K\0I\0N\0/\0>\0", 16), true, -1, "", 20, 20},
        SLoadCase{"MissingBackgroundImage",
                  "<SKIN background_image=\"nothing.png\" background_color=\"#FF0000\" width=\"30\" height=\"40\"/>",
                  true, -1, "", 30, 40}),
    [](const auto& info) { return std::string(info.param.name); });

// Two thousand nested groups: the parser's nesting limit stops the parse with a message, and
// the load fails cleanly.
TEST_F(SkinWindow, DeeplyNestedSkinFailsWithAReport)
{
    std::string text = "<SKIN>";
    for (int i = 0; i < 2000; ++i)
        text += "<ROW>";
    for (int i = 0; i < 2000; ++i)
        text += "</ROW>";
    text += "</SKIN>";
    EXPECT_FALSE(LoadText(text));
    EXPECT_FALSE(m_skinWindow->IsLoaded());
    ASSERT_EQ(1u, Alerts().size());
    EXPECT_EQ(2u, Platform::Headless::ShownAlerts()[0].style);
    EXPECT_NE(std::string::npos, Alerts()[0].find("ROW: elements nested more than")) << Alerts()[0];
}

TEST_F(SkinWindow, ReportCanBeSwitchedOff)
{
    m_skinWindow->SetShowReport(false);
    EXPECT_FALSE(LoadText("<SKIN><TABLE_ROW/></SKIN>"));
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(SkinWindow, SkinTextsReachTheWindow)
{
    ASSERT_TRUE(LoadText("<SKIN name=\"Blue\" author=\"Ann\" comment=\"c\" language_version=\"1.2\"/>"));
    EXPECT_STREQ("Blue", m_skinWindow->GetName());
    EXPECT_STREQ("Ann", m_skinWindow->GetAuthor());
    EXPECT_STREQ("c", m_skinWindow->GetComment());
    EXPECT_STREQ("1.2", m_skinWindow->GetLanguageVersion());
    EXPECT_STREQ("1.7", m_skinWindow->GetSupportedLanguageVersion());
    DestroyView();
    ASSERT_TRUE(LoadText("<SKIN/>"));
    // A skin without texts leaves none behind, never a null.
    EXPECT_STREQ("", m_skinWindow->GetName());
    EXPECT_STREQ("", m_skinWindow->GetAuthor());
}

// The model's "alive" parameter, asked for by the skin's MODEL part by name or by a pattern:
// SKIN and MODEL both run the model element's handler, yet the parameter is registered once
// and the skin loads without an error.
struct SAliveCase
{
    const char* name;
    const char* exposed; // the MODEL part's EXPOSED_OBJECTS list
    bool alive;
};

void PrintTo(const SAliveCase& c, std::ostream* os)
{
    *os << c.name;
}

class SkinWindowAlive : public SkinWindow, public ::testing::WithParamInterface<SAliveCase>
{
};

TEST_P(SkinWindowAlive, TheSkinLoadsWithOneAliveParameter)
{
    const SAliveCase& c = GetParam();
    const std::string skin = std::string("<SKIN width=\"40\" height=\"30\"><MODEL><EXPOSED_OBJECTS object_ids=\"") +
                             c.exposed + "\"/></MODEL></SKIN>";
    // The second load is the plug-in GUI's reload into the same window.
    for (const char* load : {"first load", "reload"})
    {
        SCOPED_TRACE(load);
        Platform::Headless::ClearShown();
        ASSERT_TRUE(LoadText(skin)) << ::testing::PrintToString(Alerts());
        for (const Platform::Headless::ShownAlert& alert : Platform::Headless::ShownAlerts())
        {
            EXPECT_NE(2u, alert.style) << alert.informativeText;
        }
        auto* alive = Tavro::SkinEngine::GetTypedObject<Tavro::SkinEngine::SkinModelTypes::IConstParamObject>(
            Model().GetObjects(), "alive", false);
        ASSERT_EQ(c.alive, alive != nullptr);
        if (alive != nullptr)
        {
            EXPECT_EQ(1.0f, alive->GetValue()) << "the link phase has enabled the model";
        }
        DestroyView();
    }
}

INSTANTIATE_TEST_SUITE_P(Exposures, SkinWindowAlive,
                         ::testing::Values(SAliveCase{"Everything", "*", true},
                                           SAliveCase{"EverythingAndAlive", "*;alive", true},
                                           SAliveCase{"AliveByName", "alive", true},
                                           SAliveCase{"OtherNames", "Open*;gain", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinWindow, PreParseAnswersTheNamesTheSkinRefersTo)
{
    const std::string path = Write("<SKIN><PARAM id=\"gain\" exposed=\"true\"/></SKIN>");
    Tavro::SkinEngine::ISkinModelExposure* exposure = m_skinWindow->PreParseSkin(path.c_str());
    ASSERT_NE(nullptr, exposure);
    EXPECT_NE(0, exposure->GetParamExposure("gain"));
    EXPECT_EQ(0, exposure->GetParamExposure("other"));
    EXPECT_EQ(0, m_skinWindow->GetMessageLog().GetEntryCount());
    EXPECT_TRUE(m_skinWindow->Load(*m_parent, path.c_str(), true));
    EXPECT_NE(nullptr, Param("gain"));

    DestroyView();
    EXPECT_EQ(nullptr, m_skinWindow->PreParseSkin(m_folder.PathOf("absent.xml").c_str()));
    EXPECT_EQ(0, m_skinWindow->GetMessageLog().GetEntryCount());
    EXPECT_EQ(1u, Alerts().size());
}

TEST_F(SkinWindow, UnloadFiresTheLoadedEventOnce)
{
    int events = 0;
    Tavro::Testing::CFunctionCommand counter([&] { ++events; });
    m_skinWindow->GetLoadedEvent().AddListener(&counter);
    ASSERT_TRUE(LoadText("<SKIN/>"));
    DestroyView();
    EXPECT_FALSE(m_skinWindow->IsLoaded());
    m_skinWindow->UnloadSkin();
    EXPECT_EQ(2, events);
    m_skinWindow->GetLoadedEvent().DetachListener(&counter);
}

// The skin's MODEL attributes reach the batching of cross-thread invocations through the
// object "model_thread".
TEST_F(SkinWindow, ModelThreadPeriodComesFromTheSkin)
{
    const struct
    {
        const char* skin;
        int period;
    } cases[] = {{"<SKIN/>", 50},
                 {"<SKIN model_thread_refresh_time=\"20\"/>", 20},
                 {"<SKIN refresh_time_ms=\"30\"/>", 30},
                 {"<SKIN refresh_time_ms=\"30\" model_thread_refresh_time=\"70\"/>", 70}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(LoadText(c.skin)) << c.skin;
        Tavro::Runtime::IDynamicObject* object = Model().GetObjects().Find("model_thread");
        ASSERT_NE(nullptr, object) << c.skin;
        auto* period = static_cast<Tavro::Core::IRefreshTime*>(object->GetObject(Tavro::Core::IRefreshTime::GUID));
        ASSERT_NE(nullptr, period) << c.skin;
        EXPECT_EQ(c.period, period->GetRefreshTime()) << c.skin;
        DestroyView();
        // A window keeps the period of its last skin: each case starts from a fresh one.
        m_skinWindow = std::make_unique<Tavro::SkinEngine::CGUISkinWindow>();
    }
}

// ---- persistent values from skin to skin ----------------------------------------------------

const char* const kPersistentSkin = "<SKIN><PARAM id=\"p\" persistent=\"true\" max=\"1\" default=\"0.25\"/>"
                                    "<PARAM id=\"q\" persistent=\"true\" max=\"1\" default=\"0.5\"/></SKIN>";

TEST_F(SkinWindow, ReloadRestoresThePersistentValues)
{
    ASSERT_TRUE(LoadText(kPersistentSkin));
    ASSERT_NE(nullptr, Param("p"));
    EXPECT_FLOAT_EQ(0.25f, Param("p")->GetValue());
    Param("p")->SetValue(0.75f);
    DestroyView();
    ASSERT_TRUE(LoadText(kPersistentSkin));
    EXPECT_FLOAT_EQ(0.75f, Param("p")->GetValue());
    EXPECT_FLOAT_EQ(0.5f, Param("q")->GetValue());
}

// A skin that does not load must not wipe what the previous skin (or the plug-in state)
// stored: the fallback reload gets the user's values back.
TEST_F(SkinWindow, FailedLoadKeepsTheStoredValues)
{
    ASSERT_TRUE(LoadText(kPersistentSkin, "good.xml"));
    Param("p")->SetValue(0.75f);
    Param("q")->SetValue(0.125f);
    DestroyView();

    // The failed skin declares p itself (with another default) and fails afterwards.
    EXPECT_FALSE(LoadText("<SKIN><PARAM id=\"p\" persistent=\"true\" max=\"1\" default=\"0.9\"/><TABLE_ROW/></SKIN>",
                          "bad.xml"));
    EXPECT_FALSE(m_skinWindow->IsLoaded());

    ASSERT_TRUE(LoadText(kPersistentSkin, "good.xml"));
    EXPECT_FLOAT_EQ(0.75f, Param("p")->GetValue());
    EXPECT_FLOAT_EQ(0.125f, Param("q")->GetValue());
}

TEST_F(SkinWindow, ValuesOfAnotherSkinWaitForASkinThatHasThem)
{
    ASSERT_TRUE(LoadText(kPersistentSkin, "a.xml"));
    Param("q")->SetValue(0.125f);
    DestroyView();
    // b has no q: its own values go into the store, q's does not survive.
    ASSERT_TRUE(LoadText("<SKIN><PARAM id=\"p\" persistent=\"true\" max=\"1\"/></SKIN>", "b.xml"));
    DestroyView();
    ASSERT_TRUE(LoadText(kPersistentSkin, "a.xml"));
    EXPECT_FLOAT_EQ(0.5f, Param("q")->GetValue());
}

} // namespace
} // namespace SkinWindowTest
