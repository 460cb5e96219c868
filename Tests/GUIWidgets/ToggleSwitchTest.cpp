// The momentary toggle switches (image and invisible): the parameter at normalised 1 while the
// switch is held, at 0 once it is let go, each hold one gesture, and a look that follows the
// switch, never the value. Every table runs over both switches with the same rows and results.

#include "Tavro/DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamToggleSwitch.h"

#include "GUIWidgetsTestSupport.h"
#include "Support/GUI/GestureLog.h"
#include "Support/RecordingListener.h"
#include "SyntheticEvents.h"
#include "WidgetVariants.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/OSX/CDummyEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using Tavro::Core::C2DSize;
using Tavro::DataModel::Controls::CParamControl;
using Tavro::DataModel::GUIWidgets::CGUIImageParamToggleSwitch;
using Tavro::DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch;
using Tavro::DataModel::GUIWidgets::CPushableWidgetState;
using Tavro::DataModel::GUIWidgets::CToggleSwitchUserControl;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::GUI::IKeyEvent;
namespace Look = Tavro::DataModel::GUIWidgets::PushableWidget;

// A parameter 0..10 whose gestures and values are logged in one line: "begin 10 0 end".
class CLoggedParam
{
public:
    CLoggedParam() : m_value("value", nullptr), m_begin("begin", &m_log), m_end("end", &m_log)
    {
        Describe(param, kFloatType, 0.0f, 10.0f);
        param.SetValue(3.0f);
        m_value.SetAction([this] {
            std::ostringstream text;
            text << param.GetValue();
            m_log.Add(text.str());
        });
        param.GetValueChangedEvent().AddListener(&m_value);
        param.GetCaptureBeginEvent().AddListener(&m_begin);
        param.GetCaptureEndEvent().AddListener(&m_end);
    }
    ~CLoggedParam()
    {
        param.GetValueChangedEvent().DetachListener(&m_value);
        param.GetCaptureBeginEvent().DetachListener(&m_begin);
        param.GetCaptureEndEvent().DetachListener(&m_end);
    }
    std::string Take()
    {
        std::string text = m_log.Joined();
        m_log.Clear();
        return text;
    }
    bool IsBalanced() const { return m_begin.GetCount() == m_end.GetCount() && !param.IsCaptured(); }

    CCaptureParam param;

private:
    Tavro::Tests::CEventLog m_log;
    Tavro::Tests::CRecordingListener m_value;
    Tavro::Tests::CRecordingListener m_begin;
    Tavro::Tests::CRecordingListener m_end;
};

// One of the two switches, seen through what both have.
struct SSwitch
{
    std::unique_ptr<Tavro::GUI::CLightWidget> widget;
    CParamControl* control = nullptr;
    CPushableWidgetState* look = nullptr;
    CToggleSwitchUserControl* userControl = nullptr;

    void Play(const std::vector<SStep>& steps)
    {
        GUIWidgetsTest::Play(steps, *widget->GetInternalMouseTarget(), *widget->GetInternalKeyboardTarget());
    }
};

template <class TSwitch>
SSwitch Make(CCaptureParam& param)
{
    auto made = std::make_unique<TSwitch>(param);
    SSwitch result;
    result.control = &made->GetControl();
    result.look = &made->GetLook();
    result.userControl = &made->GetUserControl();
    result.widget = std::move(made);
    result.widget->SetSize(C2DSize(20, 20));
    return result;
}

SSwitch MakeSwitch(EVariant variant, CCaptureParam& param)
{
    return variant == EVariant::Image ? Make<CGUIImageParamToggleSwitch>(param)
                                      : Make<CGUIInvisibleParamToggleSwitch>(param);
}

// ---- the event table

struct SSwitchRow
{
    const char* name;
    std::vector<SStep> steps;
    const char* log;
};

void PrintTo(const SSwitchRow& row, std::ostream* out)
{
    *out << row.name;
}

const char* const kPulse = "begin 10 0 end";
const char* const kTwoPulses = "begin 10 0 end begin 10 0 end";

std::vector<SStep> KeyHeld(int key)
{
    return {KeyDown(key), KeyDown(key), KeyDown(key), KeyUp(key)};
}

const SSwitchRow kSwitchRows[] = {
    {"PressAndRelease", {Enter(5, 5), Down(5, 5), Up(5, 5)}, kPulse},
    {"DragOutReleasesAndBackInPressesAgain", {Enter(5, 5), Down(5, 5), Leave(), Enter(5, 5), Up(5, 5)}, kTwoPulses},
    {"DragOutAndReleaseOutside", {Enter(5, 5), Down(5, 5), Leave(), Up(40, 40), Enter(5, 5)}, kPulse},
    // The native dispatch: down, up, then the second press as up and double click.
    {"DoubleClickTwoPulses", {Enter(5, 5), Down(5, 5), Up(5, 5), Up(5, 5), DoubleClick(5, 5)}, kTwoPulses},
    {"ReleaseAfterAPressElsewhere", {Enter(5, 5), Up(5, 5)}, ""},
    {"ReturnHeld", KeyHeld(IKeyEvent::kReturn), kPulse},
    {"UpHeld", KeyHeld(IKeyEvent::kUp), kPulse},
    {"DownHeld", KeyHeld(IKeyEvent::kDown), kPulse},
    {"LeftHeld", KeyHeld(IKeyEvent::kLeft), kPulse},
    {"RightHeld", KeyHeld(IKeyEvent::kRight), kPulse},
    {"PageUpHeld", KeyHeld(IKeyEvent::kPageUp), kPulse},
    {"PageDownHeld", KeyHeld(IKeyEvent::kPageDown), kPulse},
    {"SpaceIgnored", KeyHeld(IKeyEvent::kSpace), ""},
    {"CharacterIgnored", {CharDown('d'), CharUp('d')}, ""},
    // Mouse and keys share one flag: whichever lets go first releases.
    {"ReturnHeldPointerEntersReleases", {KeyDown(IKeyEvent::kReturn), Enter(5, 5), KeyUp(IKeyEvent::kReturn)}, kPulse},
    {"MouseThenKeyReleasesAtTheKey",
     {Enter(5, 5), Down(5, 5), KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp), Up(5, 5)},
     kPulse},
    {"RightClickIgnored", {Enter(5, 5), RightDown(), RightUp()}, ""},
};

class ToggleSwitchEvents : public ::testing::TestWithParam<std::tuple<EVariant, SSwitchRow>>
{
};

TEST_P(ToggleSwitchEvents, PulseTheParameterInsideBalancedGestures)
{
    const auto& [variant, row] = GetParam();
    CLoggedParam logged;
    SSwitch toggle = MakeSwitch(variant, logged.param);
    toggle.Play(row.steps);
    EXPECT_EQ(row.log, logged.Take());
    EXPECT_TRUE(logged.IsBalanced());
    EXPECT_FALSE(toggle.userControl->IsPushed());
    EXPECT_NE(Look::Pushed, toggle.look->GetValue());
}

INSTANTIATE_TEST_SUITE_P(Rows, ToggleSwitchEvents, ::testing::Combine(BothVariants(), ::testing::ValuesIn(kSwitchRows)),
                         VariantRowName<SSwitchRow>);

// ---- holding, the look and the mapping

class ToggleSwitchBehaviour : public ::testing::TestWithParam<EVariant>
{
};

TEST_P(ToggleSwitchBehaviour, HeldTheParameterSitsAtTheMaximumInsideAGesture)
{
    CLoggedParam logged;
    SSwitch toggle = MakeSwitch(GetParam(), logged.param);
    toggle.Play({Enter(5, 5), Down(5, 5)});
    EXPECT_EQ("begin 10", logged.Take());
    EXPECT_TRUE(logged.param.IsCaptured());
    EXPECT_EQ(Look::Pushed, toggle.look->GetValue());
    toggle.Play({Up(5, 5)});
    EXPECT_EQ("0 end", logged.Take());
    EXPECT_EQ(Look::Hover, toggle.look->GetValue());
}

// The image follows the switch's own look: a value set elsewhere changes neither the look nor
// the drawing; releasing a held switch still sets normalised 0.
TEST_P(ToggleSwitchBehaviour, AValueChangedElsewhereLeavesTheLookAlone)
{
    CLoggedParam logged;
    SSwitch toggle = MakeSwitch(GetParam(), logged.param);
    Tavro::Tests::CRecordingListener looks;
    toggle.look->GetValueChangedEvent().AddListener(&looks);
    logged.param.SetValue(10.0f);
    logged.param.SetValue(7.0f);
    EXPECT_EQ(0, looks.GetCount());
    EXPECT_EQ(Look::Normal, toggle.look->GetValue());
    toggle.Play({Enter(5, 5), Down(5, 5)});
    logged.param.SetValue(5.0f);
    EXPECT_EQ(Look::Pushed, toggle.look->GetValue());
    toggle.Play({Up(5, 5)});
    EXPECT_FLOAT_EQ(0.0f, logged.param.GetValue());
    toggle.look->GetValueChangedEvent().DetachListener(&looks);
}

// A skin's "positions_count" replaces the 2 positions; normalised 0 and 1 are still the ends.
// A reversed mapping swaps them.
TEST_P(ToggleSwitchBehaviour, TheValuesAreTheEndsWhateverThePositionsOrTheDirection)
{
    CLoggedParam logged;
    SSwitch toggle = MakeSwitch(GetParam(), logged.param);
    EXPECT_EQ(2, toggle.control->GetPositionsCount());
    toggle.control->SetPositionsCount(3);
    toggle.Play({Enter(5, 5), Down(5, 5), Up(5, 5)});
    EXPECT_EQ(kPulse, logged.Take());
    toggle.control->SetReverse(true);
    toggle.Play({Down(5, 5)});
    EXPECT_EQ("begin", logged.Take()) << "normalised 1 is the minimum, already there";
    toggle.Play({Up(5, 5)});
    EXPECT_EQ("10 end", logged.Take());
}

// The switch keeps its own pushed flag: disabled while held, its release still ends the gesture.
TEST_P(ToggleSwitchBehaviour, DisabledWhileHeldTheReleaseStillEndsTheGesture)
{
    CLoggedParam logged;
    SSwitch toggle = MakeSwitch(GetParam(), logged.param);
    toggle.Play({Enter(5, 5), Down(5, 5)});
    toggle.widget->SetEnabled(false);
    EXPECT_EQ(Look::Disabled, toggle.look->GetValue());
    toggle.Play({Up(5, 5)});
    EXPECT_EQ(kPulse, logged.Take());
    EXPECT_TRUE(logged.IsBalanced());
    toggle.widget->SetEnabled(true);
    EXPECT_EQ(Look::Hover, toggle.look->GetValue());
}

// A key held while the focus goes never sends its release to the switch, and a switch destroyed
// while held gets no release at all: both let go (normalised 0, gesture ended).
TEST_P(ToggleSwitchBehaviour, FocusLossOrDestructionLetsGo)
{
    CLoggedParam logged;
    SSwitch toggle = MakeSwitch(GetParam(), logged.param);
    toggle.Play({KeyDown(IKeyEvent::kReturn)});
    Tavro::GUI::Private::CDummyEvent lost;
    toggle.widget->GetKeyboardTarget()->OnFocusLost(lost);
    toggle.Play({KeyUp(IKeyEvent::kReturn)});
    EXPECT_EQ(kPulse, logged.Take());

    toggle.Play({Enter(5, 5), Down(5, 5)});
    toggle.widget.reset();
    EXPECT_EQ(kPulse, logged.Take());
    EXPECT_TRUE(logged.IsBalanced());
}

INSTANTIATE_TEST_SUITE_P(Variants, ToggleSwitchBehaviour, BothVariants(), VariantTestName);

} // namespace
