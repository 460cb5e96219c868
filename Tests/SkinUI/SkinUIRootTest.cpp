// The root element SKIN: the settings it hands to the skin window, the background and the
// size rules of the root, light against native root, and the two window parameters.
#include "SkinUIBuilderFixture.h"

#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/Objects/IParamValueToText.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"

namespace {

using namespace SkinUITest;
using Tavro::SkinEngine::SkinModelTypes::IConstParamObject;
using Tavro::SkinEngine::SkinModelTypes::IParamObject;

TEST_F(SkinUIBuilder, ABareSkinHandsTheDefaultsToTheWindowAndLeavesPriorityAndOpacityAlone)
{
    // An empty SKIN element with no attributes and no children is enough for Load to succeed; each
    // expectation below is a default that reaches the skin window.
    ASSERT_TRUE(Load("<SKIN/>"));
    EXPECT_FALSE(m_window->showInfo);
    EXPECT_TRUE(m_window->showWarnings);
    // An unset name and language_version both reach the window as the literal text "(null)", not
    // as an empty string.
    EXPECT_EQ("(null)", m_window->name);
    EXPECT_EQ("(null)", m_window->languageVersion);
    EXPECT_EQ("1.7", m_window->supportedVersion);
    // The test name calls -1 the untouched priority, so a bare root never calls the priority
    // setter.
    EXPECT_EQ(-1, m_window->refreshPriority);
    EXPECT_EQ(0, m_window->opacityCalls);
    EXPECT_EQ(nullptr, m_window->background) << "light mode: the root light widget paints it";
    // Neither window parameter is published unless the skin refers to it;
    // WindowParametersArePublishedWhenReferredTo shows the other side.
    EXPECT_EQ(nullptr, Find<IConstParamObject>("window.opacity"));
    EXPECT_EQ(nullptr, Find<IConstParamObject>("window.loaded"));
}

TEST_F(SkinUIBuilder, TheDescriptiveAttributesReachTheWindow)
{
    ASSERT_TRUE(Load("<SKIN show_info='true' show_warnings='false' name='N' author='A' comment='C'"
                     " language_version='1.5'/>"));
    EXPECT_TRUE(m_window->showInfo);
    EXPECT_FALSE(m_window->showWarnings);
    EXPECT_EQ("N", m_window->name);
    EXPECT_EQ("A", m_window->author);
    EXPECT_EQ("C", m_window->comment);
    EXPECT_EQ("1.5", m_window->languageVersion);
}

struct SRootValueCase
{
    const char* attribute;
    const char* value;
    float expected;
};

class RootValues : public SkinUIBuilder, public ::testing::WithParamInterface<SRootValueCase>
{
};

TEST_P(RootValues, AreReadAsTheTableSays)
{
    const SRootValueCase& c = GetParam();
    ASSERT_TRUE(Load(std::string("<SKIN ") + c.attribute + "='" + c.value + "'/>"));
    // The attribute name decides which window field is checked; any attribute other than
    // refresh_priority is checked against opacity.
    if (std::string(c.attribute) == "refresh_priority")
        EXPECT_EQ(static_cast<int>(c.expected), m_window->refreshPriority) << c.value;
    else
        EXPECT_FLOAT_EQ(c.expected, m_window->opacity) << c.value;
}

// Priority names match case-sensitively: "High" gives 0 while "high" gives 2. Opacity accepts a
// percentage ("50%" gives 0.5) and clamps to 0..1 ("150%" gives 1.0, "-0.2" gives 0.0). Unparsable
// text such as "abc" or "nan" gives 1.0.
INSTANTIATE_TEST_SUITE_P(
    Table, RootValues,
    ::testing::Values(SRootValueCase{"refresh_priority", "normal", 1}, SRootValueCase{"refresh_priority", "high", 2},
                      SRootValueCase{"refresh_priority", "High", 0}, SRootValueCase{"window.opacity", "50%", 0.5f},
                      SRootValueCase{"window.opacity", "150%", 1.0f}, SRootValueCase{"window.opacity", "-0.2", 0.0f},
                      SRootValueCase{"window.opacity", "0.8", 0.8f}, SRootValueCase{"window.opacity", "abc", 1.0f},
                      SRootValueCase{"window.opacity", "nan", 1.0f}));

TEST_F(SkinUIBuilder, AnEmptyWindowOpacityLeavesTheWindowAlone)
{
    // An empty value makes no opacity call at all, unlike "abc", which leaves opacity at 1.0.
    ASSERT_TRUE(Load("<SKIN window.opacity=''/>"));
    EXPECT_EQ(0, m_window->opacityCalls);
}

TEST_F(SkinUIBuilder, ANativeRootGivesTheWindowItsBackgroundAndItsWidgetsAdaptersOfTheirOwn)
{
    for (const char* attribute : {"light_mode='false'", "system_widget='true'"})
    {
        // The body runs twice on one fixture. TearDown releases what the previous SetUp built, and
        // SetUp rebuilds it, so each attribute starts from a fresh window.
        TearDown();
        SetUp();
        ASSERT_TRUE(Load(std::string("<SKIN ") + attribute + "><IMAGE id='a'/><IMAGE id='b'/></SKIN>"));
        EXPECT_NE(nullptr, m_window->background) << attribute;
        // In a native root each widget must get its own adapter; the two images may not share one.
        EXPECT_NE(m_built["a"].native, m_built["b"].native) << attribute;
        // Both images become direct subviews of the window widget's view.
        EXPECT_EQ(2u, Subviews(View(*m_windowWidget)).size()) << attribute;
    }
}

struct SRootSizeCase
{
    const char* attributes;
    int width;
    int height;
};

class RootSize : public SkinUIBuilder, public ::testing::WithParamInterface<SRootSizeCase>
{
};

// The root light widget holds a 10 x 10 widget; the window is 400 x 300.
TEST_P(RootSize, FollowsTheBackgroundAndTheSizeAttributes)
{
    // The 30 x 20 picture is what lets background_image set the root size.
    WritePicture(m_folder.PathOf("bg.png"), Tavro::Core::C2DSize(30, 20));
    ASSERT_TRUE(Load(std::string("<SKIN ") + GetParam().attributes + "><IMAGE id='a'/></SKIN>"));
    // The image's parent is the root light widget whose size is being measured.
    ASSERT_NE(nullptr, m_built["a"].widget->GetParent());
    const Tavro::Core::C2DSize size = m_built["a"].widget->GetParent()->GetSize();
    EXPECT_EQ(GetParam().width, size.cx) << GetParam().attributes;
    EXPECT_EQ(GetParam().height, size.cy) << GetParam().attributes;
}

// With no attributes the root takes its child's 10 x 10. A loaded background gives 30 x 20, but
// repeat drops back to the child's size; stretch and a missing file do not. A width alone keeps
// the child's height, while background plus width takes the window's height of 300. Out-of-range
// values are clamped: 2147483647 becomes 16384 and -7 becomes 0.
INSTANTIATE_TEST_SUITE_P(Table, RootSize,
                         ::testing::Values(SRootSizeCase{"", 10, 10},
                                           SRootSizeCase{"background_image='bg.png'", 30, 20},
                                           SRootSizeCase{"background_image='bg.png' repeat='true'", 10, 10},
                                           SRootSizeCase{"background_image='bg.png' stretch='true'", 30, 20},
                                           SRootSizeCase{"background_image='missing.png'", 10, 10},
                                           SRootSizeCase{"width='50'", 50, 10},
                                           SRootSizeCase{"background_image='bg.png' width='50'", 50, 300},
                                           SRootSizeCase{"width='50' height='40'", 50, 40},
                                           SRootSizeCase{"width='2147483647' height='-7'", 16384, 0}));

TEST_F(SkinUIBuilder, WindowParametersArePublishedWhenReferredTo)
{
    // Listing both ids in EXPOSED_OBJECTS is the reference that gets them published.
    ASSERT_TRUE(Load("<SKIN window.opacity='40%'><EXPOSED_OBJECTS object_ids='window.opacity;window.loaded'/>"
                     "</SKIN>"));
    IParamObject* opacity = Find<IParamObject>("window.opacity");
    ASSERT_NE(nullptr, opacity);
    EXPECT_STREQ("Window Opacity", opacity->GetInfo().GetName());
    // The default comes from the attribute, so "40%" gives 0.4.
    EXPECT_FLOAT_EQ(0.4f, opacity->GetInfo().GetDefaultValue());
    // Setting the parameter writes straight through to the window's opacity.
    opacity->SetValue(0.7f);
    EXPECT_FLOAT_EQ(0.7f, m_window->opacity);

    // window.loaded is only reachable through the read-only interface.
    EXPECT_EQ(nullptr, Find<IParamObject>("window.loaded")) << "read-only";
    IConstParamObject* loaded = Find<IConstParamObject>("window.loaded");
    ASSERT_NE(nullptr, loaded);
    EXPECT_STREQ("Window Loaded", loaded->GetInfo().GetName());
    EXPECT_EQ(0, loaded->GetInfo().GetType());
    EXPECT_FLOAT_EQ(0.0f, loaded->GetValue());
    char* text = nullptr;
    loaded->GetInfo().GetValueToText().ToText(&text, 1.0f);
    EXPECT_STREQ("Loaded", text);
    delete[] text;
    // The loaded value is read again only after loadedEvent fires, so the flag must be set before
    // Notify.
    m_window->loaded = true;
    m_window->loadedEvent.Notify();
    EXPECT_FLOAT_EQ(1.0f, loaded->GetValue());
}

} // namespace
