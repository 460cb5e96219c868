// The parameter text widget in a key window: it takes no mouse input and follows its text's
// size.

#include "Tavro/DataModel/GUIWidgets/CGUIParamTextWidget.h"

#include "GUIWidgetsTestSupport.h"

#include "Support/GUI/LightWidgetWindow.h"
#include "Support/PinnedFonts.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/GUI/CMouseTarget.h"
#include "Tavro/Graphics/CColorDrawer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIParamTextWidget;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::Graphics::CRGBColor;

// A grey widget that counts the left presses it receives.
class CPressCounter : public Tavro::GUI::LightWidgets::CGraphicsLightWidget
{
public:
    // A grey colour drawer gives the counter something to draw and a rectangle to be hit in.
    CPressCounter() : CGraphicsLightWidget(new Tavro::Graphics::CColorDrawer(CRGBColor(200, 200, 200), true), 1) {}
    // Its own target replaces the default, so left presses on it are counted.
    Tavro::GUI::IMouseTarget* GetMouseTarget() override { return &m_target; }

    int presses = 0;

private:
    class CTarget : public Tavro::GUI::CMouseTarget
    {
    public:
        explicit CTarget(CPressCounter& owner) : m_owner(owner) {}
        void OnLeftButtonDown(const Tavro::GUI::IMouseEvent&) override { ++m_owner.presses; }

    private:
        CPressCounter& m_owner;
    };
    // Built with a reference to the counter that contains it.
    CTarget m_target{*this};
};

// A white root at (10, 10) of the content holds the counter, 100 x 40, and above it the text
// widget at (10, 10).
class ParamTextWidgetTest : public GUITest::LightWidgetWindowTest
{
protected:
    // A 160 x 80 content with the root at (10, 10).
    ParamTextWidgetTest() : LightWidgetWindowTest({160, 80}, C2DPoint(10, 10)) {}

    void SetUp() override
    {
        // Fonts are pinned before anything measures text, so the widget's size is the same on
        // every run.
        ASSERT_TRUE(Tavro::Test::PinFonts());
        LightWidgetWindowTest::SetUp();
        // A float parameter 0..100000 in Hz at 1; the widening test raises it to a five-digit
        // value.
        GUIWidgetsTest::Describe(param, GUIWidgetsTest::kFloatType, 0.0f, 100000.0f, "Hz");
        param.SetValue(1.0f);
        auto* white = new Tavro::Graphics::CColorDrawer(CRGBColor(255, 255, 255), false);
        white->SetSize(C2DSize(140, 60));
        root = std::make_unique<Tavro::GUI::LightWidgets::CGraphicsLightWidget>(white, 1);
        // The counter is added first and the text second, so the text lies above it; both are
        // handed to the root.
        below = new CPressCounter();
        below->SetSize(C2DSize(100, 40));
        root->AddChild(below, 1);
        text = new CGUIParamTextWidget(param);
        text->SetPosition(C2DPoint(10, 10));
        root->AddChild(text, 1);
        ASSERT_TRUE(HostTree(*root));
    }
    void TearDown() override
    {
        // The window is torn down before the root and its children are destroyed.
        LightWidgetWindowTest::TearDown();
        root.reset();
    }

    CCaptureParam param;
    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
    CPressCounter* below = nullptr;      // owned by the root
    CGUIParamTextWidget* text = nullptr; // owned by the root
};

TEST_F(ParamTextWidgetTest, AClickOnTheTextReachesTheWidgetBelow)
{
    const C2DSize size = text->GetSize();
    ASSERT_GT(size.cx, 0);
    // The centre of the text, offset by its position (10, 10) on the root. The point lies on the
    // 100 x 40 counter as well, and the press must pass through the text to it without giving the
    // text the focus.
    Click(10 + size.cx / 2, 10 + size.cy / 2);
    EXPECT_EQ(1, below->presses);
    EXPECT_FALSE(text->HasFocus());
}

TEST_F(ParamTextWidgetTest, AWiderTextWidensTheWidget)
{
    const C2DSize before = text->GetSize();
    // From 1 to 12345 the label gains only digits, so it gets wider and keeps its height.
    param.SetValue(12345.0f);
    const C2DSize after = text->GetSize();
    EXPECT_GT(after.cx, before.cx);
    EXPECT_EQ(before.cy, after.cy);
    EXPECT_STREQ(text->GetTextViewer().GetValue(), "12345.00 Hz");
}

} // namespace
