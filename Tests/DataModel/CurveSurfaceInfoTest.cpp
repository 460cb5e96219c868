/*
 * Tests the curve and surface descriptions. Each axis setter, and the name and comment setters,
 * fire the description's changed event once. CCurveInfo builds a default curve that returns the y
 * axis default for every x. It keeps that curve until an axis changes, and builds it again at the
 * next GetDefaultCurve. CopyFrom, assignment and copy construction copy the texts, the axes and
 * the curve, and the copied curve is kept as a given one that later axis changes do not replace.
 * The fixture listens on m_curve for its whole life.
 */
#include <gtest/gtest.h>

#include "DataModel/DataModelTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Objects/CCurveInfo.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/CSurfaceInfo.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Math/IFunction.h"

using DataModelTest::Str;
using Tavro::DataModel::Objects::CCurveInfo;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::DataModel::Objects::CSurfaceInfo;
using Tavro::Math::CConstantFunction;
using Tavro::Math::IFunction;
using Tavro::Tests::CRecordingListener;

namespace {

// An axis description with the given default (range wide enough to hold it).
CParamInfo Axis(float defaultValue, const char* name = "axis")
{
    // The other arguments are fixed, so axes differ only in their default and name.
    return CParamInfo(2, name, "u", "", nullptr, true, -10.0f, 10.0f, defaultValue);
}

class CurveInfoTest : public ::testing::Test
{
protected:
    // Attached in the constructor and detached in the destructor, so every test counts from zero.
    CurveInfoTest() { m_curve.GetChangedEvent().AddListener(&m_changed); }
    ~CurveInfoTest() override { m_curve.GetChangedEvent().DetachListener(&m_changed); }

    CCurveInfo m_curve{"curve", "comment"};
    CRecordingListener m_changed;
};

TEST_F(CurveInfoTest, TheDefaultCurveFollowsTheYDefaultOncePerAxisChange)
{
    m_curve.SetYInfo(Axis(0.5f));
    EXPECT_EQ(1, m_changed.GetCount());
    const IFunction& first = m_curve.GetDefaultCurve();
    // The built curve is constant: it returns the y default for any x.
    EXPECT_FLOAT_EQ(0.5f, first.Evaluate(-3.0f));
    EXPECT_FLOAT_EQ(0.5f, first.Evaluate(7.0f));
    EXPECT_EQ(&first, &m_curve.GetDefaultCurve()) << "no change, so the same object";

    // A new y axis drops the built curve; the next get builds one from 0.7.
    m_curve.SetYInfo(Axis(0.7f));
    EXPECT_EQ(2, m_changed.GetCount());
    EXPECT_FLOAT_EQ(0.7f, m_curve.GetDefaultCurve().Evaluate(0.0f));

    // An x-axis change also drops the built curve and fires.
    m_curve.SetXInfo(Axis(1.0f, "x"));
    EXPECT_EQ(3, m_changed.GetCount());
    EXPECT_STREQ("x", m_curve.GetXInfo().GetName());
    EXPECT_EQ(&m_curve.GetXInfo(), &m_curve.GetXParamInfo());
    EXPECT_EQ(&m_curve.GetYInfo(), &m_curve.GetYParamInfo());
}

TEST_F(CurveInfoTest, CopyFromFiresOnceAndTurnsTheBuiltCurveIntoAGivenOne)
{
    CCurveInfo source("source", "text");
    source.SetXInfo(Axis(-1.0f, "sx"));
    source.SetYInfo(Axis(0.25f, "sy"));

    m_curve.CopyFrom(source);
    // CopyFrom fires once in all, not once per copied field.
    EXPECT_EQ(1, m_changed.GetCount());
    EXPECT_STREQ("source", m_curve.GetName());
    EXPECT_STREQ("text", m_curve.GetComment());
    EXPECT_STREQ("sx", m_curve.GetXInfo().GetName());
    EXPECT_STREQ("sy", m_curve.GetYInfo().GetName());
    EXPECT_FLOAT_EQ(0.25f, m_curve.GetDefaultCurve().Evaluate(2.0f));
    // The copy holds its own curve object, not the source's.
    EXPECT_NE(&source.GetDefaultCurve(), &m_curve.GetDefaultCurve());

    // The copied curve is a given one: a later axis change fires but keeps it.
    m_curve.SetYInfo(Axis(0.9f));
    EXPECT_EQ(2, m_changed.GetCount());
    // The later y default 0.9 fires the event, but the copied curve still returns 0.25.
    EXPECT_FLOAT_EQ(0.25f, m_curve.GetDefaultCurve().Evaluate(2.0f));

    // Still listening to both axes exactly once after the copy.
    m_curve.SetXInfo(Axis(3.0f));
    // The count rises by exactly one.
    EXPECT_EQ(3, m_changed.GetCount());
}

TEST_F(CurveInfoTest, CopyingFromItselfIsSafeAndFiresOnce)
{
    m_curve.SetYInfo(Axis(0.4f));
    (void)m_curve.GetDefaultCurve();
    m_changed.ResetCount();

    m_curve.CopyFrom(m_curve);
    // Copying into itself fires once and keeps the name, comment and curve.
    EXPECT_EQ(1, m_changed.GetCount());
    EXPECT_STREQ("curve", m_curve.GetName());
    EXPECT_STREQ("comment", m_curve.GetComment());
    EXPECT_FLOAT_EQ(0.4f, m_curve.GetDefaultCurve().Evaluate(0.0f));

    m_curve = m_curve; // assignment goes through the same copy
    EXPECT_EQ(2, m_changed.GetCount());
    EXPECT_FLOAT_EQ(0.4f, m_curve.GetDefaultCurve().Evaluate(0.0f));
}

TEST_F(CurveInfoTest, TextsAreCopiedNullStaysNullAndSettersAlwaysFire)
{
    CCurveInfo blank;
    EXPECT_EQ(nullptr, blank.GetName());
    EXPECT_EQ(nullptr, blank.GetComment());
    // With no y axis set, the curve returns 0.
    EXPECT_FLOAT_EQ(0.0f, blank.GetDefaultCurve().Evaluate(1.0f));

    m_curve.SetName("curve");
    // Passing its own stored name still keeps "curve" and still fires.
    m_curve.SetName(m_curve.GetName());
    m_curve.SetComment(nullptr);
    // Three setter calls fire three events, with no comparison.
    EXPECT_EQ(3, m_changed.GetCount());
    EXPECT_STREQ("curve", m_curve.GetName());
    EXPECT_EQ(nullptr, m_curve.GetComment());
}

TEST(CurveInfo, ConstructionFromAnotherCopiesItsDefaultCurve)
{
    CCurveInfo source("s", nullptr);
    source.SetYInfo(Axis(0.6f));
    // Copy construction takes the texts, the null comment and the curve built from 0.6.
    CCurveInfo copy(source);
    EXPECT_STREQ("s", copy.GetName());
    EXPECT_EQ(nullptr, copy.GetComment());
    EXPECT_FLOAT_EQ(0.6f, copy.GetDefaultCurve().Evaluate(0.0f));

    // The copy follows its own axes, not the source's.
    CRecordingListener changed;
    copy.GetChangedEvent().AddListener(&changed);
    source.SetYInfo(Axis(0.1f));
    // The source's axis change does not reach the copy's listeners.
    EXPECT_EQ(0, changed.GetCount());
    copy.SetYInfo(Axis(0.2f));
    EXPECT_EQ(1, changed.GetCount());
    copy.GetChangedEvent().DetachListener(&changed);
}

TEST(SurfaceInfo, EachAxisChangeFiresTheDescriptionOnce)
{
    CSurfaceInfo surface("surface", nullptr);
    EXPECT_STREQ("surface", surface.GetName());
    EXPECT_EQ(nullptr, surface.GetComment());
    CRecordingListener changed;
    surface.GetChangedEvent().AddListener(&changed);

    surface.SetZInfo(Axis(0.5f, "z"));
    // Each axis setter, z included, fires the event once.
    EXPECT_EQ(1, changed.GetCount());
    EXPECT_STREQ("z", surface.GetZInfo().GetName());
    EXPECT_EQ(&surface.GetZInfo(), &surface.GetZParamInfo());
    surface.SetXInfo(Axis(0.0f, "x"));
    surface.SetYInfo(Axis(0.0f, "y"));
    EXPECT_EQ(3, changed.GetCount());
    EXPECT_STREQ("x", surface.GetXParamInfo().GetName());
    EXPECT_STREQ("y", surface.GetYParamInfo().GetName());
    surface.SetName("other");
    surface.SetComment("c");
    // The name and comment setters fire as well, bringing the count to five.
    EXPECT_EQ(5, changed.GetCount());
    surface.GetChangedEvent().DetachListener(&changed);
}

} // namespace
