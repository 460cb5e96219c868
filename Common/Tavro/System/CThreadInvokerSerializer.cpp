/*
 * Queues asynchronous commands from any thread and drains them when its timer ticks, with the run
 * lock held for the whole batch and the queue lock held only to pop one entry. Synchronous calls
 * bypass the queue.
 */
#include "Tavro/System/CThreadInvokerSerializer.h"

#include "Tavro/Core/CAutoLock.h"

namespace Tavro {
namespace System {

using Core::CAutoLock;
using Core::ICommand;
using Core::TOwnership;

CThreadInvokerSerializer::CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* timers, int periodMs)
    : m_timers(timers),
      m_target(target),
      m_periodMs(periodMs),
      m_registered(false)
{
}

CThreadInvokerSerializer::~CThreadInvokerSerializer()
{
    ClearQueue();
}

void CThreadInvokerSerializer::Start()
{
    // Set before registering, so a tick that comes at once already finds the serializer started.
    m_registered = true;
    m_timers->AddTimer(m_periodMs, this);
}

void CThreadInvokerSerializer::Stop()
{
    // Cleared before unregistering, so a batch that is still running stops at its next check.
    m_registered = false;
    // RemoveTimer takes the pointer by reference; the local copy is what it may change.
    ICommand* self = this;
    m_timers->RemoveTimer(self, false);
}

bool CThreadInvokerSerializer::InvokeSync(ICommand* command, bool owned)
{
    return m_target->InvokeSync(command, owned);
}

bool CThreadInvokerSerializer::InvokeAsync(ICommand* command, bool owned)
{
    if (command == nullptr)
    {
        return false;
    }
    CAutoLock lock(m_queueLock);
    // TOwnership deletes an owned entry when its holder is destroyed, after the run or on
    // ClearQueue.
    m_queue.emplace_back(command, owned ? 1 : 0);
    return true;
}

void CThreadInvokerSerializer::SetRefreshTime(int32_t periodMs)
{
    if (periodMs == m_periodMs)
    {
        return;
    }
    m_periodMs = periodMs;
    // A stopped serializer only records the period; the next Start registers with it.
    if (m_registered.load())
    {
        ICommand* self = this;
        m_timers->RemoveTimer(self, false);
        m_timers->AddTimer(m_periodMs, this);
    }
}

void CThreadInvokerSerializer::Execute()
{
    // The run lock makes ClearQueue wait for the batch. The queue lock is not held during Execute,
    // so a command may queue more work, which this loop then runs in the same tick.
    CAutoLock run(m_runLock);
    while (m_registered.load())
    {
        TOwnership<ICommand> entry;
        {
            CAutoLock lock(m_queueLock);
            if (m_queue.empty())
            {
                break;
            }
            entry = std::move(m_queue.front());
            m_queue.pop_front();
        }
        entry.Get()->Execute();
        // Leaving the scope deletes an owned command.
    }
}

void CThreadInvokerSerializer::ClearQueue()
{
    CAutoLock run(m_runLock);
    CAutoLock lock(m_queueLock);
    // Destroying the holders deletes the owned commands.
    m_queue.clear();
}

} // namespace System
} // namespace Tavro
