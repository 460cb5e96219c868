/*
 * These tests cover a viewer configuration that maps a parameter description's values to
 * normalized positions (FromNormalized) and values back to positions (ToNormalized, optionally
 * clamped to [0, 1]). The mapping depends on reverse, log scale, response curve, zoom, offset, a
 * positions count and whether positions are absolute or relative to the zoomed window. The
 * configuration derives a natural count from the description's type and range, and it follows
 * changes to the description it is bound to until rebound or destroyed. Its setters fire specific
 * and general events only on a real change, and the event tests log them all into one shared log
 * to check their order.
 */
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Controls/ControlsTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Controls/CParamViewerConfig.h"
#include "Tavro/DataModel/EParamValueCurve.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/ResponseCurves.h"

using Tavro::DataModel::eParamValueCurveCount;
using Tavro::DataModel::eParamValueCurveLinear;
using Tavro::DataModel::eParamValueCurveSquare;
using Tavro::DataModel::Controls::CParamViewerConfig;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::Tests::CCaseName;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;
using Tavro::Tests::Describe;
using Tavro::Tests::kBoolType;
using Tavro::Tests::kCodeOnlyBoolType;
using Tavro::Tests::kFloatType;
using Tavro::Tests::kInf;
using Tavro::Tests::kIntType;
using Tavro::Tests::kNaN;

namespace {

// -100 is never passed to SetPositionsCount by any table, so it can mark cases that keep the count
// the type gives without confusing them with the zero and negative counts under test.
constexpr int kNatural = -100; // leave the count the type gives
// The saturation limit for counts; the tables expect it for overflowing ranges, counts and zooms.
constexpr int kMax = CParamViewerConfig::kMaxPositionsCount;

// ---- the mapping table

enum EDirection
{
    eFrom,      // FromNormalized(input)
    eTo,        // ToNormalized(false, input)
    eToClamped, // ToNormalized(true, input)
};

struct MappingCase
{
    const char* name;
    int type;
    float minValue;
    float maxValue;
    bool reverse;
    bool log;
    int curve;
    float zoom;
    float offset;
    bool absolute;
    int count;
    EDirection direction;
    float input;
    // NaN cannot be compared as equal, so it marks cases that need std::isnan.
    float expected;  // NaN: the result must be NaN
    float tolerance; // 0: equal within four units in the last place
};

// This short name keeps the table rows on one line.
const int kLin = eParamValueCurveLinear;

const MappingCase kMappingCases[] = {
    // name, type, min, max, rev, log, curve, zoom, offset, abs, count, dir, input, expected, tol
    {"IntegerPositionRoundsToThree", kIntType, 0, 10, false, false, kLin, 1, 0, true, kNatural, eFrom, 0.34f, 3, 0},
    {"IntegerSevenIsPointSeven", kIntType, 0, 10, false, false, kLin, 1, 0, true, kNatural, eToClamped, 7, 0.7f, 0},
    {"IntegerHalfStepRoundsUp", kIntType, 0, 10, false, false, kLin, 1, 0, true, kNatural, eFrom, 0.05f, 1, 0},
    {"IntegerBelowHalfStepRoundsDown", kIntType, 0, 10, false, false, kLin, 1, 0, true, kNatural, eFrom, 0.04f, 0, 0},
    {"IntegerReversedFrom", kIntType, 0, 10, true, false, kLin, 1, 0, true, kNatural, eFrom, 0.34f, 7, 0},
    {"IntegerReversedTo", kIntType, 0, 10, true, false, kLin, 1, 0, true, kNatural, eToClamped, 7, 0.3f, 0},
    {"IntegerAboveRangeClampsToOne", kIntType, 0, 10, false, false, kLin, 1, 0, true, kNatural, eToClamped, 15, 1, 0},
    {"IntegerBelowRangeClampsToZero", kIntType, 0, 10, false, false, kLin, 1, 0, true, kNatural, eToClamped, -3, 0, 0},
    {"IntegerAboveRangeUnclamped", kIntType, 0, 10, false, false, kLin, 1, 0, true, kNatural, eTo, 15, 1.5f, 0},
    {"IntegerHalfBelowZeroRoundsAwayFromZero", kIntType, -0.5f, 9.5f, false, false, kLin, 1, 0, true, kNatural, eFrom,
     0, -1, 0},
    {"IntegerHalfAboveZeroRoundsAwayFromZero", kIntType, -0.5f, 9.5f, false, false, kLin, 1, 0, true, kNatural, eFrom,
     1, 10, 0},
    {"UnknownTypeIsContinuousButRounded", 7, 0, 10, false, false, kLin, 1, 0, true, kNatural, eFrom, 0.26f, 3, 0},
    {"BoolBelowHalfIsMinimum", kBoolType, 0, 1, false, false, kLin, 1, 0, true, kNatural, eFrom, 0.49f, 0, 0},
    {"BoolHalfIsMaximum", kBoolType, 0, 1, false, false, kLin, 1, 0, true, kNatural, eFrom, 0.5f, 1, 0},
    {"BoolTwoToThreeBelowHalf", kBoolType, 2, 3, false, false, kLin, 1, 0, true, kNatural, eFrom, 0.49f, 2, 0},
    {"BoolTwoToThreeFromHalf", kBoolType, 2, 3, false, false, kLin, 1, 0, true, kNatural, eFrom, 0.5f, 3, 0},
    {"BoolMinusOneToZeroBelowHalf", kBoolType, -1, 0, false, false, kLin, 1, 0, true, kNatural, eFrom, 0.49f, -1, 0},
    {"BoolMinusOneToZeroFromHalf", kBoolType, -1, 0, false, false, kLin, 1, 0, true, kNatural, eFrom, 0.5f, 0, 0},
    {"CodeOnlyTypeActsAsBool", kCodeOnlyBoolType, 2, 3, false, false, kLin, 1, 0, true, kNatural, eFrom, 0.5f, 3, 0},
    {"FloatFivePositionsFromPointThree", kFloatType, 0, 100, false, false, kLin, 1, 0, true, 5, eFrom, 0.3f, 25, 0},
    {"FloatFivePositionsFromPointFour", kFloatType, 0, 100, false, false, kLin, 1, 0, true, 5, eFrom, 0.4f, 50, 0},
    {"FloatFivePositionsToSixty", kFloatType, 0, 100, false, false, kLin, 1, 0, true, 5, eTo, 60, 0.5f, 0},
    {"FloatFivePositionsToEightySeven", kFloatType, 0, 100, false, false, kLin, 1, 0, true, 5, eTo, 87.4f, 0.75f, 0},
    {"OnePositionGivesTheMinimum", kFloatType, 10, 20, false, false, kLin, 1, 0, true, 0, eFrom, 0.9f, 10, 0},
    {"OnePositionGivesPositionZero", kFloatType, 10, 20, false, false, kLin, 1, 0, true, 0, eTo, 18, 0, 0},
    {"ZoomTwoOffsetOneMinimumUnclamped", kFloatType, 0, 100, false, false, kLin, 2, 1, true, kNatural, eTo, 0, -1, 0},
    {"ZoomTwoOffsetOneMinimumClamped", kFloatType, 0, 100, false, false, kLin, 2, 1, true, kNatural, eToClamped, 0, 0,
     0},
    {"ZoomTwoOffsetOneStartsMidRange", kFloatType, 0, 100, false, false, kLin, 2, 1, true, kNatural, eFrom, 0, 50, 0},
    {"ZoomTwoOffsetZeroEndsMidRange", kFloatType, 0, 100, false, false, kLin, 2, 0, true, kNatural, eFrom, 1, 50, 0},
    {"ZoomTwoOffsetZeroMaximumUnclamped", kFloatType, 0, 100, false, false, kLin, 2, 0, true, kNatural, eTo, 100, 2, 0},
    {"ZoomQuantisesAcrossTheWholeRange", kFloatType, 0, 100, false, false, kLin, 2, 1, true, 5, eFrom, 0.3f, 75, 0},
    {"WindowRelativePositionsAreFiner", kFloatType, 0, 100, false, false, kLin, 2, 0, false, 5, eFrom, 0.3f, 12.5f, 0},
    {"LogThirdIsTwoHundred", kFloatType, 20, 20000, false, true, kLin, 1, 0, true, kNatural, eFrom, 1.0f / 3, 200,
     0.01f},
    {"LogTwoHundredIsAThird", kFloatType, 20, 20000, false, true, kLin, 1, 0, true, kNatural, eTo, 200, 1.0f / 3,
     1e-5f},
    {"LogElevenPositionsFirst", kFloatType, 20, 20000, false, true, kLin, 1, 0, true, 11, eFrom, 0, 20, 0},
    {"LogElevenPositionsThird", kFloatType, 20, 20000, false, true, kLin, 1, 0, true, 11, eFrom, 0.34f, 158.86566f,
     0.01f},
    {"LogElevenPositionsFifth", kFloatType, 20, 20000, false, true, kLin, 1, 0, true, 11, eFrom, 0.5f, 632.45553f,
     0.01f},
    {"LogElevenPositionsLast", kFloatType, 20, 20000, false, true, kLin, 1, 0, true, 11, eFrom, 1, 20000, 0},
    {"LogElevenPositionsBackToThird", kFloatType, 20, 20000, false, true, kLin, 1, 0, true, 11, eTo, 170, 0.3f, 0},
    {"SquareCurveFrom", kFloatType, 0, 1, false, false, eParamValueCurveSquare, 1, 0, true, kNatural, eFrom, 0.5f,
     0.25f, 0},
    {"SquareCurveTo", kFloatType, 0, 1, false, false, eParamValueCurveSquare, 1, 0, true, kNatural, eTo, 0.25f, 0.5f,
     0},
    {"SquareCurveReversedFrom", kFloatType, 0, 1, true, false, eParamValueCurveSquare, 1, 0, true, kNatural, eFrom,
     0.25f, 0.5625f, 0},
    {"EmptyRangeGivesTheMinimum", kFloatType, 5, 5, false, false, kLin, 1, 0, true, kNatural, eFrom, 0.7f, 5, 0},
    {"EmptyRangeGivesFractionZero", kFloatType, 5, 5, false, false, kLin, 1, 0, true, kNatural, eTo, 9, 0, 0},
    {"LogFromZeroMinimumGivesFractionZero", kFloatType, 0, 100, false, true, kLin, 1, 0, true, kNatural, eTo, 50, 0, 0},
    {"LogFromZeroMinimumGivesZero", kFloatType, 0, 100, false, true, kLin, 1, 0, true, kNatural, eFrom, 0.5f, 0, 0},
    {"LogAcrossZeroFromIsNaN", kFloatType, -10, 10, false, true, kLin, 1, 0, true, kNatural, eFrom, 0.5f, kNaN, 0},
    {"LogAcrossZeroToIsNaN", kFloatType, -10, 10, false, true, kLin, 1, 0, true, kNatural, eTo, 5, kNaN, 0},
    {"LogAcrossZeroClampsToOne", kFloatType, -10, 10, false, true, kLin, 1, 0, true, kNatural, eToClamped, 5, 1, 0},
    {"LogAcrossZeroIntegerIsNaN", kIntType, -10, 10, false, true, kLin, 1, 0, true, kNatural, eFrom, 0.5f, kNaN, 0},
};

class ParamViewerConfigMappingTest : public ::testing::TestWithParam<MappingCase>
{
};

TEST_P(ParamViewerConfigMappingTest, ConvertsAsTheTableSays)
{
    const MappingCase& c = GetParam();
    CParamInfo info;
    // The minimum is passed as the fifth argument, so no case depends on a separate default.
    Describe(info, c.type, c.minValue, c.maxValue, c.minValue);
    CParamViewerConfig config(info);
    config.SetReverse(c.reverse);
    config.SetLogScale(c.log);
    config.SetResponseCurve(c.curve);
    config.SetZoom(c.zoom);
    config.SetOffset(c.offset);
    config.SetAbsolutePositions(c.absolute);
    // A count is stored only when the case asks for one; otherwise the natural count from the type
    // stays.
    if (c.count != kNatural)
        config.SetPositionsCount(c.count);

    float result = 0;
    switch (c.direction)
    {
    case eFrom:
        result = config.FromNormalized(c.input);
        break;
    case eTo:
        result = config.ToNormalized(false, c.input);
        break;
    case eToClamped:
        result = config.ToNormalized(true, c.input);
        break;
    }

    // NaN is checked apart from the others, since no equality test can match it.
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(result)) << result;
    else if (c.tolerance == 0)
        EXPECT_FLOAT_EQ(c.expected, result);
    else
        EXPECT_NEAR(c.expected, result, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, ParamViewerConfigMappingTest, ::testing::ValuesIn(kMappingCases), CCaseName());

// With log scale and 11 positions the values are evenly spaced in position, not in value:
// position k / 10 gives 20 x 1000^(k / 10), and each value goes back to its position.
TEST(ParamViewerConfigTest, LogScalePositionsAreGeometricInValue)
{
    CParamInfo info;
    Describe(info, kFloatType, 20, 20000, 20);
    CParamViewerConfig config(info);
    config.SetLogScale(true);
    config.SetPositionsCount(11);
    for (int k = 0; k <= 10; ++k)
    {
        SCOPED_TRACE(k);
        // At k = 5 the expected value is 20 × 1000^0.5 ≈ 632.46. The tolerance scales with the
        // value, since values go up to 20000.
        const float expected = 20.0f * std::pow(1000.0f, k / 10.0f);
        const float value = config.FromNormalized(k / 10.0f);
        EXPECT_NEAR(expected, value, expected * 1e-5f);
        // On the 11-position grid, each value must come back to exactly its position.
        EXPECT_FLOAT_EQ(k / 10.0f, config.ToNormalized(true, value));
    }
}

// ---- round trips

struct RoundTripShape
{
    const char* name;
    bool reverse;
    bool log;
};

const RoundTripShape kRoundTripShapes[] = {
    {"Linear", false, false},
    {"Reversed", true, false},
    {"Log", false, true},
    {"ReversedLog", true, true},
};

class ParamViewerConfigRoundTripTest : public ::testing::TestWithParam<int>
{
};

// Every response curve is a pair of mutually inverse functions: a position turned into a value
// comes back as the same position, continuously within float precision and, on a grid of 21
// positions, exactly.
TEST_P(ParamViewerConfigRoundTripTest, PositionsComeBackFromTheirValues)
{
    // The parameter selects a response curve index; each index runs through all four shapes.
    const int kind = GetParam();
    for (const RoundTripShape& shape : kRoundTripShapes)
    {
        SCOPED_TRACE(shape.name);
        CParamInfo info;
        // Log uses the positive range 20..20000, since a zero or negative minimum breaks the log
        // mapping, as the table shows. Linear uses -5..20 so that it crosses zero.
        if (shape.log)
            Describe(info, kFloatType, 20, 20000, 20);
        else
            Describe(info, kFloatType, -5, 20, 0);
        CParamViewerConfig config(info);
        config.SetResponseCurve(kind);
        config.SetReverse(shape.reverse);
        config.SetLogScale(shape.log);

        for (int k = 0; k <= 20; ++k)
        {
            const float x = k / 20.0f;
            // Without a positions count the round trip is continuous, so it is only required to
            // within 2e-3.
            EXPECT_NEAR(x, config.ToNormalized(false, config.FromNormalized(x)), 2e-3f) << x;
        }

        // A 21-position grid puts every k / 20 on a step, so snapping makes the clamped round trip
        // exact.
        config.SetPositionsCount(21);
        for (int k = 0; k <= 20; ++k)
        {
            const float x = k / 20.0f;
            EXPECT_FLOAT_EQ(x, config.ToNormalized(true, config.FromNormalized(x))) << x;
        }
    }
}

// Each curve from 0 up to, but not including, eParamValueCurveCount is its own instance.
INSTANTIATE_TEST_SUITE_P(EveryCurve, ParamViewerConfigRoundTripTest,
                         ::testing::Range(0, static_cast<int>(eParamValueCurveCount)));

// ---- positions counts

struct CountCase
{
    const char* name;
    int type;
    float minValue;
    float maxValue;
    bool absolute;
    float zoom;
    int count; // given to SetPositionsCount, or kNatural
    int expectedTotal;
    float expectedVisible;
};

// -1 means continuous. With zoom 2, five absolute positions span the whole range, so about (5 − 1)
// / 2 + 1 = 3 are visible. Five window-relative positions become (5 − 1) × 2 + 1 = 9 over the
// range. An integer range that is too wide, or an INT_MAX count, saturates at kMax, while an
// inverted or infinite range is continuous.
const CountCase kCountCases[] = {
    // name, type, min, max, abs, zoom, count, total, visible
    {"IntegerOnePerInteger", kIntType, 0, 10, true, 1, kNatural, 11, 11},
    {"BoolTwo", kBoolType, 2, 3, true, 1, kNatural, 2, 2},
    {"CodeOnlyBoolTwo", kCodeOnlyBoolType, 0, 1, true, 1, kNatural, 2, 2},
    {"FloatContinuous", kFloatType, 0, 1, true, 1, kNatural, -1, -1},
    {"FloatKeepsTheSkinCount", kFloatType, 0, 1, true, 1, 5, 5, 5},
    {"FloatZeroIsOne", kFloatType, 0, 1, true, 1, 0, 1, 1},
    {"FloatNegativeIsContinuous", kFloatType, 0, 1, true, 1, -7, -1, -1},
    {"IntegerAboveNaturalIsNatural", kIntType, 0, 10, true, 1, 20, 11, 11},
    {"IntegerBelowNaturalIsKept", kIntType, 0, 10, true, 1, 6, 6, 6},
    {"IntegerNegativeIsNatural", kIntType, 0, 10, true, 1, -5, 11, 11},
    {"BoolAboveNaturalIsTwo", kBoolType, 0, 1, true, 1, 3, 2, 2},
    {"AbsoluteUnderZoomTwo", kFloatType, 0, 1, true, 2, 5, 5, 3},
    {"WindowRelativeUnderZoomTwo", kFloatType, 0, 1, false, 2, 5, 9, 5},
    {"WindowRelativeContinuousStaysContinuous", kFloatType, 0, 1, false, 2, kNatural, -1, -1},
    {"FloatCountUpToIntMaxSaturates", kFloatType, 0, 1, true, 1, INT_MAX, kMax, kMax},
    {"IntegerRangeWiderThanAnIntSaturates", kIntType, -3e9f, 3e9f, true, 1, kNatural, kMax, kMax},
    {"IntegerRangeInvertedIsContinuous", kIntType, 10, 0, true, 1, kNatural, -1, -1},
    {"IntegerRangeOfInfinitiesIsContinuous", kIntType, kInf, kInf, true, 1, kNatural, -1, -1},
    {"WindowRelativeUnderHugeZoomSaturates", kFloatType, 0, 1, false, 1e30f, 2, kMax, 2},
};

class ParamViewerConfigCountTest : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(ParamViewerConfigCountTest, CountsAsTheTableSays)
{
    const CountCase& c = GetParam();
    CParamInfo info;
    // The default is 0 here, whatever the range, because only the counts and mapping bounds are
    // checked.
    Describe(info, c.type, c.minValue, c.maxValue, 0);
    CParamViewerConfig config(info);
    config.SetAbsolutePositions(c.absolute);
    config.SetZoom(c.zoom);
    if (c.count != kNatural)
        config.SetPositionsCount(c.count);

    EXPECT_EQ(c.expectedTotal, config.GetPositionsCount());
    // The visible count can be fractional, so it is compared as a float.
    EXPECT_FLOAT_EQ(c.expectedVisible, config.GetVisiblePositionsCount());
    // Whatever the count, every value maps into [0, 1] and every position to a number when
    // the range allows one.
    for (float x : {0.0f, 0.37f, 1.0f})
    {
        const float value = config.FromNormalized(x);
        const float back = config.ToNormalized(true, value);
        EXPECT_GE(back, 0.0f);
        EXPECT_LE(back, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ParamViewerConfigCountTest, ::testing::ValuesIn(kCountCases), CCaseName());

TEST(ParamViewerConfigTest, ResetPositionsCountGoesBackToTheNaturalCount)
{
    CParamInfo info;
    Describe(info, kIntType, 0, 10, 0);
    CParamViewerConfig config(info);
    config.SetPositionsCount(4);
    ASSERT_EQ(4, config.GetPositionsCount());
    config.ResetPositionsCount();
    // Resetting drops the stored 4 and goes back to the count the integer range 0..10 gives.
    EXPECT_EQ(11, config.GetPositionsCount());
    EXPECT_EQ(11, config.GetNaturalPositionsCount());
}

// ---- events

// A configuration on a float parameter 0..100 with every event recorded into one log.
class ParamViewerConfigEventTest : public ::testing::Test
{
protected:
    // m_config is built from m_info before Describe runs in the body, but no listener is attached
    // yet, so the log starts empty.
    ParamViewerConfigEventTest()
        : m_config(m_info),
          m_reverse("reverse", &m_log),
          m_zoom("zoom", &m_log),
          m_offset("offset", &m_log),
          m_changed("changed", &m_log),
          m_paramInfo("info", &m_log)
    {
        Describe(m_info, kFloatType, 0, 100, 50);
        Describe(m_other, kIntType, 0, 10, 5);
        m_config.GetReverseChangedEvent().AddListener(&m_reverse);
        m_config.GetZoomChangedEvent().AddListener(&m_zoom);
        m_config.GetOffsetChangedEvent().AddListener(&m_offset);
        m_config.GetChangedEvent().AddListener(&m_changed);
        m_config.GetParamInfoChangedEvent().AddListener(&m_paramInfo);
    }
    ~ParamViewerConfigEventTest() override
    {
        m_config.GetReverseChangedEvent().DetachListener(&m_reverse);
        m_config.GetZoomChangedEvent().DetachListener(&m_zoom);
        m_config.GetOffsetChangedEvent().DetachListener(&m_offset);
        m_config.GetChangedEvent().DetachListener(&m_changed);
        m_config.GetParamInfoChangedEvent().DetachListener(&m_paramInfo);
    }

    CEventLog m_log;
    CParamInfo m_info;
    CParamInfo m_other;
    CParamViewerConfig m_config;
    CRecordingListener m_reverse;
    CRecordingListener m_zoom;
    CRecordingListener m_offset;
    CRecordingListener m_changed;
    CRecordingListener m_paramInfo;
};

using Action = void (*)(CParamViewerConfig& config, CParamInfo& info, CParamInfo& other);

struct EventCase
{
    const char* name;
    Action action;
    const char* expected;
};

// A specific event fires before the general "changed". Zoom 0.5 is compared before it is clamped,
// so it fires even though the zoom stays 1. NaN and infinite settings are refused without events.
// A response curve or response functions fire even when unchanged, and so does rebinding to the
// same description, which fires "changed" then "info". StorePositionsCount stores a count without
// firing.
const EventCase kEventCases[] = {
    {"ReverseOn", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetReverse(true); }, "reverse changed"},
    {"ReverseUnchanged", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetReverse(false); }, ""},
    {"LogScaleOn", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetLogScale(true); }, "changed"},
    {"LogScaleUnchanged", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetLogScale(false); }, ""},
    {"WindowRelative", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetAbsolutePositions(false); },
     "changed"},
    {"AbsoluteUnchanged", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetAbsolutePositions(true); }, ""},
    {"ZoomTwo", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetZoom(2); }, "zoom changed"},
    {"ZoomUnchanged", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetZoom(1); }, ""},
    {"ZoomBelowOneComparedBeforeClamping", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetZoom(0.5f); },
     "zoom changed"},
    {"ZoomNotANumberRefused", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetZoom(kNaN); }, ""},
    {"OffsetHalf", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetOffset(0.5f); }, "offset changed"},
    {"OffsetUnchanged", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetOffset(0); }, ""},
    {"OffsetNotANumberRefused", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetOffset(kNaN); }, ""},
    {"OffsetInfiniteRefused", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetOffset(-kInf); }, ""},
    {"ResponseCurveAlwaysFires",
     [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetResponseCurve(eParamValueCurveLinear); }, "changed"},
    {"ResponseFunctionsAlwaysFire",
     [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetResponseFunctions(nullptr, nullptr); }, "changed"},
    {"PositionsCountFive", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetPositionsCount(5); }, "changed"},
    {"PositionsCountStillContinuous", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.SetPositionsCount(-3); },
     ""},
    {"StorePositionsCountIsQuiet", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.StorePositionsCount(5); },
     ""},
    {"ResetToContinuousUnchanged", [](CParamViewerConfig& c, CParamInfo&, CParamInfo&) { c.ResetPositionsCount(); },
     ""},
    {"RebindToAnotherDescription", [](CParamViewerConfig& c, CParamInfo&, CParamInfo& other) { c.SetParamInfo(other); },
     "changed info"},
    {"RebindToTheSameDescription", [](CParamViewerConfig& c, CParamInfo& info, CParamInfo&) { c.SetParamInfo(info); },
     "changed info"},
    {"DescriptionMaximumChanges", [](CParamViewerConfig&, CParamInfo& info, CParamInfo&) { info.SetMaxValue(50); },
     "changed"},
    {"DescriptionMaximumUnchanged", [](CParamViewerConfig&, CParamInfo& info, CParamInfo&) { info.SetMaxValue(100); },
     ""},
    {"DescriptionTypeChanges", [](CParamViewerConfig&, CParamInfo& info, CParamInfo&) { info.SetType(kIntType); },
     "changed"},
};

class ParamViewerConfigEventTableTest : public ParamViewerConfigEventTest,
                                        public ::testing::WithParamInterface<EventCase>
{
};

TEST_P(ParamViewerConfigEventTableTest, FiresItsEventsInOrderAndOnlyOnAChange)
{
    const EventCase& c = GetParam();
    // The action can act on the configuration, its bound description or the spare integer
    // description.
    c.action(m_config, m_info, m_other);
    EXPECT_EQ(c.expected, m_log.Joined());
}

INSTANTIATE_TEST_SUITE_P(Table, ParamViewerConfigEventTableTest, ::testing::ValuesIn(kEventCases), CCaseName());

TEST_F(ParamViewerConfigEventTest, ZoomAndOffsetTakeTheirBoundsAndMoveTheWindow)
{
    // Zooms below 1 become 1, and infinite or huge zooms become kMaxZoom. NaN is then refused, so
    // kMaxZoom stays.
    m_config.SetZoom(0.5f);
    EXPECT_FLOAT_EQ(1.0f, m_config.GetZoom());
    m_config.SetZoom(kInf);
    EXPECT_FLOAT_EQ(CParamViewerConfig::kMaxZoom, m_config.GetZoom());
    m_config.SetZoom(1e30f);
    EXPECT_FLOAT_EQ(CParamViewerConfig::kMaxZoom, m_config.GetZoom());
    m_config.SetZoom(kNaN);
    EXPECT_FLOAT_EQ(CParamViewerConfig::kMaxZoom, m_config.GetZoom());

    m_config.SetZoom(2);
    m_config.SetOffset(1);
    // NaN and infinite offsets are refused, so the offset stays 1 and, with zoom 2, position 0 is
    // 50.
    m_config.SetOffset(kNaN);
    m_config.SetOffset(kInf);
    EXPECT_FLOAT_EQ(1.0f, m_config.GetOffset());
    EXPECT_FLOAT_EQ(50.0f, m_config.FromNormalized(0));
    // Offsets are not clamped: 2 puts the window past the end of the range.
    m_config.SetOffset(2);
    // Offset 2 starts the window at 2 × (1 − 1/2) = 1 of the range, so position 0.5 is (1 + 0.25)
    // × 100 = 125.
    EXPECT_FLOAT_EQ(125.0f, m_config.FromNormalized(0.5f));
}

// Under the largest zoom every conversion still gives a number, clamped into [0, 1].
TEST_F(ParamViewerConfigEventTest, TheLargestZoomKeepsEveryConversionANumber)
{
    m_config.SetZoom(kInf);
    // The offsets include -3, far outside [0, 1], since offsets are not clamped.
    for (float offset : {0.0f, 0.5f, 1.0f, -3.0f})
    {
        m_config.SetOffset(offset);
        for (float x : {0.0f, 0.5f, 1.0f})
        {
            const float value = m_config.FromNormalized(x);
            EXPECT_FALSE(std::isnan(value)) << offset << " " << x;
            const float back = m_config.ToNormalized(true, value);
            EXPECT_GE(back, 0.0f);
            EXPECT_LE(back, 1.0f);
        }
    }
}

TEST_F(ParamViewerConfigEventTest, AFormerDescriptionIsNoLongerFollowed)
{
    m_config.SetParamInfo(m_other);
    m_log.Clear();
    // Once rebound, changes to m_info fire nothing. Only m_other's change to 0..5 fires, and its
    // natural count is 6.
    m_info.SetMaxValue(20);
    EXPECT_EQ("", m_log.Joined());
    m_other.SetMaxValue(5);
    EXPECT_EQ("changed", m_log.Joined());
    EXPECT_EQ(6, m_config.GetPositionsCount());
}

// Changing the maximum re-derives the natural count and the range, with one changed event. A
// count stored once is only ever shrunk to a smaller natural count: a wider range keeps it,
// since it may be a count the skin chose.
TEST_F(ParamViewerConfigEventTest, ADescriptionChangeRederivesCountAndRange)
{
    m_config.SetParamInfo(m_other);
    ASSERT_EQ(11, m_config.GetPositionsCount());
    m_log.Clear();
    m_other.SetMaxValue(5);
    EXPECT_EQ("changed", m_log.Joined());
    EXPECT_EQ(6, m_config.GetPositionsCount());
    // Six positions over 0..5 make 0.5 give 2.5, which rounds away from zero to 3.
    EXPECT_FLOAT_EQ(3.0f, m_config.FromNormalized(0.5f));

    m_other.SetMaxValue(20);
    EXPECT_EQ(6, m_config.GetPositionsCount());
    // The natural count grows to 21, but the stored 6 is kept: steps of 0.2 over 0..20, where 0.5
    // ties between 0.4 and 0.6, rounds up and gives 12.
    EXPECT_FLOAT_EQ(12.0f, m_config.FromNormalized(0.5f));
}

// A float description keeps the count the skin set when it is bound instead of an integer one.
TEST_F(ParamViewerConfigEventTest, RebindingKeepsOrShrinksTheStoredCount)
{
    m_config.SetPositionsCount(7);
    m_config.SetParamInfo(m_other); // integer 0..10: 7 < 11 stays
    EXPECT_EQ(7, m_config.GetPositionsCount());
    Describe(m_other, kIntType, 0, 3, 0);
    // Describing m_other as integer 0..3 shrinks the stored 7 to its natural 4.
    EXPECT_EQ(4, m_config.GetPositionsCount());
    m_config.SetParamInfo(m_info); // float: keeps 4
    EXPECT_EQ(4, m_config.GetPositionsCount());
}

TEST(ParamViewerConfigTest, ADestroyedConfigurationNoLongerListensToItsDescription)
{
    CParamInfo info;
    {
        // The configuration is destroyed at the end of this block while `info` lives on.
        CParamViewerConfig config(info);
    }
    // Under the address sanitizer a listener left behind would be a use after scope.
    info.SetMaxValue(10);
    SUCCEED();
}

// ---- low, high and default

TEST(ParamViewerConfigTest, LowHighAndDefaultFollowTheDirection)
{
    CParamInfo info;
    Describe(info, kFloatType, 0, 100, 25);
    CParamViewerConfig config(info);
    EXPECT_FLOAT_EQ(0.0f, config.GetNormalizedLow(true));
    EXPECT_FLOAT_EQ(1.0f, config.GetNormalizedHigh(true));
    EXPECT_FLOAT_EQ(0.25f, config.GetNormalizedDefault(true));

    config.SetReverse(true);
    // Reversed, the maximum sits at position 0, so low and high stay 0 and 1 while the default 25
    // moves to 0.75.
    EXPECT_FLOAT_EQ(0.0f, config.GetNormalizedLow(true)); // the maximum's position
    EXPECT_FLOAT_EQ(1.0f, config.GetNormalizedHigh(true));
    EXPECT_FLOAT_EQ(0.75f, config.GetNormalizedDefault(true));

    // Under a zoom the ends leave the window unless clamped.
    config.SetReverse(false);
    config.SetZoom(2);
    config.SetOffset(0.5f);
    // Zoom 2 with offset 0.5 starts the window at 25, so 0 maps to (0 − 25) / 50 = −0.5 and 100 to
    // 1.5. Clamping brings them to 0 and 1.
    EXPECT_FLOAT_EQ(-0.5f, config.GetNormalizedLow(false));
    EXPECT_FLOAT_EQ(1.5f, config.GetNormalizedHigh(false));
    EXPECT_FLOAT_EQ(0.0f, config.GetNormalizedLow(true));
    EXPECT_FLOAT_EQ(1.0f, config.GetNormalizedHigh(true));
}

TEST(ParamViewerConfigTest, NullResponseFunctionsStandForTheIdentity)
{
    CParamInfo info;
    Describe(info, kFloatType, 0, 10, 0);
    CParamViewerConfig config(info);
    config.SetResponseCurve(eParamValueCurveSquare);
    // Null functions replace the square curve set just before, so 0.5 maps straight to 5 and back.
    config.SetResponseFunctions(nullptr, nullptr);
    EXPECT_FLOAT_EQ(5.0f, config.FromNormalized(0.5f));
    EXPECT_FLOAT_EQ(0.5f, config.ToNormalized(true, 5));
}

} // namespace
