/*
 * Tests a single capture parameter. SetValue clamps the request to the range of the parameter's
 * own description, and when the request differs from the stored value it fires the value-changed
 * event and then the value-set event. The fixture records both events into one shared log, so each
 * test can check their order by the log's joined text. Ranges are changed through GetParamInfo on
 * the same parameter, and the new limits apply at the next SetValue.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"

using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A parameter with its two value events recorded into one log.
class CaptureParamTest : public ::testing::Test
{
protected:
    // The two listeners write "changed" and "set" into the same log, so the joined text shows the
    // order in which they fired.
    CaptureParamTest() : m_changed("changed", &m_log), m_set("set", &m_log)
    {
        m_param.GetValueChangedEvent().AddListener(&m_changed);
        m_param.GetValueSetEvent().AddListener(&m_set);
    }
    // Detaches both listeners before the members are destroyed.
    ~CaptureParamTest() override
    {
        m_param.GetValueChangedEvent().DetachListener(&m_changed);
        m_param.GetValueSetEvent().DetachListener(&m_set);
    }

    void SetRange(float minValue, float maxValue)
    {
        m_param.GetParamInfo().SetMinValue(minValue);
        m_param.GetParamInfo().SetMaxValue(maxValue);
    }

    CEventLog m_log;
    CCaptureParam m_param;
    CRecordingListener m_changed;
    CRecordingListener m_set;
};

// For example, AboveTheMaximumWhileAtIt stores 10 and asks for 12: 12 differs from 10 before
// clamping, so both events fire, though the value stays 10. With the minimum 10 above the maximum
// 0, the maximum is tested first: 20 and 5 both end at 0, and only -5, below the minimum, ends at
// 10.
struct ClampCase
{
    const char* name;
    float minValue;
    float maxValue;
    float start; // set first, then the log is cleared
    float request;
    float expected; // stored afterwards
    bool fires;     // both events, once each
};

// The comparison is made with the request before clamping, the maximum is tested first, and
// NaN on either side counts as "no change".
const ClampCase kClampCases[] = {
    {"InsideTheRange", 0, 10, 5, 7, 7, true},
    {"EqualToTheStoredValue", 0, 10, 5, 5, 5, false},
    {"AboveTheMaximumWhileAtIt", 0, 10, 10, 12, 10, true},
    {"AtTheMaximumWhileAtIt", 0, 10, 10, 10, 10, false},
    {"AboveTheMaximum", 0, 10, 5, 12, 10, true},
    {"BelowTheMinimum", 0, 10, 5, -3, 0, true},
    {"BelowTheMinimumWhileAtIt", 0, 10, 0, -3, 0, true},
    {"ExactlyTheMinimum", 0, 10, 5, 0, 0, true},
    {"NotANumber", 0, 10, 5, kNaN, 5, false},
    {"MinimumAboveMaximumEndsAtTheMaximumFromAbove", 10, 0, 0, 20, 0, true},
    {"MinimumAboveMaximumEndsAtTheMaximumFromBetween", 10, 0, 0, 5, 0, true},
    {"MinimumAboveMaximumEndsAtTheMinimumFromBelow", 10, 0, 0, -5, 10, true},
    {"InfinityClampsToTheMaximum", 0, 10, 5, std::numeric_limits<float>::infinity(), 10, true},
};

TEST_F(CaptureParamTest, SetValueClampsAndFiresAsTheTableSays)
{
    // One test loops over the table; SCOPED_TRACE tags any failure with the row's name.
    for (const ClampCase& c : kClampCases)
    {
        SCOPED_TRACE(c.name);
        // Reach the start value through an unclamped range, then narrow it.
        SetRange(-1000, 1000);
        m_param.SetValue(c.start);
        ASSERT_EQ(c.start, m_param.GetValue());
        // Narrowing the range does not move the stored value, so the start can lie outside the new
        // range, as with 0 in the range 10 to 0.
        SetRange(c.minValue, c.maxValue);
        // Clears the setup writes so that only the events of the request are checked.
        m_log.Clear();

        m_param.SetValue(c.request);
        EXPECT_EQ(c.expected, m_param.GetValue());
        EXPECT_EQ(c.fires ? "changed set" : "", m_log.Joined());
    }
}

TEST_F(CaptureParamTest, ValueSetListenersRunAfterEveryValueChangedListener)
{
    SetRange(0, 10);
    // Added after m_changed; the log shows every value-changed listener running before the
    // value-set one.
    CRecordingListener late("late changed", &m_log);
    m_param.GetValueChangedEvent().AddListener(&late);
    // The value is already stored when the listeners run.
    float seen = -1;
    m_changed.SetAction([&] { seen = m_param.GetValue(); });

    m_param.SetValue(3);
    EXPECT_EQ("changed late changed set", m_log.Joined());
    EXPECT_EQ(3, seen);
    m_param.GetValueChangedEvent().DetachListener(&late);
}

TEST_F(CaptureParamTest, AFreshParameterHasTheBlankDescriptionAndStoresZero)
{
    // The fresh description's minimum and maximum are both 0, which is why every request below is
    // clamped to 0.
    EXPECT_EQ(2, m_param.GetInfo().GetType());
    EXPECT_EQ(0, m_param.GetInfo().GetMinValue());
    EXPECT_EQ(0, m_param.GetInfo().GetMaxValue());
    EXPECT_EQ(0, m_param.GetValue());
    EXPECT_FALSE(m_param.IsCaptured());

    for (float request : {5.0f, -5.0f, 0.25f})
    {
        m_param.SetValue(request);
        EXPECT_EQ(0, m_param.GetValue()) << request;
    }
    // Each request differed from the stored 0, so each was announced.
    EXPECT_EQ(3, m_changed.GetCount());
    EXPECT_EQ(3, m_set.GetCount());
}

TEST_F(CaptureParamTest, BothDescriptionGettersReturnTheOwnersDescription)
{
    const void* objectInfo = &m_param.GetObjectInfo();
    // The two getters return different types, so the addresses are compared as void pointers.
    EXPECT_EQ(objectInfo, static_cast<const void*>(&m_param.GetParamInfo()));
    EXPECT_EQ(&m_param.GetInfo(), &m_param.GetParamInfo());
}

TEST_F(CaptureParamTest, CapturingNeitherNeedsNorChangesTheValue)
{
    SetRange(0, 10);
    m_param.SetValue(4);
    m_log.Clear();
    m_param.BeginCapture();
    EXPECT_EQ(4, m_param.GetValue());
    m_param.EndCapture();
    // Beginning and ending a capture fires neither value event.
    EXPECT_EQ("", m_log.Joined());
}

} // namespace
