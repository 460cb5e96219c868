#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Controls/ControlsTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Controls/CParamViewer.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"

using Tavro::DataModel::Controls::CParamViewer;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::Tests::CCaseName;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;
using Tavro::Tests::Describe;
using Tavro::Tests::kFloatType;
using Tavro::Tests::kIntType;

namespace {

// ---- the position and its event

struct PositionCase
{
    const char* name;
    int type;
    float minValue;
    float maxValue;
    float zoom;
    float start;
    std::vector<float> values; // set one after the other
    int expectedEvents;
    float expectedPosition;
};

const PositionCase kPositionCases[] = {
    {"WithinOnePositionFiresNothing", kIntType, 0, 10, 1, 3, {3.2f}, 0, 0.3f},
    {"ToTheNextPositionFiresOnce", kIntType, 0, 10, 1, 3, {4}, 1, 0.4f},
    {"ThereAndBackFiresTwice", kIntType, 0, 10, 1, 3, {4, 3.2f, 3}, 2, 0.3f},
    {"ContinuousFiresOnEveryChange", kFloatType, 0, 10, 1, 3, {3.5f, 4, 4}, 2, 0.4f},
    {"BeyondTheClampedEndFiresNothing", kFloatType, 0, 10, 2, 6, {7, 10}, 0, 1},
    {"IntoTheWindowFiresOnce", kFloatType, 0, 10, 2, 6, {2.5f}, 1, 0.5f},
};

class ParamViewerPositionTest : public ::testing::TestWithParam<PositionCase>
{
};

TEST_P(ParamViewerPositionTest, FiresOncePerRealPositionChange)
{
    const PositionCase& c = GetParam();
    CCaptureParam param;
    Describe(param, c.type, c.minValue, c.maxValue, c.minValue);
    param.SetValue(c.start);
    CParamViewer viewer(param);
    viewer.SetZoom(c.zoom);
    CRecordingListener changed("changed");
    viewer.GetValueChangedEvent().AddListener(&changed);

    for (float value : c.values)
        param.SetValue(value);

    EXPECT_EQ(c.expectedEvents, changed.GetCount());
    EXPECT_FLOAT_EQ(c.expectedPosition, viewer.GetNormalizedValue());
    viewer.GetValueChangedEvent().DetachListener(&changed);
}

INSTANTIATE_TEST_SUITE_P(Table, ParamViewerPositionTest, ::testing::ValuesIn(kPositionCases), CCaseName());

// A viewer on a float parameter 0..10 at 2.5, with its value event recorded.
class ParamViewerTest : public ::testing::Test
{
protected:
    ParamViewerTest() : m_viewer(m_param), m_changed("changed", &m_log)
    {
        Describe(m_param, kFloatType, 0, 10, 0);
        m_param.SetValue(2.5f);
        m_viewer.GetValueChangedEvent().AddListener(&m_changed);
        m_log.Clear();
    }
    ~ParamViewerTest() override { m_viewer.GetValueChangedEvent().DetachListener(&m_changed); }

    CEventLog m_log;
    CCaptureParam m_param;
    CParamViewer m_viewer;
    CRecordingListener m_changed;
};

TEST_F(ParamViewerTest, ShowsThePositionFromTheStartAndFollowsTheDescription)
{
    EXPECT_FLOAT_EQ(0.25f, m_viewer.GetNormalizedValue());
    // The description changes while the value stays: one refresh, one event.
    m_param.GetParamInfo().SetMaxValue(5);
    EXPECT_EQ(1, m_changed.GetCount());
    EXPECT_FLOAT_EQ(0.5f, m_viewer.GetNormalizedValue());
}

// A range narrowed below the value does not clamp the parameter; the position still stays
// within [0, 1].
TEST_F(ParamViewerTest, AValueOutsideTheRangeShowsAnEnd)
{
    m_param.GetParamInfo().SetMaxValue(2);
    ASSERT_FLOAT_EQ(2.5f, m_param.GetValue());
    EXPECT_FLOAT_EQ(1.0f, m_viewer.GetNormalizedValue());
    m_param.GetParamInfo().SetMinValue(-10);
    m_param.GetParamInfo().SetMaxValue(10);
    m_param.GetParamInfo().SetMinValue(5);
    EXPECT_FLOAT_EQ(0.0f, m_viewer.GetNormalizedValue());
}

TEST_F(ParamViewerTest, ReversingMirrorsThePositionOnceExceptInTheMiddle)
{
    m_viewer.SetReverse(true);
    EXPECT_EQ(1, m_changed.GetCount());
    EXPECT_FLOAT_EQ(0.75f, m_viewer.GetNormalizedValue());

    m_param.SetValue(5);
    m_changed.ResetCount();
    m_viewer.SetReverse(false);
    EXPECT_EQ(0, m_changed.GetCount());
    EXPECT_FLOAT_EQ(0.5f, m_viewer.GetNormalizedValue());
}

TEST_F(ParamViewerTest, EveryChangeOfTheMappingRefreshesThePosition)
{
    m_viewer.SetZoom(2); // offset 0: 2.5 of 0..10 now sits at 0.5
    EXPECT_FLOAT_EQ(0.5f, m_viewer.GetNormalizedValue());
    m_viewer.SetOffset(1); // the window shows 5..10: clamped to 0
    EXPECT_FLOAT_EQ(0.0f, m_viewer.GetNormalizedValue());
    m_viewer.SetZoom(1);
    EXPECT_FLOAT_EQ(0.25f, m_viewer.GetNormalizedValue());
    m_viewer.SetPositionsCount(3); // 0, 5, 10: 2.5 rounds up to 5
    EXPECT_FLOAT_EQ(0.5f, m_viewer.GetNormalizedValue());
    m_viewer.SetPositionsCount(-1);
    EXPECT_FLOAT_EQ(0.25f, m_viewer.GetNormalizedValue());
    m_viewer.SetLogScale(true); // minimum 0: every value at fraction 0
    EXPECT_FLOAT_EQ(0.0f, m_viewer.GetNormalizedValue());
    // Changes that leave the position where it is announce nothing.
    m_viewer.SetResponseCurve(6);
    m_viewer.SetAbsolutePositions(false);
    EXPECT_EQ("changed changed changed changed changed changed", m_log.Joined());
}

// A gesture of the host on the parameter shows in the parameter's capture state, once per
// edge, while the viewer's own capture state never moves.
TEST_F(ParamViewerTest, AHostGestureIsMirroredButTheViewersOwnCaptureStaysFree)
{
    CRecordingListener paramBegin("param+", &m_log);
    CRecordingListener paramEnd("param-", &m_log);
    CRecordingListener ownBegin("own+", &m_log);
    CRecordingListener ownEnd("own-", &m_log);
    m_viewer.GetParamCapture().GetCaptureBeginEvent().AddListener(&paramBegin);
    m_viewer.GetParamCapture().GetCaptureEndEvent().AddListener(&paramEnd);
    m_viewer.GetCaptureBeginEvent().AddListener(&ownBegin);
    m_viewer.GetCaptureEndEvent().AddListener(&ownEnd);

    m_param.BeginCapture();
    EXPECT_TRUE(m_viewer.GetParamCapture().IsCaptured());
    m_param.BeginCapture();
    m_param.SetValue(7.5f);
    EXPECT_FALSE(m_viewer.IsCaptured());
    m_param.EndCapture();
    m_param.EndCapture();
    EXPECT_FALSE(m_viewer.GetParamCapture().IsCaptured());
    EXPECT_EQ("param+ changed param-", m_log.Joined());

    m_viewer.GetParamCapture().GetCaptureBeginEvent().DetachListener(&paramBegin);
    m_viewer.GetParamCapture().GetCaptureEndEvent().DetachListener(&paramEnd);
    m_viewer.GetCaptureBeginEvent().DetachListener(&ownBegin);
    m_viewer.GetCaptureEndEvent().DetachListener(&ownEnd);
}

TEST_F(ParamViewerTest, ConnectShowsTheNewParameterAtOnceAndForgetsTheOldOne)
{
    CCaptureParam other;
    Describe(other, kIntType, 0, 4, 0);
    other.SetValue(1);
    other.BeginCapture();
    CRecordingListener infoChanged("info", &m_log);
    m_viewer.GetParamInfoChangedEvent().AddListener(&infoChanged);

    m_viewer.Connect(&other);
    EXPECT_EQ(&other, &m_viewer.GetParam());
    EXPECT_EQ(&other.GetInfo(), &m_viewer.GetParamInfo());
    EXPECT_FLOAT_EQ(0.25f, m_viewer.GetNormalizedValue());
    EXPECT_EQ(5, m_viewer.GetPositionsCount());
    // The position happens to be the same: only the rebinding is announced.
    EXPECT_EQ("info", m_log.Joined());
    // The capture state of the new parameter is not copied, only its next edges.
    EXPECT_FALSE(m_viewer.GetParamCapture().IsCaptured());

    m_param.SetValue(9);
    m_param.GetParamInfo().SetMaxValue(100);
    EXPECT_FLOAT_EQ(0.25f, m_viewer.GetNormalizedValue());
    other.SetValue(3);
    EXPECT_FLOAT_EQ(0.75f, m_viewer.GetNormalizedValue());
    other.EndCapture();
    other.BeginCapture();
    EXPECT_TRUE(m_viewer.GetParamCapture().IsCaptured());
    EXPECT_EQ("info changed", m_log.Joined());

    // A viewer is never unbound: a null parameter keeps the binding and fires nothing.
    m_viewer.Connect(nullptr);
    EXPECT_EQ(&other, &m_viewer.GetParam());
    EXPECT_EQ("info changed", m_log.Joined());

    m_viewer.Connect(&m_param);
    m_viewer.GetParamInfoChangedEvent().DetachListener(&infoChanged);
}

TEST(ParamViewerLifetimeTest, ADestroyedViewerNoLongerListensToItsParameter)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0, 10, 0);
    {
        CParamViewer viewer(param);
    }
    // Under the address sanitizer a listener left behind would be a use after scope.
    param.SetValue(3);
    param.BeginCapture();
    param.EndCapture();
    param.GetParamInfo().SetMaxValue(5);
    SUCCEED();
}

} // namespace
