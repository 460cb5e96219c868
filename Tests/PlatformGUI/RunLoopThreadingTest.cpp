// Performs across threads, under ThreadSanitizer: a waiting perform blocks its caller until
// the target thread's run loop ran it; asynchronous performs keep their order.
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Platform::Foundation::Sel;

// The caller thread sets this once its waiting perform has returned; run: records -1 instead of
// its number if it is already true, so an entry of 1 proves the perform ran while the caller was
// still blocked.
std::atomic<bool> g_callerReturned{false};
// Guards every access to g_runs made through run: and Runs.
std::mutex g_lock;
std::vector<int> g_runs; // the number of each perform, and -1 when the caller had returned

Class Target()
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "RunLoopThreading_Target", 0);
        // The flag is read and the entry appended under the lock, so the -1 check and the entry
        // are one step.
        auto run = +[](id, SEL, id number) {
            std::lock_guard<std::mutex> guard(g_lock);
            g_runs.push_back(g_callerReturned.load() ? -1 : Send<int>(number, Sel("intValue")));
        };
        class_addMethod(c, Sel("run:"), reinterpret_cast<IMP>(run), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

size_t Runs()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_runs.size();
}

// Pumps this thread's run loop until count performs ran; false after 10 s of waiting.
bool PumpUntil(size_t count)
{
    // The limit uses the wall clock, since these tests run on the real clock.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Runs() < count)
    {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        // Each turn of the loop lasts at most 0.01 s and returns early once a source is handled;
        // then the count is checked again.
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, true);
    }
    return true;
}

void PerformOn(id target, id thread, int number, BOOL wait)
{
    // A pool is pushed and popped on the calling thread, so the number made here is drained on
    // that same thread.
    void* pool = Platform::Foundation::AutoreleasePoolPush();
    id argument = Send<id, int>(objc_getClass("NSNumber"), Sel("numberWithInt:"), number);
    Send<void, SEL, id, id, BOOL>(target, Sel("performSelector:onThread:withObject:waitUntilDone:"), Sel("run:"),
                                  thread, argument, wait);
    Platform::Foundation::AutoreleasePoolPop(pool);
}

TEST(CrossThreadPerforms, AWaitingPerformBlocksUntilTheTargetRanIt)
{
    g_runs.clear();
    g_callerReturned = false;
    id target = Send<id>(Target(), Sel("new"));
    id mainThread = Send<id>(objc_getClass("NSThread"), Sel("currentThread"));
    std::thread caller([target, mainThread] {
        // This blocks the caller thread until the main thread's loop, pumped below, has run the
        // perform.
        PerformOn(target, mainThread, 1, YES);
        g_callerReturned = true;
    });
    ASSERT_TRUE(PumpUntil(1)) << "waited 10 s for the perform to arrive";
    // The caller is joined after the pump; joining first would hang, since the caller waits for
    // the main loop to run the perform.
    caller.join();
    EXPECT_EQ((std::vector<int>{1}), g_runs); // ran while the caller still waited
    Send<void>(target, Sel("release"));
}

TEST(CrossThreadPerforms, AsynchronousPerformsKeepTheirOrder)
{
    g_runs.clear();
    g_callerReturned = false;
    id target = Send<id>(Target(), Sel("new"));
    id mainThread = Send<id>(objc_getClass("NSThread"), Sel("currentThread"));
    std::thread caller([target, mainThread] {
        for (int i = 1; i <= 5; ++i)
            PerformOn(target, mainThread, i, NO);
    });
    // All five performs are queued before the main loop turns, so the order below comes from the
    // queue alone.
    caller.join();
    g_callerReturned = false; // not waited for: the order is what counts
    ASSERT_TRUE(PumpUntil(5)) << "waited 10 s for five performs";
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), g_runs);
    Send<void>(target, Sel("release"));
}

TEST(DescriptorSource, AReadableDescriptorEndsTheSleepAndRunsItsCallback)
{
    int fds[2];
    ASSERT_EQ(0, pipe(fds));
    std::vector<char> received;
    // The callback reads one byte per call and appends it to received, which is passed as info.
    CFRunLoopSetFileDescriptorSource(
        CFRunLoopGetCurrent(), fds[0],
        [](int fd, void* info) {
            char byte = 0;
            if (read(fd, &byte, 1) == 1)
                static_cast<std::vector<char>*>(info)->push_back(byte);
        },
        &received);
    std::thread writer([&fds] {
        // The writer waits 20 ms before writing, so the byte arrives while the loop below is
        // waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(1, write(fds[1], "x", 1));
    });
    // Sleeps (10 s at most) until the byte arrives.
    EXPECT_EQ(kCFRunLoopRunHandledSource, CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10, true));
    writer.join();
    EXPECT_EQ((std::vector<char>{'x'}), received);

    // A perform from another thread still wakes a loop that sleeps on its descriptor.
    g_runs.clear();
    g_callerReturned = false;
    id target = Send<id>(Target(), Sel("new"));
    id mainThread = Send<id>(objc_getClass("NSThread"), Sel("currentThread"));
    std::thread caller([target, mainThread] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PerformOn(target, mainThread, 9, NO);
    });
    // Nothing is written this time; the loop returns kCFRunLoopRunHandledSource because the
    // perform woke it.
    EXPECT_EQ(kCFRunLoopRunHandledSource, CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10, true));
    caller.join();
    EXPECT_EQ((std::vector<int>{9}), g_runs);

    // Descriptor -1 with no callback stops the loop watching the pipe before both ends are closed.
    CFRunLoopSetFileDescriptorSource(CFRunLoopGetCurrent(), -1, nullptr, nullptr);
    close(fds[0]);
    close(fds[1]);
    Send<void>(target, Sel("release"));
}

} // namespace
