#pragma once

#include <type_traits>

#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/DataModel/Templates/TConstCaptureValueWrapper.h"
#include "Tavro/DataModel/TICaptureObjectWrapper.h"

namespace Tavro::DataModel {

// The writable capture-value wrapper: a TConstCaptureValueWrapper that also sets the property
// through a pointer to the target's setter and tells the target of a gesture through optional
// begin-change and end-change members. Numeric only: IInfo is Objects::IConstParamInfo, CInfo
// Objects::CParamInfo, and the value a float. TSet, the setter's parameter, is float for a
// float property, bool for a bool one and int for an int or an enumeration.
//
// SetValue hands the value to the setter (when there is a target) without clamping or
// comparing: unchanged for float; true for any value but 0 for bool; truncated toward zero
// for int, where NaN gives 0 and values beyond the int range saturate at its ends. Without a
// value-changed source the wrapper then fires its own value-changed event, on every call,
// also for an equal value and also without a target; with one it leaves that to the source.
//
// BeginCapture calls the begin-change member on the target (when both are set). When the
// target has both that member and a capture-begin source, the target reports the begin
// through its source; otherwise the wrapper keeps the state itself and fires only when it
// changes (not captured -> captured). EndCapture is the mirror image. After Disconnect the
// sources are gone, so the wrapper always keeps the state itself.
//
// Construction, teardown and threads: see TConstCaptureValueWrapper. The setter and the
// change members are stored after the subscriptions; no forwarder reads them.
template <class Target, class IInfo, class CInfo, class TValue, class TSet, class TEventProvider>
class TCaptureValueWrapper : public TConstCaptureValueWrapper<Target, IInfo, CInfo, TValue, TEventProvider>,
                             public virtual TICaptureObjectWrapper<float, Objects::IConstParamInfo>
{
    using TBase = TConstCaptureValueWrapper<Target, IInfo, CInfo, TValue, TEventProvider>;

public:
    using TGetter = typename TBase::TGetter;
    using TSetter = void (Target::*)(TSet);
    using TChange = void (Target::*)();

    // target may be null; getter and setter may not. The change members and each source may
    // be null.
    TCaptureValueWrapper(Target* target, TGetter getValue, TSetter setValue, TChange beginChange, TChange endChange,
                         Core::IEventProvider* targetValueChangedEvent, Core::IEventProvider* targetCaptureBeginEvent,
                         Core::IEventProvider* targetCaptureEndEvent)
        : TBase(target, getValue, targetValueChangedEvent, targetCaptureBeginEvent, targetCaptureEndEvent),
          m_setValue(setValue),
          m_beginChange(beginChange),
          m_endChange(endChange)
    {
    }

    ~TCaptureValueWrapper() override = default;

    void SetValue(float value) override
    {
        if (this->m_target != nullptr)
        {
            Call(m_setValue, ToSet(value));
        }
        if (this->m_targetValueChangedEvent == nullptr)
        {
            this->m_valueChangedEvent.Notify();
        }
    }

    void BeginCapture() override
    {
        ChangeCapture(m_beginChange, this->m_targetCaptureBeginEvent, true, this->m_captureBeginEvent);
    }

    void EndCapture() override
    {
        ChangeCapture(m_endChange, this->m_targetCaptureEndEvent, false, this->m_captureEndEvent);
    }

    // The value the setter receives for a float.
    static TSet ToSet(float value)
    {
        if constexpr (std::is_same_v<TSet, bool>)
        {
            return value != 0.0f;
        }
        else if constexpr (std::is_same_v<TSet, int>)
        {
            return Core::CIntSaturation::Truncate(value);
        }
        else
        {
            return value;
        }
    }

private:
    // Tells the target through its change member (when both are set). When the target has
    // both the member and the source on which it reports the change, the source's forwarder
    // does the rest; otherwise the wrapper sets the state itself and fires on a real change.
    void ChangeCapture(TChange member, const Core::IEventProvider* source, bool captured, Core::CEventProvider& event)
    {
        if (member != nullptr && this->m_target != nullptr)
        {
            Call(member);
        }
        if (source != nullptr && member != nullptr)
        {
            return;
        }
        if (this->m_captured != captured)
        {
            this->m_captured = captured;
            event.Notify();
        }
    }

    // Calls a member on the target, which the caller has checked.
    template <class TMember, class... TArgs>
    void Call(TMember member, TArgs... arguments)
    {
        Target& target = *this->m_target;
        (target.*member)(arguments...);
    }

    TSetter m_setValue;
    TChange m_beginChange;
    TChange m_endChange;
};

} // namespace Tavro::DataModel
