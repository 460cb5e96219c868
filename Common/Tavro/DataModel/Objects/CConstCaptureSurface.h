#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TOwnershipWithClone.h"
#include "Tavro/DataModel/Objects/CSurfaceInfo.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"
#include "Tavro/Math/IBinaryFunction.h"

namespace Tavro::DataModel::Objects {

// An observable function of two variables with a surface description, read-only for its
// observers (CCaptureSurface is the writable kind). The value is a function object that this
// object holds, owned or borrowed as given to the constructor and always owned after a
// change.
//
// Main thread; events fire synchronously on the caller's thread.
class CConstCaptureSurface : public virtual TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>
{
public:
    // Holds function, owned when owned is true; a null function holds an owned clone of
    // the two-variable average (`TBinaryFunction<&FunctionsLibrary::Average>`).
    explicit CConstCaptureSurface(const Math::IBinaryFunction* function = nullptr, bool owned = true);
    CConstCaptureSurface(const CConstCaptureSurface&) = delete;
    CConstCaptureSurface& operator=(const CConstCaptureSurface&) = delete;
    // Listeners must have been removed; they are not deleted.
    ~CConstCaptureSurface() override;

    // ---- description

    // The description (empty name and comment at first), for the owner to write.
    CSurfaceInfo& GetSurfaceInfo() { return m_info; }
    const IConstObjectInfo& GetObjectInfo() const override { return m_info; }
    const IConstSurfaceInfo& GetInfo() const override { return m_info; }

    // ---- value

    Core::IEventProvider& GetValueChangedEvent() const override;
    // The held function; valid until the value is set again or the object is destroyed.
    // A holder that needs it longer takes a clone.
    const Math::IBinaryFunction& GetValue() const override { return *m_value.Get(); }

    // ---- capture

    Core::IEventProvider& GetCaptureBeginEvent() const override;
    Core::IEventProvider& GetCaptureEndEvent() const override;
    bool IsCaptured() const override { return m_captured; }

protected:
    // For the writable kind: hold an owned clone of function (made before the old one
    // goes, so function may be the held one), then fire the value-changed event.
    void StoreAndNotify(const Math::IBinaryFunction& function);
    // The capture edges; each fires only when the state really changes.
    void BeginCaptureEdge();
    void EndCaptureEdge();

private:
    CSurfaceInfo m_info;
    Core::TOwnershipWithClone<const Math::IBinaryFunction> m_value;
    mutable Core::CEventProvider m_valueChangedEvent;
    mutable Core::CEventProvider m_captureBeginEvent;
    mutable Core::CEventProvider m_captureEndEvent;
    bool m_captured = false;
};

} // namespace Tavro::DataModel::Objects
