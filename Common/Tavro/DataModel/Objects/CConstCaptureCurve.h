#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TOwnershipWithClone.h"
#include "Tavro/DataModel/Objects/CCurveInfo.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::DataModel::Objects {

// An observable function of one variable with a curve description, read-only for its
// observers (CCaptureCurve is the writable kind). The value is a function object that this
// object holds, owned or borrowed as given to the constructor and always owned after a
// change.
//
// Main thread; events fire synchronously on the caller's thread.
class CConstCaptureCurve : public virtual TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>
{
public:
    // Holds function, owned when owned is true; a null function holds an owned clone of
    // the identity (`TFunction<&FunctionsLibrary::Identity>`).
    explicit CConstCaptureCurve(const Math::IFunction* function = nullptr, bool owned = true);
    CConstCaptureCurve(const CConstCaptureCurve&) = delete;
    CConstCaptureCurve& operator=(const CConstCaptureCurve&) = delete;
    // Listeners must have been removed; they are not deleted.
    ~CConstCaptureCurve() override;

    // ---- description

    // The description (empty name and comment at first), for the owner to write.
    CCurveInfo& GetCurveInfo() { return m_info; }
    const IConstObjectInfo& GetObjectInfo() const override { return m_info; }
    const IConstCurveInfo& GetInfo() const override { return m_info; }

    // ---- value

    Core::IEventProvider& GetValueChangedEvent() const override;
    // The held function; valid until the value is set again or the object is destroyed.
    // A holder that needs it longer takes a clone.
    const Math::IFunction& GetValue() const override { return *m_value.Get(); }

    // ---- capture

    Core::IEventProvider& GetCaptureBeginEvent() const override;
    Core::IEventProvider& GetCaptureEndEvent() const override;
    bool IsCaptured() const override { return m_captured; }

protected:
    // For the writable kind: hold an owned clone of function (made before the old one
    // goes, so function may be the held one), then fire the value-changed event.
    void StoreAndNotify(const Math::IFunction& function);
    // The capture edges; each fires only when the state really changes.
    void BeginCaptureEdge();
    void EndCaptureEdge();

private:
    CCurveInfo m_info;
    Core::TOwnershipWithClone<const Math::IFunction> m_value;
    mutable Core::CEventProvider m_valueChangedEvent;
    mutable Core::CEventProvider m_captureBeginEvent;
    mutable Core::CEventProvider m_captureEndEvent;
    bool m_captured = false;
};

} // namespace Tavro::DataModel::Objects
