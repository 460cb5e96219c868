// The dealloc observers under two threads: both make and release objects while observers
// are added, so that a dealloc reads the observer list while it grows. Every object freed
// after an observer was added reaches it exactly once. Meant for ThreadSanitizer.
#include "Platform/Foundation/ObjCRuntime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using Platform::Foundation::Sel;

constexpr int kObjects = 20000;

Class g_counted = nullptr;
std::atomic<int> g_seenByFirst{0};
std::atomic<int> g_seenBySecond{0};

void First(id object)
{
    if (object_getClass(object) == g_counted)
        g_seenByFirst.fetch_add(1, std::memory_order_relaxed);
}

void Second(id object)
{
    if (object_getClass(object) == g_counted)
        g_seenBySecond.fetch_add(1, std::memory_order_relaxed);
}

TEST(DeallocObserverStress, ObserversAddedWhileTwoThreadsFreeObjects)
{
    g_counted = objc_allocateClassPair(objc_getClass("NSObject"), "Stress_Counted", 0);
    objc_registerClassPair(g_counted);
    Platform::Foundation::AddDeallocObserver(&First);
    Platform::Foundation::AddDeallocObserver(&First); // once only
    const auto churn = [] {
        for (int i = 0; i < kObjects; ++i)
            Send<void>(Send<id>(g_counted, Sel("new")), Sel("release"));
    };
    std::thread a(churn);
    std::thread b(churn);
    Platform::Foundation::AddDeallocObserver(&Second);
    a.join();
    b.join();
    EXPECT_EQ(2 * kObjects, g_seenByFirst.load());
    EXPECT_LE(g_seenBySecond.load(), 2 * kObjects);
    churn();
    EXPECT_EQ(3 * kObjects, g_seenByFirst.load());
    EXPECT_GE(g_seenBySecond.load(), kObjects) << "an observer added later sees what is freed afterwards";
}

} // namespace
