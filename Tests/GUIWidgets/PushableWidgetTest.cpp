// The look of a pressable widget (CPushableWidgetState) driven by injected input in a key
// window, and the drawer with one picture per look (CPushableImageWidgetGraphics).

#include "Tavro/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"

#include "Support/GUI/FlatPicture.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/TIArgCommand.h"
#include "Tavro/Core/TValue.h"
#include "Tavro/GUI/CLightWidget.h"
#include "Tavro/GUI/CMouseTarget.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/Graphics/CColorDrawer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using GUITest::Drag;
using GUITest::InputStep;
using GUITest::MoveTo;
using GUITest::Press;
using GUITest::Release;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CPushableImageWidgetGraphics;
using Tavro::DataModel::GUIWidgets::CPushableWidgetState;
using Tavro::Graphics::CRGBColor;
namespace PushableWidget = Tavro::DataModel::GUIWidgets::PushableWidget;

// Pushed while the left button is held on it, as every pressing control does.
class CPushMouseTarget : public Tavro::GUI::CMouseTarget
{
public:
    CPushMouseTarget(Tavro::GUI::IMouseTarget* next, CPushableWidgetState& state) : CMouseTarget(next), m_state(state)
    {
    }
    // Sets the pushed flag first, then lets the base target handle the press; the release clears
    // the flag the same way.
    void OnLeftButtonDown(const Tavro::GUI::IMouseEvent& event) override
    {
        m_state.SetPushed(true);
        CMouseTarget::OnLeftButtonDown(event);
    }
    void OnLeftButtonUp(const Tavro::GUI::IMouseEvent& event) override
    {
        m_state.SetPushed(false);
        CMouseTarget::OnLeftButtonUp(event);
    }

private:
    CPushableWidgetState& m_state;
};

// A pressable widget built as the skin widgets are: state, drawer, input, then the graphics
// connected. Each look shows a picture of its own colour, 20 x 20.
class CTestPushableWidget : public Tavro::GUI::CLightWidget
{
public:
    // Members are initialised in declaration order: the state on this widget, the graphics on that
    // state, then the mouse target that sets the state and forwards to the widget's own target.
    CTestPushableWidget() : state(*this), graphics(state), m_mouse(CLightWidget::GetMouseTarget(), state)
    {
        // Every look gets a picture except skipLook; -1 skips none.
        for (int look = 0; look < CPushableImageWidgetGraphics::kLookCount; ++look)
            if (look != skipLook)
                SetPicture(look);
        // The size is taken once all pictures are in, before the widget connects to its graphics.
        graphics.UpdateSize();
        ConnectToGraphics();
    }
    // Disconnects before the members the graphics depends on are destroyed.
    ~CTestPushableWidget() override { DisconnectFromGraphics(); }

    Tavro::Graphics::I2DGraphics* GetGraphics() override { return &graphics; }
    Tavro::GUI::IMouseTarget* GetMouseTarget() override { return &m_mouse; }

    // One colour per look value 0 to 4, in the order the row test shows: disabled, normal, focus,
    // hover, pushed.
    static CRGBColor LookColor(int look)
    {
        static const CRGBColor colors[] = {CRGBColor(128, 128, 128), CRGBColor(0, 0, 255), CRGBColor(0, 200, 0),
                                           CRGBColor(255, 200, 0), CRGBColor(200, 0, 0)};
        return colors[look];
    }

    // Static, so it must be set before AddWidget builds the widget, and it is put back in TearDown
    // for the next test.
    static inline int skipLook = -1;
    CPushableWidgetState state;
    CPushableImageWidgetGraphics graphics;

private:
    void SetPicture(int look)
    {
        // A flat 20 x 20 picture of the look's colour, the same size for every look.
        auto picture = Tavro::Test::FlatPicture(C2DSize(20, 20), LookColor(look));
        graphics.SetNormalImage(look, *picture, nullptr);
    }

    CPushMouseTarget m_mouse;
};

// A white root 140 x 40 at (10, 10) of a 160 x 60 content; the widgets lie on it.
class PushableWidgetTest : public GUITest::LightWidgetWindowTest
{
protected:
    // A 160 x 60 content with the root at (10, 10).
    PushableWidgetTest() : LightWidgetWindowTest({160, 60}, C2DPoint(10, 10)) {}

    void SetUp() override
    {
        LightWidgetWindowTest::SetUp();
        auto* white = new Tavro::Graphics::CColorDrawer(CRGBColor(255, 255, 255), false);
        white->SetSize(C2DSize(140, 40));
        root = std::make_unique<Tavro::GUI::LightWidgets::CGraphicsLightWidget>(white, 1);
    }
    void TearDown() override
    {
        // The window goes first, then the widgets, then the root they were added to; skipLook is
        // put back to none.
        LightWidgetWindowTest::TearDown();
        widgets.clear();
        root.reset();
        CTestPushableWidget::skipLook = -1;
    }

    // Each widget sits in its own heap allocation, so the returned reference stays valid when the
    // vector grows; x and y are root coordinates.
    CTestPushableWidget& AddWidget(int x, int y)
    {
        widgets.push_back(std::make_unique<CTestPushableWidget>());
        widgets.back()->SetPosition(C2DPoint(x, y));
        root->AddChild(widgets.back().get(), 0);
        return *widgets.back();
    }

    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
    std::vector<std::unique_ptr<CTestPushableWidget>> widgets;
};

// ---- the look, step by step

struct LookStep
{
    // Names the step in the failure message; input is injected in order, and look is the value
    // expected right after it.
    const char* what;
    InputStep input;
    PushableWidget::EStateValue look;
};

// The widget at (10, 10) of the root, 20 x 20; (60, 30) lies beside it.
TEST_F(PushableWidgetTest, TheLookFollowsTheInputByPriority)
{
    CTestPushableWidget& widget = AddWidget(10, 10);
    ASSERT_TRUE(HostTree(*root));
    EXPECT_EQ(PushableWidget::Normal, widget.state.GetValue());

    // The steps run in order, and each starts from the state the previous one left. While the
    // button is held the look stays Pushed even outside the widget. After the release hover
    // outranks focus, and focus alone shows once the pointer leaves.
    const LookStep steps[] = {
        {"pointer enters", MoveTo(15, 15), PushableWidget::Hover},
        {"pressed: focus, hover and pushed", Press(15, 15), PushableWidget::Pushed},
        {"dragged out, still pushed", Drag(60, 30), PushableWidget::Pushed},
        {"dragged back in", Drag(15, 15), PushableWidget::Pushed},
        {"released over it: hover beats focus", Release(15, 15), PushableWidget::Hover},
        {"pointer leaves: focus remains", MoveTo(60, 30), PushableWidget::Focus},
    };
    for (const LookStep& step : steps)
    {
        Inject(step.input);
        EXPECT_EQ(step.look, widget.state.GetValue()) << step.what;
    }
}

TEST_F(PushableWidgetTest, DisabledBeatsPushedAndThePushedFlagSurvivesIt)
{
    CTestPushableWidget& widget = AddWidget(10, 10);
    ASSERT_TRUE(HostTree(*root));
    Tavro::Tests::CRecordingListener changes;
    widget.state.GetValueChangedEvent().AddListener(&changes);

    // The second call sets a flag that is already set, so only one change fires.
    widget.state.SetPushed(true);
    widget.state.SetPushed(true);
    EXPECT_EQ(1, changes.GetCount()) << "the second SetPushed(true) changes nothing";
    EXPECT_EQ(PushableWidget::Pushed, widget.state.GetValue());

    // Disabled outranks the pushed flag, which is still set.
    widget.SetEnabled(false);
    EXPECT_EQ(PushableWidget::Disabled, widget.state.GetValue());
    // From here on, only changes made while disabled are counted.
    changes.ResetCount();
    widget.state.SetPushed(false);
    widget.state.SetPushed(true);
    EXPECT_EQ(0, changes.GetCount()) << "a disabled widget keeps its look";
    // The pushed flag survived both calls, so enabling shows Pushed again.
    widget.SetEnabled(true);
    EXPECT_EQ(PushableWidget::Pushed, widget.state.GetValue()) << "still pushed when enabled again";
    widget.state.GetValueChangedEvent().DetachListener(&changes);
}

TEST_F(PushableWidgetTest, AWidgetCreatedDisabledStartsDisabled)
{
    // The widget is disabled before the state is made on it, so the state reads that from the
    // start and then follows it.
    Tavro::GUI::LightWidgets::CGraphicsLightWidget plain(new Tavro::Graphics::CColorDrawer(CRGBColor(0, 0, 0), false),
                                                         1);
    plain.SetEnabled(false);
    CPushableWidgetState state(plain);
    EXPECT_EQ(PushableWidget::Disabled, state.GetValue());
    plain.SetEnabled(true);
    EXPECT_EQ(PushableWidget::Normal, state.GetValue());
}

// ---- the drawer

// Five widgets in a row, 8 pixels apart: disabled, normal, focus (given the focus), hover (the
// pointer over it) and pushed (the flag set). Each shows its look's colour, exactly.
TEST_F(PushableWidgetTest, EachLookShowsItsOwnPicture)
{
    std::vector<CTestPushableWidget*> row;
    // Each widget is 20 wide and 8 pixels from the next, at x = 8 + 28 * i on the root.
    for (int i = 0; i < 5; ++i)
        row.push_back(&AddWidget(8 + 28 * i, 10));
    ASSERT_TRUE(HostTree(*root));
    row[0]->SetEnabled(false);
    row[2]->SetFocus(true);
    // Root point (102, 20) is the middle of the fourth widget, which spans x 92..111 and y 10..29.
    Inject(MoveTo(3 * 28 + 18, 20));
    row[4]->state.SetPushed(true);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i, row[i]->state.GetValue());

    EXPECT_TRUE(WindowMatchesGolden("PushableImageWidgetLooks", Tavro::Test::kExactGolden));
    for (int i = 0; i < 5; ++i)
    {
        const CRGBColor color = CTestPushableWidget::LookColor(i);
        // Pixel reads content coordinates: the root offset 10, the widget's x, plus 10 to its
        // middle; y is 10 + 10 + 10.
        EXPECT_EQ(std::to_string(color.R) + "," + std::to_string(color.G) + "," + std::to_string(color.B),
                  Pixel(10 + 8 + 28 * i + 10, 10 + 10 + 10))
            << "look " << i;
    }
}

TEST_F(PushableWidgetTest, ALookWithoutAPictureDrawsNothingAndDoesNotCountForTheSize)
{
    // Set before the widget is built, so it never gets a pushed picture.
    CTestPushableWidget::skipLook = PushableWidget::Pushed;
    CTestPushableWidget& widget = AddWidget(10, 10);
    ASSERT_TRUE(HostTree(*root));
    // The other four looks are still 20 x 20, so the missing picture changes nothing in the size.
    EXPECT_EQ("20x20", GUITest::Text(widget.graphics.GetSize()));
    widget.state.SetPushed(true);
    // Redraws what needs it before the pixel is read.
    Platform::Headless::DisplayWindowsNeedingDisplay();
    // Content (25, 25) is (5, 5) of the widget, the point hit-tested next.
    EXPECT_EQ("255,255,255", Pixel(25, 25)) << "the white root shows through";
    EXPECT_FALSE(widget.graphics.HitTest(C2DPoint(5, 5)));
    widget.state.SetPushed(false);
    Platform::Headless::DisplayWindowsNeedingDisplay();
    // Back to Normal, whose picture is blue.
    EXPECT_EQ("0,0,255", Pixel(25, 25));
}

TEST(PushableImageWidgetGraphicsTest, PicturesOutsideTheFiveLooksAreIgnored)
{
    Tavro::Core::TValue<PushableWidget::EStateValue> look(PushableWidget::Normal);
    CPushableImageWidgetGraphics graphics(look);
    auto big = Tavro::Test::FlatPicture(C2DSize(50, 40));
    auto small = Tavro::Test::FlatPicture(C2DSize(10, 30));
    // Indexes 5, 7 and -1 name no look, so nothing is stored and the size stays 0 x 0.
    graphics.SetNormalImage(5, *big, nullptr);
    graphics.SetAlphaImage(7, *big, nullptr, 255);
    graphics.SetNormalImage(-1, *big, nullptr);
    graphics.UpdateSize();
    EXPECT_EQ("0x0", GUITest::Text(graphics.GetSize()));

    // Width and height are each the largest over the pictures set: 10 x 30 and 50 x 40 give 50 x
    // 40.
    graphics.SetNormalImage(PushableWidget::Normal, *small, nullptr);
    graphics.SetAlphaImage(PushableWidget::Hover, *big, nullptr, 128);
    graphics.UpdateSize();
    EXPECT_EQ("50x40", GUITest::Text(graphics.GetSize())) << "the largest width and height";
}

TEST(PushableImageWidgetGraphicsTest, RedrawsOnlyWhenTheLookChangesThePicture)
{
    Tavro::Core::TValue<PushableWidget::EStateValue> look(PushableWidget::Normal);
    CPushableImageWidgetGraphics graphics(look);
    auto picture = Tavro::Test::FlatPicture(C2DSize(10, 10));
    graphics.SetNormalImage(PushableWidget::Normal, *picture, nullptr);
    graphics.UpdateSize();
    std::vector<C2DRectangle> redraws;
    // Records every rectangle the redraw event reports; it is detached before it goes out of
    // scope.
    struct Recorder : Tavro::Core::TIArgCommand<const C2DRectangle&>
    {
        std::vector<C2DRectangle>* seen;
        void Execute(const C2DRectangle& r) override { seen->push_back(r); }
    } recorder;
    recorder.seen = &redraws;
    graphics.GetRedrawEvent().AddListener(&recorder);
    // Setting the look the graphics already has fires no redraw.
    look.SetValue(PushableWidget::Normal);
    EXPECT_TRUE(redraws.empty());
    // Normal to Pushed changes the picture, so a single redraw rectangle fires, 10 wide like the
    // picture that was showing.
    look.SetValue(PushableWidget::Pushed);
    ASSERT_EQ(1u, redraws.size());
    EXPECT_EQ(10, redraws[0].cx);
    EXPECT_FALSE(graphics.HitTest(C2DPoint(2, 2))) << "no pushed picture";
    graphics.GetRedrawEvent().DetachListener(&recorder);
}

} // namespace
