// The action buttons (image and invisible): when the bound action runs, how the button follows
// the action's enabled flag and a rebinding, and an action that takes its own button out of the
// widget tree. Every table runs over both buttons with the same rows and results.

#include "Tavro/DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"

#include "GUIWidgetsTestSupport.h"
#include "Support/GUI/FlatPicture.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "Support/RecordingListener.h"
#include "SyntheticEvents.h"
#include "WidgetVariants.h"
#include "Tavro/DataModel/Objects/CAction.h"
#include "Tavro/GUI/IKeyEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIImageActionButton;
using Tavro::DataModel::GUIWidgets::CGUIInvisibleActionButton;
using Tavro::DataModel::GUIWidgets::CPushableWidgetState;
using Tavro::DataModel::Objects::CAction;
using Tavro::GUI::IKeyEvent;
using Tavro::Tests::CRecordingListener;
namespace Look = Tavro::DataModel::GUIWidgets::PushableWidget;

// An action that counts its runs (the action does not own the counter).
struct SCountedAction
{
    SCountedAction() : action(&runs, false) {}
    int Runs() const { return runs.GetCount(); }

    CRecordingListener runs;
    CAction action;
};

// One of the two buttons, seen through what both have.
struct SButton
{
    std::unique_ptr<Tavro::GUI::CLightWidget> widget;
    CPushableWidgetState* look = nullptr;
    Tavro::Core::TConnectablePointer<Tavro::DataModel::Objects::IConstAction>* holder = nullptr;

    void Play(const std::vector<SStep>& steps)
    {
        GUIWidgetsTest::Play(steps, *widget->GetInternalMouseTarget(), *widget->GetInternalKeyboardTarget());
    }
};

// The pictures of the image button: one 20 x 20 flat picture for every look.
Tavro::Graphics::ISharedImage& Picture()
{
    static const std::unique_ptr<Tavro::Graphics::ISharedImage> picture = Tavro::Test::FlatPicture(C2DSize(20, 20));
    return *picture;
}

void Dress(CGUIImageActionButton& button)
{
    for (int look = 0; look < 5; ++look)
        button.GetImageGraphics().SetNormalImage(look, Picture(), nullptr);
}

void Dress(CGUIInvisibleActionButton&)
{
}

template <class TButton>
SButton Make(Tavro::DataModel::Objects::IConstAction& action)
{
    auto button = std::make_unique<TButton>(action);
    Dress(*button);
    SButton made;
    made.look = &button->GetLook();
    made.holder = &button->GetActionHolder();
    made.widget = std::move(button);
    made.widget->SetSize(C2DSize(20, 20));
    return made;
}

SButton MakeButton(EVariant variant, Tavro::DataModel::Objects::IConstAction& action)
{
    return variant == EVariant::Image ? Make<CGUIImageActionButton>(action) : Make<CGUIInvisibleActionButton>(action);
}

// ---- the event table

struct SActionRow
{
    const char* name;
    std::vector<SStep> steps;
    int runs;
};

void PrintTo(const SActionRow& row, std::ostream* out)
{
    *out << row.name;
}

const SActionRow kActionRows[] = {
    {"PressReleaseOver", {Enter(5, 5), Down(5, 5), Up(5, 5)}, 1},
    {"DragOutReleaseOutside", {Enter(5, 5), Down(5, 5), Leave(), Up(40, 40)}, 0},
    {"OutAndBackIn", {Enter(5, 5), Down(5, 5), Leave(), Enter(5, 5), Up(5, 5)}, 1},
    {"ReleaseAfterAPressElsewhere", {Enter(5, 5), Up(5, 5)}, 0},
    {"TwoClicks", {Enter(5, 5), Down(5, 5), Up(5, 5), Down(5, 5), Up(5, 5)}, 2},
    // The native dispatch: down, up, then the second press as up and double click.
    {"DoubleClick", {Enter(5, 5), Down(5, 5), Up(5, 5), Up(5, 5), DoubleClick(5, 5)}, 2},
    // The third press is not delivered; its release finds the button not pushed.
    {"TripleClick", {Enter(5, 5), Down(5, 5), Up(5, 5), Up(5, 5), DoubleClick(5, 5), Up(5, 5)}, 2},
    {"ReturnDownAndUp", {KeyDown(IKeyEvent::kReturn), KeyUp(IKeyEvent::kReturn)}, 1},
    {"ReturnRepeated",
     {KeyDown(IKeyEvent::kReturn), KeyDown(IKeyEvent::kReturn), KeyDown(IKeyEvent::kReturn), KeyUp(IKeyEvent::kReturn)},
     1},
    {"ReturnUpAlone", {KeyUp(IKeyEvent::kReturn)}, 0},
    {"ReturnRunsWhereverThePointerIs", {Leave(), KeyDown(IKeyEvent::kReturn), KeyUp(IKeyEvent::kReturn)}, 1},
    {"Space", {KeyDown(IKeyEvent::kSpace), KeyUp(IKeyEvent::kSpace)}, 0},
    {"Escape", {KeyDown(IKeyEvent::kEscape), KeyUp(IKeyEvent::kEscape)}, 0},
    {"Arrows",
     {KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp), KeyDown(IKeyEvent::kDown), KeyUp(IKeyEvent::kDown),
      KeyDown(IKeyEvent::kLeft), KeyUp(IKeyEvent::kLeft), KeyDown(IKeyEvent::kRight), KeyUp(IKeyEvent::kRight)},
     0},
    {"CharacterKey", {CharDown('a'), CharUp('a')}, 0},
    // The pointer entering a button pushed by Return unpushes it (it was not pushed when the
    // pointer last left); the Return release then finds it not pushed.
    {"ReturnHeldPointerEnters", {KeyDown(IKeyEvent::kReturn), Enter(5, 5), KeyUp(IKeyEvent::kReturn)}, 0},
    {"ReturnHeldPointerLeavesAndComesBack",
     {Enter(5, 5), KeyDown(IKeyEvent::kReturn), Leave(), Enter(5, 5), KeyUp(IKeyEvent::kReturn)},
     1},
    {"ReturnHeldPointerLeaves", {Enter(5, 5), KeyDown(IKeyEvent::kReturn), Leave(), KeyUp(IKeyEvent::kReturn)}, 0},
    {"MouseAndReturnTogether",
     {Enter(5, 5), Down(5, 5), KeyDown(IKeyEvent::kReturn), KeyUp(IKeyEvent::kReturn), Up(5, 5)},
     1},
    {"RightClick", {Enter(5, 5), RightDown(), RightUp()}, 0},
};

class ActionButtonEvents : public ::testing::TestWithParam<std::tuple<EVariant, SActionRow>>
{
};

TEST_P(ActionButtonEvents, RunTheActionAsOftenAsTheRowSays)
{
    const auto& [variant, row] = GetParam();
    SCountedAction counted;
    SButton button = MakeButton(variant, counted.action);
    button.Play(row.steps);
    EXPECT_EQ(row.runs, counted.Runs());
    EXPECT_FALSE(button.look->IsPushed()) << "every row ends released";
    EXPECT_NE(Look::Pushed, button.look->GetValue());
}

INSTANTIATE_TEST_SUITE_P(Rows, ActionButtonEvents, ::testing::Combine(BothVariants(), ::testing::ValuesIn(kActionRows)),
                         VariantRowName<SActionRow>);

// ---- the look while the events come

class ActionButtonBehaviour : public ::testing::TestWithParam<EVariant>
{
};

TEST_P(ActionButtonBehaviour, ThePushedLookFollowsThePressAndThePointer)
{
    SCountedAction counted;
    SButton button = MakeButton(GetParam(), counted.action);
    button.Play({Enter(5, 5), Down(5, 5)});
    EXPECT_EQ(Look::Pushed, button.look->GetValue());
    button.Play({Leave()});
    EXPECT_EQ(Look::Normal, button.look->GetValue()) << "drops the pushed look as the pointer leaves";
    button.Play({Enter(5, 5)});
    EXPECT_EQ(Look::Pushed, button.look->GetValue()) << "pushed again back inside";
    button.Play({Up(5, 5)});
    EXPECT_EQ(Look::Hover, button.look->GetValue());
    EXPECT_EQ(1, counted.Runs());
}

TEST_P(ActionButtonBehaviour, OnlyReturnIsWanted)
{
    SCountedAction counted;
    SButton button = MakeButton(GetParam(), counted.action);
    Tavro::GUI::IKeyboardTarget& keys = *button.widget->GetKeyboardTarget();
    for (int key : {IKeyEvent::kSpace, IKeyEvent::kEscape, IKeyEvent::kUp, IKeyEvent::kPageDown})
        EXPECT_FALSE(keys.WantsKey(CSyntheticEvent({0, 0}, 0, 0, key, -1))) << key;
    EXPECT_TRUE(keys.WantsKey(CSyntheticEvent({0, 0}, 0, 0, IKeyEvent::kReturn, -1)));
}

TEST_P(ActionButtonBehaviour, TheWidgetFollowsTheActionsEnabledFlag)
{
    SCountedAction counted;
    counted.action.SetEnabled(false);
    SButton button = MakeButton(GetParam(), counted.action);
    EXPECT_FALSE(button.widget->IsEnabled()) << "built on a disabled action";
    EXPECT_EQ(Look::Disabled, button.look->GetValue());
    button.Play({Enter(5, 5), Down(5, 5)});
    EXPECT_EQ(Look::Disabled, button.look->GetValue()) << "a press never reaches the pushed look";
    button.Play({Up(5, 5), KeyDown(IKeyEvent::kReturn), KeyUp(IKeyEvent::kReturn)});
    EXPECT_EQ(0, counted.Runs());

    counted.action.SetEnabled(true);
    EXPECT_TRUE(button.widget->IsEnabled());
    EXPECT_EQ(Look::Hover, button.look->GetValue());
    button.Play({Down(5, 5), Up(5, 5)});
    EXPECT_EQ(1, counted.Runs());
}

// The action disabled between press and release: nothing runs, and once enabled again the
// button does not come back pushed without a press.
TEST_P(ActionButtonBehaviour, DisabledBetweenPressAndReleaseRunsNothingAndComesBackUnpushed)
{
    SCountedAction counted;
    SButton button = MakeButton(GetParam(), counted.action);
    button.Play({Enter(5, 5), Down(5, 5)});
    counted.action.SetEnabled(false);
    EXPECT_EQ(Look::Disabled, button.look->GetValue());
    button.Play({Up(5, 5)});
    counted.action.SetEnabled(true);
    EXPECT_EQ(Look::Hover, button.look->GetValue());
    EXPECT_EQ(0, counted.Runs());
}

TEST_P(ActionButtonBehaviour, RebindingWhilePushedKeepsThePushAndRunsTheNewAction)
{
    SCountedAction first;
    SCountedAction second;
    SButton button = MakeButton(GetParam(), first.action);
    button.Play({Enter(5, 5), Down(5, 5)});
    button.holder->Connect(&second.action);
    EXPECT_EQ(Look::Pushed, button.look->GetValue());
    button.Play({Up(5, 5)});
    EXPECT_EQ(0, first.Runs());
    EXPECT_EQ(1, second.Runs());

    // The button follows the new action's flag, no longer the old one's.
    first.action.SetEnabled(false);
    EXPECT_TRUE(button.widget->IsEnabled());
    second.action.SetEnabled(false);
    EXPECT_FALSE(button.widget->IsEnabled());
    // Rebinding takes the new action's flag at once, also for the action already held.
    second.action.SetEnabled(true);
    first.action.SetEnabled(false);
    button.holder->Connect(&first.action);
    EXPECT_FALSE(button.widget->IsEnabled());
    button.holder->Connect(&first.action);
    first.action.SetEnabled(true);
    EXPECT_TRUE(button.widget->IsEnabled()) << "reconnecting the same action listens once, not never";
}

// The placeholder of the skin model is an action without a command: it runs nothing. A holder
// connected to no action at all leaves the button disabled.
TEST_P(ActionButtonBehaviour, APlaceholderOrNoActionRunsNothing)
{
    CAction placeholder(nullptr, false);
    placeholder.GetActionInfo().SetName("Action not found");
    SCountedAction counted;
    SButton button = MakeButton(GetParam(), placeholder);
    button.Play({Enter(5, 5), Down(5, 5), Up(5, 5), KeyDown(IKeyEvent::kReturn), KeyUp(IKeyEvent::kReturn)});
    EXPECT_TRUE(button.widget->IsEnabled());

    button.holder->Connect(nullptr);
    EXPECT_FALSE(button.widget->IsEnabled());
    button.Play({Down(5, 5), Up(5, 5), KeyDown(IKeyEvent::kReturn), KeyUp(IKeyEvent::kReturn)});
    button.holder->Connect(&counted.action);
    EXPECT_TRUE(button.widget->IsEnabled());
    button.Play({Down(5, 5), Up(5, 5)});
    EXPECT_EQ(1, counted.Runs());
}

// The action outlives the button: the button stops listening to it when it goes.
TEST_P(ActionButtonBehaviour, AButtonGoneNoLongerListensToItsAction)
{
    SCountedAction counted;
    {
        SButton button = MakeButton(GetParam(), counted.action);
        SCountedAction other;
        button.holder->Connect(&other.action);
        button.holder->Connect(&counted.action);
    }
    counted.action.SetEnabled(false);
    counted.action.SetEnabled(true);
    SUCCEED() << "no listener left behind (AddressSanitizer)";
}

INSTANTIATE_TEST_SUITE_P(Variants, ActionButtonBehaviour, BothVariants(), VariantTestName);

// ---- in a window

// A white root 100 x 60 at (0, 0) of the window's content.
class ActionButtonWindowTest : public GUITest::LightWidgetWindowTest
{
protected:
    ActionButtonWindowTest() : LightWidgetWindowTest({100, 60}, C2DPoint(0, 0)) {}
    void SetUp() override
    {
        LightWidgetWindowTest::SetUp();
        root = WhiteRoot(C2DSize(100, 60));
    }
    void TearDown() override
    {
        LightWidgetWindowTest::TearDown();
        root.reset();
    }
    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
};

// An action that takes its own button out of the tree while the button's handler runs it: the
// button and its input go on safely (AddressSanitizer watches), and the tree no longer hits it.
TEST_F(ActionButtonWindowTest, AnActionTakingItsButtonOutOfTheTreeIsSafe)
{
    for (EVariant variant : {EVariant::Image, EVariant::Invisible})
    {
        SCOPED_TRACE(VariantName(variant));
        SCountedAction counted;
        SButton button = MakeButton(variant, counted.action);
        button.widget->SetPosition(C2DPoint(10, 10));
        root->AddChild(button.widget.get(), 0);
        counted.runs.SetAction([&] { root->RemoveChild(button.widget.get()); });
        ASSERT_TRUE(HostTree(*root));
        Inject(GUITest::MoveTo(15, 15));
        Click(15, 15);
        EXPECT_EQ(1, counted.Runs());
        EXPECT_EQ(nullptr, button.widget->GetParent());
        Click(15, 15);
        EXPECT_EQ(1, counted.Runs()) << "out of the tree: no more clicks";
        m_host.reset();
    }
}

} // namespace
