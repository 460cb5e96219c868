#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::DataModel::Objects {

// A parameter: a float kept inside the range of its own description, observable and
// capturable. The filter's parameters, the skin's variables and many widget properties are
// parameters.
//
// Not locked: every event fires synchronously on the thread that calls the setter or the
// capture operation. Values that other threads observe go through the timer proxies.
class CCaptureParam : public virtual TICaptureObject<float, IConstParamInfo>
{
public:
    // The blank description (type 2, texts "", range 0 to 0, default 0), value 0, free.
    // The owner fills the description and then sets the first value.
    CCaptureParam();
    CCaptureParam(const CCaptureParam&) = delete;
    CCaptureParam& operator=(const CCaptureParam&) = delete;
    // Listeners must have been removed; they are not deleted.
    ~CCaptureParam() override;

    // ---- description

    // The description, for the owner to write. Changing the range does not clamp the
    // stored value.
    CParamInfo& GetParamInfo() { return m_info; }
    const IConstObjectInfo& GetObjectInfo() const override { return m_info; }
    const IConstParamInfo& GetInfo() const override { return m_info; }

    // ---- value

    Core::IEventProvider& GetValueChangedEvent() const override;
    float GetValue() const override { return m_value; }
    // When value differs from the stored one (both compared as given, NaN on either side
    // counting as equal), stores it clamped to the range, the maximum tested first, and
    // fires the value-changed event, then the value-set event. A request beyond a bound
    // that the value already sits on therefore still fires.
    void SetValue(float value) override;
    // Fires right after the value-changed event on every change, so its listeners run
    // after all listeners of the value-changed event.
    Core::IEventProvider& GetValueSetEvent() const { return m_valueSetEvent; }

    // ---- capture

    Core::IEventProvider& GetCaptureBeginEvent() const override;
    Core::IEventProvider& GetCaptureEndEvent() const override;
    bool IsCaptured() const override { return m_captured; }
    // Only the edges fire: begin when free, end when captured. Listeners of the begin
    // event see IsCaptured true, those of the end event see it false.
    void BeginCapture() override;
    void EndCapture() override;

private:
    CParamInfo m_info;
    float m_value = 0.0f;
    mutable Core::CEventProvider m_valueChangedEvent;
    mutable Core::CEventProvider m_captureBeginEvent;
    mutable Core::CEventProvider m_captureEndEvent;
    mutable Core::CEventProvider m_valueSetEvent;
    bool m_captured = false;
};

} // namespace Tavro::DataModel::Objects
