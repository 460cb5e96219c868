// Disconnect and destruction: exactly the given sources are let go of, the sources' other
// listeners keep running, nothing fires, and deleting through any face deletes the whole
// wrapper.

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "CaptureWrappers/FakeTarget.h"

namespace Tavro::Tests {
namespace {

// How the wrapper's life ends. eDisconnectThenDestroy checks that destruction after Disconnect
// does not let go of a source a second time, because the test still expects exactly one detach per
// given source.
enum class ETeardown
{
    eDisconnect,
    eDestroy,
    eDisconnectThenDestroy
};

// (value-changed source given, capture-begin given, capture-end given, how it ends)
using CTeardownCase = std::tuple<bool, bool, bool, ETeardown>;

// Parameterised over CTeardownCase. The Combine below gives 2 × 2 × 2 × 3 = 24 cases: every subset
// of given sources with every way of ending.
class WrapperTeardown : public ::testing::TestWithParam<CTeardownCase>
{
};

TEST_P(WrapperTeardown, LetsGoOfExactlyItsSources)
{
    const auto [valueSource, beginSource, endSource, teardown] = GetParam();
    CFakeTarget target;
    // One outside listener per source, not belonging to the wrapper. Each must still be called
    // after teardown, which shows the wrapper detached only itself and not the source's other
    // listeners.
    CRecordingListener others[3];
    // The indices of sources, given and others line up. They are in the same order as the wrapper
    // constructor's last three arguments: value-changed, capture-begin, capture-end.
    CCountingEventProvider* sources[3] = {&target.m_valueChanged, &target.m_captureBegin, &target.m_captureEnd};
    const bool given[3] = {valueSource, beginSource, endSource};
    for (int i = 0; i < 3; ++i)
    {
        sources[i]->AddListener(&others[i]);
    }

    // A source that is not given is passed as nullptr, so the wrapper has nothing to let go of
    // there, and that source's expected detach count is 0.
    auto wrapper = std::make_unique<CLevelWrapper>(
        &target, &CFakeTargetBase::GetLevel, &CFakeTarget::SetLevel, &CFakeTarget::BeginChange, &CFakeTarget::EndChange,
        valueSource ? sources[0] : nullptr, beginSource ? sources[1] : nullptr, endSource ? sources[2] : nullptr);
    // A single listener on all three of the wrapper's own events. After teardown, no notification
    // of any source may reach it.
    CRecordingListener own;
    wrapper->GetValueChangedEvent().AddListener(&own);
    wrapper->GetCaptureBeginEvent().AddListener(&own);
    wrapper->GetCaptureEndEvent().AddListener(&own);

    // The two independent ifs make the three cases: eDisconnect only disconnects, eDestroy only
    // resets, and eDisconnectThenDestroy does both in that order.
    if (teardown != ETeardown::eDestroy)
    {
        wrapper->Disconnect();
    }
    if (teardown != ETeardown::eDisconnect)
    {
        wrapper.reset();
    }

    for (int i = 0; i < 3; ++i)
    {
        // m_detaches counts the detach calls the fake provider received. A given source must see
        // exactly one, whichever teardown path ran.
        EXPECT_EQ(sources[i]->m_detaches, given[i] ? 1 : 0) << "source " << i;
        // Notifying after teardown: the outside listener counts exactly one call, so the source
        // itself still works.
        sources[i]->Notify();
        EXPECT_EQ(others[i].GetCount(), 1) << "source " << i;
        // The others are declared after target and are destroyed before it, so they are detached
        // here and the sources keep no pointer to them.
        sources[i]->DetachListener(&others[i]);
    }
    // Zero means that nothing was forwarded through the wrapper after Disconnect or destruction.
    EXPECT_EQ(own.GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WrapperTeardown,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool(),
                                            ::testing::Values(ETeardown::eDisconnect, ETeardown::eDestroy,
                                                              ETeardown::eDisconnectThenDestroy)));

TEST(WrapperDestruction, FiresNothingWhileCaptured)
{
    // The log records the target's calls and the wrapper's capture-end listener in one joined
    // string.
    CEventLog log;
    CFakeTarget target(&log);
    target.m_reportsCapture = false;
    // All sources are null, so the only way the wrapper reaches the target here is through the
    // member-function pointers.
    auto* wrapper = new CLevelWrapper(&target, &CFakeTargetBase::GetLevel, &CFakeTarget::SetLevel,
                                      &CFakeTarget::BeginChange, &CFakeTarget::EndChange, nullptr, nullptr, nullptr);
    CRecordingListener end("End", &log);
    wrapper->GetCaptureEndEvent().AddListener(&end);
    wrapper->BeginCapture();
    // ASSERT rather than EXPECT, so that the delete below really runs on a captured wrapper.
    ASSERT_TRUE(wrapper->IsCaptured());
    delete wrapper;
    // Only the begin from BeginCapture is logged: deleting while captured is expected neither to
    // call EndChange on the target nor to fire the wrapper's capture-end event.
    EXPECT_EQ(log.Joined(), "beginChange");
}

TEST(WrapperDestruction, WithoutTargetOrSourcesTouchesNothing)
{
    // A null target, null begin/end functions and null sources. The test passes if SetValue,
    // BeginCapture and delete complete without crashing.
    auto* wrapper = new CLevelWrapper(nullptr, &CFakeTargetBase::GetLevel, &CFakeTarget::SetLevel, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
    wrapper->SetValue(1.0f);
    wrapper->BeginCapture();
    delete wrapper;
}

// Every face of a writable wrapper deletes the whole object: the destructor then lets go of
// all three sources.
TEST(WrapperDestruction, DeletingThroughAnyFaceDeletesTheWholeWrapper)
{
    using namespace DataModel;
    using CDelete = std::function<void(CLevelWrapper*)>;
    // Each entry deletes through one base type. It frees the whole wrapper only if that base's
    // destructor is virtual, and the proof is the three detach counts of 1 after each deletion.
    const std::vector<std::pair<const char*, CDelete>> faces = {
        {"wrapper", [](CLevelWrapper* w) { delete w; }},
        {"IDisconnect", [](CLevelWrapper* w) { delete static_cast<Core::IDisconnect*>(w); }},
        {"TIConstCaptureObjectWrapper",
         [](CLevelWrapper* w) { delete static_cast<TIConstCaptureObjectWrapper<float, IConstParamInfo>*>(w); }},
        {"TICaptureObjectWrapper",
         [](CLevelWrapper* w) { delete static_cast<TICaptureObjectWrapper<float, IConstParamInfo>*>(w); }},
        {"TIConstCaptureObject",
         [](CLevelWrapper* w) { delete static_cast<TIConstCaptureObject<float, IConstParamInfo>*>(w); }},
        {"TICaptureObject", [](CLevelWrapper* w) { delete static_cast<TICaptureObject<float, IConstParamInfo>*>(w); }},
        {"TIConstCaptureValue", [](CLevelWrapper* w) { delete static_cast<TIConstCaptureValue<float>*>(w); }},
        {"TICaptureValue", [](CLevelWrapper* w) { delete static_cast<TICaptureValue<float>*>(w); }},
        {"TIConstValue", [](CLevelWrapper* w) { delete static_cast<Core::TIConstValue<float>*>(w); }},
        {"TIValue", [](CLevelWrapper* w) { delete static_cast<Core::TIValue<float>*>(w); }},
        {"IValueChangedEventProvider",
         [](CLevelWrapper* w) { delete static_cast<Core::IValueChangedEventProvider*>(w); }},
        {"IConstCapture", [](CLevelWrapper* w) { delete static_cast<Core::IConstCapture*>(w); }},
        {"ICapture", [](CLevelWrapper* w) { delete static_cast<Core::ICapture*>(w); }},
    };
    // A fresh target in each round, so each face's detach counts start at zero.
    for (const auto& [face, destroy] : faces)
    {
        CFakeTarget target;
        // The begin and end functions are null, but all three sources are given, so the destructor
        // has three sources to let go of.
        destroy(new CLevelWrapper(&target, &CFakeTargetBase::GetLevel, &CFakeTarget::SetLevel, nullptr, nullptr,
                                  &target.m_valueChanged, &target.m_captureBegin, &target.m_captureEnd));
        EXPECT_EQ(target.m_valueChanged.m_detaches, 1) << face;
        EXPECT_EQ(target.m_captureBegin.m_detaches, 1) << face;
        EXPECT_EQ(target.m_captureEnd.m_detaches, 1) << face;
    }

    CFakeTarget target;
    // The read-only text wrapper gets only a value-changed source. Two wrappers, each deleted
    // through a different face, detach from the same source, so the total is 2.
    delete static_cast<TIConstCaptureObject<const char*, Objects::IConstStringInfo>*>(
        new CTextWrapper(&target, &CFakeTarget::GetText, &target.m_valueChanged, nullptr, nullptr));
    delete static_cast<Core::IConstCapture*>(
        new CTextWrapper(&target, &CFakeTarget::GetText, &target.m_valueChanged, nullptr, nullptr));
    EXPECT_EQ(target.m_valueChanged.m_detaches, 2);
}

} // namespace
} // namespace Tavro::Tests
