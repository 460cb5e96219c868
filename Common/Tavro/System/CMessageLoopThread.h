#pragma once

#include "Tavro/System/CMessageLoop.h"

namespace Tavro {
namespace System {

// The process's shared message-loop thread: a CMessageLoop (with its own timer serializer,
// GetTimerSerializer) offered through its IThreadInvoker and ITimerProvider faces. The
// plug-in core keeps one for all its instances, created by the first user and deleted by the
// last (its reference holder calls Start right after construction).
//
// Construction builds the loop without starting its thread; CMessageLoop::Start starts the
// thread (a CCommandThread) and returns once the loop runs. Deleting it, never on the loop
// thread, stops the loop and joins the thread.
class CMessageLoopThread : public CMessageLoop
{
public:
    CMessageLoopThread() = default;
    ~CMessageLoopThread() override = default;
};

} // namespace System
} // namespace Tavro
