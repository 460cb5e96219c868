// The shared message-loop thread: started after construction, it runs invoked commands on its
// own thread and ends its thread when deleted.
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "Tavro/System/CMessageLoopThread.h"
#include "Threading/ThreadingTestHelpers.h"

namespace {

using namespace Tavro;
using Testing::CFunctionCommand;

TEST(MessageLoopThreadTest, RunsInvokedCommandsOnItsOwnThreadUntilDeleted)
{
    auto loop = std::make_unique<System::CMessageLoopThread>();
    EXPECT_FALSE(loop->IsActive());
    ASSERT_TRUE(loop->Start());
    EXPECT_TRUE(loop->IsActive());

    System::IThreadInvoker& invoker = *loop;
    std::thread::id ranOn;
    bool onLoopThread = false;
    ASSERT_TRUE(invoker.InvokeSync(new CFunctionCommand([&] {
                                       ranOn = std::this_thread::get_id();
                                       onLoopThread = loop->IsLoopThread();
                                   }),
                                   true));
    EXPECT_NE(std::this_thread::get_id(), ranOn);
    EXPECT_TRUE(onLoopThread);

    System::ITimerProvider& timers = *loop;
    Core::ICommand* tick = new CFunctionCommand([] {});
    timers.AddTimer(1000, tick);
    timers.RemoveTimer(tick, true);
    EXPECT_EQ(nullptr, tick);

    loop.reset(); // stops and joins; must not hang
}

} // namespace
