/*
 * Tests CCurveViewer bound to a CCaptureCurve. They cover which viewer events fire, and in what
 * order, when the curve's value, its axis descriptions, the viewer's X/Y configs or the binding
 * change. They also cover the normalized height of the curve at a position, clamped and unclamped,
 * and how a positions count turns the curve into steps. The fixture describes the curve on 0..1 by
 * 0..1 before the viewer is built, and the height tests rely on it evaluating as y = x. Event rows
 * record the viewer's events through TViewerEventLog and compare the space-joined names with the
 * table.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Controls/ControlsTestSupport.h"
#include "Controls/ViewerEventLog.h"
#include "Tavro/DataModel/Controls/CCurveViewer.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TFunction.h"

using Tavro::DataModel::Controls::CCurveViewer;
using Tavro::DataModel::Objects::CCaptureCurve;
using Tavro::Math::CConstantFunction;
using Tavro::Math::TFunction;
using Tavro::Tests::CCaseName;
using Tavro::Tests::Describe;
using Tavro::Tests::kFloatType;
using Tavro::Tests::kInf;
using Tavro::Tests::kIntType;
using Tavro::Tests::kNaN;
using CurveLog = Tavro::Tests::TViewerEventLog<CCurveViewer>;
namespace FL = Tavro::Math::FunctionsLibrary;

namespace {

// A curve y = x over x in 0..1 and y in 0..1 (or the ranges given).
CCaptureCurve& DescribeCurve(CCaptureCurve& curve, float xMin, float xMax, float yMin, float yMax)
{
    // The default value of each axis is set to its range minimum.
    Describe(curve.GetCurveInfo().GetWritableXInfo(), kFloatType, xMin, xMax, xMin);
    Describe(curve.GetCurveInfo().GetWritableYInfo(), kFloatType, yMin, yMax, yMin);
    return curve;
}

class CurveViewerTest : public ::testing::Test
{
protected:
    // m_curve is declared before m_viewer, so it is constructed, and then described, before the
    // viewer binds to it.
    CurveViewerTest() : m_viewer(DescribeCurve(m_curve, 0, 1, 0, 1)) {}

    CCaptureCurve m_curve;
    CCurveViewer m_viewer;
};

// ---- events and their order

struct EventCase
{
    const char* name;
    std::function<void(CCurveViewer&, CCaptureCurve&)> action;
    const char* expectedLog;
};

// Each row runs its action on the fixture's viewer and curve and compares the joined log. Rows
// that set the current value again (X zoom 1, vertical false) and Connect(nullptr) are expected to
// log nothing.
const EventCase kEventCases[] = {
    {"CurveValueChangeFiresChangedOnce", [](CCurveViewer&, CCaptureCurve& c) { c.SetValue(TFunction<&FL::Square>()); },
     "changed"},
    {"XZoomFiresTheRowsEventsInOrder", [](CCurveViewer& v, CCaptureCurve&) { v.GetXConfig().SetZoom(2); },
     "zoom mapping changed"},
    {"YZoomFiresTheRowsEventsInOrder", [](CCurveViewer& v, CCaptureCurve&) { v.GetYConfig().SetZoom(4); },
     "zoom mapping changed"},
    {"SameZoomFiresNothing", [](CCurveViewer& v, CCaptureCurve&) { v.GetXConfig().SetZoom(1); }, ""},
    {"OffsetFiresMappingThenChanged", [](CCurveViewer& v, CCaptureCurve&) { v.GetXConfig().SetOffset(0.5f); },
     "mapping changed"},
    {"ReverseFiresMappingThenChanged", [](CCurveViewer& v, CCaptureCurve&) { v.GetYConfig().SetReverse(true); },
     "mapping changed"},
    {"AxisDescriptionChangeFiresMappingThenChanged",
     [](CCurveViewer&, CCaptureCurve& c) { c.GetCurveInfo().GetWritableXInfo().SetMaxValue(2); }, "mapping changed"},
    {"VerticalFiresMappingThenChanged", [](CCurveViewer& v, CCaptureCurve&) { v.SetVertical(true); },
     "mapping changed"},
    {"SameVerticalFiresNothing", [](CCurveViewer& v, CCaptureCurve&) { v.SetVertical(false); }, ""},
    {"ReconnectingTheSameCurveFiresPerAxisThenChanged", [](CCurveViewer& v, CCaptureCurve& c) { v.Connect(&c); },
     "mapping changed mapping changed changed"},
    {"ConnectToNullFiresNothing", [](CCurveViewer& v, CCaptureCurve&) { v.Connect(nullptr); }, ""},
    {"CurveGestureIsForwarded",
     [](CCurveViewer& v, CCaptureCurve& c) {
         // IsCaptured is checked inside the gesture, so the viewer's state follows the curve's
         // capture and not only its events.
         c.BeginCapture();
         EXPECT_TRUE(v.IsCaptured());
         c.EndCapture();
         EXPECT_FALSE(v.IsCaptured());
     },
     "begin end"},
};

class CurveViewerEventTest : public CurveViewerTest, public ::testing::WithParamInterface<EventCase>
{
};

TEST_P(CurveViewerEventTest, FiresTheRowsEventsInOrder)
{
    // The log attaches to the viewer on construction, so only the events caused by the action are
    // recorded.
    CurveLog log(m_viewer);
    GetParam().action(m_viewer, m_curve);
    EXPECT_EQ(GetParam().expectedLog, log.Joined());
}

INSTANTIATE_TEST_SUITE_P(Table, CurveViewerEventTest, ::testing::ValuesIn(kEventCases), CCaseName());

// ---- the curve's height

struct HeightCase
{
    const char* name;
    float curveLevel; // a constant curve at this level; NaN in the table means y = x
    float yMax;
    float yZoom;
    bool xReversed;
    float x;
    float unclamped;
    float clamped;
};

// Marks rows that keep the fixture's y = x curve. Any other level replaces the curve with a
// constant function at that level (see the comparison in the test body).
constexpr float kIdentity = -12345.0f;

// Worked rows: with yMax 0.5, y = 0.8 gives 0.8 / 0.5 = 1.6 unclamped and 1 clamped. Zoom 2 on Y
// maps 0.75 to 1.5. A reversed X axis evaluates x = 0.2 at 0.8. A constant −1 on 0..1 gives −1
// unclamped and 0 clamped.
const HeightCase kHeightCases[] = {
    {"IdentityInside", kIdentity, 1, 1, false, 0.3f, 0.3f, 0.3f},
    {"IdentityReversedAxis", kIdentity, 1, 1, true, 0.2f, 0.8f, 0.8f},
    {"AboveTheYRange", kIdentity, 0.5f, 1, false, 0.8f, 1.6f, 1.0f},
    {"AboveTheZoomedYWindow", kIdentity, 1, 2, false, 0.75f, 1.5f, 1.0f},
    {"BelowTheYRange", -1.0f, 1, 1, false, 0.5f, -1.0f, 0.0f},
    {"PlusInfinity", kInf, 1, 1, false, 0.5f, kInf, 1.0f},
    {"MinusInfinity", -kInf, 1, 1, false, 0.5f, -kInf, 0.0f},
};

class CurveViewerHeightTest : public CurveViewerTest, public ::testing::WithParamInterface<HeightCase>
{
};

TEST_P(CurveViewerHeightTest, UnclampedOutsideTheWindowClampedInside)
{
    const HeightCase& c = GetParam();
    // The curve is replaced before the range, zoom and reverse are changed, so the viewer sees all
    // four settings when it evaluates.
    if (c.curveLevel != kIdentity)
        m_curve.SetValue(CConstantFunction(c.curveLevel));
    m_curve.GetCurveInfo().GetWritableYInfo().SetMaxValue(c.yMax);
    m_viewer.GetYConfig().SetZoom(c.yZoom);
    m_viewer.GetXConfig().SetReverse(c.xReversed);

    // The first argument selects clamping: false hands the scaled value on as it is, including
    // infinities; true keeps it within [0, 1].
    EXPECT_FLOAT_EQ(c.unclamped, m_viewer.GetNormalizedValueAt(false, c.x));
    EXPECT_FLOAT_EQ(c.clamped, m_viewer.GetNormalizedValueAt(true, c.x));
}

INSTANTIATE_TEST_SUITE_P(Table, CurveViewerHeightTest, ::testing::ValuesIn(kHeightCases), CCaseName());

// A curve that is not a number is handed on unclamped and lands inside [0, 1] clamped.
TEST_F(CurveViewerTest, NaNCurveIsInsideTheWindowOnlyWhenClamped)
{
    // A constant NaN curve: unclamped it stays NaN; clamped it must land in [0, 1], though the
    // test does not fix which value.
    m_curve.SetValue(CConstantFunction(kNaN));
    EXPECT_TRUE(std::isnan(m_viewer.GetNormalizedValueAt(false, 0.5f)));
    const float clamped = m_viewer.GetNormalizedValueAt(true, 0.5f);
    EXPECT_GE(clamped, 0.0f);
    EXPECT_LE(clamped, 1.0f);
}

// With 5 positions on the X axis, x snaps to 0, 0.25, 0.5, 0.75 or 1 before evaluation.
TEST_F(CurveViewerTest, PositionsCountMakesAStepFunction)
{
    // Five positions on 0..1 are 0, 0.25, 0.5, 0.75 and 1. The table shows rounding to the nearest
    // one: 0.12 → 0 and 0.13 → 0.25 either side of 0.125, and 0.37 → 0.25 and 0.38 → 0.5 either
    // side of 0.375.
    m_viewer.GetXConfig().SetPositionsCount(5);
    const struct
    {
        float x;
        float expected;
    } steps[] = {{0.0f, 0.0f},  {0.12f, 0.0f}, {0.13f, 0.25f}, {0.37f, 0.25f},
                 {0.38f, 0.5f}, {0.6f, 0.5f},  {0.9f, 1.0f},   {1.0f, 1.0f}};
    for (const auto& step : steps)
        EXPECT_FLOAT_EQ(step.expected, m_viewer.GetNormalizedValueAt(true, step.x)) << step.x;

    // The sweep over 1001 points requires heights that never decrease and counts the distinct
    // ones, which must be exactly the five positions.
    int levels = 1;
    float previous = m_viewer.GetNormalizedValueAt(true, 0.0f);
    for (int i = 1; i <= 1000; ++i)
    {
        const float height = m_viewer.GetNormalizedValueAt(true, static_cast<float>(i) / 1000.0f);
        ASSERT_GE(height, previous);
        if (height != previous)
            ++levels;
        previous = height;
    }
    EXPECT_EQ(5, levels);
}

TEST_F(CurveViewerTest, ResetPositionsCountGoesBackToTheNaturalCounts)
{
    // An integer X axis on 0..10 has 11 natural positions. The float Y axis reports −1, meaning no
    // fixed count. ResetPositionsCount overwrites the manual counts of 3 and 4.
    Describe(m_curve.GetCurveInfo().GetWritableXInfo(), kIntType, 0, 10, 0);
    m_viewer.GetXConfig().SetPositionsCount(3);
    m_viewer.GetYConfig().SetPositionsCount(4);
    m_viewer.ResetPositionsCount();
    EXPECT_EQ(11, m_viewer.GetXConfig().GetPositionsCount());
    EXPECT_EQ(-1, m_viewer.GetYConfig().GetPositionsCount());
}

// ---- rebinding

TEST_F(CurveViewerTest, ConnectMovesTheListenersToTheNewCurve)
{
    CurveLog log(m_viewer);
    CCaptureCurve second;
    // The second curve has different ranges (x 0..10, y −1..1), so the check below tells which
    // curve's descriptions the viewer uses.
    DescribeCurve(second, 0, 10, -1, 1);
    m_viewer.Connect(&second);
    EXPECT_EQ(&second, &m_viewer.GetCurve());
    // After Connect, the viewer's axis configs refer to the new curve's axis descriptions
    // themselves.
    EXPECT_EQ(&second.GetInfo().GetXInfo(), &m_viewer.GetXConfig().GetParamInfo());
    EXPECT_EQ(&second.GetInfo().GetYInfo(), &m_viewer.GetYConfig().GetParamInfo());
    EXPECT_EQ("mapping changed mapping changed changed", log.Joined());

    // The first curve reaches the viewer no more: neither its value, its gesture nor its axes.
    log.Clear();
    // A value change, a gesture and an axis change on the old curve must all leave the log empty.
    m_curve.SetValue(TFunction<&FL::Square>());
    m_curve.BeginCapture();
    EXPECT_FALSE(m_viewer.IsCaptured());
    m_curve.EndCapture();
    m_curve.GetCurveInfo().GetWritableXInfo().SetMaxValue(5);
    EXPECT_EQ("", log.Joined());

    // The second does, through the listeners already on the viewer's events.
    second.SetValue(CConstantFunction(0.0f));
    second.BeginCapture();
    EXPECT_TRUE(m_viewer.IsCaptured());
    second.EndCapture();
    EXPECT_EQ("changed begin end", log.Joined());
    // y = 0 is the middle of -1..1.
    EXPECT_FLOAT_EQ(0.5f, m_viewer.GetNormalizedValueAt(true, 0.3f));

    // Rebinds to the fixture's curve before second, a local, is destroyed, so the viewer does not
    // keep listening to a destroyed curve.
    m_viewer.Connect(&m_curve);
}

} // namespace
