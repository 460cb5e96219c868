// The invisible parameter button (the image parameter button's stepping without pictures), and
// every invisible widget taking the mouse exactly inside its size, none at all at 0 x 0.

#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamDropDownList.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamToggleSwitch.h"

#include "GUIWidgetsTestSupport.h"
#include "Support/GUI/GestureLog.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "SyntheticEvents.h"
#include "Tavro/Core/TIArgCommand.h"
#include "Tavro/DataModel/Objects/CAction.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/GUI/IKeyEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using GUITest::CGestureLog;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIInvisibleActionButton;
using Tavro::DataModel::GUIWidgets::CGUIInvisibleParamButton;
using Tavro::DataModel::GUIWidgets::CGUIInvisibleParamDropDownList;
using Tavro::DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch;
using Tavro::DataModel::Objects::CAction;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::GUI::IKeyEvent;
namespace Look = Tavro::DataModel::GUIWidgets::PushableWidget;

// ---- the invisible parameter button steps like the image one

struct SStepRow
{
    // Each row gives the positions count, the start value, whether stepping wraps, the events
    // played, the value expected afterwards and the gesture log expected from them.
    const char* name;
    int positions;
    float start;
    bool loop;
    std::vector<SStep> steps;
    float expected;
    const char* gestures;
};

// Gives gtest the row's name to print, instead of the row's bytes.
void PrintTo(const SStepRow& row, std::ostream* out)
{
    *out << row.name;
}

// A plain click at (2, 2): the pointer enters, presses and releases.
const std::vector<SStep> kClick = {Enter(2, 2), Down(2, 2), Up(2, 2)};

// With 5 positions a step is 1 / 4 = 0.25. At 1 a step wraps to 0 with loop and stays at 1 without
// it. The double-click row steps twice, giving 0.5 and two gestures. A release outside after
// leaving steps nothing yet still ends its gesture. Return steps once. A right click resets to the
// default of 0.5.
const SStepRow kStepRows[] = {
    {"TwoPositionsToggle", 2, 0.0f, true, kClick, 1.0f, "begin end"},
    {"OneStepFurther", 5, 0.25f, true, kClick, 0.5f, "begin end"},
    {"WrapsToTheFirstWithLoop", 5, 1.0f, true, kClick, 0.0f, "begin end"},
    {"StopsAtTheLastWithoutLoop", 5, 1.0f, false, kClick, 1.0f, "begin end"},
    {"DoubleClickStepsTwice",
     5,
     0.0f,
     true,
     {Enter(2, 2), Down(2, 2), Up(2, 2), Up(2, 2), DoubleClick(2, 2)},
     0.5f,
     "begin end begin end"},
    {"ReleaseOutsideStepsNothing", 5, 0.0f, true, {Enter(2, 2), Down(2, 2), Leave(), Up(40, 40)}, 0.0f, "begin end"},
    {"ReturnSteps", 5, 0.0f, true, {KeyDown(IKeyEvent::kReturn), KeyUp(IKeyEvent::kReturn)}, 0.25f, "begin end"},
    {"RightClickResets", 5, 1.0f, true, {Enter(2, 2), RightDown(), RightUp()}, 0.5f, "begin end"},
};

class InvisibleParamButtonSteps : public ::testing::TestWithParam<SStepRow>
{
};

TEST_P(InvisibleParamButtonSteps, LikeTheImageButton)
{
    const SStepRow& row = GetParam();
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    // The default of 0.5 is set before the start value, so the reset row has a value distinct from
    // both its start and the range ends.
    param.GetParamInfo().SetDefaultValue(0.5f);
    param.SetValue(row.start);
    CGUIInvisibleParamButton button(param);
    button.GetControl().SetPositionsCount(row.positions);
    button.SetLoop(row.loop);
    CGestureLog gestures(param);
    // The steps go straight to the button's internal mouse and keyboard targets, with no window
    // involved.
    Play(row.steps, *button.GetInternalMouseTarget(), *button.GetInternalKeyboardTarget());
    EXPECT_FLOAT_EQ(row.expected, param.GetValue());
    EXPECT_EQ(row.gestures, gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
}

INSTANTIATE_TEST_SUITE_P(Rows, InvisibleParamButtonSteps, ::testing::ValuesIn(kStepRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The button sets no positions count: a two-state parameter steps through its two values.
TEST(InvisibleParamButton, TakesThePositionsOfTheParameter)
{
    CCaptureParam param;
    Describe(param, kBoolType, 0.0f, 1.0f);
    CGUIInvisibleParamButton button(param);
    // With no positions count set, a bool parameter gives 2 positions, so one click moves it from
    // 0 to 1.
    EXPECT_EQ(2, button.GetControl().GetPositionsCount());
    Play(kClick, *button.GetInternalMouseTarget(), *button.GetInternalKeyboardTarget());
    EXPECT_FLOAT_EQ(1.0f, param.GetValue());
}

// Disabled between press and release: the look reads Disabled, but the press still gets its
// release and its gesture its end.
TEST(InvisibleParamButton, DisabledBetweenPressAndReleaseStillEndsTheGesture)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    CGUIInvisibleParamButton button(param);
    button.GetControl().SetPositionsCount(2);
    CGestureLog gestures(param);
    Play({Enter(2, 2), Down(2, 2)}, *button.GetInternalMouseTarget(), *button.GetInternalKeyboardTarget());
    EXPECT_EQ(Look::Pushed, button.GetLook().GetValue());
    // Disabling while pressed shows the Disabled look. The later release must still end the
    // gesture and clear the pushed state, so re-enabling shows Hover rather than Pushed.
    button.SetEnabled(false);
    EXPECT_EQ(Look::Disabled, button.GetLook().GetValue());
    Play({Up(2, 2)}, *button.GetInternalMouseTarget(), *button.GetInternalKeyboardTarget());
    EXPECT_EQ("begin end", gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
    EXPECT_FALSE(button.GetUserControl().IsPushed());
    button.SetEnabled(true);
    EXPECT_EQ(Look::Hover, button.GetLook().GetValue()) << "not pushed again once enabled";
}

// ---- the mouse exactly inside the size

// Counts every event a widget receives.
class CEventCounter : public Tavro::Core::TIArgCommand<const Tavro::GUI::IEvent&>
{
public:
    // Counts every event the widget's event provider delivers, of any kind.
    void Execute(const Tavro::GUI::IEvent&) override { ++count; }
    int count = 0;
};

// A white root 100 x 60 at (0, 0) of the content; the widget at (10, 10).
class InvisibleWidgetsWindowTest : public GUITest::LightWidgetWindowTest
{
protected:
    // The root sits at the origin of a 100 x 60 content, so the points below are both window and
    // root coordinates. The widget at (10, 10) with a 20 x 20 size covers 10..30.
    InvisibleWidgetsWindowTest() : LightWidgetWindowTest({100, 60}, C2DPoint(0, 0)) {}
    void SetUp() override
    {
        LightWidgetWindowTest::SetUp();
        root = WhiteRoot(C2DSize(100, 60));
        Describe(param, kFloatType, 0.0f, 1.0f);
    }
    void TearDown() override
    {
        LightWidgetWindowTest::TearDown();
        root.reset();
    }
    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
    CCaptureParam param;
    CAction action{nullptr, false};
};

TEST_F(InvisibleWidgetsWindowTest, EachTakesTheMouseExactlyInsideItsSizeAndNoneAt0x0)
{
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<Tavro::GUI::CLightWidget>()>>> makers = {
        {"ActionButton", [this] { return std::make_unique<CGUIInvisibleActionButton>(action); }},
        {"ToggleSwitch", [this] { return std::make_unique<CGUIInvisibleParamToggleSwitch>(param); }},
        {"ParamButton", [this] { return std::make_unique<CGUIInvisibleParamButton>(param); }},
        {"ParamDropDownList", [this] { return std::make_unique<CGUIInvisibleParamDropDownList>(param); }},
    };
    // Each widget gets a fresh counter and a fresh host.
    for (const auto& [name, make] : makers)
    {
        SCOPED_TRACE(name);
        std::unique_ptr<Tavro::GUI::CLightWidget> widget = make();
        EXPECT_EQ("0x0", GUITest::Text(widget->GetSize())) << "no size given";
        widget->SetPosition(C2DPoint(10, 10));
        root->AddChild(widget.get(), 0);
        CEventCounter events;
        widget->GetEventProvider().AddListener(&events);
        ASSERT_TRUE(HostTree(*root));
        // Each click is preceded by a move to the same point, so the widget is entered before the
        // press.
        Inject(GUITest::MoveTo(10, 10));
        Click(10, 10);
        // At 0 x 0 even a click on the widget's own corner delivers no event.
        EXPECT_EQ(0, events.count) << "0 x 0 takes nothing";

        widget->SetSize(C2DSize(20, 20));
        Inject(GUITest::MoveTo(40, 40));
        Click(40, 40);
        // The count only grows, so it is still 0 after the click at (40, 40), outside the 10..30
        // area. The click at (20, 20) inside must raise it.
        EXPECT_EQ(0, events.count) << "outside";
        Inject(GUITest::MoveTo(20, 20));
        Click(20, 20);
        EXPECT_LT(0, events.count) << "inside";
        EXPECT_TRUE(widget->IsTransparent());

        widget->GetEventProvider().DetachListener(&events);
        // The host is released before the widget is removed from the root. The widget is then
        // destroyed at the end of the iteration, and the next widget is hosted anew.
        m_host.reset();
        root->RemoveChild(widget.get());
    }
}

} // namespace
