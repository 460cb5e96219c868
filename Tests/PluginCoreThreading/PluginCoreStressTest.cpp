// Two-thread stress of the plug-in core's cross-thread objects: output curve factories read
// on one thread while another publishes, and the process-wide message-loop thread acquired
// and released by plug-in models on two threads. Meant to run under ThreadSanitizer too.

#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "Tavro/Audio/Plugin/CAudioPluginModel.h"
#include "Tavro/Audio/Plugin/CConstMTCaptureCurveFactories.h"
#include "Tavro/Core/CAutoLock.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"
#include "Tavro/DataModel/Objects/CCurveInfo.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/System/CCriticalSection.h"

namespace Tavro::Tests {
namespace {

using Audio::Plugin::CAudioPluginModel;
using Audio::Plugin::CConstMTCaptureCurveFactories;

using CCurveInfos =
    CoreUtilities::TDynamicCollection<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo>;

class CCurveValues : public Containers::TIConstValueVector<const Math::IFunction&>
{
public:
    int32_t GetCount() const override { return 2; }
    const Math::IFunction& GetValue(int32_t index) const override { return m_functions[index]; }

private:
    Math::CConstantFunction m_functions[2];
};

class CCountingCommand : public Core::ICommand
{
public:
    void Execute() override { ++m_count; }
    std::atomic<int> m_count{0};
};

TEST(PluginCoreStressTest, CurveCopiesOnOneThreadWhileAnotherPublishes)
{
    constexpr int kRounds = 20000;
    CCurveInfos infos;
    infos.GetVector().SetCount(2);
    CCurveValues values;
    System::CCriticalSection lock;
    CConstMTCaptureCurveFactories factories(infos, values, lock);
    CCountingCommand changed;
    factories.GetAt(0).GetValueChangedEvent().AddListener(&changed);
    factories.GetAt(1).GetValueChangedEvent().AddListener(&changed);

    std::atomic<bool> done{false};
    std::atomic<int> outOfOrder{0};
    std::atomic<int> copies{0};
    std::thread reader([&] {
        float last[2] = {0.0f, 0.0f};
        // At least one round of copies, even when the publisher finished before this thread
        // first ran (a loaded machine).
        do
        {
            for (int32_t i = 0; i < 2; ++i)
            {
                std::unique_ptr<Math::IFunction> copy(factories.GetAt(i).CreateCurve());
                const float level = copy->Evaluate(0.0f);
                if (level < last[i] || level > kRounds)
                    ++outOfOrder;
                last[i] = level;
                ++copies;
            }
        } while (!done.load());
    });

    // Curve 0 through SetCurve, curve 1 as the publisher does it: replaced under the lock,
    // announced while it is still held.
    for (int round = 1; round <= kRounds; ++round)
    {
        factories.GetFactory(0).SetCurve(Math::CConstantFunction(static_cast<float>(round)));
        Core::CAutoLock held(lock);
        factories.GetFactory(1).SetFunction(Math::CConstantFunction(static_cast<float>(round)));
        factories.GetFactory(1).NotifyValueChanged();
    }
    done = true;
    reader.join();

    EXPECT_EQ(0, outOfOrder.load());
    EXPECT_GT(copies.load(), 0);
    EXPECT_EQ(2 * kRounds, changed.m_count.load());
    factories.GetAt(0).GetValueChangedEvent().DetachListener(&changed);
    factories.GetAt(1).GetValueChangedEvent().DetachListener(&changed);
}

TEST(PluginCoreStressTest, PluginModelsOnTwoThreadsShareAndEndOneLoopThread)
{
    using CLoopHolder = CAudioPluginModel::CMessageLoopHolder;
    ASSERT_EQ(nullptr, CLoopHolder::GetInstance());
    std::atomic<int> failures{0};
    auto work = [&] {
        for (int i = 0; i < 200; ++i)
        {
            CAudioPluginModel model;
            if (model.GetTimerProvider() == nullptr)
                ++failures;
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(0, failures.load());
    EXPECT_EQ(nullptr, CLoopHolder::GetInstance());
    EXPECT_EQ(0, CLoopHolder::GetUseCount());
}

} // namespace
} // namespace Tavro::Tests
