#pragma once

#include <atomic>
#include <memory>

#include "Tavro/Audio/Plugin/GUI/CMTProxyRelay.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/Core/TCallableCommand.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/IConstObjectInfo.h"
#include "Tavro/DataModel/TIConstCaptureObjectProxy.h"
#include "Tavro/System/IThreadInvoker.h"

namespace Tavro::Audio::Plugin {

// What the four thread-marshalling proxies share: the three events of the owner thread, the
// two invokers, the capture state on both sides, the subscriptions to the source and the
// hand-over to the owner thread (CMTProxyRelay).
//
// The listeners that the source's providers call on the source thread are plain member
// functions of this class and of the value and object proxies (never virtual): they may run
// while the owner thread is still building or already destroying the writable proxy around
// them. The capture flags are atomics, since each is written on one side and read on the
// other.
//
// C is the read-only capture interface (TIConstCaptureObject<T, Info>).
template <class C, class Info>
class TMTProxyBase : public virtual DataModel::TIConstCaptureObjectProxy<C>, protected CMTProxyRelay::ITarget
{
public:
    TMTProxyBase(const TMTProxyBase&) = delete;
    TMTProxyBase& operator=(const TMTProxyBase&) = delete;

    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }
    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBegin; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEnd; }
    bool IsCaptured() const override { return m_captured.load(); }
    // The source's description, asked of it on the calling thread.
    const DataModel::IConstObjectInfo& GetObjectInfo() const override { return m_source->GetObjectInfo(); }
    const Info& GetInfo() const override { return m_source->GetInfo(); }

protected:
    // Invokers: not owned, must outlive the proxy; a null source invoker runs edits inline.
    TMTProxyBase(const C* source, System::IThreadInvoker* owner, System::IThreadInvoker* sourceInvoker)
        : m_owner(owner),
          m_sourceInvoker(sourceInvoker),
          m_source(source),
          m_relay(std::make_shared<CMTProxyRelay>(static_cast<CMTProxyRelay::ITarget*>(this), owner))
    {
    }
    ~TMTProxyBase() = default;

    // Runs f on the source thread and waits for it.
    template <class F>
    void RunOnSource(F f)
    {
        if (m_sourceInvoker == nullptr)
            f();
        else
            m_sourceInvoker->InvokeSync(Core::NewCallableCommand(std::move(f)), true);
    }

    // Owner thread, from the most derived read-only proxy's constructor: subscribes the
    // capture listeners and valueListener (owned from now on) on the source thread, where
    // takeValue copies the source's value, then takes over the source's capture state and
    // fires capture begin when it is captured.
    template <class FTake>
    void Connect(Core::ICommand* valueListener, FTake takeValue)
    {
        RunOnSource([this, valueListener, takeValue] {
            m_beginListener = new Core::TCommand<TMTProxyBase>(this, &TMTProxyBase::OnSourceCaptureBegin);
            m_endListener = new Core::TCommand<TMTProxyBase>(this, &TMTProxyBase::OnSourceCaptureEnd);
            m_valueListener = valueListener;
            m_source->GetCaptureBeginEvent().AddListener(m_beginListener);
            m_source->GetCaptureEndEvent().AddListener(m_endListener);
            m_source->GetValueChangedEvent().AddListener(m_valueListener);
            takeValue();
            const bool captured = m_source->IsCaptured();
            m_captured.store(captured);
            m_sourceCaptured.store(captured);
        });
        if (m_captured.load())
            m_captureBegin.Notify();
    }

    // Owner thread, from the read-only proxy's destructor: unsubscribes on the source thread
    // (nothing is posted after that) and cuts the queued hand-overs off this proxy.
    void Disconnect()
    {
        RunOnSource([this] {
            m_source->GetCaptureBeginEvent().RemoveListener(m_beginListener, true);
            m_source->GetCaptureEndEvent().RemoveListener(m_endListener, true);
            m_source->GetValueChangedEvent().RemoveListener(m_valueListener, true);
        });
        m_relay->Detach();
    }

    // Owner thread: a capture edit of a writable proxy on its source.
    template <class W>
    void EditCapture(W* source, bool captured)
    {
        const bool was = m_captured.exchange(captured);
        RunOnSource([source, captured] {
            if (captured)
                source->BeginCapture();
            else
                source->EndCapture();
        });
        if (was != captured)
            (captured ? m_captureBegin : m_captureEnd).Notify();
    }

    void OnPostedValueUpdate() override { this->UpdateValue(); }
    void OnPostedCaptureUpdate() override
    {
        const bool source = m_sourceCaptured.load();
        if (source == m_captured.load())
            return;
        m_captured.store(source);
        (source ? m_captureBegin : m_captureEnd).Notify();
    }

    mutable Core::CEventProvider m_valueChanged;
    mutable Core::CEventProvider m_captureBegin;
    mutable Core::CEventProvider m_captureEnd;
    System::IThreadInvoker* m_owner;
    System::IThreadInvoker* m_sourceInvoker;
    std::atomic<bool> m_captured{false};
    std::atomic<bool> m_sourceCaptured{false};
    const C* m_source;
    Core::ICommand* m_valueListener = nullptr;
    Core::ICommand* m_beginListener = nullptr;
    Core::ICommand* m_endListener = nullptr;
    std::shared_ptr<CMTProxyRelay> m_relay;

private:
    // Source thread.
    void OnSourceCaptureBegin() { OnSourceCapture(true); }
    void OnSourceCaptureEnd() { OnSourceCapture(false); }
    void OnSourceCapture(bool captured)
    {
        m_sourceCaptured.store(captured);
        if (m_captured.load() != captured)
            m_relay->PostCaptureUpdate();
    }
};

} // namespace Tavro::Audio::Plugin
