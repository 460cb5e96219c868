#pragma once

#include "Tavro/System/IThreadInvoker.h"

#include "Platform/Foundation/ObjCRuntime.h"

#include <atomic>
#include <memory>

namespace Tavro::GUI {

// Runs commands on the thread of a widget or window through that thread's run loop, in its
// common modes (so also inside modal and tracking loops). InvokeSync and InvokeAsync: any
// thread. SetThread, CancelAll and the destructor: the owner's thread.
class COSXThreadInvoker : public virtual System::IThreadInvoker
{
public:
    // One invocation on its way to the target thread; freed by its callback object.
    struct CallbackStruct;
    // The locks and the pending calls.
    struct SState;

    // The target thread (an NSThread; nil leaves the invoker unbound).
    explicit COSXThreadInvoker(id thread);
    // Cancels every pending call.
    ~COSXThreadInvoker() override;

    COSXThreadInvoker(const COSXThreadInvoker&) = delete;
    COSXThreadInvoker& operator=(const COSXThreadInvoker&) = delete;

    // Runs the command on the target thread and returns after it ran; from the target thread
    // itself it runs at once. false (deleting an owned command) without a target thread.
    bool InvokeSync(Core::ICommand* command, bool owned) override;
    // Queues the command on the target thread and returns at once; false (deleting an owned
    // command) without a target thread.
    bool InvokeAsync(Core::ICommand* command, bool owned) override;

    // Replaces the target thread; nil disables the invoker.
    void SetThread(id thread);
    // Drops every pending call (deleting owned commands); waits for a command running on
    // another thread to finish first.
    void CancelAll();

private:
    bool Invoke(Core::ICommand* command, bool owned, bool wait);

    // The locks and the pending set, shared with the pending calls so that a command that
    // destroys the invoker's owner leaves them alive until its call has finished.
    std::shared_ptr<SState> m_state;
    std::atomic<id> m_thread;
};

} // namespace Tavro::GUI
