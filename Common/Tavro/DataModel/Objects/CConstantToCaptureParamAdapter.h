#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TOwnershipWithClone.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"
#include "Tavro/Math/IConstant.h"

namespace Tavro::DataModel::Objects {

// Shows a constant function object as a read-only parameter, so that anything that reads
// parameters can read a computed value. The value is read from the constant at every call;
// the adapter itself fires none of its events and is never captured. A derived class that
// changes the constant or its inputs announces the change with NotifyValueChanged.
//
// Main thread.
class CConstantToCaptureParamAdapter : public virtual TIConstCaptureObject<float, IConstParamInfo>
{
public:
    // Holds constant, owned when owned is true; a null constant holds an owned CConstant of
    // value 0. The description is the blank one: type 2, texts "", range 0 to 0, default 0.
    explicit CConstantToCaptureParamAdapter(const Math::IConstant* constant = nullptr, bool owned = true);
    CConstantToCaptureParamAdapter(const CConstantToCaptureParamAdapter&) = delete;
    CConstantToCaptureParamAdapter& operator=(const CConstantToCaptureParamAdapter&) = delete;
    // Listeners must have been removed; they are not deleted.
    ~CConstantToCaptureParamAdapter() override;

    // ---- description

    const IConstObjectInfo& GetObjectInfo() const override { return m_info; }
    const IConstParamInfo& GetInfo() const override { return m_info; }

    // ---- value

    Core::IEventProvider& GetValueChangedEvent() const override;
    // The constant's value, read now.
    float GetValue() const override { return m_constant.Get()->GetValue(); }

    // ---- capture

    Core::IEventProvider& GetCaptureBeginEvent() const override;
    Core::IEventProvider& GetCaptureEndEvent() const override;
    // Always false for the adapter itself.
    bool IsCaptured() const override { return m_captured; }

protected:
    // For derived classes: the description to fill, the held constant, and the firing of
    // the value-changed event after they changed the value.
    CParamInfo& GetParamInfo() { return m_info; }
    Core::TOwnershipWithClone<const Math::IConstant>& GetConstantHolder() { return m_constant; }
    void NotifyValueChanged() const { m_valueChangedEvent.Notify(); }

private:
    CParamInfo m_info;
    Core::TOwnershipWithClone<const Math::IConstant> m_constant;
    bool m_captured = false;
    mutable Core::CEventProvider m_valueChangedEvent;
    mutable Core::CEventProvider m_captureBeginEvent;
    mutable Core::CEventProvider m_captureEndEvent;
};

} // namespace Tavro::DataModel::Objects
