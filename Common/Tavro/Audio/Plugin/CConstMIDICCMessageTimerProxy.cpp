/*
 * Throttles a source message's change notifications for GUI listeners: the source's event calls
 * OnSourceChanged, which only raises an atomic flag, and a periodic timer calls Refresh, which
 * turns a raised flag into one firing of the proxy's own event.
 */
#include "Tavro/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"

#include "Tavro/Core/TCommand.h"
#include "Tavro/System/ITimerProvider.h"

namespace Tavro::Audio::Plugin {

using TProxyCommand = Core::TCommand<CConstMIDICCMessageTimerProxy>;

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(const IConstMIDICCMessage* source,
                                                             System::ITimerProvider* timerProvider)
    : m_source(source),
      m_timerProvider(timerProvider)
{
    if (m_source != nullptr)
    {
        // The listener exists only with a source, so the destructor checks the same pointer before
        // removing it.
        m_listener = new TProxyCommand(this, &CConstMIDICCMessageTimerProxy::OnSourceChanged);
        m_source->GetChangedEvent().AddListener(m_listener);
    }
    if (m_timerProvider != nullptr)
    {
        m_timer = new TProxyCommand(this, &CConstMIDICCMessageTimerProxy::Refresh);
        m_timerProvider->AddTimer(m_refreshTime, m_timer);
    }
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy()
{
    if (m_source != nullptr)
        m_source->GetChangedEvent().RemoveListener(m_listener, true);
    if (m_timerProvider != nullptr)
        m_timerProvider->RemoveTimer(m_timer, true);
}

int CConstMIDICCMessageTimerProxy::GetChannel() const
{
    return m_source != nullptr ? m_source->GetChannel() : 0;
}

int CConstMIDICCMessageTimerProxy::GetNumber() const
{
    return m_source != nullptr ? m_source->GetNumber() : 0;
}

int CConstMIDICCMessageTimerProxy::GetValue() const
{
    return m_source != nullptr ? m_source->GetValue() : 0;
}

Core::IEventProvider& CConstMIDICCMessageTimerProxy::GetChangedEvent() const
{
    return m_changedEvent;
}

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int32_t periodMs)
{
    m_refreshTime = periodMs;
    if (m_timerProvider == nullptr)
        return;
    // The old command is removed before a new one is made, so this proxy keeps only one timer
    // registered at a time.
    m_timerProvider->RemoveTimer(m_timer, true);
    m_timer = new TProxyCommand(this, &CConstMIDICCMessageTimerProxy::Refresh);
    m_timerProvider->AddTimer(periodMs, m_timer);
}

int32_t CConstMIDICCMessageTimerProxy::GetRefreshTime() const
{
    return m_refreshTime;
}

void CConstMIDICCMessageTimerProxy::Refresh()
{
    // exchange tests and clears in one atomic step, so a change arriving in between is kept for
    // the next tick; ten source changes in one period yield a single Notify.
    if (m_changed.exchange(false, std::memory_order_acq_rel))
        m_changedEvent.Notify();
}

void CConstMIDICCMessageTimerProxy::OnSourceChanged()
{
    m_changed.store(true, std::memory_order_release);
}

} // namespace Tavro::Audio::Plugin
