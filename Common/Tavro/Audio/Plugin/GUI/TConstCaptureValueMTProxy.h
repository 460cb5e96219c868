#pragma once

#include "Tavro/Audio/Plugin/GUI/TMTProxyBase.h"

namespace Tavro::Audio::Plugin {

// A thread-marshalling proxy of a parameter (float) or a text: stands on the owner thread for
// a capture object that lives on the source thread. Source changes are copied on the source
// thread (the latest value) and taken over on the owner thread (the current value), where the
// proxy fires its own events; subscribing and unsubscribing run synchronously on the source
// thread. Holder is CParamFloatValueHolder or CStringValueHolder.
//
// - The source side compares each change with its own last copy and posts one hand-over when
//   it differs; the owner side fires value-changed only when the copy differs from what it
//   shows. Several changes before a hand-over give one event with the newest value; a change
//   back to the value shown gives none. A NaN that the source reports is ignored.
// - Capture: begin and end on the source are passed on when the state the owner sees differs
//   at hand-over time; a begin and an end both before a hand-over pass nothing. A proxy built
//   while its source is captured is captured from the start and fires capture begin once
//   during construction.
// - A hand-over still queued when the proxy is destroyed does nothing when it runs.
//
// Threads: construction, destruction, reads, edits and every event of the proxy on the owner
// thread; the source's listeners on the source thread. No lock is held while one thread waits
// for the other. The source and both invokers are not owned and must outlive the proxy.
template <class C, class Info, class T, class Holder>
class TConstCaptureValueMTProxy : public TMTProxyBase<C, Info>
{
    using TBase = TMTProxyBase<C, Info>;

public:
    TConstCaptureValueMTProxy(const C* source, System::IThreadInvoker* owner, System::IThreadInvoker* sourceInvoker)
        : TBase(source, owner, sourceInvoker)
    {
        this->Connect(
            new Core::TCommand<TConstCaptureValueMTProxy>(this, &TConstCaptureValueMTProxy::OnSourceValueChanged),
            [this] {
                const T value = this->m_source->GetValue();
                if (Holder::IsAcceptable(value))
                {
                    m_current.Store(value);
                    m_latest.Store(value);
                }
            });
    }
    ~TConstCaptureValueMTProxy() override { this->Disconnect(); }

    // The value shown on the owner thread (a text stays valid until the next change there).
    T GetValue() const override { return m_current.Get(); }

    // Owner thread: takes over the latest copy and fires value-changed when it differs from
    // the value shown.
    void UpdateValue() override
    {
        if (m_current.TakeOver(m_latest))
            this->m_valueChanged.Notify();
    }

protected:
    // Owner thread: an edit of a writable proxy. Shows value at once and fires when it differs,
    // after the source has applied it on its thread. The source is read back there: when it
    // holds something else (a parameter clamps), a hand-over follows, even when the source did
    // not change and so announced nothing. A NaN is not passed on.
    template <class W>
    void EditValue(W* source, T value)
    {
        if (!Holder::IsAcceptable(value))
            return;
        const bool differs = m_current.Differs(value);
        if (differs)
            m_current.Store(value);
        this->RunOnSource([this, source, value] {
            source->SetValue(value);
            const T back = this->m_source->GetValue();
            if (!Holder::IsAcceptable(back))
                return;
            m_latest.StoreIfDiffers(back);
            if (m_current.Differs(back))
                this->m_relay->PostValueUpdate();
        });
        if (differs)
            this->m_valueChanged.Notify();
    }

    Holder m_current;
    Holder m_latest;

private:
    // Source thread.
    void OnSourceValueChanged()
    {
        const T value = this->m_source->GetValue();
        if (Holder::IsAcceptable(value) && m_latest.StoreIfDiffers(value))
            this->m_relay->PostValueUpdate();
    }
};

} // namespace Tavro::Audio::Plugin
