// The class table and the method caches under two threads: one creates and registers classes
// (and adds a method to a class in use, which drops cached lookups) while the other sends
// messages, swaps an object's class and counts references; the first thread also swaps the
// class of an object the second keeps sending to. Meant for ThreadSanitizer.
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using Platform::Foundation::Sel;

constexpr int kClasses = 300;
constexpr int kSends = 20000;

TEST(ObjCRuntimeStress, RegisteringClassesWhileSendingMessages)
{
    Class shared = objc_allocateClassPair(objc_getClass("NSObject"), "Stress_Shared", 0);
    class_addMethod(shared, Sel("value"), reinterpret_cast<IMP>(+[](id, SEL) -> int { return 1; }), "i@:");
    objc_registerClassPair(shared);
    Class swapped = objc_allocateClassPair(shared, "Stress_Swapped", 0);
    class_addMethod(swapped, Sel("value"), reinterpret_cast<IMP>(+[](id, SEL) -> int { return 2; }), "i@:");
    objc_registerClassPair(swapped);
    id object = Send<id>(shared, Sel("new"));
    // Swapped back and forth by the builder while this thread sends to it.
    id roaming = Send<id>(shared, Sel("new"));

    std::atomic<int> registered{0};
    std::thread builder([&registered, shared, swapped, roaming] {
        for (int i = 0; i < kClasses; ++i)
        {
            const std::string name = "Stress_Built_" + std::to_string(i);
            Class cls = objc_allocateClassPair(shared, name.c_str(), 0);
            const std::string selector = "method" + std::to_string(i);
            class_addMethod(cls, Sel(selector.c_str()), reinterpret_cast<IMP>(+[](id, SEL) -> int { return 3; }),
                            "i@:");
            objc_registerClassPair(cls);
            registered.store(i + 1, std::memory_order_release);
            // A method added to the class the other thread keeps sending to.
            class_addMethod(shared, Sel(("extra" + std::to_string(i)).c_str()),
                            reinterpret_cast<IMP>(+[](id, SEL) -> int { return 4; }), "i@:");
            object_setClass(roaming, i % 2 == 0 ? swapped : shared);
        }
    });

    int sum = 0;
    for (int i = 0; i < kSends; ++i)
    {
        void* pool = Platform::Foundation::AutoreleasePoolPush();
        sum += Send<int>(object, Sel("value"));
        const int answer = Send<int>(roaming, Sel("value"));
        EXPECT_TRUE(answer == 1 || answer == 2);
        Send<id>(Send<id>(object, Sel("retain")), Sel("autorelease"));
        if (i % 100 == 0)
        {
            object_setClass(object, swapped);
            sum += Send<int>(object, Sel("value")) - 2;
            object_setClass(object, shared);
        }
        const int available = registered.load(std::memory_order_acquire);
        if (available > 0 && i % 50 == 0)
        {
            const int index = i % available;
            Class built = objc_getClass(("Stress_Built_" + std::to_string(index)).c_str());
            id instance = Send<id>(built, Sel("new"));
            EXPECT_EQ(3, Send<int>(instance, Sel(("method" + std::to_string(index)).c_str())));
            EXPECT_EQ(1, Send<int>(instance, Sel("value")));
            Send<void>(instance, Sel("release"));
        }
        Platform::Foundation::AutoreleasePoolPop(pool);
    }
    builder.join();

    EXPECT_EQ(kSends, sum);
    EXPECT_EQ(1u, Send<NSUInteger>(object, Sel("retainCount")));
    EXPECT_EQ(4, Send<int>(object, Sel("extra0")));
    Send<void>(object, Sel("release"));
    Send<void>(roaming, Sel("release"));
}

} // namespace
