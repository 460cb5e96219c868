#pragma once

#include "Tavro/Audio/Plugin/GUI/TMTProxyBase.h"
#include "Tavro/Core/CAutoLock.h"
#include "Tavro/System/CCriticalSection.h"

namespace Tavro::Audio::Plugin {

// A thread-marshalling proxy of a curve (F = Math::IFunction) or a surface
// (Math::IBinaryFunction). Each source change is cloned on the source thread into the pending
// value, replacing (and deleting) a clone that still waits; the owner thread takes the pending
// clone over as its current value and fires value-changed, once per hand-over (functions are
// not compared). The current value holds a clone from construction on.
//
// Capture, threads, lifetime and the late hand-over: as TConstCaptureValueMTProxy. The lock
// guards the pending clone only and is never held while posting, waiting or firing.
template <class C, class Info, class F>
class TConstObjectMTProxy : public TMTProxyBase<C, Info>
{
    using TBase = TMTProxyBase<C, Info>;

public:
    TConstObjectMTProxy(const C* source, System::IThreadInvoker* owner, System::IThreadInvoker* sourceInvoker)
        : TBase(source, owner, sourceInvoker)
    {
        this->Connect(new Core::TCommand<TConstObjectMTProxy>(this, &TConstObjectMTProxy::OnSourceValueChanged),
                      [this] { m_current = this->m_source->GetValue().Clone(); });
    }
    ~TConstObjectMTProxy() override
    {
        this->Disconnect();
        delete m_current;
        Core::CAutoLock lock(m_lock);
        delete m_pending;
    }

    const F& GetValue() const override { return *m_current; }

    // Owner thread: makes a waiting clone current and fires value-changed.
    void UpdateValue() override
    {
        F* pending = nullptr;
        {
            Core::CAutoLock lock(m_lock);
            pending = m_pending;
            m_pending = nullptr;
        }
        if (pending == nullptr)
            return;
        delete m_current;
        m_current = pending;
        this->m_valueChanged.Notify();
    }

protected:
    // Owner thread: an edit of a writable proxy. Shows a clone of function at once and sets the
    // source on its thread; no event here: the source's change comes back as one hand-over.
    template <class W>
    void EditValue(W* source, const F& function)
    {
        F* clone = function.Clone();
        delete m_current;
        m_current = clone;
        this->RunOnSource([source, &function] { source->SetValue(function); });
    }

private:
    // Source thread.
    void OnSourceValueChanged()
    {
        F* clone = this->m_source->GetValue().Clone();
        F* older = nullptr;
        {
            Core::CAutoLock lock(m_lock);
            older = m_pending;
            m_pending = clone;
        }
        delete older;
        this->m_relay->PostValueUpdate();
    }

    System::CCriticalSection m_lock;
    F* m_current = nullptr; // owned; owner thread
    F* m_pending = nullptr; // owned; under m_lock
};

} // namespace Tavro::Audio::Plugin
