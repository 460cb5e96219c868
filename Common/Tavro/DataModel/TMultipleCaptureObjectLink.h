#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IEnable.h"
#include "Tavro/Core/TArgCommand.h"
#include "Tavro/Core/TArgCommandWrapper.h"
#include "Tavro/DataModel/IDisconnectAndPause.h"

namespace Tavro::DataModel {

// A link with any number of sources (S, a TIConstCaptureObject) and any number of targets
// (D, a TICaptureObject). Whenever a source changes, the subclass's Update computes one value
// from all sources and writes it into the targets; a gesture that begins or ends on any
// source begins or ends one on the targets. An object may be both a source and a target: it
// is never written because of its own change, which lets a group of objects steer one
// another.
//
// States: enabled or not (a new link is disabled), paused or not. Only an enabled, unpaused
// link reacts to its sources. The sources' listeners stay subscribed from AddSource until
// Disconnect or destruction, whatever the state; a disabled link simply ignores them.
//
// Updates do not nest: while an update that a source change, a new source or target or the
// activation started is running, further source changes (a target that is also a source,
// written by that update) are ignored.
//
// Ownership: the link owns neither sources nor targets, only the listeners it subscribes to
// the sources. Sources must outlive the link or be released by Disconnect first; targets
// must outlive the link's next write.
//
// Threads: no lock. Everything runs synchronously on the thread that changes a source.
template <class S, class D>
class TMultipleCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
    typedef S TSource;
    typedef D TDestination;

    // Empty, disabled, not paused.
    TMultipleCaptureObjectLink() = default;

    TMultipleCaptureObjectLink(const TMultipleCaptureObjectLink&) = delete;
    TMultipleCaptureObjectLink& operator=(const TMultipleCaptureObjectLink&) = delete;

    // Disables the link (an enabled link fires its enabled-changed event once more), then
    // unsubscribes and deletes every source's listeners and forgets the targets. Gestures
    // the link opened on targets stay open.
    ~TMultipleCaptureObjectLink() override
    {
        TMultipleCaptureObjectLink::SetEnabled(false);
        ReleaseSources();
        OnDisconnected();
        m_targets.clear();
    }

    // ---- enabled state

    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChangedEvent; }

    // Enabling: joins a gesture in progress on any source (every target that is not
    // captured begins one), then, unless modify-only or paused, writes the combined value;
    // then fires the event. Disabling only clears the flag and fires: open gestures on the
    // targets stay open. The same state again does nothing.
    void SetEnabled(bool enabled) override
    {
        if (enabled == m_enabled)
            return;
        if (enabled)
        {
            m_enabled = true;
            if (!m_paused && IsAnySourceCaptured() && !m_beginInProgress)
            {
                m_beginInProgress = true;
                for (size_t i = 0; i < m_targets.size(); ++i)
                {
                    D* target = m_targets[i];
                    if (!target->IsCaptured())
                        target->BeginCapture();
                }
                m_beginInProgress = false;
            }
            if (!m_modifyOnly && !m_paused && !m_updating)
                RunUpdate(nullptr);
        }
        else
        {
            m_enabled = false;
        }
        m_enabledChangedEvent.Notify();
    }

    // While paused the sources' events are ignored. Resuming an enabled link disables and
    // re-enables it (the enabled-changed event fires twice), so the targets catch up.
    void Pause(bool paused) override
    {
        if (paused == m_paused)
            return;
        m_paused = paused;
        if (!paused && m_enabled)
        {
            SetEnabled(false);
            SetEnabled(true);
        }
    }

    // Forgets every target and every source (their listeners are unsubscribed and
    // deleted). The enabled and paused flags keep their values.
    void Disconnect() override
    {
        m_targets.clear();
        ReleaseSources();
        OnDisconnected();
    }

    // ---- binding

    // A null source does nothing. The source's gesture and value events are followed from
    // now on; an enabled, unpaused link that is not modify-only then writes at once. The
    // same source may be added twice and then counts twice. May allocate.
    void AddSource(S* source)
    {
        if (source == nullptr)
            return;
        CItem item;
        item.m_source = source;
        ConnectSourceEvents(item);
        m_sources.push_back(std::move(item));
        OnSourceAdded();
        if (m_enabled && !m_modifyOnly && !m_paused && !m_updating)
            RunUpdate(source);
    }

    // A null target does nothing. An enabled, unpaused link that is not modify-only writes
    // the combined value into every target at once. May allocate.
    void AddTarget(D* target)
    {
        if (target == nullptr)
            return;
        m_targets.push_back(target);
        if (m_enabled && !m_modifyOnly && !m_paused && !m_updating)
            RunUpdate(nullptr);
    }

    // Every entry of previous among the sources (targets) is given replacement instead; a
    // null replacement drops those entries. A source's listeners move to its replacement. An
    // enabled, unpaused link that is not modify-only then writes at once. The skin model lets
    // go of an object that is going away this way.
    void ReplaceSource(S* previous, S* replacement)
    {
        bool replaced = false;
        for (size_t i = 0; i < m_sources.size();)
        {
            if (m_sources[i].m_source != previous)
            {
                ++i;
                continue;
            }
            replaced = true;
            DisconnectSource(m_sources[i]);
            if (replacement == nullptr)
            {
                m_sources.erase(m_sources.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            m_sources[i].m_source = replacement;
            ConnectSourceEvents(m_sources[i]);
            ++i;
        }
        if (replaced && m_enabled && !m_modifyOnly && !m_paused && !m_updating)
            RunUpdate(nullptr);
    }

    void ReplaceTarget(D* previous, D* replacement)
    {
        bool replaced = false;
        for (size_t i = 0; i < m_targets.size();)
        {
            if (m_targets[i] != previous)
            {
                ++i;
                continue;
            }
            replaced = true;
            if (replacement == nullptr)
            {
                m_targets.erase(m_targets.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            m_targets[i] = replacement;
            ++i;
        }
        if (replaced && m_enabled && !m_modifyOnly && !m_paused && !m_updating)
            RunUpdate(nullptr);
    }

    // ---- options

    // When set, the link writes only because a source's value changed, never merely because
    // it was enabled, resumed, given a source or target or re-configured. Set by the creator
    // before the link is enabled (the skin model does so for "trigger_condition" "modify").
    bool m_modifyOnly = false;

protected:
    // One source with the three listeners the link subscribed to it; the item owns the
    // listeners (each calls back with the source as argument). Move-only.
    class CItem
    {
    public:
        CItem() = default;
        CItem(const CItem&) = delete;
        CItem& operator=(const CItem&) = delete;
        CItem(CItem&& other) noexcept { *this = std::move(other); }
        CItem& operator=(CItem&& other) noexcept
        {
            std::swap(m_source, other.m_source);
            std::swap(m_captureBeginListener, other.m_captureBeginListener);
            std::swap(m_captureEndListener, other.m_captureEndListener);
            std::swap(m_valueChangedListener, other.m_valueChangedListener);
            return *this;
        }
        // Listeners still held here are no longer subscribed (DisconnectSource clears them).
        ~CItem()
        {
            delete m_captureBeginListener;
            delete m_captureEndListener;
            delete m_valueChangedListener;
        }

        S* m_source = nullptr;
        Core::ICommand* m_captureBeginListener = nullptr;
        Core::ICommand* m_captureEndListener = nullptr;
        Core::ICommand* m_valueChangedListener = nullptr;
    };

    typedef std::vector<CItem> CItems;

    // ---- for the subclasses

    // Computes from the sources and writes into the targets. changed is the source whose
    // value changed, or null when no single source is the cause (activation, resuming, a new
    // target, a changed setting).
    virtual void Update(S* changed) = 0;

    // Hooks, doing nothing here: after a source was appended, after Disconnect forgot
    // everything.
    virtual void OnSourceAdded() {}
    virtual void OnDisconnected() {}

    const CItems& GetSources() const { return m_sources; }
    const std::vector<D*>& GetTargets() const { return m_targets; }
    bool IsPaused() const { return m_paused; }

    // True when target is source itself, compared through the target's read-only face.
    static bool IsSameObject(const D* target, const S* source) { return static_cast<const S*>(target) == source; }

    // ---- the sources' events, through the item's listeners

    void OnSourceCaptureBegin(S* source)
    {
        if (!m_enabled || m_paused || m_beginInProgress)
            return;
        m_beginInProgress = true;
        for (size_t i = 0; i < m_targets.size(); ++i)
        {
            D* target = m_targets[i];
            if (!IsSameObject(target, source) && !target->IsCaptured())
                target->BeginCapture();
        }
        m_beginInProgress = false;
    }

    void OnSourceCaptureEnd(S* source)
    {
        if (!m_enabled || m_paused || m_endInProgress)
            return;
        m_endInProgress = true;
        for (size_t i = 0; i < m_targets.size(); ++i)
        {
            D* target = m_targets[i];
            if (!IsSameObject(target, source) && target->IsCaptured())
                target->EndCapture();
        }
        m_endInProgress = false;
    }

    // The modify-only flag does not block a real change.
    void OnSourceValueChanged(S* source)
    {
        if (m_enabled && !m_paused && !m_updating)
            RunUpdate(source);
    }

    // Creates the item's three listeners and subscribes them to its source's events.
    void ConnectSourceEvents(CItem& item)
    {
        typedef Core::TArgCommandWrapper<Core::TArgCommand<TMultipleCaptureObjectLink, S*>> CListener;
        S* source = item.m_source;
        item.m_captureBeginListener = new CListener(this, &TMultipleCaptureObjectLink::OnSourceCaptureBegin, source);
        item.m_captureEndListener = new CListener(this, &TMultipleCaptureObjectLink::OnSourceCaptureEnd, source);
        item.m_valueChangedListener = new CListener(this, &TMultipleCaptureObjectLink::OnSourceValueChanged, source);
        source->GetCaptureBeginEvent().AddListener(item.m_captureBeginListener);
        source->GetCaptureEndEvent().AddListener(item.m_captureEndListener);
        source->GetValueChangedEvent().AddListener(item.m_valueChangedListener);
    }

    // Unsubscribes the item's listeners from its source and deletes them.
    static void DisconnectSource(CItem& item)
    {
        S* source = item.m_source;
        source->GetCaptureBeginEvent().RemoveListener(item.m_captureBeginListener, true);
        source->GetCaptureEndEvent().RemoveListener(item.m_captureEndListener, true);
        source->GetValueChangedEvent().RemoveListener(item.m_valueChangedListener, true);
    }

private:
    void RunUpdate(S* changed)
    {
        m_updating = true;
        Update(changed);
        m_updating = false;
    }

    bool IsAnySourceCaptured() const
    {
        for (const CItem& item : m_sources)
        {
            if (item.m_source->IsCaptured())
                return true;
        }
        return false;
    }

    void ReleaseSources()
    {
        // Taken out first, so that a listener that runs while the items are released sees
        // no half-released list.
        CItems sources;
        sources.swap(m_sources);
        for (CItem& item : sources)
            DisconnectSource(item);
    }

    CItems m_sources;
    std::vector<D*> m_targets;
    bool m_enabled = false;
    bool m_paused = false;
    bool m_updating = false;
    bool m_beginInProgress = false;
    bool m_endInProgress = false;
    mutable Core::CEventProvider m_enabledChangedEvent;
};

} // namespace Tavro::DataModel
