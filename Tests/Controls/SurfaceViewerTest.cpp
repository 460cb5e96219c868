/*
 * Tests how a CSurfaceViewer maps a CCaptureSurface's function z(x, y) to a normalized height
 * through one configuration per axis. DescribeSurface gives each fixture a sum surface over X and
 * Y ranges of 0..1, and the viewer is built on it. Table-driven suites check the clamped and
 * unclamped value at chosen points, and the order of the zoom, mapping, changed, begin and end
 * events recorded by TViewerEventLog. Single tests cover per-axis configuration, resetting
 * position counts and moving the viewer to another surface.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Controls/ControlsTestSupport.h"
#include "Controls/ViewerEventLog.h"
#include "Tavro/DataModel/Controls/CSurfaceViewer.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/Objects/CCaptureSurface.h"
#include "Tavro/Math/CConstantBinaryFunction.h"
#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TBinaryFunction.h"

using Tavro::DataModel::Controls::CSurfaceViewer;
using Tavro::DataModel::Objects::CCaptureSurface;
using Tavro::Math::CConstantBinaryFunction;
using Tavro::Math::TBinaryFunction;
using Tavro::Tests::CCaseName;
using Tavro::Tests::Describe;
using Tavro::Tests::kFloatType;
using Tavro::Tests::kInf;
using Tavro::Tests::kIntType;
using Tavro::Tests::kNaN;
using SurfaceLog = Tavro::Tests::TViewerEventLog<CSurfaceViewer>;
namespace FL = Tavro::Math::FunctionsLibrary;

namespace {

// z = x + y over x and y in 0..1, z in 0..zMax.
CCaptureSurface& DescribeSurface(CCaptureSurface& surface, float zMax)
{
    // With X and Y on 0..1, z = x + y spans 0..2, so a zMax of 1 lets sums run past the top of the
    // z range.
    Describe(surface.GetSurfaceInfo().GetWritableXInfo(), kFloatType, 0, 1, 0);
    Describe(surface.GetSurfaceInfo().GetWritableYInfo(), kFloatType, 0, 1, 0);
    Describe(surface.GetSurfaceInfo().GetWritableZInfo(), kFloatType, 0, zMax, 0);
    surface.SetValue(TBinaryFunction<&FL::Sum>());
    return surface;
}

class SurfaceViewerTest : public ::testing::Test
{
protected:
    // m_surface is declared before m_viewer, so it is built and described before the viewer binds
    // to it; DescribeSurface returns the surface to allow this.
    SurfaceViewerTest() : m_viewer(DescribeSurface(m_surface, 1)) {}

    CCaptureSurface m_surface;
    CSurfaceViewer m_viewer;
};

// ---- the surface's value

struct ValueCase
{
    const char* name;
    float level; // a constant surface at this level; kSum means z = x + y
    float x;
    float y;
    float unclamped;
    float clamped;
};

// A level that no case uses, marking the cases that keep the fixture's sum surface instead of a
// constant one.
constexpr float kSum = -12345.0f;

// With z on 0..1, the sum at (1, 1) is 2, which stays 2 unclamped and becomes 1 clamped. A
// constant -0.5 gives -0.5 and 0, and each infinity clamps to its nearest end.
const ValueCase kValueCases[] = {
    {"Inside", kSum, 0.25f, 0.5f, 0.75f, 0.75f},    {"AboveTheZRange", kSum, 1.0f, 1.0f, 2.0f, 1.0f},
    {"LowCorner", kSum, 0.0f, 0.0f, 0.0f, 0.0f},    {"BelowTheZRange", -0.5f, 0.5f, 0.5f, -0.5f, 0.0f},
    {"PlusInfinity", kInf, 0.5f, 0.5f, kInf, 1.0f}, {"MinusInfinity", -kInf, 0.5f, 0.5f, -kInf, 0.0f},
};

class SurfaceViewerValueTest : public SurfaceViewerTest, public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(SurfaceViewerValueTest, UnclampedOutsideTheZWindowClampedInside)
{
    const ValueCase& c = GetParam();
    if (c.level != kSum)
        m_surface.SetValue(CConstantBinaryFunction(c.level));
    EXPECT_FLOAT_EQ(c.unclamped, m_viewer.GetNormalizedValue(false, c.x, c.y));
    EXPECT_FLOAT_EQ(c.clamped, m_viewer.GetNormalizedValue(true, c.x, c.y));
}

INSTANTIATE_TEST_SUITE_P(Table, SurfaceViewerValueTest, ::testing::ValuesIn(kValueCases), CCaseName());

TEST_F(SurfaceViewerTest, NaNSurfaceIsInsideTheWindowOnlyWhenClamped)
{
    m_surface.SetValue(CConstantBinaryFunction(kNaN));
    EXPECT_TRUE(std::isnan(m_viewer.GetNormalizedValue(false, 0.5f, 0.5f)));
    // Where a NaN lands when clamped is not fixed; the test checks only that it lies in [0, 1].
    const float clamped = m_viewer.GetNormalizedValue(true, 0.5f, 0.5f);
    EXPECT_GE(clamped, 0.0f);
    EXPECT_LE(clamped, 1.0f);
}

// Each axis maps through its own configuration: reversing X and zooming Z move the value.
TEST_F(SurfaceViewerTest, EachAxisMapsThroughItsConfiguration)
{
    m_viewer.GetXConfig().SetReverse(true);
    // Reversing X turns 0.1 into 0.9, so z = 0.9 + 0.2 = 1.1, left unclamped.
    EXPECT_FLOAT_EQ(0.9f + 0.2f, m_viewer.GetNormalizedValue(false, 0.1f, 0.2f));
    m_viewer.GetZConfig().SetZoom(2);
    // Zoom 2 at offset 0 shows half the z range and doubles the height, so 1.1 becomes 2.2.
    EXPECT_FLOAT_EQ(2.2f, m_viewer.GetNormalizedValue(false, 0.1f, 0.2f));
    m_viewer.GetYConfig().SetPositionsCount(2);
    // With two Y positions, 0 and 1, the value 0.2 rounds to 0, so z = 0.9 and the zoomed height
    // is 1.8.
    EXPECT_FLOAT_EQ(1.8f, m_viewer.GetNormalizedValue(false, 0.1f, 0.2f));
}

// ---- events and their order

struct EventCase
{
    const char* name;
    std::function<void(CSurfaceViewer&, CCaptureSurface&)> action;
    const char* expectedLog;
};

// A zoom fires zoom, mapping and changed in that order, while an offset skips the zoom event.
// Reconnecting, even to the same surface, fires mapping then changed once per axis, three times in
// all.
const EventCase kEventCases[] = {
    {"SurfaceValueChangeFiresChangedOnce",
     [](CSurfaceViewer&, CCaptureSurface& s) { s.SetValue(CConstantBinaryFunction(0.5f)); }, "changed"},
    {"XZoomFiresTheRowsEventsInOrder", [](CSurfaceViewer& v, CCaptureSurface&) { v.GetXConfig().SetZoom(2); },
     "zoom mapping changed"},
    {"YZoomFiresTheRowsEventsInOrder", [](CSurfaceViewer& v, CCaptureSurface&) { v.GetYConfig().SetZoom(2); },
     "zoom mapping changed"},
    {"ZZoomFiresTheRowsEventsInOrder", [](CSurfaceViewer& v, CCaptureSurface&) { v.GetZConfig().SetZoom(2); },
     "zoom mapping changed"},
    {"OffsetFiresMappingThenChanged", [](CSurfaceViewer& v, CCaptureSurface&) { v.GetZConfig().SetOffset(1); },
     "mapping changed"},
    {"ReconnectingFiresOncePerAxis", [](CSurfaceViewer& v, CCaptureSurface& s) { v.Connect(&s); },
     "mapping changed mapping changed mapping changed"},
    {"ConnectToNullFiresNothing", [](CSurfaceViewer& v, CCaptureSurface&) { v.Connect(nullptr); }, ""},
    {"SurfaceGestureIsForwarded",
     [](CSurfaceViewer& v, CCaptureSurface& s) {
         s.BeginCapture();
         // The viewer's capture state follows the surface's gesture directly.
         EXPECT_TRUE(v.IsCaptured());
         s.EndCapture();
         EXPECT_FALSE(v.IsCaptured());
     },
     "begin end"},
};

class SurfaceViewerEventTest : public SurfaceViewerTest, public ::testing::WithParamInterface<EventCase>
{
};

TEST_P(SurfaceViewerEventTest, FiresTheRowsEventsInOrder)
{
    // The log is attached after the fixture is built, so only the action's events are recorded.
    SurfaceLog log(m_viewer);
    GetParam().action(m_viewer, m_surface);
    EXPECT_EQ(GetParam().expectedLog, log.Joined());
}

INSTANTIATE_TEST_SUITE_P(Table, SurfaceViewerEventTest, ::testing::ValuesIn(kEventCases), CCaseName());

TEST_F(SurfaceViewerTest, ResetPositionsCountGoesBackToTheNaturalCounts)
{
    // Z is redescribed as integers 0..4, so its natural count is 5, one per integer, while the
    // float X and Y axes go back to -1.
    Describe(m_surface.GetSurfaceInfo().GetWritableZInfo(), kIntType, 0, 4, 0);
    m_viewer.GetXConfig().SetPositionsCount(3);
    m_viewer.GetZConfig().SetPositionsCount(2);
    m_viewer.ResetPositionsCount();
    EXPECT_EQ(-1, m_viewer.GetXConfig().GetPositionsCount());
    EXPECT_EQ(-1, m_viewer.GetYConfig().GetPositionsCount());
    EXPECT_EQ(5, m_viewer.GetZConfig().GetPositionsCount());
}

// ---- rebinding

TEST_F(SurfaceViewerTest, ConnectMovesTheListenersToTheNewSurface)
{
    SurfaceLog log(m_viewer);
    CCaptureSurface second;
    DescribeSurface(second, 4);
    m_viewer.Connect(&second);
    EXPECT_EQ(&second, &m_viewer.GetSurface());
    EXPECT_EQ(&second.GetInfo().GetXInfo(), &m_viewer.GetXConfig().GetParamInfo());
    EXPECT_EQ(&second.GetInfo().GetYInfo(), &m_viewer.GetYConfig().GetParamInfo());
    EXPECT_EQ(&second.GetInfo().GetZInfo(), &m_viewer.GetZConfig().GetParamInfo());
    // z = 2 on a 0..4 range.
    EXPECT_FLOAT_EQ(0.5f, m_viewer.GetNormalizedValue(true, 1.0f, 1.0f));

    // From here on, value, capture and description changes on the old surface must all leave the
    // log empty.
    log.Clear();
    m_surface.SetValue(CConstantBinaryFunction(0.0f));
    m_surface.BeginCapture();
    EXPECT_FALSE(m_viewer.IsCaptured());
    m_surface.EndCapture();
    m_surface.GetSurfaceInfo().GetWritableZInfo().SetMaxValue(8);
    EXPECT_EQ("", log.Joined());

    second.SetValue(CConstantBinaryFunction(0.0f));
    second.BeginCapture();
    second.EndCapture();
    EXPECT_EQ("changed begin end", log.Joined());

    // second is a local destroyed before the fixture, so the viewer is bound back to m_surface.
    m_viewer.Connect(&m_surface);
}

} // namespace
