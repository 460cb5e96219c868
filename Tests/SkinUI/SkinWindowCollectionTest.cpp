// Collections of the SKIN part in the skin window: what the window shows after a count
// change, a gesture on an item's control as one undo snapshot of the window, and items going
// with the skin when the window unloads or a load fails.
#include "SkinUITestElements.h"
#include "SkinWindowFixture.h"

#include "Support/GoldenImage.h"

#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/WindowServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SkinWindowTest {
namespace {

using SkinUITest::CTestElements;
using SkinUITest::SWidgetProbe;

class SkinWindowCollections : public SkinWindow
{
protected:
    void SetUp() override
    {
        SkinWindow::SetUp();
        m_skinWindow->SetElementExtension(&m_elements);
    }
    void TearDown() override
    {
        m_skinWindow->SetHistoryManager(nullptr);
        SkinWindow::TearDown();
    }

    // A pixel of the window's content (top row first) as "R,G,B", after a display pass.
    std::string At(int x, int y)
    {
        Platform::Headless::DisplayWindowsNeedingDisplay();
        return Pixel(x, y);
    }

    CTestElements m_elements;
    CCountingHistory m_history;
};


TEST_F(SkinWindowCollections, TheWindowAfterTheCountWentFromZeroToThreeToTwo)
{
    ASSERT_TRUE(LoadText(SkinUITest::kCollectionRowSkin)) << Alerts().size();
    Param("c.count")->SetValue(3.0f);
    Param("c.count")->SetValue(2.0f);
    Platform::Headless::DisplayWindowsNeedingDisplay();
    CGImageRef image = Platform::Headless::SnapshotWindow(m_window);
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image, "SkinWindowCollectionItems", Tavro::Test::kExactGolden));
    CGImageRelease(image);
    // Key pixels: the dark background, red, two items of green and cyan, then blue.
    EXPECT_EQ("32,32,32", At(5, 3));
    EXPECT_EQ("255,0,0", At(10, 3));
    EXPECT_EQ("0,192,0", At(22, 3));
    EXPECT_EQ("0,255,255", At(27, 3));
    EXPECT_EQ("0,192,0", At(32, 3));
    EXPECT_EQ("0,255,255", At(38, 3));
    EXPECT_EQ("0,0,255", At(41, 3));
    EXPECT_EQ("32,32,32", At(52, 3));
}

// A press and a release on an item's control: one gesture of the window, one undo snapshot
// for the persistent value it changed, and the item's parameter at its maximum.
TEST_F(SkinWindowCollections, APressAndReleaseOnAnItemsControlIsOneUndoSnapshot)
{
    ASSERT_TRUE(LoadText(R"(<SKIN background_color="#202020" width="60" height="24">
  <ROW spacing="2">
    <COLLECTION id="c" count="2">
      <PARAM id="$item_id$.v" max="10" persistent="true"/>
      <IMAGE_PARAM_KNOB id="knob" param_id="$item_id$.v" width="10" height="20" system_widget="true"/>
    </COLLECTION>
  </ROW>
</SKIN>)"))
        << (Alerts().empty() ? "" : Alerts()[0]);
    m_skinWindow->SetHistoryManager(&m_history);
    const auto knobs = m_elements.Alive("knob");
    ASSERT_EQ(2u, knobs.size());
    ASSERT_TRUE(knobs[1]->native != nullptr && knobs[1]->native->IsCreated());
    const Tavro::Core::C2DPoint at = knobs[1]->native->GetPosition();
    const NSPoint point{at.x + 5.0, 300.0 - at.y - 10.0};
    ASSERT_TRUE(Platform::Headless::InjectMouse(m_window, point, NSEventTypeLeftMouseDown, 0, 0,
                                                Platform::Headless::Delivery::Now));
    EXPECT_TRUE(m_skinWindow->GetSkinUI()->IsCaptured());
    EXPECT_EQ(0, m_history.records);
    ASSERT_TRUE(Platform::Headless::InjectMouse(m_window, point, NSEventTypeLeftMouseUp, 0, 0,
                                                Platform::Headless::Delivery::Now));
    EXPECT_FALSE(m_skinWindow->GetSkinUI()->IsCaptured());
    EXPECT_EQ(1, m_history.records);
    EXPECT_EQ(10.0f, Param("c[1].v")->GetValue());
    EXPECT_EQ(0.0f, Param("c[0].v")->GetValue());
}

// The same press on a light knob drawn inside the skin's background: the background is not
// mouse sensitive, yet the knob above it takes the press (the background's adapter must not
// refuse clicks meant for the light widgets it hosts).
TEST_F(SkinWindowCollections, APressReachesALightControlAboveTheInsensitiveBackground)
{
    ASSERT_TRUE(LoadText(R"(<SKIN background_color="#202020" width="60" height="24">
  <ROW spacing="2">
    <PARAM id="v" max="10"/>
    <IMAGE_PARAM_KNOB id="knob" param_id="v" width="10" height="20"/>
  </ROW>
</SKIN>)"))
        << (Alerts().empty() ? "" : Alerts()[0]);
    const auto knobs = m_elements.Alive("knob");
    ASSERT_EQ(1u, knobs.size());
    ASSERT_EQ(nullptr, knobs[0]->native) << "the knob is a light widget of the background";
    const Tavro::Core::C2DPoint at = knobs[0]->widget->GetPosition();
    const NSPoint point{at.x + 5.0, 300.0 - at.y - 10.0};
    ASSERT_TRUE(Platform::Headless::InjectMouse(m_window, point, NSEventTypeLeftMouseDown, 0, 0,
                                                Platform::Headless::Delivery::Now));
    EXPECT_TRUE(m_skinWindow->GetSkinUI()->IsCaptured());
    ASSERT_TRUE(Platform::Headless::InjectMouse(m_window, point, NSEventTypeLeftMouseUp, 0, 0,
                                                Platform::Headless::Delivery::Now));
    EXPECT_FALSE(m_skinWindow->GetSkinUI()->IsCaptured());
    EXPECT_EQ(10.0f, Param("v")->GetValue());
}

// The items go with the skin when the view goes, and a load that fails after a collection
// was read builds and opens none of its items; the next load builds them again.
TEST_F(SkinWindowCollections, ItemsGoWithTheSkinAndAFailedLoadLeavesNone)
{
    const std::string skin = R"(<SKIN background_color="#202020" width="60" height="24"><ROW>
  <COLLECTION id="c" count="2"><IMAGE id="item" system_widget="true" width="4" height="20"/></COLLECTION>
</ROW></SKIN>)";
    ASSERT_TRUE(LoadText(skin));
    const auto items = m_elements.Alive("item");
    ASSERT_EQ(2u, items.size());
    EXPECT_TRUE(items[0]->native->IsCreated() && items[1]->native->IsCreated());
    DestroyView();
    EXPECT_FALSE(items[0]->alive || items[1]->alive);

    // Truncated after the collection: the SKIN element never closes, nothing is built.
    m_elements.built.clear();
    EXPECT_FALSE(LoadText(skin.substr(0, skin.find("</ROW>"))));
    EXPECT_TRUE(m_elements.Alive("item").empty());
    DestroyView();

    ASSERT_TRUE(LoadText(skin));
    EXPECT_EQ(2u, m_elements.Alive("item").size());
}

} // namespace
} // namespace SkinWindowTest
