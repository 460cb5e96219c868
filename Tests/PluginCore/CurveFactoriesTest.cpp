// The output curve factories: one per curve description, each with its own copy of the
// curve, copies handed out under the lock shared by the collection, events on change and on
// the edges of a capture.

#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "CurveFactoriesTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Audio/Plugin/CConstMTCaptureCurveFactories.h"
#include "Tavro/Core/CAutoLock.h"
#include "Tavro/Core/IEventProvider.h"

namespace Tavro::Tests {
namespace {

using Audio::Plugin::CConstMTCaptureCurveFactories;
using Audio::Plugin::CMTCaptureCurveFactory;

// Evaluates a curve at 0; the tests compare this with what the source function gives at the same
// point.
float Level(const Math::IFunction* function)
{
    return function->Evaluate(0.0f);
}

TEST(CurveFactoriesTest, FilterWithoutOutputCurvesGivesAnEmptyCollection)
{
    CCurveInfos infos;
    CCurveValues values({});
    CCountingLock lock;
    // With no curve descriptions there are no factories, and construction takes the lock zero
    // times.
    CConstMTCaptureCurveFactories factories(infos, values, lock);
    EXPECT_EQ(0, factories.GetCount());
    EXPECT_EQ(0, lock.GetLockCount());
}

TEST(CurveFactoriesTest, EachFactoryMirrorsItsCurveAndHandsOutIndependentCopies)
{
    CCurveInfos infos;
    MakeCurveInfos(infos, 2);
    CCurveValues values({0.25f, -3.0f});
    CCountingLock lock;
    CConstMTCaptureCurveFactories factories(infos, values, lock);
    ASSERT_EQ(2, factories.GetCount());
    EXPECT_EQ(0, lock.GetLockCount()) << "construction copies before the lock is set";

    const Containers::TIConstVector<DataModel::Objects::IConstCaptureCurveFactory>& readOnly = factories;
    for (int32_t i = 0; i < 2; ++i)
    {
        const DataModel::Objects::IConstCaptureCurveFactory& factory = readOnly.GetAt(i);
        EXPECT_EQ(&infos.GetAt(i), &factory.GetInfo());
        EXPECT_EQ(&infos.GetAt(i), &factory.GetObjectInfo());
        EXPECT_FALSE(factory.IsCaptured());

        // Each CreateCurve returns a new object owned by the caller, so two calls give two
        // distinct pointers.
        std::unique_ptr<Math::IFunction> first(factory.CreateCurve());
        std::unique_ptr<Math::IFunction> second(factory.CreateCurve());
        ASSERT_TRUE(first && second);
        EXPECT_NE(first.get(), second.get());
        EXPECT_NE(&values.GetValue(i), first.get()) << "never the filter's own function";
        EXPECT_EQ(values.GetValue(i).Evaluate(0.0f), Level(first.get()));
        first.reset(); // deleting a copy leaves the factory intact
        std::unique_ptr<Math::IFunction> third(factory.CreateCurve());
        EXPECT_EQ(values.GetValue(i).Evaluate(0.0f), Level(third.get()));
    }
    // Three CreateCurve calls per factory times two factories gives 6 locks; a depth of 0
    // afterwards means each lock was released.
    EXPECT_EQ(6, lock.GetLockCount()) << "every copy is taken under the shared lock";
    EXPECT_EQ(0, lock.GetDepth());
}

TEST(CurveFactoriesTest, SetCurveFiresOncePerCallAfterTheLockIsReleased)
{
    CCurveInfos infos;
    MakeCurveInfos(infos, 1);
    CCurveValues values({1.0f});
    CCountingLock lock;
    CConstMTCaptureCurveFactories factories(infos, values, lock);
    // GetFactory gives the mutable factory, where GetAt on the read-only view gives the const
    // interface.
    CMTCaptureCurveFactory& factory = factories.GetFactory(0);

    int heldDuringEvent = 0;
    float seenLevel = 0.0f;
    CRecordingListener changed("changed");
    // The listener adds up the lock depth seen during the event and takes its own copy, which
    // locks once more. A depth of 0 shows that the event fires after the lock is released, so a
    // listener can lock again without already holding it.
    changed.SetAction([&] {
        heldDuringEvent += lock.GetDepth();
        std::unique_ptr<Math::IFunction> copy(factory.CreateCurve());
        seenLevel = Level(copy.get());
    });
    factory.GetValueChangedEvent().AddListener(&changed);

    Math::CConstantFunction next(5.0f);
    const int locksBefore = lock.GetLockCount();
    factory.SetCurve(next);
    EXPECT_EQ(1, changed.GetCount());
    EXPECT_EQ(0, heldDuringEvent);
    EXPECT_EQ(5.0f, seenLevel);
    next.SetValue(6.0f);
    EXPECT_EQ(5.0f, Level(std::unique_ptr<Math::IFunction>(factory.CreateCurve()).get()))
        << "the factory keeps a copy, not the argument";
    factory.SetCurve(next);
    EXPECT_EQ(2, changed.GetCount());
    // The 5 locks are the two SetCurve calls, the listener's two copies and the direct copy taken
    // for the 6.0 check.
    EXPECT_EQ(locksBefore + 5, lock.GetLockCount()); // 2 SetCurve + 3 CreateCurve

    // The publisher's path: replaced without lock and without event, announced separately.
    const int locksBeforePublish = lock.GetLockCount();
    {
        // On the publisher's path the caller holds the lock itself while SetFunction replaces the
        // curve, and no event fires.
        Core::CAutoLock held(lock);
        factory.SetFunction(Math::CConstantFunction(8.0f));
    }
    EXPECT_EQ(2, changed.GetCount());
    // NotifyValueChanged fires the event separately, and the listener's copy then sees the level
    // of 8.
    factory.NotifyValueChanged();
    EXPECT_EQ(3, changed.GetCount());
    EXPECT_EQ(8.0f, seenLevel);
    // The 2 locks are this CAutoLock and the listener's copy, so SetFunction and
    // NotifyValueChanged take none of their own.
    EXPECT_EQ(locksBeforePublish + 2, lock.GetLockCount()); // the test's own + the listener's copy

    factory.GetValueChangedEvent().DetachListener(&changed);
}

TEST(CurveFactoriesTest, CaptureEventsFireOnTheEdgesOnly)
{
    CMTCaptureCurveFactory factory;
    CEventLog log;
    CRecordingListener begin("begin", &log);
    CRecordingListener end("end", &log);
    factory.GetCaptureBeginEvent().AddListener(&begin);
    factory.GetCaptureEndEvent().AddListener(&end);

    // Ending a capture that never began, beginning twice and ending twice fires only on the two
    // edges, which leaves "begin end" in the log.
    factory.EndCapture();
    factory.BeginCapture();
    factory.BeginCapture();
    EXPECT_TRUE(factory.IsCaptured());
    factory.EndCapture();
    factory.EndCapture();
    EXPECT_FALSE(factory.IsCaptured());
    EXPECT_EQ("begin end", log.Joined());

    factory.GetCaptureBeginEvent().DetachListener(&begin);
    factory.GetCaptureEndEvent().DetachListener(&end);
}

TEST(CurveFactoriesTest, AssignmentCopiesDescriptionLockAndCurveButNotCaptureOrListeners)
{
    CCurveInfos infos;
    MakeCurveInfos(infos, 1);
    CCountingLock lock;
    CMTCaptureCurveFactory source;
    source.SetInfo(&infos.GetAt(0));
    source.SetLock(&lock);
    source.SetCurve(Math::CConstantFunction(2.0f));
    source.BeginCapture();
    CRecordingListener changed("changed");
    source.GetValueChangedEvent().AddListener(&changed);

    CMTCaptureCurveFactory target;
    // A default factory has no curve, so CreateCurve returns null rather than an empty function.
    EXPECT_EQ(nullptr, target.CreateCurve()) << "a default factory holds no curve";
    // Assignment copies the description, the lock pointer and the curve, leaves the capture state
    // false and keeps the source's listeners on the source.
    target = source;
    EXPECT_EQ(&infos.GetAt(0), &target.GetInfo());
    EXPECT_EQ(&lock, target.GetLock());
    EXPECT_FALSE(target.IsCaptured());
    std::unique_ptr<Math::IFunction> copy(target.CreateCurve());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(2.0f, Level(copy.get()));

    // The target holds its own copy of the curve, so replacing the source's curve leaves the
    // target at 2.
    source.SetCurve(Math::CConstantFunction(4.0f));
    EXPECT_EQ(2.0f, Level(std::unique_ptr<Math::IFunction>(target.CreateCurve()).get()));
    const int before = changed.GetCount();
    target.SetCurve(Math::CConstantFunction(1.0f));
    EXPECT_EQ(before, changed.GetCount()) << "the source's listeners stay with the source";

    source.GetValueChangedEvent().DetachListener(&changed);
}

TEST(CurveFactoriesTest, MissingCurveValuesLeaveTheirFactoriesEmpty)
{
    CCurveInfos infos;
    MakeCurveInfos(infos, 3);
    // Only one value for three descriptions: factory 0 gets the curve, while the factories past
    // the values get their descriptions but no curve.
    CCurveValues values({7.0f});
    System::CCriticalSection lock;
    CConstMTCaptureCurveFactories factories(infos, values, lock);
    ASSERT_EQ(3, factories.GetCount());
    std::unique_ptr<Math::IFunction> first(factories.GetAt(0).CreateCurve());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(7.0f, Level(first.get()));
    EXPECT_EQ(nullptr, factories.GetAt(2).CreateCurve());
    EXPECT_EQ(&infos.GetAt(2), &factories.GetAt(2).GetInfo());
}

TEST(CurveFactoriesTest, FactoriesOfOneCollectionShareTheLock)
{
    CCurveInfos infos;
    MakeCurveInfos(infos, 2);
    CCurveValues values({1.0f, 2.0f});
    System::CCriticalSection lock;
    CConstMTCaptureCurveFactories factories(infos, values, lock);

    std::atomic<bool> copied{false};
    // Factory 0 takes the collection's lock directly. A copy from factory 1 on another thread must
    // then block, which can only happen if both factories use one lock.
    factories.GetFactory(0).Lock();
    std::thread reader([&] {
        std::unique_ptr<Math::IFunction> copy(factories.GetAt(1).CreateCurve());
        copied = true;
    });
    // The 50 ms wait gives the reader time to run; a false flag after it shows the copy was still
    // waiting for the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(copied.load()) << "a copy must wait while another factory holds the lock";
    // Unlocking lets the reader finish its copy, and joining it before the check makes the flag's
    // new value visible.
    factories.GetFactory(0).Unlock();
    reader.join();
    EXPECT_TRUE(copied.load());
}

} // namespace
} // namespace Tavro::Tests
