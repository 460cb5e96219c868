/*
 * Tests the link objects that carry a source capture object's state into a destination. The
 * parameter link is covered in most depth: a table of raw, normalized, reversed, difference-mode
 * and response-function mappings, option setters, modify-only mode, enabling, pausing, rebinding,
 * and the forwarding and closing of capture gestures. Curve, string and parameter-to-text links
 * follow. CParam holds a range and a value. CObserver records the destination's events as "begin",
 * "value" and "end", and counts its writes.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DataModelTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureCurveLink.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureParamLink.h"
#include "Tavro/DataModel/Objects/CCaptureParamToStringLink.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/DataModel/Objects/CCaptureStringLink.h"
#include "Tavro/DataModel/ResponseCurves.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TFunction.h"

using namespace Tavro::DataModel;
using namespace Tavro::DataModel::Objects;
using DataModelTest::CObserver;
using DataModelTest::CParam;
using Tavro::Math::CConstantFunction;
using Tavro::Math::IFunction;
using Tavro::Math::TFunction;
using Tavro::Tests::CRecordingListener;
namespace Library = Tavro::Math::FunctionsLibrary;

namespace {

// ---- the value mapping of the parameter link

struct MappingCase
{
    const char* name;
    bool normalized;
    bool reversed;
    bool diffMode;
    // When useConstant is false, the link keeps its default identity response.
    float constant;   // with useConstant, the response function returns this for every x
    bool useConstant; // otherwise the identity
    // Ranges of the two parameters, given as minimum then maximum.
    float sourceMin, sourceMax, destMin, destMax;
    float a;           // source value when the link is enabled
    float destStart;   // destination value before
    float b;           // source value afterwards
    float afterEnable; // destination once enabled
    float afterMove;   // destination once the source moved to b
};

// Used as a constant response, to show that a NaN result lands on the destination's minimum.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Worked rows. RawReversedWithAnOffsetRange mirrors within 2..12, so source 3 becomes 2 + 12 - 3 =
// 11, and source 5 becomes 9. NormalizedOffsetRanges maps source 12 in 10..20 to 0.2, and 0.2 to
// 100 + 0.2 * 100 = 120. NormalizedReversedIsClampedAfterMirroring mirrors the response -0.5 to
// 1.5, clamps it to 1 and writes 40. DiffNormalizedScalesTheDistance moves the source by 0.25 of
// its range, so the destination goes from 10 to 10 + 25 = 35. DiffIsLimitedByTheDestination moves
// 9 by 4 to 13, which is held at 10.
const MappingCase kMappingCases[] = {
    // Raw: the value through the function, mirrored within the destination's range when
    // reversed, limited only by the destination itself.
    {"RawIdentity", false, false, false, 0, false, 0, 10, 0, 10, 2, 5, 3, 2, 3},
    {"RawReversedMirrorsInTheDestinationRange", false, true, false, 0, false, 0, 10, 0, 10, 2, 5, 3, 8, 7},
    {"RawReversedWithAnOffsetRange", false, true, false, 0, false, 0, 20, 2, 12, 3, 5, 5, 11, 9},
    {"RawIsLimitedByTheDestination", false, false, false, 0, false, 0, 20, 0, 10, 5, 0, 15, 5, 10},
    {"RawResponseIsNotClampedByTheLink", false, false, false, 7, true, 0, 10, 0, 100, 1, 0, 2, 7, 7},
    // Normalized: through the unit interval, clamped there.
    {"NormalizedScalesRanges", true, false, false, 0, false, 0, 1, 0, 100, 0.25f, 50, 0.5f, 25, 50},
    {"NormalizedReversed", true, true, false, 0, false, 0, 1, 0, 100, 0.25f, 50, 0.5f, 75, 50},
    {"NormalizedOffsetRanges", true, false, false, 0, false, 10, 20, 100, 200, 12, 0, 15, 120, 150},
    {"NormalizedResponseAboveOneGivesTheMaximum", true, false, false, 2, true, 0, 1, 20, 40, 0, 0, 1, 40, 40},
    {"NormalizedResponseBelowZeroGivesTheMinimum", true, false, false, -1, true, 0, 1, 20, 40, 0, 30, 1, 20, 20},
    {"NormalizedNaNResponseGivesTheMinimum", true, false, false, kNaN, true, 0, 1, 20, 40, 0, 30, 1, 20, 20},
    {"NormalizedReversedIsClampedAfterMirroring", true, true, false, -0.5f, true, 0, 1, 20, 40, 0, 30, 1, 40, 40},
    // Difference mode: enabling moves nothing, then the destination moves by the mapped
    // distance the source moved and keeps its offset.
    {"DiffRawKeepsTheOffset", false, false, true, 0, false, 0, 10, 0, 10, 2, 5, 3, 5, 6},
    {"DiffRawReversedMovesTheOtherWay", false, true, true, 0, false, 0, 10, 0, 10, 2, 5, 3, 5, 4},
    {"DiffNormalizedScalesTheDistance", true, false, true, 0, false, 0, 1, 0, 100, 0.25f, 10, 0.5f, 10, 35},
    {"DiffNormalizedReversed", true, true, true, 0, false, 0, 1, 0, 100, 0.25f, 50, 0.5f, 50, 25},
    {"DiffIsLimitedByTheDestination", false, false, true, 0, false, 0, 10, 0, 10, 2, 9, 6, 9, 10},
};

class ParamLinkMappingTest : public ::testing::TestWithParam<MappingCase>
{
};

TEST_P(ParamLinkMappingTest, EnablingAndMovingTheSourceWriteTheMappedValue)
{
    const MappingCase& c = GetParam();
    CParam source(c.sourceMin, c.sourceMax, c.a);
    CParam destination(c.destMin, c.destMax, c.destStart);
    CConstantFunction constant(c.constant);

    // Both ends start unbound, so every option below is set before the link sees either parameter.
    CCaptureParamLink link(nullptr, nullptr);
    if (c.useConstant)
        link.SetResponseFunction(&constant, 0);
    link.SetNormalized(c.normalized);
    link.SetReverse(c.reversed);
    link.SetDiffMode(c.diffMode);
    link.SetSource(&source);
    link.SetDestination(&destination);
    EXPECT_EQ(c.destStart, destination.GetValue()) << "a disabled link writes nothing on binding";

    link.SetEnabled(true);
    // In the difference-mode rows this equals destStart, since enabling moves nothing there.
    EXPECT_FLOAT_EQ(c.afterEnable, destination.GetValue());

    source.SetValue(c.b);
    EXPECT_FLOAT_EQ(c.afterMove, destination.GetValue());
}

INSTANTIATE_TEST_SUITE_P(Table, ParamLinkMappingTest, ::testing::ValuesIn(kMappingCases),
                         [](const ::testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

// ---- the parameter link's option setters

class ParamLinkTest : public ::testing::Test
{
protected:
    // The source sits at 0.5 of the unit range, so a normalized mapping writes 50 into the 0..100
    // destination.
    CParam m_source{0, 1, 0.5f};
    CParam m_destination{0, 100, 0};
    // Observes the destination from the start, so Writes and Log cover everything the link does to
    // it.
    CObserver m_observer{m_destination};
};

TEST_F(ParamLinkTest, SettersWriteAtOnceEvenWhileDisabled)
{
    CCaptureParamLink link(&m_source, &m_destination);
    ASSERT_FALSE(link.IsEnabled());
    EXPECT_EQ(0, m_observer.Writes()) << "construction writes nothing";

    link.SetNormalized(true);
    // The link is still disabled, yet the option change writes 0.5 * 100 = 50 at once.
    EXPECT_FLOAT_EQ(50, m_destination.GetValue());

    CRecordingListener reverseChanged;
    link.GetReverseChangedEvent().AddListener(&reverseChanged);
    link.SetReverse(true);
    EXPECT_TRUE(link.IsReversed());
    EXPECT_EQ(1, reverseChanged.GetCount());
    link.SetReverse(true);
    EXPECT_EQ(1, reverseChanged.GetCount()) << "the same flag fires nothing";
    link.GetReverseChangedEvent().DetachListener(&reverseChanged);

    link.SetReverse(false);
    link.SetResponseCurve(eParamValueCurveSquare);
    const IFunction* direct = nullptr;
    // The expected value is built from the curve's own function, so the check does not depend on
    // the shape of the square curve. The second output is not asked for.
    GetResponseCurveFunctions(eParamValueCurveSquare, &direct, nullptr);
    EXPECT_FLOAT_EQ(100 * direct->Evaluate(0.5f), m_destination.GetValue());

    link.SetResponseCurve(eParamValueCurveLinear);
    // Going back to linear restores 50, which shows the square result came from the curve setting.
    EXPECT_FLOAT_EQ(50, m_destination.GetValue());
}

TEST_F(ParamLinkTest, SwitchingDiffModeOnWritesNothingAndBackWritesTheMappedValue)
{
    CCaptureParamLink link(&m_source, &m_destination);
    link.SetNormalized(true);
    m_destination.SetValue(10);
    // The destination is moved to 10 by hand and the log is then cleared, so any later entry can
    // only come from the link.
    m_observer.Clear();

    link.SetDiffMode(true);
    EXPECT_TRUE(link.IsDiffMode());
    EXPECT_EQ("", m_observer.Log());

    link.SetDiffMode(false);
    // Leaving difference mode writes the normalized mapping again: 0.5 becomes 50 and replaces the
    // 10.
    EXPECT_FLOAT_EQ(50, m_destination.GetValue());
}

TEST_F(ParamLinkTest, OwnedResponseFunctionSurvivesBeingGivenAgainAndIsDeletedWithTheLink)
{
    // Run under the address sanitizer: a double delete or a use after free fails here.
    CCaptureParamLink link(&m_source, &m_destination);
    link.SetNormalized(true);
    link.SetEnabled(true);
    IFunction* owned = new CConstantFunction(0.25f);
    link.SetResponseFunction(owned, 1);
    EXPECT_FLOAT_EQ(25, m_destination.GetValue());
    // The same owned pointer is given a second time. The source change below evaluates it again,
    // which under the sanitizer would fail if the link had released it.
    link.SetResponseFunction(owned, 1);
    m_source.SetValue(0.1f); // evaluates the function again
    EXPECT_FLOAT_EQ(25, m_destination.GetValue());

    link.SetResponseFunction(new CConstantFunction(0.75f), 1); // the first one goes
    // The new constant gives 0.75 * 100 = 75.
    EXPECT_FLOAT_EQ(75, m_destination.GetValue());
}

TEST_F(ParamLinkTest, NullResponseFunctionIsRefused)
{
    CCaptureParamLink link(&m_source, &m_destination);
    link.SetNormalized(true);
    link.SetEnabled(true);
    link.SetResponseFunction(nullptr, 1);
    m_source.SetValue(0.25f);
    // After the refused null, 0.25 still maps through the identity to 0.25 * 100 = 25.
    EXPECT_FLOAT_EQ(25, m_destination.GetValue()) << "the identity is still in place";
}

// ---- modify-only

TEST_F(ParamLinkTest, ModifyOnlyWritesOnlyForARealChangeOfTheSource)
{
    CParam source(0, 10, 10);
    CParam destination(0, 10, 3);
    CObserver observer(destination);
    CCaptureParamLink link(nullptr, nullptr);
    // The flag is a public field and is set here before either end is bound.
    link.m_modifyOnly = true;
    link.SetSource(&source);
    link.SetDestination(&destination);

    link.SetEnabled(true);
    link.SetReverse(true);
    link.SetReverse(false);
    link.SetNormalized(true);
    link.SetNormalized(false);
    link.SetResponseCurve(eParamValueCurveSquare);
    link.SetResponseCurve(eParamValueCurveLinear);
    link.SetDiffMode(true);
    link.SetDiffMode(false);
    link.Pause(true);
    link.Pause(false);
    // Binding the same destination again also counts as a rebinding.
    link.SetDestination(&destination);
    EXPECT_EQ(0, observer.Writes()) << "enabling, resuming, re-binding and options write nothing";

    // A request beyond the bound the source sits on fires with the value the link saw last.
    source.SetValue(11);
    // The source reports no value other than the one the link last saw, so modify-only has no real
    // change to pass on and the destination keeps its 3.
    EXPECT_EQ(3, destination.GetValue());

    source.SetValue(4);
    // A real change: the raw identity between two equal 0..10 ranges writes 4.
    EXPECT_EQ(4, destination.GetValue());
}

// ---- enabling, pausing, binding

TEST_F(ParamLinkTest, EnablingPushesTheSourceAndFiresOnce)
{
    CCaptureParamLink link(&m_source, &m_destination);
    CRecordingListener enabledChanged;
    link.GetEnabledChangedEvent().AddListener(&enabledChanged);

    link.SetEnabled(true);
    EXPECT_TRUE(link.IsEnabled());
    EXPECT_EQ(1, enabledChanged.GetCount());
    // Without normalization the raw 0.5 is written as it is, even into the 0..100 destination.
    EXPECT_FLOAT_EQ(0.5f, m_destination.GetValue());
    link.SetEnabled(true);
    // Enabling an enabled link fires no second event.
    EXPECT_EQ(1, enabledChanged.GetCount());

    link.SetEnabled(false);
    // Disabling fires the second event.
    EXPECT_EQ(2, enabledChanged.GetCount());
    m_source.SetValue(0.75f);
    EXPECT_FLOAT_EQ(0.5f, m_destination.GetValue()) << "a disabled link does not follow";
    link.GetEnabledChangedEvent().DetachListener(&enabledChanged);
}

TEST_F(ParamLinkTest, PausedLinkIgnoresTheSourceAndResumingCatchesUpWithoutEvent)
{
    CCaptureParamLink link(&m_source, &m_destination);
    link.SetEnabled(true);
    CRecordingListener enabledChanged;
    link.GetEnabledChangedEvent().AddListener(&enabledChanged);
    m_observer.Clear();

    link.Pause(true);
    m_source.SetValue(0.75f);
    m_source.BeginCapture();
    m_source.EndCapture();
    // While paused, neither value changes nor capture events from the source reach the
    // destination.
    EXPECT_EQ("", m_observer.Log());

    m_source.BeginCapture();
    link.Pause(false);
    // Resuming writes the value the source reached while the link was paused.
    EXPECT_FLOAT_EQ(0.75f, m_destination.GetValue());
    EXPECT_TRUE(m_destination.IsCaptured()) << "resuming joins the gesture in progress";
    // The destination's begin comes before the catch-up write.
    EXPECT_EQ("begin value", m_observer.Log());
    // Pausing and resuming are separate from the enabled state, so no enabled event fires.
    EXPECT_EQ(0, enabledChanged.GetCount());
    link.GetEnabledChangedEvent().DetachListener(&enabledChanged);
    m_source.EndCapture();
    EXPECT_FALSE(m_destination.IsCaptured());
}

TEST_F(ParamLinkTest, SetSourceOnAnEnabledLinkPassesThroughDisabledAndFollowsTheNewSource)
{
    CParam other(0, 1, 0.25f);
    CCaptureParamLink link(&m_source, &m_destination);
    link.SetEnabled(true);
    CRecordingListener enabledChanged;
    link.GetEnabledChangedEvent().AddListener(&enabledChanged);

    link.SetSource(&other);
    // Two events: the link passes through disabled and becomes enabled again on the new source,
    // which it then writes (0.25).
    EXPECT_EQ(2, enabledChanged.GetCount());
    EXPECT_TRUE(link.IsEnabled());
    EXPECT_FLOAT_EQ(0.25f, m_destination.GetValue());
    m_source.SetValue(0.9f);
    EXPECT_FLOAT_EQ(0.25f, m_destination.GetValue()) << "the old source is no longer followed";
    other.SetValue(0.3f);
    EXPECT_FLOAT_EQ(0.3f, m_destination.GetValue());

    link.SetSource(nullptr);
    // A null source leaves the enabled flag set, but there is nothing left to follow.
    EXPECT_TRUE(link.IsEnabled()) << "enabled but inert";
    other.SetValue(0.4f);
    EXPECT_FLOAT_EQ(0.3f, m_destination.GetValue());
    link.GetEnabledChangedEvent().DetachListener(&enabledChanged);
}

TEST_F(ParamLinkTest, LinkWithoutSourceCanBeEnabled)
{
    CCaptureParamLink link(nullptr, &m_destination);
    CRecordingListener enabledChanged;
    link.GetEnabledChangedEvent().AddListener(&enabledChanged);
    link.SetEnabled(true);
    EXPECT_TRUE(link.IsEnabled());
    EXPECT_EQ(1, enabledChanged.GetCount());
    // With no source there is nothing to push, so enabling writes nothing.
    EXPECT_EQ(0, m_observer.Writes());

    link.SetSource(&m_source);
    EXPECT_FLOAT_EQ(0.5f, m_destination.GetValue()) << "binding the source of an enabled link pushes it";
    link.GetEnabledChangedEvent().DetachListener(&enabledChanged);
}

TEST_F(ParamLinkTest, SetDestinationOfAnEnabledLinkWritesAtOnce)
{
    CParam other(0, 100, 0);
    CCaptureParamLink link(&m_source, &m_destination);
    link.SetEnabled(true);
    link.SetNormalized(true);
    link.SetDestination(&other);
    // The new destination receives the normalized 0.5 * 100 = 50 at once.
    EXPECT_FLOAT_EQ(50, other.GetValue());
    m_source.SetValue(0.2f);
    EXPECT_FLOAT_EQ(20, other.GetValue());
    // The old destination keeps its last value, because it is no longer written.
    EXPECT_FLOAT_EQ(50, m_destination.GetValue());
}

TEST_F(ParamLinkTest, DisconnectForgetsBothEndsAndKeepsTheEnabledFlag)
{
    CCaptureParamLink link(&m_source, &m_destination);
    link.SetEnabled(true);
    m_observer.Clear();

    link.Disconnect();
    // Disconnect clears both ends but leaves the enabled flag as it was.
    EXPECT_TRUE(link.IsEnabled());
    EXPECT_EQ(nullptr, link.GetSource());
    EXPECT_EQ(nullptr, link.GetDestination());
    m_source.SetValue(0.9f);
    m_source.BeginCapture();
    // Neither the value nor the begin from the old source reaches the destination.
    EXPECT_EQ("", m_observer.Log());
    // Closes the gesture opened on the source above.
    m_source.EndCapture();
}

// ---- gestures

TEST_F(ParamLinkTest, GesturesAreForwardedAndClosedWhenDisabled)
{
    CCaptureParamLink link(&m_source, &m_destination);
    link.SetEnabled(true);
    m_observer.Clear();

    m_source.BeginCapture();
    m_source.SetValue(0.6f);
    m_source.EndCapture();
    // The source's gesture and its write reach the destination in the same order.
    EXPECT_EQ("begin value end", m_observer.Log());

    // Enabling during a gesture joins it; disabling ends the gesture the link began.
    link.SetEnabled(false);
    m_source.BeginCapture();
    // A disabled link does not forward the source's begin.
    EXPECT_FALSE(m_destination.IsCaptured());
    link.SetEnabled(true);
    EXPECT_TRUE(m_destination.IsCaptured());
    link.SetEnabled(false);
    EXPECT_FALSE(m_destination.IsCaptured());
    m_source.EndCapture();
}

TEST_F(ParamLinkTest, DestroyingAnEnabledLinkEndsItsGestureAndDetaches)
{
    {
        CCaptureParamLink link(&m_source, &m_destination);
        link.SetEnabled(true);
        m_source.BeginCapture();
        // The link joined the source's gesture, so the destination is now captured.
        EXPECT_TRUE(m_destination.IsCaptured());
    }
    // Leaving the scope destroyed the link, and that ended the gesture it had begun on the
    // destination.
    EXPECT_FALSE(m_destination.IsCaptured());
    // The link's listeners are gone: the source's events reach nothing freed.
    m_source.SetValue(0.1f);
    m_source.EndCapture();
    // The destination keeps 0.5, because no link remains to write the 0.1.
    EXPECT_FLOAT_EQ(0.5f, m_destination.GetValue());
}

// Whatever ends the link's activity ends the gesture it began on the destination, once,
// whether the link was paused meanwhile (as the skin model pauses every link while it
// restores a state) or not.
TEST_F(ParamLinkTest, EverythingThatEndsTheLinksActivityEndsItsGestureOnce)
{
    struct CCase
    {
        const char* what;
        // Each case ends the link's activity in its own way. The other parameter serves only as
        // the new destination in the last case.
        std::function<void(std::unique_ptr<CCaptureParamLink>&, CParam& other)> end;
    };
    const CCase cases[] = {
        {"disable", [](std::unique_ptr<CCaptureParamLink>& link, CParam&) { link->SetEnabled(false); }},
        {"destroy", [](std::unique_ptr<CCaptureParamLink>& link, CParam&) { link.reset(); }},
        {"disconnect", [](std::unique_ptr<CCaptureParamLink>& link, CParam&) { link->Disconnect(); }},
        {"unbind the source", [](std::unique_ptr<CCaptureParamLink>& link, CParam&) { link->SetSource(nullptr); }},
        {"unbind the destination",
         [](std::unique_ptr<CCaptureParamLink>& link, CParam&) { link->SetDestination(nullptr); }},
        {"another destination",
         [](std::unique_ptr<CCaptureParamLink>& link, CParam& other) { link->SetDestination(&other); }},
    };
    for (const CCase& c : cases)
    {
        // Each way of ending is run both with the link paused and with it running.
        for (bool paused : {true, false})
        {
            SCOPED_TRACE(std::string(c.what) + (paused ? ", paused" : ""));
            CParam source(0, 1, 0.5f);
            CParam destination(0, 1, 0.5f);
            CParam other(0, 1, 0.5f);
            CObserver observer(destination);
            auto link = std::make_unique<CCaptureParamLink>(&source, &destination);
            link->SetEnabled(true);
            // The link is enabled, so this begin also begins a capture on the destination.
            source.BeginCapture();
            link->Pause(paused);
            c.end(link, other);
            // There is no value entry because source and destination both sit at 0.5. The single
            // end comes from the link, not from the source.
            EXPECT_EQ("begin end", observer.Log());
            EXPECT_FALSE(destination.IsCaptured());
            source.EndCapture();
            EXPECT_EQ("begin end", observer.Log()) << "the source's own end adds nothing";
        }
    }
}

// Resuming runs the deactivation, which ends the gesture, and the activation, which joins
// the source's gesture again only when one is still in progress.
TEST_F(ParamLinkTest, ResumingAfterTheSourcesGestureEndedClosesTheDestinations)
{
    CCaptureParamLink link(&m_source, &m_destination);
    link.SetEnabled(true);
    m_observer.Clear();
    m_source.BeginCapture();
    link.Pause(true);
    // The link is paused and does not see this end, so the destination stays captured.
    m_source.EndCapture();
    EXPECT_TRUE(m_destination.IsCaptured()) << "a paused link ignores the source's end";
    link.Pause(false);
    // The log holds the begin from before the pause and the end from resuming. No begin is added
    // again, because the source's gesture is over.
    EXPECT_EQ("begin end", m_observer.Log());
    EXPECT_FALSE(m_destination.IsCaptured());
}

TEST_F(ParamLinkTest, LinksInARingStopAfterOneRound)
{
    CParam other(0, 1, 0);
    CCaptureParamLink forward(&m_source, &other);
    CCaptureParamLink backward(&other, &m_source);
    backward.SetReverse(true); // would run away if the ring re-entered
    forward.SetEnabled(true);
    backward.SetEnabled(true);
    // forward copies 0.2 into other, and backward writes the mirror 1 - 0.2 = 0.8 into the source.
    // other stays at 0.2, so that change did not pass through forward a second time.
    m_source.SetValue(0.2f);
    EXPECT_FLOAT_EQ(0.2f, other.GetValue());
    EXPECT_FLOAT_EQ(0.8f, m_source.GetValue());
}

// ---- curve and string links

TEST(CaptureCopyLinkTest, CurveLinkGivesTheDestinationItsOwnCopy)
{
    CCaptureCurve source;
    CCaptureCurve destination;
    source.SetValue(*TFunction<&Library::Square>::GetInstance());

    CCaptureCurveLink link(&source, &destination);
    // Before enabling, the destination still holds its default identity.
    EXPECT_STREQ(TFunction<&Library::Identity>::GUID, destination.GetValue().GetTypeId());
    link.SetEnabled(true);
    EXPECT_STREQ(TFunction<&Library::Square>::GUID, destination.GetValue().GetTypeId());
    // After enabling, the destination holds a function of the Square type, but as its own object
    // rather than the source's.
    EXPECT_NE(&source.GetValue(), &destination.GetValue());

    source.BeginCapture();
    source.SetValue(CConstantFunction(3));
    // The source's begin is forwarded, so the destination is captured when the new value arrives.
    EXPECT_TRUE(destination.IsCaptured());
    EXPECT_FLOAT_EQ(3, destination.GetValue().Evaluate(0));
    source.EndCapture();
    EXPECT_FALSE(destination.IsCaptured());
}

TEST(CaptureCopyLinkTest, StringLinkCopiesTheText)
{
    CCaptureString source;
    CCaptureString destination;
    source.SetValue("abc");
    CCaptureStringLink link(nullptr, nullptr);
    link.SetSource(&source);
    link.SetDestination(&destination);
    // Binding while disabled writes nothing.
    EXPECT_STREQ("", destination.GetValue());
    link.SetEnabled(true);
    EXPECT_STREQ("abc", destination.GetValue());
    source.SetValue("def");
    EXPECT_STREQ("def", destination.GetValue());
}

// ---- parameter to text

class ParamToStringLinkTest : public ::testing::Test
{
protected:
    // The unit is set on the source, where the formatter can read it.
    ParamToStringLinkTest() { m_source.GetParamInfo().SetUnit("Hz"); }

    CParam m_source{0, 100, 12.34f};
    CCaptureString m_text;
};

TEST_F(ParamToStringLinkTest, NewSourceRewritesTheTextAtOnce)
{
    CCaptureParamToStringLink link(nullptr, nullptr);
    link.SetDestination(&m_text);
    // With no source bound, the text stays empty.
    EXPECT_STREQ("", m_text.GetValue()) << "no source, no text";

    // Disabled, but the formatter takes the source's description and its event rewrites.
    link.SetSource(&m_source);
    // The link is disabled, yet binding the source fills the text with the source's value and
    // unit.
    EXPECT_STREQ("12.34 Hz", m_text.GetValue());

    link.GetValueToText().SetContent("{value} {unit}");
    // The new content rewrites the text at once. Here the value shows one decimal: 12.3.
    EXPECT_STREQ("12.3 Hz", m_text.GetValue());

    link.SetEnabled(true);
    m_source.SetValue(50);
    // With the link enabled, the new value is formatted with the same content, giving 50.0.
    EXPECT_STREQ("50.0 Hz", m_text.GetValue());
}

TEST_F(ParamToStringLinkTest, SourceGivenAtConstructionFeedsTheFormatterWithoutWriting)
{
    CCaptureParamToStringLink link(&m_source, &m_text);
    // Binding at construction writes no text.
    EXPECT_STREQ("", m_text.GetValue());
    // The formatter already holds the source's description, including the unit "Hz".
    EXPECT_STREQ("Hz", link.GetValueToText().GetParamInfo().GetUnit());
    link.SetEnabled(true);
    // Enabling writes the formatted text.
    EXPECT_STREQ("12.34 Hz", m_text.GetValue());

    link.SetSource(nullptr);
    EXPECT_STREQ("", link.GetValueToText().GetParamInfo().GetUnit()) << "the blank description";
}

TEST_F(ParamToStringLinkTest, ModifyOnlyIgnoresFormatChanges)
{
    CCaptureParamToStringLink link(nullptr, nullptr);
    link.m_modifyOnly = true;
    link.SetSource(&m_source);
    link.SetDestination(&m_text);
    link.SetEnabled(true);
    link.GetValueToText().SetContent("{value}");
    // With modify-only set, a format change writes nothing, even though the link is enabled.
    EXPECT_STREQ("", m_text.GetValue());

    m_source.SetValue(1);
    // A real value change writes the value, formatted with the new content.
    EXPECT_STREQ("1.0", m_text.GetValue());
}

} // namespace
