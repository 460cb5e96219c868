/*
 * Tests CParamControl, which edits a CCaptureParam through a normalized position in 0..1.
 * Table-driven cases map positions to values, with clamping, reversal, integer and bool snapping,
 * a disabled control and a log scale across zero. Others drive capture gestures of two controls
 * and the host on one parameter, and scale the positions count in fine mode. Fixture tests cover
 * defaults, reset to default, the enabled flag and rebinding. Throughout, the shown position is
 * expected to follow the parameter's change event, not the requested position, and every listener
 * is detached before it leaves scope.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Controls/ControlsTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"

using Tavro::DataModel::Controls::CParamControl;
using Tavro::DataModel::Controls::CParamViewerConfig;
using Tavro::DataModel::Controls::IParamControl;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::Tests::CCaseName;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;
using Tavro::Tests::Describe;
using Tavro::Tests::kBoolType;
using Tavro::Tests::kFloatType;
using Tavro::Tests::kInf;
using Tavro::Tests::kIntType;
using Tavro::Tests::kNaN;

namespace {

// ---- setting by position

struct SetCase
{
    const char* name;
    int type;
    float minValue;
    float maxValue;
    bool reverse;
    bool log;
    bool enabled;
    float position;
    float expected; // the parameter's value afterwards; it starts at 3
    int expectedEvents;
};

// Worked rows: an integer 0..10 at 0.34 maps to 3.4 and snaps to 3, which equals the start value,
// so no event fires. At 0.36 it gives 3.6, which snaps to 4. A bool at 0.6 snaps to the maximum,
// 10. NaN counts as position 1. A log scale over −10..10 leaves 3 untouched.
const SetCase kSetCases[] = {
    // name, type, min, max, reverse, log, enabled, position, expected, events
    {"AboveOneSetsTheMaximum", kFloatType, 0, 10, false, false, true, 1.5f, 10, 1},
    {"BelowZeroSetsTheMinimum", kFloatType, 0, 10, false, false, true, -0.2f, 0, 1},
    {"ReversedAboveOneSetsTheMinimum", kFloatType, 0, 10, true, false, true, 1.5f, 0, 1},
    {"IntegerIsQuantised", kIntType, 0, 10, false, false, true, 0.34f, 3.0f, 0},
    {"IntegerNextPosition", kIntType, 0, 10, false, false, true, 0.36f, 4, 1},
    {"BoolSnapsToTheMaximum", kBoolType, 0, 10, false, false, true, 0.6f, 10, 1},
    {"NotANumberCountsAsOne", kFloatType, 0, 10, false, false, true, kNaN, 10, 1},
    {"PlusInfinityIsTheMaximum", kFloatType, 0, 10, false, false, true, kInf, 10, 1},
    {"MinusInfinityIsTheMinimum", kFloatType, 0, 10, false, false, true, -kInf, 0, 1},
    {"DisabledChangesNothing", kFloatType, 0, 10, false, false, false, 0.8f, 3, 0},
    {"LogAcrossZeroWritesNothing", kFloatType, -10, 10, false, true, true, 0.8f, 3, 0},
};

class ParamControlSetTest : public ::testing::TestWithParam<SetCase>
{
};

TEST_P(ParamControlSetTest, SetsTheMappedValueThroughTheParameter)
{
    const SetCase& c = GetParam();
    CCaptureParam param;
    Describe(param, c.type, c.minValue, c.maxValue, c.minValue);
    // The value is set before the control exists and before the listener is attached, so this
    // write is not counted among the events.
    param.SetValue(3);
    CParamControl control(param);
    control.SetReverse(c.reverse);
    control.SetLogScale(c.log);
    control.SetEnabled(c.enabled);
    CRecordingListener changed("changed");
    param.GetValueChangedEvent().AddListener(&changed);

    control.SetNormalizedValue(c.position);

    EXPECT_FLOAT_EQ(c.expected, param.GetValue());
    EXPECT_EQ(c.expectedEvents, changed.GetCount());
    // The shown position follows the parameter's event, never the request.
    EXPECT_FLOAT_EQ(control.ToNormalized(true, param.GetValue()), control.GetNormalizedValue());
    param.GetValueChangedEvent().DetachListener(&changed);
}

INSTANTIATE_TEST_SUITE_P(Table, ParamControlSetTest, ::testing::ValuesIn(kSetCases), CCaseName());

// A control on a float parameter 0..100 (default 33) at 50.
class ParamControlTest : public ::testing::Test
{
protected:
    // m_param is declared first, so it exists when the control binds to it. It is described and
    // set to 50 only after the control is constructed.
    ParamControlTest() : m_control(m_param)
    {
        Describe(m_param, kFloatType, 0, 100, 33);
        m_param.SetValue(50);
    }

    CCaptureParam m_param;
    CParamControl m_control;
};

TEST_F(ParamControlTest, StartsEnabledWithoutFineModeAtRatioTenAndPageFactorFive)
{
    EXPECT_TRUE(m_control.IsEnabled());
    EXPECT_FALSE(m_control.IsFineMode());
    EXPECT_EQ(10, m_control.GetFineRatio());
    EXPECT_FLOAT_EQ(5.0f, m_control.GetPageFactor());
    EXPECT_FALSE(m_control.IsCaptured());
    EXPECT_EQ(&m_param, &m_control.GetParam());
    // The viewer face shows the same object.
    const IParamControl& face = m_control;
    EXPECT_EQ(&m_param, &static_cast<const Tavro::DataModel::Controls::IParamViewer&>(face).GetParam());
}

// The default is written as it is, not snapped to the positions.
TEST_F(ParamControlTest, ResetToDefaultIsUnmappedAndIgnoredWhileDisabled)
{
    // With 5 positions on 0..100 the steps are 25 apart, so 33 would snap to 25 if mapped. The
    // expected 33 shows that the default is written as it is.
    m_control.SetPositionsCount(5);
    m_control.ResetToDefault();
    EXPECT_FLOAT_EQ(33.0f, m_param.GetValue());

    m_param.SetValue(80);
    m_control.SetEnabled(false);
    m_control.ResetToDefault();
    EXPECT_FLOAT_EQ(80.0f, m_param.GetValue());
}

TEST_F(ParamControlTest, TheEnabledFlagFiresOnlyOnAChange)
{
    CRecordingListener enabled("enabled");
    m_control.GetEnabledChangedEvent().AddListener(&enabled);
    // The control is already enabled, so setting true again fires nothing. The second false below
    // is likewise a repeat.
    m_control.SetEnabled(true);
    EXPECT_EQ(0, enabled.GetCount());
    m_control.SetEnabled(false);
    m_control.SetEnabled(false);
    EXPECT_EQ(1, enabled.GetCount());
    EXPECT_FALSE(m_control.IsEnabled());
    m_control.SetEnabled(true);
    EXPECT_EQ(2, enabled.GetCount());
    m_control.GetEnabledChangedEvent().DetachListener(&enabled);
}

TEST_F(ParamControlTest, SettingTheSamePositionTwiceFiresOnce)
{
    CRecordingListener changed("changed");
    m_param.GetValueChangedEvent().AddListener(&changed);
    // 0.25 on 0..100 writes 25 once. The repeat writes the same value and is expected to fire no
    // change event.
    m_control.SetNormalizedValue(0.25f);
    m_control.SetNormalizedValue(0.25f);
    EXPECT_EQ(1, changed.GetCount());
    m_param.GetValueChangedEvent().DetachListener(&changed);
}

TEST_F(ParamControlTest, ConnectMovesTheEditingToTheNewParameter)
{
    CCaptureParam other;
    Describe(other, kIntType, 0, 4, 0);
    // The new parameter is an integer 0..4, so 0.5 maps to 2. The old parameter keeps its 50.
    m_control.Connect(&other);
    EXPECT_EQ(&other, &m_control.GetParam());
    m_control.SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(2.0f, other.GetValue());
    EXPECT_FLOAT_EQ(50.0f, m_param.GetValue());
    // The gesture goes to the bound parameter only.
    m_control.BeginCapture();
    EXPECT_TRUE(other.IsCaptured());
    EXPECT_FALSE(m_param.IsCaptured());
    m_control.EndCapture();

    // A control is never unbound: a null parameter keeps the binding.
    m_control.Connect(nullptr);
    EXPECT_EQ(&other, &m_control.GetParam());
    // Position 1 maps to the maximum, 4, of the still-bound integer parameter.
    m_control.SetNormalizedValue(1);
    EXPECT_FLOAT_EQ(4.0f, other.GetValue());

    // Rebinds to the fixture's parameter before other, a local, is destroyed.
    m_control.Connect(&m_param);
}

// ---- gestures

struct GestureCase
{
    // The name of the row, used by CCaseName as the test name.
    const char* name;
    // Commands interpreted by the dispatch in the test body; any other string fails the test.
    std::vector<std::string> steps;
    const char* expected;
};

// A and B are two controls on one parameter. Logged: A+ A- (A's own capture), a+ a- (the
// parameter capture mirrored by A), b+ b- (by B), P+ P- (the parameter's own events).
const GestureCase kGestureCases[] = {
    {"NestedBeginsBeginTheParameterOnce", {"A.Begin", "A.Begin", "A.End", "A.End"}, "A+ a+ b+ P+ A- a- b- P-"},
    {"EndWithoutBeginDoesNothing", {"A.End"}, ""},
    {"TwoControlsShareTheFirstBeginAndTheFirstEnd",
     {"A.Begin", "B.Begin", "A.End", "B.End"},
     "A+ a+ b+ P+ B+ A- a- b- P- B-"},
    {"AHostGestureIsMirroredWithoutTheControlsOwnState", {"Host.Begin", "Host.End"}, "a+ b+ P+ a- b- P-"},
    {"ADisabledControlStillCaptures", {"A.Disable", "A.Begin", "A.End"}, "A+ a+ b+ P+ A- a- b- P-"},
    {"ControlEndInsideAHostGestureEndsIt", {"Host.Begin", "A.Begin", "A.End", "Host.End"}, "a+ b+ P+ A+ A- a- b- P-"},
};

// Worked rows: two nested begins on A log one begin at each level, and only the outer end reaches
// the parameter. With A and B both begun, the parameter capture is shared: B.Begin logs only B+,
// and A.End already ends the parameter capture (a- b- P-) before B's own end.
class ParamControlGestureTest : public ::testing::TestWithParam<GestureCase>
{
};

TEST_P(ParamControlGestureTest, LogsTheEdgesAsTheTableSays)
{
    CEventLog log;
    CCaptureParam param;
    Describe(param, kFloatType, 0, 1, 0);
    // Two controls on one parameter. Both mirror the parameter's capture, which is why a host
    // gesture logs a+ and b+ together.
    CParamControl a(param);
    CParamControl b(param);
    CRecordingListener ownBeginA("A+", &log), ownEndA("A-", &log);
    CRecordingListener ownBeginB("B+", &log), ownEndB("B-", &log);
    CRecordingListener mirrorBeginA("a+", &log), mirrorEndA("a-", &log);
    CRecordingListener mirrorBeginB("b+", &log), mirrorEndB("b-", &log);
    CRecordingListener paramBegin("P+", &log), paramEnd("P-", &log);
    a.GetCaptureBeginEvent().AddListener(&ownBeginA);
    a.GetCaptureEndEvent().AddListener(&ownEndA);
    b.GetCaptureBeginEvent().AddListener(&ownBeginB);
    b.GetCaptureEndEvent().AddListener(&ownEndB);
    a.GetParamCapture().GetCaptureBeginEvent().AddListener(&mirrorBeginA);
    a.GetParamCapture().GetCaptureEndEvent().AddListener(&mirrorEndA);
    b.GetParamCapture().GetCaptureBeginEvent().AddListener(&mirrorBeginB);
    b.GetParamCapture().GetCaptureEndEvent().AddListener(&mirrorEndB);
    param.GetCaptureBeginEvent().AddListener(&paramBegin);
    param.GetCaptureEndEvent().AddListener(&paramEnd);

    for (const std::string& step : GetParam().steps)
    {
        // Each step drives one object. After every step the checks below compare A's own state
        // with its own edges, and the mirror with the parameter.
        if (step == "A.Begin")
            a.BeginCapture();
        else if (step == "A.End")
            a.EndCapture();
        else if (step == "B.Begin")
            b.BeginCapture();
        else if (step == "B.End")
            b.EndCapture();
        else if (step == "Host.Begin")
            param.BeginCapture();
        else if (step == "Host.End")
            param.EndCapture();
        else if (step == "A.Disable")
            a.SetEnabled(false);
        else
            FAIL() << "unknown step " << step;
        // The own state only follows the control's own calls.
        EXPECT_EQ(a.IsCaptured(), ownBeginA.GetCount() > ownEndA.GetCount()) << step;
        // The mirror reports the parameter's capture state after every step, whoever began it.
        EXPECT_EQ(param.IsCaptured(), a.GetParamCapture().IsCaptured()) << step;
    }
    EXPECT_EQ(GetParam().expected, log.Joined());

    // All ten listeners are declared after a, b and param and are destroyed before them, so each
    // is detached here.
    a.GetCaptureBeginEvent().DetachListener(&ownBeginA);
    a.GetCaptureEndEvent().DetachListener(&ownEndA);
    b.GetCaptureBeginEvent().DetachListener(&ownBeginB);
    b.GetCaptureEndEvent().DetachListener(&ownEndB);
    a.GetParamCapture().GetCaptureBeginEvent().DetachListener(&mirrorBeginA);
    a.GetParamCapture().GetCaptureEndEvent().DetachListener(&mirrorEndA);
    b.GetParamCapture().GetCaptureBeginEvent().DetachListener(&mirrorBeginB);
    b.GetParamCapture().GetCaptureEndEvent().DetachListener(&mirrorEndB);
    param.GetCaptureBeginEvent().DetachListener(&paramBegin);
    param.GetCaptureEndEvent().DetachListener(&paramEnd);
}

INSTANTIATE_TEST_SUITE_P(Table, ParamControlGestureTest, ::testing::ValuesIn(kGestureCases), CCaseName());

// ---- fine mode

enum EFineOp
{
    eFineOn,
    eFineOff,
    // The only operation that uses FineStep::ratio.
    eRatio,
};

struct FineStep
{
    EFineOp op;
    int ratio; // for eRatio
    // The positions count GetPositionsCount reports after the step.
    int expectedCount;
    bool expectedFine;
};

struct FineCase
{
    const char* name;
    int type;
    float minValue;
    float maxValue;
    bool absolute;
    float zoom;
    int count; // given to SetPositionsCount unless 0
    std::vector<FineStep> steps;
    // The fine ratio expected after all steps, including clamped or refused values.
    int expectedRatio;
};

// Worked counts: 11 positions at ratio 10 give (11 − 1) × 10 + 1 = 101, at ratio 4 give 41, and at
// ratio 3 give 31. A ratio of 0 or below is stored as 1. With INT_MAX the scaled count would
// exceed the bound, so fine mode is refused or dropped and the count stays 11. Zoom 3 with 5
// stored reports (5 − 1) × 3 + 1 = 13. Fine mode with ratio 2 stores 9 and reports 8 × 3 + 1 = 25.
const FineCase kFineCases[] = {
    {"ElevenBecomeAHundredAndOneAndBack",
     kFloatType,
     0,
     1,
     true,
     1,
     11,
     {{eFineOn, 0, 101, true}, {eFineOff, 0, 11, false}},
     10},
    {"RepeatedCallsChangeNothing",
     kFloatType,
     0,
     1,
     true,
     1,
     11,
     {{eFineOn, 0, 101, true}, {eFineOn, 0, 101, true}, {eFineOff, 0, 11, false}, {eFineOff, 0, 11, false}},
     10},
    {"AFourValueEnumerationRefuses", kIntType, 0, 3, true, 1, 0, {{eFineOn, 0, 4, false}}, 10},
    {"AnIntegerWithMoreNaturalPositionsAccepts",
     kIntType,
     0,
     100,
     true,
     1,
     11,
     {{eFineOn, 0, 101, true}, {eFineOff, 0, 11, false}},
     10},
    {"ABoolRefuses", kBoolType, 0, 1, true, 1, 0, {{eFineOn, 0, 2, false}}, 10},
    {"AContinuousParameterOnlyTakesTheFlag",
     kFloatType,
     0,
     1,
     true,
     1,
     0,
     {{eFineOn, 0, -1, true}, {eFineOff, 0, -1, false}},
     10},
    {"RatioFourWhileFineGivesFortyOne",
     kFloatType,
     0,
     1,
     true,
     1,
     11,
     {{eFineOn, 0, 101, true}, {eRatio, 4, 41, true}, {eFineOff, 0, 11, false}},
     4},
    {"RatioWhileNotFineOnlyStores", kFloatType, 0, 1, true, 1, 11, {{eRatio, 3, 11, false}, {eFineOn, 0, 31, true}}, 3},
    {"RatioZeroStoresOne", kFloatType, 0, 1, true, 1, 11, {{eRatio, 0, 11, false}, {eFineOn, 0, 11, true}}, 1},
    {"NegativeRatioStoresOne", kFloatType, 0, 1, true, 1, 11, {{eRatio, -5, 11, false}}, 1},
    {"RatioUpToIntMaxIsRefusedBeyondTheBound",
     kFloatType,
     0,
     1,
     true,
     1,
     11,
     {{eRatio, INT_MAX, 11, false}, {eFineOn, 0, 11, false}},
     INT_MAX},
    {"RatioUpToIntMaxWhileFineFallsBack",
     kFloatType,
     0,
     1,
     true,
     1,
     11,
     {{eFineOn, 0, 101, true}, {eRatio, INT_MAX, 11, false}},
     INT_MAX},
    {"ACountAtTheBoundRefuses",
     kFloatType,
     0,
     1,
     true,
     1,
     CParamViewerConfig::kMaxPositionsCount,
     {{eFineOn, 0, CParamViewerConfig::kMaxPositionsCount, false}},
     10},
    // Window-relative positions under zoom 2: 5 stored are 9 in all, 4 steps in the window.
    // Fine mode scales the stored count: 41 stored, 81 in all, 40 steps in the window; and
    // back to exactly 5 stored, however often it is asked.
    {"WindowRelativeUnderZoomScalesTheStoredCount",
     kFloatType,
     0,
     1,
     false,
     2,
     5,
     {{eFineOn, 0, 81, true}, {eFineOff, 0, 9, false}, {eFineOn, 0, 81, true}, {eFineOff, 0, 9, false}},
     10},
    // A refusal under a zoom leaves the count as it was, however often it is asked.
    {"WindowRelativeRefusalKeepsTheCount",
     kIntType,
     0,
     10,
     false,
     2,
     0,
     {{eFineOn, 0, 21, false}, {eFineOn, 0, 21, false}, {eFineOn, 0, 21, false}},
     10},
    {"WindowRelativeRatioChangeWhileFine",
     kFloatType,
     0,
     1,
     false,
     3,
     5,
     {{eFineOn, 0, 121, true}, {eRatio, 2, 25, true}, {eFineOff, 0, 13, false}},
     2},
    {"WindowRelativeWithoutZoomWorks",
     kFloatType,
     0,
     1,
     false,
     1,
     5,
     {{eFineOn, 0, 41, true}, {eFineOff, 0, 5, false}},
     10},
};

class ParamControlFineModeTest : public ::testing::TestWithParam<FineCase>
{
};

TEST_P(ParamControlFineModeTest, ScalesThePositionsAsTheTableSays)
{
    const FineCase& c = GetParam();
    CCaptureParam param;
    Describe(param, c.type, c.minValue, c.maxValue, c.minValue);
    CParamControl control(param);
    // Chooses between absolute positions and positions relative to the zoomed window, which
    // changes how the reported count relates to the stored one.
    control.SetAbsolutePositions(c.absolute);
    control.SetZoom(c.zoom);
    // A count of 0 keeps the natural count: 4 for an integer 0..3, 2 for a bool, and −1 for a
    // continuous float.
    if (c.count != 0)
        control.SetPositionsCount(c.count);

    for (size_t i = 0; i < c.steps.size(); ++i)
    {
        const FineStep& step = c.steps[i];
        // Tags each failure with the index of the step that produced it.
        SCOPED_TRACE(i);
        switch (step.op)
        {
        case eFineOn:
            control.SetFineMode(true);
            break;
        case eFineOff:
            control.SetFineMode(false);
            break;
        case eRatio:
            control.SetFineRatio(step.ratio);
            break;
        }
        EXPECT_EQ(step.expectedCount, control.GetPositionsCount());
        EXPECT_EQ(step.expectedFine, control.IsFineMode());
    }
    EXPECT_EQ(c.expectedRatio, control.GetFineRatio());
}

INSTANTIATE_TEST_SUITE_P(Table, ParamControlFineModeTest, ::testing::ValuesIn(kFineCases), CCaseName());

// Fine positions reach the parameter; leaving fine mode stores the coarse count without an
// event, so the shown position keeps its fine value until the next change.
TEST(ParamControlFineTest, LeavingFineModeKeepsTheFinePositionUntilTheNextChange)
{
    // A float 0..1 with 11 positions. Fine mode at ratio 10 makes 101 positions 0.01 apart, so
    // 0.123 snaps to 0.12.
    CCaptureParam param;
    Describe(param, kFloatType, 0, 1, 0);
    CParamControl control(param);
    control.SetPositionsCount(11);
    control.SetFineMode(true);
    control.SetNormalizedValue(0.123f);
    EXPECT_FLOAT_EQ(0.12f, param.GetValue());
    EXPECT_FLOAT_EQ(0.12f, control.GetNormalizedValue());

    CRecordingListener changed("changed");
    control.GetChangedEvent().AddListener(&changed);
    // Leaving fine mode restores the count of 11 without firing the changed event, so the shown
    // position keeps its fine value of 0.12.
    control.SetFineMode(false);
    EXPECT_EQ(0, changed.GetCount());
    EXPECT_EQ(11, control.GetPositionsCount());
    EXPECT_FLOAT_EQ(0.12f, control.GetNormalizedValue());

    // The parameter's own change makes the control recompute the shown position on the coarse
    // grid: 0.13 shows as 0.1. A new write of 0.123 also snaps to 0.1.
    param.SetValue(0.13f);
    EXPECT_FLOAT_EQ(0.1f, control.GetNormalizedValue());
    control.SetNormalizedValue(0.123f);
    EXPECT_FLOAT_EQ(0.1f, param.GetValue());
    control.GetChangedEvent().DetachListener(&changed);
}

TEST(ParamControlLifetimeTest, ADestroyedControlNoLongerListensToItsParameter)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0, 10, 0);
    {
        // The control lives only in this inner scope, after one full gesture on the parameter.
        CParamControl control(param);
        control.BeginCapture();
        control.EndCapture();
    }
    // Under the address sanitizer a listener left behind would be a use after scope.
    param.SetValue(3);
    // These three writes fire the parameter's value, capture and description events, each of which
    // the destroyed control could have listened to.
    param.BeginCapture();
    param.EndCapture();
    param.GetParamInfo().SetMaxValue(5);
    // The test passes by reaching this point without a fault.
    SUCCEED();
}

} // namespace
