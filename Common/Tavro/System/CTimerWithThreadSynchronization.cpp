#include "Tavro/System/CTimerWithThreadSynchronization.h"

#include "Tavro/Core/CAutoLock.h"
#include "Tavro/Core/TArgCommand.h"
#include "Tavro/Core/TArgCommandWrapper.h"

namespace Tavro {
namespace System {

using Core::CAutoLock;
using Core::ICommand;

namespace {

const int kMaxSkippedTicks = 16;

} // namespace

// Whether the synchroniser still exists. A posted run holds it under its section for the
// whole run, so a synchroniser destroyed on another thread waits for a running one.
class CTimerWithThreadSynchronization::CLiveness
{
public:
    explicit CLiveness(CTimerWithThreadSynchronization* owner) : m_owner(owner) {}

    CCriticalSection m_section;
    CTimerWithThreadSynchronization* m_owner; // null once destroyed; guarded by m_section
};

// The owned command posted to the target invoker for one tick.
class CTimerWithThreadSynchronization::CPostedRun : public virtual ICommand
{
public:
    typedef Core::TArgCommand<CTimerWithThreadSynchronization, ICommand*> TRunCommand;

    CPostedRun(CTimerWithThreadSynchronization* owner, const std::shared_ptr<CLiveness>& liveness, ICommand* command)
        : m_liveness(liveness),
          m_run(TRunCommand(owner, &CTimerWithThreadSynchronization::RunSyncCommand), command)
    {
    }

    void Execute() override
    {
        CAutoLock lock(m_liveness->m_section);
        if (m_liveness->m_owner != nullptr)
        {
            m_run.Execute();
        }
    }

private:
    std::shared_ptr<CLiveness> m_liveness;
    Core::TArgCommandWrapper<TRunCommand> m_run;
};

// ---- adapter

CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::CThreadSyncCommandAdapter(
    ICommand* command, CTimerWithThreadSynchronization* owner)
    : m_command(command),
      m_owner(owner),
      m_ready(true),
      m_skippedTicks(0)
{
}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::Execute()
{
    {
        CAutoLock lock(m_lock);
        if (!m_ready && m_skippedTicks < kMaxSkippedTicks)
        {
            ++m_skippedTicks;
            return;
        }
        m_ready = false;
        m_skippedTicks = 0;
    }
    m_owner->Post(m_command);
}

// ---- synchroniser

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider* ticks, IThreadInvoker* target)
    : m_ticks(ticks),
      m_target(target),
      m_liveness(std::make_shared<CLiveness>(this))
{
}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization()
{
    {
        CAutoLock lock(m_liveness->m_section);
        m_liveness->m_owner = nullptr;
    }
    for (auto& adapter : m_adapters)
    {
        delete adapter.second;
    }
}

void CTimerWithThreadSynchronization::AddTimer(int periodMs, ICommand* command)
{
    if (command == nullptr)
    {
        return;
    }
    CThreadSyncCommandAdapter*& adapter = m_adapters[command];
    if (adapter == nullptr)
    {
        adapter = new CThreadSyncCommandAdapter(command, this);
    }
    m_ticks->AddTimer(periodMs, adapter);
}

void CTimerWithThreadSynchronization::RemoveTimer(ICommand*& command, bool destroy)
{
    auto found = m_adapters.find(command);
    if (found != m_adapters.end())
    {
        ICommand* adapter = found->second;
        m_adapters.erase(found);
        // The tick provider deletes the adapter (after a tick of it that is running).
        m_ticks->RemoveTimer(adapter, true);
    }
    if (destroy)
    {
        delete command;
        command = nullptr;
    }
}

void CTimerWithThreadSynchronization::RunSyncCommand(ICommand* command)
{
    if (command == nullptr)
    {
        return;
    }
    auto found = m_adapters.find(command);
    if (found == m_adapters.end())
    {
        // Its timer was removed after this run was posted.
        return;
    }
    {
        CAutoLock lock(found->second->m_lock);
        found->second->m_ready = true;
    }
    command->Execute();
}

void CTimerWithThreadSynchronization::Post(ICommand* command)
{
    m_target->InvokeAsync(new CPostedRun(this, m_liveness, command), true);
}

} // namespace System
} // namespace Tavro
