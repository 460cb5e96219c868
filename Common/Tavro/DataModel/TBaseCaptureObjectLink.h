#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IEnable.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/IDisconnectAndPause.h"

namespace Tavro::DataModel {

// A one-to-one link: makes a writable capture object (the destination, D, a TICaptureObject)
// follow a read-only one (the source, S, a TIConstCaptureObject). When the source's value
// changes the link writes a value derived from it into the destination (Update, defined by
// the subclasses); when the user's gesture on the source begins or ends, the link begins or
// ends a gesture on the destination, so whatever listens to the destination sees it too.
//
// States: enabled or not (a new link is disabled), paused or not, with or without either
// end. Only an enabled, unpaused link with both ends reacts to its source. Enabling (and
// resuming, and re-binding the source) pushes the source's state into the destination: it
// joins a gesture in progress and, unless modify-only, takes the source's value.
//
// A gesture that the link began on its destination always ends: whatever ends the link's
// activity (disabling, re-binding either end, Disconnect, destruction) ends it, paused or
// not. The destination may be a host parameter, and a host must never see a begin without
// its end.
//
// Ownership: the link owns neither end. The ends must outlive the binding or be unbound
// first (Disconnect, or SetSource and SetDestination with null).
//
// Threads: no lock. Everything runs on the thread that changes the source; the source's
// events call the destination's SetValue, BeginCapture and EndCapture synchronously. Two
// links in a ring stop after one round, since an event provider does not re-enter a
// listener that is still running.
template <class S, class D>
class TBaseCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
    typedef S TSource;
    typedef D TDestination;

    // Either end may be null. Binds them as SetSource and SetDestination do; since a new
    // link is disabled, nothing is written.
    TBaseCaptureObjectLink(S* source, D* destination)
        : m_valueListener(this, &TBaseCaptureObjectLink::OnSourceValueChanged),
          m_beginListener(this, &TBaseCaptureObjectLink::OnSourceCaptureBegin),
          m_endListener(this, &TBaseCaptureObjectLink::OnSourceCaptureEnd)
    {
        SetSource(source);
        SetDestination(destination);
    }

    TBaseCaptureObjectLink(const TBaseCaptureObjectLink&) = delete;
    TBaseCaptureObjectLink& operator=(const TBaseCaptureObjectLink&) = delete;

    // Unbinds the source (an enabled link detaches its listeners and ends a gesture it
    // holds on the destination, firing the enabled-changed event), then clears the enabled
    // flag without event. A gesture still held (one whose end a subclass deferred) ends.
    ~TBaseCaptureObjectLink() override
    {
        SetSource(nullptr);
        Deactivate();
        ReleaseDestinationCapture();
    }

    // ---- enabled state

    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChangedEvent; }

    // A real change runs the activation (true) or deactivation (false) steps, then fires
    // the enabled-changed event. Without a source only the flag changes, so a link without
    // a source can be enabled.
    void SetEnabled(bool enabled) override
    {
        if (enabled == m_enabled)
            return;
        if (enabled)
            Activate();
        else
            Deactivate();
        m_enabledChangedEvent.Notify();
    }

    // While paused the source's events are ignored. Resuming an enabled link runs the
    // deactivation and activation steps again, without the enabled-changed event, so the
    // destination catches up with the source.
    void Pause(bool paused) override
    {
        if (paused == m_paused)
            return;
        m_paused = paused;
        if (!paused && m_enabled)
        {
            Deactivate();
            Activate();
        }
    }

    // Ends a gesture the link holds on the destination, then forgets both ends (the
    // destination first) and stops listening to the source. The enabled flag keeps its value.
    void Disconnect() override
    {
        ReleaseDestinationCapture();
        m_destination = nullptr;
        OnDestinationChanged();
        SetSource(nullptr);
    }

    // ---- binding

    // Re-binds the source (null allowed) by passing through disabled: an enabled link fires
    // its enabled-changed event twice (false, then true) and re-synchronises against the
    // new source. Passing the current source again runs the same steps.
    void SetSource(S* source)
    {
        const bool wasEnabled = m_enabled;
        SetEnabled(false);
        if (m_source != nullptr)
        {
            m_source->GetValueChangedEvent().DetachListener(&m_valueListener);
            m_source->GetCaptureBeginEvent().DetachListener(&m_beginListener);
            m_source->GetCaptureEndEvent().DetachListener(&m_endListener);
        }
        m_source = source;
        if (source != nullptr)
        {
            source->GetValueChangedEvent().AddListener(&m_valueListener);
            source->GetCaptureBeginEvent().AddListener(&m_beginListener);
            source->GetCaptureEndEvent().AddListener(&m_endListener);
        }
        OnSourceChanged();
        SetEnabled(wasEnabled);
    }

    // Stores the destination (null allowed); unless modify-only, an enabled, unpaused link
    // writes the source's state into a new destination at once. A gesture the link holds on
    // the destination it leaves ends first.
    void SetDestination(D* destination)
    {
        if (destination != m_destination)
            ReleaseDestinationCapture();
        m_destination = destination;
        OnDestinationChanged();
        if (!m_modifyOnly && destination != nullptr)
            OnSourceValueChanged();
    }

    S* GetSource() const { return m_source; }
    D* GetDestination() const { return m_destination; }

    // ---- options

    // When set, the link writes only because the source's value changed, never merely
    // because it was enabled, resumed, re-bound or re-configured. Set by the creator before
    // the ends are bound (the skin model does so for "trigger_condition" "modify").
    bool m_modifyOnly = false;

protected:
    // ---- for the subclasses

    // Writes into the destination from the source; each end may be missing.
    virtual void Update() = 0;

    // Hooks, doing nothing here: after activation set the flag and before its value push,
    // after deactivation cleared it, after a new source or destination was stored.
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnSourceChanged() {}
    virtual void OnDestinationChanged() {}

    // The reactions to the source's events, through the three member listeners (so an
    // override changes the reaction without touching the subscriptions).
    virtual void OnSourceCaptureBegin()
    {
        if (m_enabled && !m_paused && m_destination != nullptr)
        {
            m_holdsDestinationCapture = true;
            m_destination->BeginCapture();
        }
    }

    // A link never re-enters itself: the notifications its own write causes (a destination
    // that is also its source, or feeds it through other links) are ignored.
    virtual void OnSourceValueChanged()
    {
        if (m_enabled && !m_paused && !m_updating)
        {
            m_updating = true;
            Update();
            m_updating = false;
        }
    }

    virtual void OnSourceCaptureEnd()
    {
        if (m_enabled && !m_paused && m_destination != nullptr)
        {
            m_holdsDestinationCapture = false;
            m_destination->EndCapture();
        }
    }

    bool IsPaused() const { return m_paused; }
    // True while a gesture that the link began on the destination is open.
    bool HoldsDestinationCapture() const { return m_holdsDestinationCapture; }

    // Ends the gesture that the link began on the destination, if one is open, whatever the
    // link's state.
    void ReleaseDestinationCapture()
    {
        if (!m_holdsDestinationCapture)
            return;
        m_holdsDestinationCapture = false;
        if (m_destination != nullptr)
            m_destination->EndCapture();
    }

private:
    void Activate()
    {
        if (m_source == nullptr)
        {
            m_enabled = true;
            return;
        }
        if (m_enabled)
            return;
        m_enabled = true;
        // The destination joins a gesture already in progress.
        if (m_source->IsCaptured())
            OnSourceCaptureBegin();
        OnEnabled();
        // At the moment of connection the source wins.
        if (!m_modifyOnly)
            OnSourceValueChanged();
    }

    void Deactivate()
    {
        if (m_source == nullptr)
        {
            m_enabled = false;
            return;
        }
        // Still counted as enabled here, so the gesture the link began on the destination
        // is ended (a subclass may defer that end). A paused link ignores the source's
        // gestures, so its end is released directly.
        if (m_holdsDestinationCapture)
        {
            if (m_paused)
                ReleaseDestinationCapture();
            else
                OnSourceCaptureEnd();
        }
        m_enabled = false;
        OnDisabled();
    }

    S* m_source = nullptr;
    D* m_destination = nullptr;
    bool m_holdsDestinationCapture = false;
    Core::TCommand<TBaseCaptureObjectLink> m_valueListener;
    Core::TCommand<TBaseCaptureObjectLink> m_beginListener;
    Core::TCommand<TBaseCaptureObjectLink> m_endListener;
    bool m_enabled = false;
    bool m_paused = false;
    bool m_updating = false;
    mutable Core::CEventProvider m_enabledChangedEvent;
};

} // namespace Tavro::DataModel
