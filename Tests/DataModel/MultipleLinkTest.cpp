/*
 * Tests the links that join several capture objects. A parameter link combines its sources through
 * a mux function and writes the result to its targets. A curve link combines source curves through
 * an operation, and a string link joins source texts with a separator. The parameter tests cover
 * the mux functions, enabling, pausing and disconnecting, gesture mirroring, the trigger range,
 * and the normalized and reversed mappings. Each test adds sources and targets to a link and
 * enables it; the enabled link writes its targets at once, and later source changes rewrite them.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataModelTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Containers/TStdConstIterator.h"
#include "Tavro/Core/TValue.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/DataModel/Objects/CMultipleCaptureCurveLink.h"
#include "Tavro/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Tavro/DataModel/Objects/CMultipleCaptureStringLink.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TFunction.h"
#include "Tavro/Math/TFunctionsOperation.h"

using namespace Tavro::DataModel;
using namespace Tavro::DataModel::Objects;
using DataModelTest::CObserver;
using DataModelTest::CParam;
using Tavro::Math::CConstantFunction;
using Tavro::Math::TFunction;
using Tavro::Math::TFunctionsOperation;
using Tavro::Tests::CRecordingListener;
namespace Library = Tavro::Math::FunctionsLibrary;

namespace {

// The mux function type gets an iterator over the source values and returns the combined value, as
// NotANumber below shows.
typedef CMultipleCaptureParamLink::TMuxFunction TMux;

// Parameters with a wide range as sources, so that no clamping hides a result.
std::vector<std::unique_ptr<CParam>> MakeSources(const std::vector<float>& values)
{
    std::vector<std::unique_ptr<CParam>> sources;
    for (float value : values)
        sources.push_back(std::make_unique<CParam>(-10.0f, 10.0f, value));
    return sources;
}

// ---- mux functions, through a link

struct MuxCase
{
    const char* name;
    TMux mux;
    std::vector<float> sources;
    float expected;
};

TEST(MultipleParamLink, MuxFunctionsCombineTheSourcesInOrder)
{
    typedef CMultipleCaptureParamLink L;
    // The comparing muxes answer 1 when the relation holds between every neighbouring pair in
    // source order, and 0 otherwise: for 0.3, 0.2, 0.25, '>' fails at the last pair.
    const MuxCase cases[] = {
        {"max", &L::MuxMax, {0.2f, 0.7f, 0.5f}, 0.7f},
        {"max, largest first", &L::MuxMax, {0.9f, 0.1f}, 0.9f},
        {"min", &L::MuxMin, {0.2f, 0.7f, 0.5f}, 0.2f},
        {"min, smallest last", &L::MuxMin, {0.5f, 0.7f, -0.5f}, -0.5f},
        {"mean", &L::MuxMean, {1.0f, 2.0f, 4.0f}, 7.0f / 3.0f},
        {"-max", &L::MuxNegativeMax, {0.2f, 0.7f, 0.5f}, -0.7f},
        {"-min", &L::MuxNegativeMin, {0.2f, 0.7f, 0.5f}, -0.2f},
        {"-mean", &L::MuxNegativeMean, {1.0f, 2.0f, 4.0f}, -7.0f / 3.0f},
        {"< increasing", &L::MuxIncreasing, {0.1f, 0.2f, 0.3f}, 1.0f},
        {"< out of order", &L::MuxIncreasing, {0.1f, 0.3f, 0.2f}, 0.0f},
        {"< one source", &L::MuxIncreasing, {0.5f}, 1.0f},
        {"< equal", &L::MuxIncreasing, {0.4f, 0.4f}, 0.0f},
        {"> equal", &L::MuxDecreasing, {0.4f, 0.4f}, 0.0f},
        {"<= equal", &L::MuxNonDecreasing, {0.4f, 0.4f}, 1.0f},
        {">= equal", &L::MuxNonIncreasing, {0.4f, 0.4f}, 1.0f},
        {"= equal", &L::MuxAllEqual, {0.4f, 0.4f}, 1.0f},
        {"> decreasing", &L::MuxDecreasing, {0.3f, 0.2f, 0.1f}, 1.0f},
        {"> fails late", &L::MuxDecreasing, {0.3f, 0.2f, 0.25f}, 0.0f},
        {"<= fails", &L::MuxNonDecreasing, {0.1f, 0.1f, 0.05f}, 0.0f},
        {">= holds", &L::MuxNonIncreasing, {0.3f, 0.3f, 0.1f}, 1.0f},
        {"= differs", &L::MuxAllEqual, {0.2f, 0.2f, 0.3f}, 0.0f},
    };
    for (const MuxCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto sources = MakeSources(c.sources);
        // The target starts at 5, a value no case expects, so a target that was never written
        // shows as a failure.
        CParam target(-10.0f, 10.0f, 5.0f);
        CMultipleCaptureParamLink link;
        link.SetMuxFunction(c.mux);
        for (auto& source : sources)
            link.AddSource(source.get());
        link.AddTarget(&target);
        // Enabling writes the combined value to the target, so no source change is needed.
        link.SetEnabled(true);
        EXPECT_FLOAT_EQ(c.expected, target.GetValue());
    }
}

TEST(MultipleParamLink, MuxFunctionsWithoutOperands)
{
    typedef CMultipleCaptureParamLink L;
    // An empty vector of owned values, walked through an adapter that turns each pointer into a
    // reference, gives the mux functions an operand iterator with nothing in it.
    std::vector<std::unique_ptr<Tavro::Core::TValue<float>>> none;
    struct CPointerToReference
    {
        static const Tavro::Core::TIConstValue<float>& Get(const std::unique_ptr<Tavro::Core::TValue<float>>& value)
        {
            return *value;
        }
    };
    Tavro::Containers::TStdConstIterator<Tavro::Core::TIConstValue<float>, decltype(none), CPointerToReference>
        operands(none);
    // With no operands, the arithmetic muxes answer 0.
    EXPECT_EQ(0.0f, L::MuxMax(operands));
    EXPECT_EQ(0.0f, L::MuxMin(operands));
    EXPECT_EQ(0.0f, L::MuxMean(operands));
    EXPECT_EQ(0.0f, L::MuxNegativeMean(operands));
    // Nothing to compare, nothing read past the end.
    EXPECT_EQ(1.0f, L::MuxIncreasing(operands));
    EXPECT_EQ(1.0f, L::MuxAllEqual(operands));
}

TEST(MultipleParamLink, DefaultMuxIsMaxAndTargetsClampWhatTheyReceive)
{
    auto sources = MakeSources({0.2f, 0.7f, 0.5f});
    // unit cannot hold a negative value; wide can.
    CParam unit(0.0f, 1.0f, 0.5f);
    CParam wide(-1.0f, 1.0f, 0.5f);
    CMultipleCaptureParamLink link;
    for (auto& source : sources)
        link.AddSource(source.get());
    link.AddTarget(&unit);
    link.AddTarget(&wide);
    link.SetEnabled(true);
    EXPECT_FLOAT_EQ(0.7f, unit.GetValue());
    EXPECT_FLOAT_EQ(0.7f, wide.GetValue());

    // Changing the mux on an enabled link rewrites the targets at once: -0.7 is clamped to unit's
    // minimum 0 and kept as it is by wide.
    link.SetMuxFunction(&CMultipleCaptureParamLink::MuxNegativeMax);
    EXPECT_FLOAT_EQ(0.0f, unit.GetValue());
    EXPECT_FLOAT_EQ(-0.7f, wide.GetValue());
}

TEST(MultipleParamLink, SameSourceAddedTwiceCountsTwice)
{
    CParam a(0.0f, 1.0f, 0.2f);
    CParam b(0.0f, 1.0f, 0.8f);
    CParam target(0.0f, 1.0f, 0.0f);
    CMultipleCaptureParamLink link;
    // The mean over a, a and b is (0.2 + 0.2 + 0.8) / 3 = 0.4, so the source list keeps the
    // duplicate.
    link.SetMuxFunction(&CMultipleCaptureParamLink::MuxMean);
    link.AddSource(&a);
    link.AddSource(&a);
    link.AddSource(&b);
    link.AddTarget(&target);
    link.SetEnabled(true);
    EXPECT_FLOAT_EQ(0.4f, target.GetValue());
}

TEST(MultipleParamLink, WithoutSourcesOrMuxFunctionNothingIsWritten)
{
    CParam source(0.0f, 1.0f, 0.9f);
    CParam target(0.0f, 1.0f, 0.3f);
    CObserver observer(target);
    CMultipleCaptureParamLink link;
    // With no sources, enabling writes nothing, as the observer's zero write count shows.
    link.AddTarget(&target);
    link.SetEnabled(true);
    EXPECT_EQ(0, observer.Writes());

    // With a null mux function nothing is written, even after a source is added and changes.
    link.SetMuxFunction(nullptr);
    link.AddSource(&source);
    source.SetValue(0.8f);
    EXPECT_EQ(0, observer.Writes());
    EXPECT_FLOAT_EQ(0.3f, target.GetValue());
}

// ---- sources, targets and states

TEST(MultipleParamLink, ParameterThatIsBothSourceAndTargetIsNotWrittenByItsOwnChange)
{
    CParam a(0.0f, 1.0f, 0.2f);
    CParam b(0.0f, 1.0f, 0.8f);
    CParam t(0.0f, 1.0f, 0.0f);
    CMultipleCaptureParamLink link;
    link.SetMuxFunction(&CMultipleCaptureParamLink::MuxMean);
    link.AddSource(&a);
    link.AddSource(&b);
    // a is both a source and a target.
    link.AddTarget(&a);
    link.AddTarget(&t);
    link.SetEnabled(true);
    // No single source caused it: every target, a among them.
    EXPECT_FLOAT_EQ(0.5f, a.GetValue());
    EXPECT_FLOAT_EQ(0.5f, t.GetValue());

    // a's own change leaves a at its new 0.1, while t takes mean(0.1, 0.8) = 0.45.
    a.SetValue(0.1f);
    EXPECT_FLOAT_EQ(0.1f, a.GetValue());
    EXPECT_FLOAT_EQ(0.45f, t.GetValue());

    // b's change does not come from a, so a is written too: mean(0.1, 0.9) = 0.5.
    b.SetValue(0.9f);
    EXPECT_FLOAT_EQ(0.5f, a.GetValue());
    EXPECT_FLOAT_EQ(0.5f, t.GetValue());
}

TEST(MultipleParamLink, AddingSourcesAndTargetsWritesOnlyWhenEnabledAndNotModifyOnly)
{
    CParam a(0.0f, 1.0f, 0.6f);
    CParam b(0.0f, 1.0f, 0.9f);
    CParam t1(0.0f, 1.0f, 0.0f);
    CParam t2(0.0f, 1.0f, 0.0f);
    CMultipleCaptureParamLink link;
    link.AddSource(&a);
    link.AddTarget(&t1);
    EXPECT_FLOAT_EQ(0.0f, t1.GetValue()) << "a disabled link writes nothing";

    link.SetEnabled(true);
    EXPECT_FLOAT_EQ(0.6f, t1.GetValue());
    // With the default max mux, t2 gets 0.6 as soon as it is added; adding b then gives max(0.6,
    // 0.9) = 0.9 to both targets.
    link.AddTarget(&t2);
    EXPECT_FLOAT_EQ(0.6f, t2.GetValue()) << "a new target is written at once";

    link.AddSource(&b);
    EXPECT_FLOAT_EQ(0.9f, t1.GetValue());
    EXPECT_FLOAT_EQ(0.9f, t2.GetValue());

    CParam c(0.0f, 1.0f, 0.1f);
    CParam t3(0.0f, 1.0f, 0.0f);
    CMultipleCaptureParamLink modifyOnly;
    // m_modifyOnly is a public field, set directly. With it set, enabling, adding a target and
    // changing reverse all leave t3 at 0.
    modifyOnly.m_modifyOnly = true;
    modifyOnly.AddSource(&c);
    modifyOnly.SetEnabled(true);
    modifyOnly.AddTarget(&t3);
    modifyOnly.SetReverse(true);
    EXPECT_FLOAT_EQ(0.0f, t3.GetValue());
    // c's change writes the reversed raw value: 1 - 0.3 = 0.7.
    c.SetValue(0.3f);
    EXPECT_FLOAT_EQ(0.7f, t3.GetValue()) << "a real change writes also when modify-only";
}

TEST(MultipleParamLink, PauseIgnoresChangesAndResumingCatchesUp)
{
    CParam a(0.0f, 1.0f, 0.2f);
    CParam t(0.0f, 1.0f, 0.0f);
    CMultipleCaptureParamLink link;
    CRecordingListener enabledChanged;
    link.GetEnabledChangedEvent().AddListener(&enabledChanged);
    link.AddSource(&a);
    link.AddTarget(&t);
    link.SetEnabled(true);
    // The enabled-changed event fires only on a real change, so the second SetEnabled(true) adds
    // nothing.
    EXPECT_EQ(1, enabledChanged.GetCount());
    link.SetEnabled(true);
    EXPECT_EQ(1, enabledChanged.GetCount());

    // While paused, a's change is dropped; resuming recomputes from the sources, so t catches up
    // to 0.4.
    link.Pause(true);
    a.SetValue(0.4f);
    EXPECT_FLOAT_EQ(0.2f, t.GetValue());
    // Pausing and resuming together add two events to the earlier one, which makes 3.
    link.Pause(false);
    EXPECT_FLOAT_EQ(0.4f, t.GetValue());
    EXPECT_EQ(3, enabledChanged.GetCount()) << "resuming disables and enables again";

    // Disabled, the link leaves t at 0.4, and the event fires a fourth time.
    link.SetEnabled(false);
    a.SetValue(0.5f);
    EXPECT_FLOAT_EQ(0.4f, t.GetValue());
    EXPECT_EQ(4, enabledChanged.GetCount());
    link.GetEnabledChangedEvent().DetachListener(&enabledChanged);
}

TEST(MultipleParamLink, DisconnectForgetsEverythingSoSourcesMayGo)
{
    auto a = std::make_unique<CParam>(0.0f, 1.0f, 0.2f);
    CParam b(0.0f, 1.0f, 0.7f);
    CParam t(0.0f, 1.0f, 0.0f);
    CMultipleCaptureParamLink link;
    link.AddSource(a.get());
    link.AddTarget(&t);
    link.SetEnabled(true);
    // Disconnect drops every source and target but keeps the enabled state, so a may be destroyed
    // afterwards without the link touching it.
    link.Disconnect();
    EXPECT_TRUE(link.IsEnabled());
    a->SetValue(0.9f);
    EXPECT_FLOAT_EQ(0.2f, t.GetValue());
    a.reset();

    // Still usable afterwards.
    link.AddTarget(&t);
    // The link is still enabled, so adding b writes its 0.7 to t at once.
    link.AddSource(&b);
    EXPECT_FLOAT_EQ(0.7f, t.GetValue());
}

TEST(MultipleParamLink, DestroyingAnEnabledLinkFiresEnabledChangedAndUnsubscribes)
{
    CParam a(0.0f, 1.0f, 0.2f);
    CParam t(0.0f, 1.0f, 0.0f);
    CRecordingListener enabledChanged;
    {
        CMultipleCaptureParamLink link;
        link.AddSource(&a);
        link.AddTarget(&t);
        link.SetEnabled(true);
        // The listener joins after enabling, so the one event counted comes from destruction.
        link.GetEnabledChangedEvent().AddListener(&enabledChanged);
    }
    EXPECT_EQ(1, enabledChanged.GetCount());
    // The destroyed link no longer listens to a, so t keeps 0.2.
    a.SetValue(0.9f);
    EXPECT_FLOAT_EQ(0.2f, t.GetValue());
}

// ---- gestures

TEST(MultipleParamLink, GesturesOnAnySourceAreMirroredOntoTheOtherTargets)
{
    CParam a(0.0f, 1.0f, 0.2f);
    CParam b(0.0f, 1.0f, 0.3f);
    CParam t(0.0f, 1.0f, 0.0f);
    CMultipleCaptureParamLink link;
    link.AddSource(&a);
    link.AddSource(&b);
    link.AddTarget(&a);
    link.AddTarget(&t);
    link.SetEnabled(true);
    // The observers are made after enabling, so only the gesture edges and writes from here on are
    // logged.
    CObserver observeA(a);
    CObserver observeT(t);

    // a's begin starts a gesture on t; a, also a target, is not begun a second time.
    a.BeginCapture();
    EXPECT_TRUE(t.IsCaptured());
    EXPECT_EQ("begin", observeA.Log()) << "the source's own begin only";
    b.BeginCapture();
    EXPECT_EQ("begin", observeT.Log()) << "a captured target is not begun again";
    // b's end ends the gesture on every target, even on a, whose own begin started it.
    b.EndCapture();
    EXPECT_FALSE(t.IsCaptured());
    EXPECT_FALSE(a.IsCaptured()) << "b's end ends the gesture on a, a target";
    // t's log holds a single end, so a's end after that adds no second one.
    a.EndCapture();
    EXPECT_EQ("begin end", observeT.Log());
}

TEST(MultipleParamLink, DisablingLeavesGesturesOpenAndEnablingJoinsOne)
{
    CParam a(0.0f, 1.0f, 0.2f);
    CParam t1(0.0f, 1.0f, 0.0f);
    CParam t2(0.0f, 1.0f, 0.0f);
    CMultipleCaptureParamLink link;
    link.m_modifyOnly = true;
    link.AddSource(&a);
    link.AddTarget(&t1);
    link.AddTarget(&t2);
    link.SetEnabled(true);
    a.BeginCapture();
    // Disabling while a is captured leaves t1 and t2 captured, and a's end no longer reaches them,
    // so the test ends them by hand.
    link.SetEnabled(false);
    a.EndCapture();
    EXPECT_TRUE(t1.IsCaptured());
    EXPECT_TRUE(t2.IsCaptured());
    t1.EndCapture();
    t2.EndCapture();

    a.BeginCapture();
    t1.BeginCapture();
    CObserver observeT1(t1);
    CObserver observeT2(t2);
    // Enabling while the source a is captured begins the gesture on each target not yet captured.
    // t2 logs a begin; t1, already captured on its own, logs none.
    link.SetEnabled(true);
    EXPECT_EQ("", observeT1.Log());
    EXPECT_EQ("begin", observeT2.Log());

    // Paused, gestures are ignored.
    a.EndCapture();
    // a's new begin starts a gesture on t2 again; once paused, a's end skips it, so t2 stays
    // captured.
    a.BeginCapture();
    link.Pause(true);
    a.EndCapture();
    EXPECT_TRUE(t2.IsCaptured());
}

// ---- trigger range

struct TriggerCase
{
    bool hasMin;
    float min;
    bool hasMax;
    float max;
    bool normalized;
    float value;
    bool expected;
};

TEST(MultipleParamLink, TriggerRangeIsInclusiveAndFollowsNormalization)
{
    // The bounds are inclusive: 5 passes a minimum of 5, and 4.9 does not.
    const TriggerCase cases[] = {
        {false, 0.0f, false, 0.0f, false, 7.0f, true},
        {true, 5.0f, false, 0.0f, false, 5.0f, true},
        {true, 5.0f, false, 0.0f, false, 4.9f, false},
        {false, 0.0f, true, 6.0f, false, 6.0f, true},
        {false, 0.0f, true, 6.0f, false, 6.1f, false},
        {true, 2.0f, true, 3.0f, false, 2.5f, true},
        {true, 2.0f, true, 3.0f, false, 3.5f, false},
        // Normalized by the parameter's own range 0 ... 10.
        {true, 0.5f, false, 0.0f, true, 5.0f, true},
        {true, 0.5f, false, 0.0f, true, 4.0f, false},
        {false, 0.0f, true, 0.5f, true, 6.0f, false},
        // A bound stored without its flag does not count.
        {false, 0.5f, false, 0.6f, false, 9.0f, true},
    };
    for (const TriggerCase& c : cases)
    {
        SCOPED_TRACE(c.value);
        CParam p(0.0f, 10.0f, c.value);
        CMultipleCaptureParamLink link;
        // Each bound is set before its flag; the last case shows that values stored with their
        // flags off are ignored.
        link.SetTriggerMin(c.min);
        link.SetHasTriggerMin(c.hasMin);
        link.SetTriggerMax(c.max);
        link.SetHasTriggerMax(c.hasMax);
        link.SetNormalized(c.normalized);
        EXPECT_EQ(c.expected, link.IsInTriggerRange(&p));
        // A null parameter is in range whatever the bounds.
        EXPECT_TRUE(link.IsInTriggerRange(nullptr));
    }
}

TEST(MultipleParamLink, TriggerMinimumFiltersChangesAndSparesTriggeringTargets)
{
    CParam s1(0.0f, 1.0f, 0.2f);
    CParam s2(0.0f, 1.0f, 0.1f);
    CParam t1(0.0f, 1.0f, 0.0f);
    CParam t2(0.0f, 1.0f, 0.7f);
    CMultipleCaptureParamLink link;
    // A raw minimum of 0.5 only, with no maximum.
    link.SetTriggerMin(0.5f);
    link.SetHasTriggerMin(true);
    link.AddSource(&s1);
    link.AddSource(&s2);
    link.AddTarget(&t1);
    link.AddTarget(&t2);
    link.AddTarget(&s2);
    // Enabling writes max(0.2, 0.1) = 0.2 to t1 and s2, both below 0.5, while t2, at 0.7 inside
    // the range, is left alone.
    link.SetEnabled(true);
    EXPECT_FLOAT_EQ(0.2f, t1.GetValue());
    EXPECT_FLOAT_EQ(0.7f, t2.GetValue()) << "a target in the range counts as a trigger";
    EXPECT_FLOAT_EQ(0.2f, s2.GetValue());

    s1.SetValue(0.3f);
    EXPECT_FLOAT_EQ(0.2f, t1.GetValue()) << "a change below the trigger is ignored";

    // 0.6 passes the trigger, so every target, t2 and s2 included, takes max(0.6, 0.2) = 0.6.
    s1.SetValue(0.6f);
    EXPECT_FLOAT_EQ(0.6f, t1.GetValue());
    EXPECT_FLOAT_EQ(0.6f, t2.GetValue());
    EXPECT_FLOAT_EQ(0.6f, s2.GetValue());

    // s2's own change to 0.8 passes as well: t1 takes max(0.6, 0.8) = 0.8, and s2 keeps the value
    // it was given.
    s2.SetValue(0.8f);
    EXPECT_FLOAT_EQ(0.8f, t1.GetValue());
    EXPECT_FLOAT_EQ(0.8f, s2.GetValue());
}

// ---- normalized and reversed

TEST(MultipleParamLink, NormalizedMapsBetweenRangesAndReverseMirrors)
{
    CParam source(0.0f, 10.0f, 5.0f);
    CParam t1(100.0f, 200.0f, 100.0f);
    CParam t2(-1.0f, 1.0f, -1.0f);
    CMultipleCaptureParamLink link;
    link.AddSource(&source);
    link.AddTarget(&t1);
    link.AddTarget(&t2);
    link.SetEnabled(true);
    // Turning on normalization rewrites the targets: 5 is half of 0 ... 10 and maps to half of
    // each target's range, 150 and 0.
    link.SetNormalized(true);
    EXPECT_FLOAT_EQ(150.0f, t1.GetValue());
    EXPECT_FLOAT_EQ(0.0f, t2.GetValue());

    CRecordingListener reverseChanged;
    link.GetReverseChangedEvent().AddListener(&reverseChanged);
    // Reverse fires its event only on a real change, so the second call adds nothing; 1 - 0.5
    // keeps t1 at 150.
    link.SetReverse(true);
    link.SetReverse(true);
    EXPECT_EQ(1, reverseChanged.GetCount());
    EXPECT_TRUE(link.IsReversed());
    EXPECT_FLOAT_EQ(150.0f, t1.GetValue());

    // 0 reverses to 1, the top of each range: 200 and 1.
    source.SetValue(0.0f);
    EXPECT_FLOAT_EQ(200.0f, t1.GetValue());
    EXPECT_FLOAT_EQ(1.0f, t2.GetValue());

    // A combined value below 0 is clamped before it is reversed.
    link.SetMuxFunction(&CMultipleCaptureParamLink::MuxNegativeMax);
    // The normalized 0.5 through the negative max gives -0.5, which is clamped to 0 and reversed
    // to 1, so 200. Without reverse the 0 gives 100.
    source.SetValue(5.0f);
    EXPECT_FLOAT_EQ(200.0f, t1.GetValue());
    link.SetReverse(false);
    EXPECT_FLOAT_EQ(100.0f, t1.GetValue());
    link.GetReverseChangedEvent().DetachListener(&reverseChanged);
}

// Has the mux function's signature, ignores its operands and answers NaN.
float NotANumber(CMultipleCaptureParamLink::COperandIterator&)
{
    return std::numeric_limits<float>::quiet_NaN();
}

TEST(MultipleParamLink, NormalizedResultThatIsNotANumberBecomesOne)
{
    CParam source(0.0f, 10.0f, 5.0f);
    CParam target(100.0f, 200.0f, 100.0f);
    CMultipleCaptureParamLink link;
    link.SetNormalized(true);
    link.SetMuxFunction(&NotANumber);
    link.AddSource(&source);
    link.AddTarget(&target);
    link.SetEnabled(true);
    // The NaN is taken as 1, the top of the target's range, so 200.
    EXPECT_FLOAT_EQ(200.0f, target.GetValue());
}

TEST(MultipleParamLink, RawReverseIsOneMinusTheValue)
{
    CParam source(0.0f, 10.0f, 0.25f);
    CParam target(0.0f, 10.0f, 0.0f);
    CMultipleCaptureParamLink link;
    // Not normalized, reverse works on the raw value: 1 - 0.25 = 0.75, rather than a mirror over 0
    // ... 10.
    link.SetReverse(true);
    link.AddSource(&source);
    link.AddTarget(&target);
    link.SetEnabled(true);
    EXPECT_FLOAT_EQ(0.75f, target.GetValue());
}

// ---- curves

class CCurve : public CCaptureCurve
{
public:
    // A curve that starts as a constant function.
    explicit CCurve(float constant) { SetValue(CConstantFunction(constant)); }
};

TEST(MultipleCurveLink, TargetsReceiveTheOperationOverTheSourceCurves)
{
    CCurve a(6.0f);
    CCaptureCurve b; // identity
    CCurve t(0.0f);
    CMultipleCaptureCurveLink link;
    link.AddSource(&a);
    link.AddSource(&b);
    link.AddTarget(&t);
    link.SetEnabled(true);
    // The default operation adds the curves: at x = 2, 6 + 2 = 8.
    EXPECT_FLOAT_EQ(8.0f, t.GetValue().Evaluate(2.0f));

    struct
    {
        std::unique_ptr<CMultipleCaptureCurveLink::COperation> operation;
        float expected;
    } cases[] = {
        {std::make_unique<TFunctionsOperation<&Library::Difference>>(), 4.0f},
        {std::make_unique<TFunctionsOperation<&Library::Product>>(), 12.0f},
        {std::make_unique<TFunctionsOperation<&Library::Division>>(), 3.0f},
        {std::make_unique<TFunctionsOperation<&Library::Sum>>(), 8.0f},
    };
    for (auto& c : cases)
    {
        // For 6 and 2 the operations give difference 4, product 12, division 3 and sum 8, each
        // written to t as soon as it is set.
        link.SetOperation(*c.operation);
        EXPECT_FLOAT_EQ(c.expected, t.GetValue().Evaluate(2.0f));
        EXPECT_EQ(0, c.operation->GetCount()) << "the caller's object is not touched";
    }

    // The target follows a source and keeps its own copy.
    a.SetValue(CConstantFunction(1.0f));
    // Sum was the last operation set: 1 + 2 = 3.
    EXPECT_FLOAT_EQ(3.0f, t.GetValue().Evaluate(2.0f));
}

TEST(MultipleCurveLink, WithoutSourcesTargetsReceiveZero)
{
    CCaptureCurve t;
    CObserver observer(t);
    CMultipleCaptureCurveLink link;
    link.AddTarget(&t);
    link.SetEnabled(true);
    // Even with no sources, enabling writes the target once, with a curve that gives 0 at 3.
    EXPECT_EQ(1, observer.Writes());
    EXPECT_EQ(0.0f, t.GetValue().Evaluate(3.0f));
}

TEST(MultipleCurveLink, CurveThatIsBothSourceAndTargetIsNotWrittenByItsOwnChange)
{
    CCurve a(1.0f);
    CCurve b(2.0f);
    CCurve t(0.0f);
    CMultipleCaptureCurveLink link;
    link.AddSource(&a);
    link.AddSource(&b);
    link.AddTarget(&a);
    link.AddTarget(&t);
    link.SetEnabled(true);
    // Enabling writes the sum 1 + 2 = 3 to both a and t.
    EXPECT_FLOAT_EQ(3.0f, a.GetValue().Evaluate(0.0f));
    EXPECT_FLOAT_EQ(3.0f, t.GetValue().Evaluate(0.0f));

    CObserver observeA(a);
    // a's own change is its only write; t takes 10 + 2 = 12.
    a.SetValue(CConstantFunction(10.0f));
    EXPECT_EQ(1, observeA.Writes());
    EXPECT_FLOAT_EQ(10.0f, a.GetValue().Evaluate(0.0f));
    EXPECT_FLOAT_EQ(12.0f, t.GetValue().Evaluate(0.0f));
}

TEST(MultipleCurveLink, ASettingThatFeedsBackThroughATargetDoesNotEmptyTheOperation)
{
    // A setting recomputes outside the link's updating guard: writing a, which is also a
    // source, starts a nested update before t is written.
    CCurve a(1.0f);
    CCurve b(2.0f);
    CCurve t(-1.0f);
    CMultipleCaptureCurveLink link;
    // Set during enabling, modify-only leaves a at 1 and t at -1 until the product is set; a
    // product of 2 shows that a still held 1.
    link.m_modifyOnly = true;
    link.AddSource(&a);
    link.AddSource(&b);
    link.AddTarget(&a);
    link.AddTarget(&t);
    link.SetEnabled(true);
    link.m_modifyOnly = false;
    // The product 1 * 2 = 2 is written to a, whose change re-enters the link before t is written;
    // t still gets 2 from the same operation.
    link.SetOperation(TFunctionsOperation<&Library::Product>());
    EXPECT_FLOAT_EQ(2.0f, a.GetValue().Evaluate(0.0f));
    EXPECT_FLOAT_EQ(2.0f, t.GetValue().Evaluate(0.0f));
}

// ---- strings

struct JoinCase
{
    const char* separator;
    std::vector<const char*> sources;
    const char* expected;
};

TEST(MultipleStringLink, TargetsReceiveTheSourcesJoinedBySeparator)
{
    // A null separator joins like an empty one, and empty sources still get separators around
    // them. With no sources, an empty text is written over "old".
    const JoinCase cases[] = {
        {", ", {"a", "b", "c"}, "a, b, c"}, {"", {"a", "b", "c"}, "abc"},
        {nullptr, {"a", "b"}, "ab"},        {"-", {"only"}, "only"},
        {"-", {"", "x", ""}, "-x-"},        {", ", {}, ""},
    };
    for (const JoinCase& c : cases)
    {
        SCOPED_TRACE(c.expected);
        std::vector<std::unique_ptr<CCaptureString>> sources;
        for (const char* text : c.sources)
        {
            sources.push_back(std::make_unique<CCaptureString>());
            sources.back()->SetValue(text);
        }
        CCaptureString target;
        // "old" shows whether the link wrote the target at all.
        target.SetValue("old");
        CMultipleCaptureStringLink link;
        link.SetSeparator(c.separator);
        for (auto& source : sources)
            link.AddSource(source.get());
        link.AddTarget(&target);
        link.SetEnabled(true);
        EXPECT_STREQ(c.expected, target.GetValue());
    }
}

TEST(MultipleStringLink, SourceChangesAndSeparatorChangesRewriteEveryTarget)
{
    CCaptureString a;
    CCaptureString b;
    a.SetValue("a");
    b.SetValue("b");
    CCaptureString t;
    CMultipleCaptureStringLink link;
    link.AddSource(&a);
    link.AddSource(&b);
    link.AddTarget(&t);
    // a is a target as well as a source.
    link.AddTarget(&a);
    link.SetSeparator("+");
    EXPECT_STREQ("", t.GetValue()) << "a disabled link writes nothing";
    link.SetEnabled(true);
    EXPECT_STREQ("a+b", t.GetValue());
    EXPECT_STREQ("a+b", a.GetValue()) << "a source that is a target receives the text too";

    // a already holds a+b, so the join is a+b, then +, then c.
    b.SetValue("c");
    EXPECT_STREQ("a+b+c", t.GetValue());
    EXPECT_STREQ("a+b+c", a.GetValue());

    CObserver observer(t);
    link.SetSeparator("+");
    EXPECT_EQ(0, observer.Writes()) << "the same separator changes nothing";
}

} // namespace
