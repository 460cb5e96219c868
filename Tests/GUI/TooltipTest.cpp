// Tooltips, asked the way the platform asks them (the headless tooltip registry finds the
// rectangle under a point of a view and asks its owner): over a light widget (inside, where its
// hit test says no, outside, clipped by its parent, after it moved and after its drawer was
// resized; inside a container that moves, hides or that it leaves; hidden itself), over a
// native widget away from its superview's origin (which needs the view's hit test to take
// points of the view's own coordinates), over a window's content; a light widget without a
// host; attaching again, the text read at show time, the ignored options, and the rectangle
// gone with the tooltip.
#include "Support/GUI/HeadlessFixtures.h"
#include "LightWidgetFakes.h"
#include "TestWidget.h"

#include "Tavro/DataModel/CCaptureText.h"
#include "Tavro/GUI/OSX/CTooltip.h"
#include "Tavro/GUI/OSX/CTooltipBase.h"
#include "Tavro/Graphics/CFont.h"
#include "Tavro/Graphics/CFontDescription.h"

#include "Platform/Headless/EventInjection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace GUITest;
using namespace Tavro;
using GUI::Widgets::CTooltip;
using GUI::Widgets::CTooltipBase;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Test::CFlatLightWidget;

namespace {

// What a tooltip shows, "-" for none.
std::string Shown(const std::optional<std::string>& text)
{
    return text.has_value() ? "\"" + *text + "\"" : "-";
}

// The tooltip a non-flipped view shows at a point of its framework coordinates.
std::string ShownAt(id view, C2DPoint point)
{
    const double height = Send<CGRect>(view, S("frame")).size.height;
    return Shown(Platform::Headless::TooltipAt(view, CGPoint{double(point.x), height - 1 - point.y}));
}

// A shown window (content 300 x 200 at (100, 100) of a 1440 x 900 screen) whose content holds
// a host widget 300 x 200 at (0, 0) with a light root 250 x 150 on it, and in the root the
// target light widget 40 x 20 at (20, 30).
class TooltipTest : public HeadlessWindowTest
{
protected:
    TooltipTest() : HeadlessWindowTest({{100, 100}, {300, 200}}) {}

    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        host = std::make_unique<CTestWidget>();
        host->SetSize(C2DSize(300, 200));
        ASSERT_TRUE(host->CreateIn(m_content));
        ASSERT_FALSE(Send<BOOL>(host->View(), S("isFlipped")));
        root.AttachToHost(host.get(), &manager);
        root.AddChild(&target, 0);
    }
    void TearDown() override
    {
        // The tree leaves the host before the host goes.
        root.AttachToHost(nullptr, nullptr);
        root.RemoveChild(&target);
        host.reset();
        HeadlessWindowTest::TearDown();
    }

    std::unique_ptr<CTestWidget> host;
    Tavro::Test::CRecordingInputManager manager;
    CFlatLightWidget root{C2DSize(250, 150)};
    CFlatLightWidget target{C2DSize(40, 20), Graphics::CRGBColor(0, 0, 0), C2DPoint(20, 30)};
};

// ---- over a light widget

struct CLightCase
{
    const char* name;
    std::function<void(CFlatLightWidget& target)> change; // after the attach
    // Points of the host's view and what shows there ("-": nothing).
    std::vector<std::pair<C2DPoint, const char*>> probes;
};

void PrintTo(const CLightCase& c, std::ostream* out)
{
    *out << c.name;
}

class LightWidgetTooltip : public TooltipTest, public ::testing::WithParamInterface<CLightCase>
{
};

TEST_P(LightWidgetTooltip, ShowsWhereTheWidgetIsAndItsHitTestSaysYes)
{
    const CLightCase& c = GetParam();
    CTooltip tooltip;
    tooltip.SetText("knob");
    ASSERT_TRUE(tooltip.CreateInLightWidget(target));
    if (c.change)
        c.change(target);
    for (const auto& [point, expected] : c.probes)
        EXPECT_EQ(ShownAt(host->View(), point), expected) << "at " << Text(point);
}

const char* const kKnob = "\"knob\"";

INSTANTIATE_TEST_SUITE_P(
    Cases, LightWidgetTooltip,
    ::testing::Values(CLightCase{"Inside", nullptr, {{{20, 30}, kKnob}, {{59, 49}, kKnob}, {{35, 40}, kKnob}}},
                      CLightCase{
                          "Outside", nullptr, {{{19, 35}, "-"}, {{60, 35}, "-"}, {{35, 29}, "-"}, {{35, 50}, "-"}}},
                      CLightCase{"WhereItsHitTestSaysNo",
                                 [](CFlatLightWidget& t) {
                                     t.drawer.hitAnywhere = false;
                                     t.drawer.hitRectangle = C2DRectangle(0, 0, 10, 10);
                                 },
                                 {{{25, 35}, kKnob}, {{45, 45}, "-"}, {{30, 30}, "-"}}},
                      // The rectangle moves with the widget (the widget's size event never fires).
                      CLightCase{"AfterItMoved",
                                 [](CFlatLightWidget& t) { t.SetPosition(C2DPoint(100, 60)); },
                                 {{{105, 65}, kKnob}, {{139, 79}, kKnob}, {{25, 35}, "-"}}},
                      CLightCase{"AfterItsDrawerResized",
                                 [](CFlatLightWidget& t) { t.drawer.SetSize(C2DSize(80, 40)); },
                                 {{{95, 65}, kKnob}, {{99, 69}, kKnob}, {{100, 35}, "-"}}},
                      // The root (250 x 150) clips the widget to (230, 140, 20, 10): the widget's own hit
                      // test would take the clipped part.
                      CLightCase{"ClippedByItsParent",
                                 [](CFlatLightWidget& t) { t.SetPosition(C2DPoint(230, 140)); },
                                 {{{235, 145}, kKnob}, {{249, 149}, kKnob}, {{255, 145}, "-"}, {{235, 152}, "-"}}}),
    [](const ::testing::TestParamInfo<CLightCase>& info) { return info.param.name; });

// ---- over a light widget inside a container

// In the root, a container 200 x 120 at (10, 10) holds the inner widget 40 x 20 at (5, 5): it
// covers (15, 15) to (54, 34) of the host's view. A second container 80 x 80 lies at
// (150, 10).
struct CContainedCase
{
    const char* name;
    std::function<void(CFlatLightWidget& root, CFlatLightWidget& container, CFlatLightWidget& other,
                       CFlatLightWidget& inner)>
        change; // after the attach
    std::vector<std::pair<C2DPoint, const char*>> probes;
};

void PrintTo(const CContainedCase& c, std::ostream* out)
{
    *out << c.name;
}

class ContainedLightWidgetTooltip : public TooltipTest, public ::testing::WithParamInterface<CContainedCase>
{
protected:
    void SetUp() override
    {
        TooltipTest::SetUp();
        root.AddChild(&container, 0);
        root.AddChild(&other, 0);
        container.AddChild(&inner, 0);
    }

    CFlatLightWidget container{C2DSize(200, 120), Graphics::CRGBColor(0, 0, 0), C2DPoint(10, 10)};
    CFlatLightWidget other{C2DSize(80, 80), Graphics::CRGBColor(0, 0, 0), C2DPoint(150, 10)};
    CFlatLightWidget inner{C2DSize(40, 20), Graphics::CRGBColor(0, 0, 0), C2DPoint(5, 5)};
};

TEST_P(ContainedLightWidgetTooltip, FollowsItsAncestorsAndShowsOnlyWhenSeen)
{
    const CContainedCase& c = GetParam();
    CTooltip tooltip;
    tooltip.SetText("knob");
    ASSERT_TRUE(tooltip.CreateInLightWidget(inner));
    ASSERT_EQ(ShownAt(host->View(), C2DPoint(20, 20)), kKnob);
    c.change(root, container, other, inner);
    for (const auto& [point, expected] : c.probes)
        EXPECT_EQ(ShownAt(host->View(), point), expected) << "at " << Text(point);
}

using Flat = CFlatLightWidget;

INSTANTIATE_TEST_SUITE_P(
    Cases, ContainedLightWidgetTooltip,
    ::testing::Values(
        CContainedCase{"ContainerMoved",
                       [](Flat&, Flat& c, Flat&, Flat&) { c.SetPosition(C2DPoint(100, 60)); },
                       {{{105, 65}, kKnob}, {{144, 84}, kKnob}, {{20, 20}, "-"}}},
        CContainedCase{"ContainerAndWidgetMoved",
                       [](Flat&, Flat& c, Flat&, Flat& w) {
                           c.SetPosition(C2DPoint(100, 60));
                           w.SetPosition(C2DPoint(10, 20));
                       },
                       {{{110, 80}, kKnob}, {{149, 99}, kKnob}, {{105, 65}, "-"}, {{20, 20}, "-"}}},
        CContainedCase{
            "WidgetHidden", [](Flat&, Flat&, Flat&, Flat& w) { w.Show(false); }, {{{20, 20}, "-"}, {{54, 34}, "-"}}},
        CContainedCase{"ContainerHidden", [](Flat&, Flat& c, Flat&, Flat&) { c.Show(false); }, {{{20, 20}, "-"}}},
        CContainedCase{"RootHidden", [](Flat& r, Flat&, Flat&, Flat&) { r.Show(false); }, {{{20, 20}, "-"}}},
        CContainedCase{"ShownAgain",
                       [](Flat& r, Flat& c, Flat&, Flat& w) {
                           for (Flat* hidden : {&r, &c, &w})
                               hidden->Show(false);
                           for (Flat* shown : {&r, &c, &w})
                               shown->Show(true);
                       },
                       {{{20, 20}, kKnob}}},
        // Listed anew at its next move: the new container's moves are followed, the old one's
        // no longer.
        CContainedCase{"MovedToAnotherContainer",
                       [](Flat&, Flat& c, Flat& o, Flat& w) {
                           c.RemoveChild(&w);
                           o.AddChild(&w, 0);
                           w.SetPosition(C2DPoint(6, 5));
                           o.SetPosition(C2DPoint(150, 60));
                           c.SetPosition(C2DPoint(20, 10));
                       },
                       {{{160, 70}, kKnob}, {{195, 84}, kKnob}, {{20, 20}, "-"}}}),
    [](const ::testing::TestParamInfo<CContainedCase>& info) { return info.param.name; });

TEST_F(TooltipTest, ALightWidgetWithoutAHostShowsNothingAndItsAttachFails)
{
    CFlatLightWidget detached(C2DSize(40, 20), Graphics::CRGBColor(0, 0, 0), C2DPoint(20, 30));
    CTooltip tooltip;
    tooltip.SetText("knob");
    EXPECT_FALSE(tooltip.CreateInLightWidget(detached));
    EXPECT_EQ(ShownAt(host->View(), C2DPoint(25, 35)), "-");
    detached.SetPosition(C2DPoint(21, 30));
    EXPECT_EQ(ShownAt(host->View(), C2DPoint(25, 35)), "-") << "a move without a host adds nothing";

    EXPECT_TRUE(tooltip.CreateInLightWidget(target)) << "attaching again works";
    EXPECT_EQ(ShownAt(host->View(), C2DPoint(25, 35)), kKnob);
}

// ---- over a native widget

// A widget 60 x 30 at (50, 40) of the host's view, with a plain subview at (10, 5), 20 x 10.
TEST_F(TooltipTest, ANativeWidgetAwayFromItsSuperviewsOriginShowsOverItsWholeView)
{
    CTestWidget widget;
    widget.SetPosition(C2DPoint(50, 40));
    widget.SetSize(C2DSize(60, 30));
    ASSERT_TRUE(widget.CreateIn(host->View()));
    AddView(widget.View(), CGRect{{10, 15}, {20, 10}});
    CTooltip tooltip;
    tooltip.SetText("widget");
    EXPECT_TRUE(tooltip.CreateInWidget(widget));

    const struct
    {
        C2DPoint point;
        const char* expected;
    } probes[] = {
        {{0, 0}, "\"widget\""}, // far from the superview's point (50, 40)
        {{59, 29}, "\"widget\""},
        {{15, 10}, "\"widget\""}, // over the subview
        {{60, 10}, "-"},          // beyond the rectangle
    };
    for (const auto& p : probes)
        EXPECT_EQ(ShownAt(widget.View(), p.point), p.expected) << "at " << Text(p.point);

    widget.SetSize(C2DSize(100, 50));
    EXPECT_EQ(ShownAt(widget.View(), C2DPoint(90, 45)), "\"widget\"") << "the rectangle follows the size";

    widget.Show(false);
    EXPECT_EQ(ShownAt(widget.View(), C2DPoint(5, 5)), "-") << "a hidden view is not hit";
}

TEST_F(TooltipTest, AttachingAgainMovesTheTooltip)
{
    CTestWidget widget;
    widget.SetSize(C2DSize(60, 30));
    ASSERT_TRUE(widget.CreateIn(host->View()));
    CTooltip tooltip;
    tooltip.SetText("knob");
    ASSERT_TRUE(tooltip.CreateInWidget(widget));
    ASSERT_EQ(ShownAt(widget.View(), C2DPoint(5, 5)), kKnob);

    ASSERT_TRUE(tooltip.CreateInLightWidget(target));
    EXPECT_EQ(ShownAt(widget.View(), C2DPoint(5, 5)), "-");
    EXPECT_EQ(ShownAt(host->View(), C2DPoint(25, 35)), kKnob);
    widget.SetSize(C2DSize(70, 30));
    EXPECT_EQ(ShownAt(widget.View(), C2DPoint(5, 5)), "-") << "the widget's size no longer reaches the tooltip";
}

// ---- the text, the options, the end

TEST_F(TooltipTest, TheTextIsReadWhenTheTooltipShows)
{
    DataModel::CCaptureText text("first");
    CTooltipBase tooltip(&text);
    ASSERT_TRUE(tooltip.CreateInLightWidget(target));
    EXPECT_EQ(ShownAt(host->View(), C2DPoint(25, 35)), "\"first\"");
    text.SetValue("second");
    EXPECT_EQ(ShownAt(host->View(), C2DPoint(25, 35)), "\"second\"");
    text.SetValue(nullptr);
    EXPECT_EQ(ShownAt(host->View(), C2DPoint(25, 35)), "\"\"");

    CTooltipBase withoutText(nullptr);
    ASSERT_TRUE(withoutText.CreateInLightWidget(root));
    EXPECT_EQ(ShownAt(host->View(), C2DPoint(200, 100)), "-") << "no text value shows nothing";
}

TEST_F(TooltipTest, ColoursDelayShowTimeAndShowOnClickHaveNoEffect)
{
    CTooltip tooltip;
    tooltip.SetText("knob");
    tooltip.SetTextColor(Graphics::CRGBColor(255, 0, 0));
    tooltip.SetBackgroundColor(Graphics::CRGBColor(0, 255, 0));
    tooltip.SetDelay(5000);
    tooltip.SetShowTime(1);
    tooltip.SetShowOnClick(false);
    Graphics::CFont font{Graphics::CFontDescription()};
    font.SetHeight(30);
    tooltip.SetFont(font);
    EXPECT_EQ(tooltip.GetTextColor().Pack(), 0u);
    EXPECT_EQ(tooltip.GetBackgroundColor().Pack(), 0u);
    ASSERT_TRUE(tooltip.CreateInLightWidget(target));
    EXPECT_EQ(ShownAt(host->View(), C2DPoint(25, 35)), kKnob);
}

TEST_F(TooltipTest, ADestroyedTooltipLeavesNoRectangleAndHearsNothing)
{
    CTestWidget widget;
    widget.SetSize(C2DSize(60, 30));
    ASSERT_TRUE(widget.CreateIn(host->View()));
    {
        CTooltip onWidget;
        onWidget.SetText("widget");
        CTooltip onLight;
        onLight.SetText("knob");
        ASSERT_TRUE(onWidget.CreateInWidget(widget));
        ASSERT_TRUE(onLight.CreateInLightWidget(target));
    }
    EXPECT_EQ(ShownAt(widget.View(), C2DPoint(5, 5)), "-");
    EXPECT_EQ(ShownAt(host->View(), C2DPoint(25, 35)), "-");
    // The events the tooltips listened to reach no freed tooltip (AddressSanitizer).
    widget.SetSize(C2DSize(70, 30));
    target.SetPosition(C2DPoint(25, 35));
    target.drawer.SetSize(C2DSize(45, 20));
}

// ---- over a window's content

TEST_F(TooltipTest, AWindowsTooltipLiesOverItsContent)
{
    CTooltip tooltip;
    tooltip.SetText("window");
    CPlainWindow window;
    window.SetSize(C2DSize(200, 100));
    EXPECT_FALSE(tooltip.CreateInWindow(window)) << "no native window, no content";

    ASSERT_TRUE(window.CreateInNativeWindow(nullptr));
    GUI::IWidget* content = window.GetContentView();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(tooltip.CreateInWindow(window));
    id view = static_cast<id>(content->GetNativeHandle());
    EXPECT_EQ(ShownAt(view, C2DPoint(10, 10)), "\"window\"");
    const C2DSize size = content->GetSize();
    EXPECT_EQ(ShownAt(view, C2DPoint(size.cx - 1, size.cy - 1)), "\"window\"");

    // Off the content before the window and its content go.
    tooltip.CreateInLightWidget(target);
    window.DestroyNative();
}

} // namespace
