#pragma once

#include <cstdint>
#include <type_traits>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/TIConstCaptureObjectWrapper.h"
#include "Tavro/DataModel/Templates/TMemberGetter.h"

namespace Tavro::DataModel {

namespace Objects {
class IConstParamInfo;
class IConstStringInfo;
} // namespace Objects

// The value type a wrapper exposes for its description interface: a float for a parameter
// description, a text for a string description.
template <class IInfo>
struct TCaptureValueWrapperExposed;

template <>
struct TCaptureValueWrapperExposed<Objects::IConstParamInfo>
{
    using Type = float;
};

template <>
struct TCaptureValueWrapperExposed<Objects::IConstStringInfo>
{
    using Type = const char*;
};

// Presents one property of an ordinary object (the target: a layout cell, a link, a timer
// proxy, a MIDI setting ...) as a read-only capture object, so that the skin model can show,
// link and save it like any parameter. The target knows nothing of it: the wrapper reads the
// property through a pointer to the target's getter and relays the target's value-changed,
// capture-begin and capture-end sources as events of its own.
//
// Template parameters:
// - Target: the wrapped class, reached only through pointers to its member functions (a
//   virtual getter reaches the override); never owned.
// - IInfo, CInfo: the description interface exposed and the description embedded:
//   Objects::IConstParamInfo with Objects::CParamInfo (the value is a float), or
//   Objects::IConstStringInfo with Objects::CStringInfo (the value is a text; TValue is then
//   const char* too).
// - TValue: what the getter returns: float, bool (read as 0 or 1), int (converted to float,
//   the nearest float beyond 2^24), an enumeration (its number taken as unsigned 32-bit; the
//   getter may also return that number as an int, see TMemberGetter) or const char*.
// - TEventProvider: the kind of source the target uses (Core::CEventProvider or
//   System::CMTEventProvider). It selects no behaviour; it names the instance.
//
// The value is read afresh on every GetValue, neither cached nor clamped; without a target
// (built without one, or after Disconnect) it is the description's default (a text
// description's default reads "" when it holds none). The wrapper fires its own events only
// when the corresponding source of the target notifies; each notification is passed on once,
// whatever the captured state, and the captured state changes before the event fires. An
// event whose source was not given never fires.
//
// Building it (in this order): the default description (a Objects::CParamInfo of type 2 with
// empty texts, range 0 to 0, default 0 and its own "%.2f" formatter; an empty
// Objects::CStringInfo), the own events and the forwarding commands, not captured; then the
// forwarders are added to the capture-begin, capture-end and value-changed sources that are not
// null. Everything a forwarder touches exists before the first subscription, so a
// System::CMTEventProvider source may run it from another thread at once.
//
// Creating a wrapper for publication (skin model factory, skin UI builder, plug-in GUI):
// 1. Ask the skin model's exposure filter for the flags of the property's full name (the
//    element's id, a point and the property's suffix, e.g. "<id>.visible", or
//    "midi.input%d.channel" with the index filled in); build nothing when it is not exposed.
// 2. Fill a local description built at the defaults above: the full name, the range, an owned
//    value-to-text where the kind of value needs one, the default, and the type last:
//    - bool: 0 to 1, type 0; where the states have names an Objects::CEnumToText of the two
//      labels from 0 ("Hide;Show", "disabled;enabled");
//    - enumeration: the first to the last value, type 1, an Objects::CEnumToText of the
//      ';'-separated labels from the first value ("left;center;right" from 0,
//      "wireframe;solid" from 1);
//    - int: type 1, the property's range (0 to 16 for a MIDI channel, 0 to 127 for a
//      controller number, 0 to 2147483648 without an upper bound) and, where wanted, an owned
//      Objects::CParamValueToText("%.0f", no unit prefixes, "{value}");
//    - float: the type and range the property calls for (type 2, 0 to 1 for an opacity);
//    - the default: the target's current value where the creator reads one, else 0.
// 3. Create the wrapper on the heap with the target, its members and its sources; whatever the
//    target lacks is passed as null.
// 4. Copy the local description in with GetWritableInfo().CopyFrom(local) (one changed
//    event) and drop the local one.
// 5. Hand the wrapper to its owner: normally the skin model under the same name, writable
//    wrappers through ISkinModel::AddParamDisconnectable, read-only ones through
//    AddConstParamDisconnectable, the text wrapper through AddConstStringDisconnectable; the
//    model disconnects every wrapper before it deletes any. A wrapper published behind a
//    parameter timer proxy (the plug-in GUI's "midi." settings) is handed over for deletion
//    only (ISkinModel::AddDestroy with a TDestroyAdapter); the ".min", ".max" and ".default"
//    wrappers of a description go to the skin's dynamic objects (deleted at once when that
//    fails); settings panes keep theirs in a list and delete them after detaching their links.
//
// Teardown: Disconnect detaches the forwarders from the sources that are set, forgets the
// target and its sources and clears the captured state without an event; the wrapper's own
// listeners stay and it keeps working as a value without a target. There is no way back.
// The destructor detaches whatever is still attached and fires nothing, not even a
// capture-end while captured. Deleting through any face deletes the whole wrapper. The
// target's sources must outlive the wrapper unless it was disconnected first, and listeners on
// the wrapper's events must be detached before it is deleted.
//
// Threads: no lock of its own. The forwarders run on the thread that notifies the source (for
// a System::CMTEventProvider, under that source's lock, which Disconnect and the destructor
// also take: once either returns, no forwarder of this wrapper runs any more).
template <class Target, class IInfo, class CInfo, class TValue, class TEventProvider>
class TConstCaptureValueWrapper
    : public virtual TIConstCaptureObjectWrapper<typename TCaptureValueWrapperExposed<IInfo>::Type, IInfo>
{
public:
    using TExposed = typename TCaptureValueWrapperExposed<IInfo>::Type;
    // Any const getter of Target or of one of its bases, e.g. &IConstEnable::IsEnabled for an
    // IEnable target.
    using TGetter = TMemberGetter<Target, TValue>;

    // target may be null; the getter may not. Each source may be null.
    TConstCaptureValueWrapper(Target* target, TGetter getValue, Core::IEventProvider* targetValueChangedEvent,
                              Core::IEventProvider* targetCaptureBeginEvent,
                              Core::IEventProvider* targetCaptureEndEvent)
        : m_target(target),
          m_getValue(getValue),
          m_targetCaptureBeginEvent(targetCaptureBeginEvent),
          m_targetCaptureEndEvent(targetCaptureEndEvent),
          m_targetValueChangedEvent(targetValueChangedEvent),
          m_onTargetValueChanged(this, &TConstCaptureValueWrapper::OnTargetValueChanged),
          m_onTargetCaptureBegin(this, &TConstCaptureValueWrapper::OnTargetCaptureBegin),
          m_onTargetCaptureEnd(this, &TConstCaptureValueWrapper::OnTargetCaptureEnd)
    {
        ForEachSubscription(
            [](Core::IEventProvider& source, Core::ICommand& forwarder) { source.AddListener(&forwarder); });
    }

    TConstCaptureValueWrapper(const TConstCaptureValueWrapper&) = delete;
    TConstCaptureValueWrapper& operator=(const TConstCaptureValueWrapper&) = delete;

    // Detaches from the sources still set; fires nothing and calls nothing of the target.
    ~TConstCaptureValueWrapper() override { DetachFromSources(); }

    // ---- teardown

    void Disconnect() final
    {
        DetachFromSources();
        m_target = nullptr;
        m_targetCaptureBeginEvent = nullptr;
        m_targetCaptureEndEvent = nullptr;
        m_targetValueChangedEvent = nullptr;
        m_captured = false;
    }

    // ---- description

    const IInfo& GetInfo() const override { return m_info; }
    const IConstObjectInfo& GetObjectInfo() const override { return m_info; }

    // Write access for the creator, which fills the description once (CopyFrom); the wrapper
    // itself never changes it.
    CInfo& GetWritableInfo() { return m_info; }

    // ---- value and events

    TExposed GetValue() const override
    {
        if (m_target == nullptr)
        {
            return m_info.GetDefaultValue();
        }
        return ToExposed(m_getValue(*m_target));
    }

    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBeginEvent; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEndEvent; }
    bool IsCaptured() const override { return m_captured; }

    // ---- forwarders, run by the commands attached to the target's sources

    void OnTargetValueChanged() { m_valueChangedEvent.Notify(); }

    void OnTargetCaptureBegin()
    {
        m_captured = true;
        m_captureBeginEvent.Notify();
    }

    void OnTargetCaptureEnd()
    {
        m_captured = false;
        m_captureEndEvent.Notify();
    }

protected:
    // The getter's result: TValue, or for an enumeration its number (TMemberGetter).
    static TExposed ToExposed(typename TGetter::TResult value)
    {
        if constexpr (std::is_same_v<TValue, bool>)
        {
            return value ? 1.0f : 0.0f;
        }
        else if constexpr (std::is_enum_v<TValue>)
        {
            return static_cast<float>(value);
        }
        else
        {
            return static_cast<TExposed>(value);
        }
    }

    CInfo m_info;
    Target* m_target;
    TGetter m_getValue;
    Core::IEventProvider* m_targetCaptureBeginEvent;
    Core::IEventProvider* m_targetCaptureEndEvent;
    Core::IEventProvider* m_targetValueChangedEvent;
    mutable Core::CEventProvider m_valueChangedEvent;
    mutable Core::CEventProvider m_captureBeginEvent;
    mutable Core::CEventProvider m_captureEndEvent;
    Core::TCommand<TConstCaptureValueWrapper> m_onTargetValueChanged;
    Core::TCommand<TConstCaptureValueWrapper> m_onTargetCaptureBegin;
    Core::TCommand<TConstCaptureValueWrapper> m_onTargetCaptureEnd;
    bool m_captured = false;

private:
    void DetachFromSources()
    {
        ForEachSubscription(
            [](Core::IEventProvider& source, Core::ICommand& forwarder) { source.DetachListener(&forwarder); });
    }

    // The sources that are set, each with its forwarder: capture-begin, capture-end, then
    // value-changed.
    template <class TAction>
    void ForEachSubscription(TAction action)
    {
        if (m_targetCaptureBeginEvent != nullptr)
        {
            action(*m_targetCaptureBeginEvent, m_onTargetCaptureBegin);
        }
        if (m_targetCaptureEndEvent != nullptr)
        {
            action(*m_targetCaptureEndEvent, m_onTargetCaptureEnd);
        }
        if (m_targetValueChangedEvent != nullptr)
        {
            action(*m_targetValueChangedEvent, m_onTargetValueChanged);
        }
    }
};

} // namespace Tavro::DataModel
