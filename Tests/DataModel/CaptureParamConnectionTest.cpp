/*
 * Tests a two-way link between two capture parameters. Connecting and enabling make the ends
 * agree, and values can be mapped through normalization, reversal or a response curve. It also
 * covers difference mode, gesture forwarding, pausing and rebinding. Each test builds its own
 * connection, whose constructor takes the second end before the first; enabling pushes the first
 * end's value onto the second. The second end's narrower range is what makes the constraint
 * matter: a value of the first above 100 cannot be held by the second.
 */
#include <string>

#include <gtest/gtest.h>

#include "DataModelTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureParamConnection.h"
#include "Tavro/DataModel/ResponseCurves.h"
#include "Tavro/Math/IFunction.h"

using namespace Tavro::DataModel;
using namespace Tavro::DataModel::Objects;
using DataModelTest::CParam;
using Tavro::Math::IFunction;
using Tavro::Tests::CRecordingListener;

namespace {

// The first end ranges 0 to 200, the second 0 to 100: the second cannot take every value of
// the first.
class ParamConnectionTest : public ::testing::Test
{
protected:
    CParam m_first{0, 200, 40};
    CParam m_second{0, 100, 0};
};

// ---- the constraint echo

struct EchoCase
{
    const char* name;
    // With the constraint on, a value the other end had to clamp is written back, so both ends
    // hold the clamped value; with it off, each end keeps what it got.
    bool constraint;
    bool moveFirst; // else the second end moves
    float value;
    float first; // both ends afterwards
    float second;
};

// Row one traced: the first end is set to 150, the second clamps it to its maximum 100, and the
// constraint writes 100 back to the first. Row two makes the same push without the write-back, so
// the first keeps 150. The second's range fits inside the first's, so a move of the second end
// lands unchanged whether constrained or not.
const EchoCase kEchoCases[] = {
    {"ConstrainedFirstBeyondTheSecondsRangeIsPulledBack", true, true, 150, 100, 100},
    {"UnconstrainedFirstKeepsItsValue", false, true, 150, 150, 100},
    {"ConstrainedValueInsideBothRangesPasses", true, true, 70, 70, 70},
    {"SecondMovesTheFirst", true, false, 80, 80, 80},
    {"UnconstrainedSecondMovesTheFirst", false, false, 30, 30, 30},
};

class ParamConnectionEchoTest : public ::testing::TestWithParam<EchoCase>
{
};

TEST_P(ParamConnectionEchoTest, EndsAgreeOnlyWhenConstrained)
{
    const EchoCase& c = GetParam();
    // A parameterized test does not use the fixture, so it makes its own ends with the fixture's
    // ranges and start values.
    CParam first(0, 200, 40);
    CParam second(0, 100, 0);
    // Built unbound so that the constraint is set before either end is attached and before
    // enabling pushes anything.
    CCaptureParamConnection connection(nullptr, nullptr);
    connection.SetConstraint(c.constraint);
    connection.SetFirst(&first);
    connection.SetSecond(&second);
    connection.SetEnabled(true);
    ASSERT_EQ(40, second.GetValue()) << "connecting gives the second end the first's value";
    ASSERT_EQ(40, first.GetValue());

    (c.moveFirst ? first : second).SetValue(c.value);
    EXPECT_EQ(c.first, first.GetValue());
    EXPECT_EQ(c.second, second.GetValue());
}

// The name generator takes each row's name, so every row is reported as a test of its own.
INSTANTIATE_TEST_SUITE_P(Table, ParamConnectionEchoTest, ::testing::ValuesIn(kEchoCases),
                         [](const ::testing::TestParamInfo<EchoCase>& info) { return info.param.name; });

TEST_F(ParamConnectionTest, ConnectingAFirstEndBeyondTheSecondsRangePullsItBackWhenConstrained)
{
    // 180 is above the second end's maximum 100: enabling pushes 180, the second clamps to 100,
    // and the constraint echoes 100 back.
    m_first.SetValue(180);
    CCaptureParamConnection connection(&m_second, &m_first);
    connection.SetConstraint(true);
    connection.SetEnabled(true);
    EXPECT_EQ(100, m_second.GetValue());
    EXPECT_EQ(100, m_first.GetValue());
}

TEST_F(ParamConnectionTest, ConstructorTakesTheSecondEndFirst)
{
    CCaptureParamConnection connection(&m_second, &m_first);
    EXPECT_EQ(&m_first, connection.GetFirst());
    EXPECT_EQ(&m_second, connection.GetSecond());
    EXPECT_FALSE(connection.IsEnabled());
    // The constructor only binds the ends; nothing is pushed until SetEnabled(true).
    EXPECT_EQ(0, m_second.GetValue()) << "a new connection writes nothing";
}

// ---- mapping in both directions

TEST_F(ParamConnectionTest, NormalizedReversedMapsBothWays)
{
    CCaptureParamConnection connection(&m_second, &m_first);
    connection.SetNormalized(true);
    connection.SetReverse(true);
    connection.SetEnabled(true);
    EXPECT_FLOAT_EQ(80, m_second.GetValue()); // 40/200 = 0.2, reversed 0.8

    m_first.SetValue(50);
    // 50 of 200 is 0.25, reversed 0.75, times the second end's range of 100 gives 75.
    EXPECT_FLOAT_EQ(75, m_second.GetValue());
    m_second.SetValue(25);
    // The way back: 25 of 100 is 0.25, reversed 0.75, times the first end's range of 200 gives
    // 150.
    EXPECT_FLOAT_EQ(150, m_first.GetValue());
}

TEST_F(ParamConnectionTest, ResponseCurveUsesTheInverseOnTheWayBack)
{
    CCaptureParamConnection connection(&m_second, &m_first);
    connection.SetNormalized(true);
    connection.SetEnabled(true);
    // The curve is changed after enabling, so the first end's 40 (0.2 of 200) is pushed again
    // through the new curve.
    connection.SetResponseCurve(eParamValueCurveSquare);
    const IFunction* direct = nullptr;
    const IFunction* inverse = nullptr;
    GetResponseCurveFunctions(eParamValueCurveSquare, &direct, &inverse);
    EXPECT_FLOAT_EQ(100 * direct->Evaluate(0.2f), m_second.GetValue()) << "re-pushed at once";

    m_second.SetValue(50);
    // The second end's 50 is 0.5 of its range; the inverse curve maps it back before scaling by
    // the first end's 200.
    EXPECT_FLOAT_EQ(200 * inverse->Evaluate(0.5f), m_first.GetValue());
}

TEST_F(ParamConnectionTest, DiffModeConnectsWithoutMovingAndMovesByTheMappedDistance)
{
    m_second.SetValue(10);
    CCaptureParamConnection connection(&m_second, &m_first);
    connection.SetNormalized(true);
    connection.SetDiffMode(true);
    connection.SetConstraint(true); // ignored in difference mode
    connection.SetEnabled(true);
    // In difference mode, enabling writes neither end, so both keep their separate values 40 and
    // 10.
    EXPECT_EQ(40, m_first.GetValue());
    EXPECT_EQ(10, m_second.GetValue());

    m_first.SetValue(60); // +20 of 200
    // A move of 20 on a range of 200 is 0.1; 0.1 of the second end's range of 100 adds 10 to its
    // 10.
    EXPECT_FLOAT_EQ(20, m_second.GetValue());
    m_second.SetValue(30); // +10 of 100
    // A move of 10 on 100 is 0.1, which is 20 of 200, added to the first end's 60.
    EXPECT_FLOAT_EQ(80, m_first.GetValue());

    connection.SetDiffMode(false);
    // The first end's 80 is 0.4 of 200, and 0.4 of 100 gives 40.
    EXPECT_FLOAT_EQ(40, m_second.GetValue()) << "back to normal mode re-pushes the first end";
}

TEST_F(ParamConnectionTest, OptionsRepushOnlyWhenEnabled)
{
    CCaptureParamConnection connection(&m_second, &m_first);
    CRecordingListener reverseChanged;
    connection.GetReverseChangedEvent().AddListener(&reverseChanged);
    connection.SetNormalized(true);
    connection.SetReverse(true);
    connection.SetResponseCurve(eParamValueCurveSquare);
    // None of these option changes write while the connection is disabled.
    EXPECT_EQ(0, m_second.GetValue());
    // The reverse-changed event fires even while disabled.
    EXPECT_EQ(1, reverseChanged.GetCount());

    connection.SetResponseCurve(eParamValueCurveLinear);
    connection.SetEnabled(true);
    // Enabling pushes with the options set earlier: 40 of 200 is 0.2, reversed 0.8, giving 80 with
    // the linear curve.
    EXPECT_FLOAT_EQ(80, m_second.GetValue());
    connection.SetReverse(false);
    EXPECT_FLOAT_EQ(20, m_second.GetValue());
    connection.SetReverse(false);
    // The repeated SetReverse(false) changes nothing and adds no event.
    EXPECT_EQ(2, reverseChanged.GetCount());
    connection.GetReverseChangedEvent().DetachListener(&reverseChanged);
}

// ---- gestures

TEST_F(ParamConnectionTest, GestureOnEitherEndOpensOneOnTheOther)
{
    CCaptureParamConnection connection(&m_second, &m_first);
    connection.SetEnabled(true);

    // Beginning a capture on one end opens one on the other, and ending it closes that one as
    // well.
    m_first.BeginCapture();
    EXPECT_TRUE(m_second.IsCaptured());
    m_first.EndCapture();
    EXPECT_FALSE(m_second.IsCaptured());

    m_second.BeginCapture();
    EXPECT_TRUE(m_first.IsCaptured());
    m_second.EndCapture();
    EXPECT_FALSE(m_first.IsCaptured());
}

TEST_F(ParamConnectionTest, DisablingDuringAGestureClosesTheGestureItOpened)
{
    CCaptureParamConnection connection(&m_second, &m_first);
    connection.SetEnabled(true);
    m_first.BeginCapture();
    ASSERT_TRUE(m_second.IsCaptured());

    // Disabling ends the gesture that the connection opened on the second end.
    connection.SetEnabled(false);
    EXPECT_FALSE(m_second.IsCaptured());
    // Closes the fixture's own gesture so the parameter is not left captured.
    m_first.EndCapture();
}

TEST_F(ParamConnectionTest, EnablingJoinsAGestureInProgressOnEitherEnd)
{
    CCaptureParamConnection connection(&m_second, &m_first);
    m_first.BeginCapture();
    // Enabling while the first end is captured begins a capture on the second.
    connection.SetEnabled(true);
    EXPECT_TRUE(m_second.IsCaptured());
    connection.SetEnabled(false);
    m_first.EndCapture();
    EXPECT_FALSE(m_second.IsCaptured());

    m_second.BeginCapture();
    connection.SetEnabled(true);
    EXPECT_TRUE(m_first.IsCaptured());
    m_second.EndCapture();
    EXPECT_FALSE(m_first.IsCaptured());
}

TEST_F(ParamConnectionTest, DestroyingDuringAGestureClosesItAndDetaches)
{
    {
        // Destroyed while enabled and with a gesture open on the first end.
        CCaptureParamConnection connection(&m_second, &m_first);
        connection.SetEnabled(true);
        m_first.BeginCapture();
    }
    EXPECT_FALSE(m_second.IsCaptured());
    m_first.SetValue(10); // reaches no freed listener
    m_first.EndCapture();
    // The second still holds the 40 that enabling pushed, because the later 10 reached no
    // connection.
    EXPECT_EQ(40, m_second.GetValue());
}

// ---- pausing and binding

TEST_F(ParamConnectionTest, PausedConnectionIgnoresValuesButForwardsGestures)
{
    CCaptureParamConnection connection(&m_second, &m_first);
    connection.SetEnabled(true);
    CRecordingListener enabledChanged;
    connection.GetEnabledChangedEvent().AddListener(&enabledChanged);

    // While paused, value changes are not forwarded, but gestures still are.
    connection.Pause(true);
    m_first.SetValue(60);
    EXPECT_EQ(40, m_second.GetValue());
    m_first.BeginCapture();
    EXPECT_TRUE(m_second.IsCaptured());
    m_first.EndCapture();
    m_second.SetValue(90);

    // Resuming fires the enabled event twice, passing through disabled, and pushes the first end's
    // 60 over the second's 90.
    connection.Pause(false);
    EXPECT_EQ(2, enabledChanged.GetCount()) << "resuming passes through disabled";
    EXPECT_TRUE(connection.IsEnabled());
    EXPECT_EQ(60, m_second.GetValue()) << "the first end wins";
    connection.GetEnabledChangedEvent().DetachListener(&enabledChanged);
}

TEST_F(ParamConnectionTest, RebindingAnEndRepushesAndDisconnectKeepsTheFlag)
{
    CParam other(0, 100, 0);
    CCaptureParamConnection connection(nullptr, nullptr);
    CRecordingListener enabledChanged;
    connection.GetEnabledChangedEvent().AddListener(&enabledChanged);
    // Enabling with no ends bound still fires the enabled event.
    connection.SetEnabled(true);
    EXPECT_EQ(1, enabledChanged.GetCount()) << "an unbound connection can be enabled";

    connection.SetFirst(&m_first);
    connection.SetSecond(&m_second);
    EXPECT_EQ(40, m_second.GetValue());

    // Replacing the second end pushes the first end's value to the new end and stops listening to
    // the old one.
    connection.SetSecond(&other);
    EXPECT_EQ(40, other.GetValue());
    m_second.SetValue(5);
    EXPECT_EQ(40, m_first.GetValue()) << "the old end is no longer followed";

    // Disconnect unbinds both ends but leaves the enabled flag set, so a later change of the first
    // end reaches no one.
    connection.Disconnect();
    EXPECT_TRUE(connection.IsEnabled());
    EXPECT_EQ(nullptr, connection.GetFirst());
    EXPECT_EQ(nullptr, connection.GetSecond());
    m_first.SetValue(10);
    EXPECT_EQ(40, other.GetValue());
    connection.GetEnabledChangedEvent().DetachListener(&enabledChanged);
}

} // namespace
