#pragma once

#include "Tavro/Audio/Plugin/CFunctionContainer.h"
#include "Tavro/Core/ILock.h"
#include "Tavro/DataModel/Objects/ICaptureCurveFactory.h"
#include "Tavro/System/CMTEventProvider.h"

namespace Tavro::Audio::Plugin {

// Mirrors one output curve of a filter for readers on other threads: it holds its own copy
// of the curve function and hands out further copies (CreateCurve), every access guarded by
// an external lock shared with the publisher (the internals' lock). Its ILock face takes that
// lock (nothing without one). The capture face lets the GUI treat it like any curve object.
//
// Threads: CreateCurve and SetCurve from any thread (they take the lock); SetFunction and
// NotifyValueChanged from the publisher that already holds the lock; the events are
// thread-safe and fire on the caller's thread, after the lock is released. Setting the info
// and the lock, and assignment, happen while the owning collection is built (one thread).
class CMTCaptureCurveFactory : public virtual DataModel::Objects::ICaptureCurveFactory, public virtual Core::ILock
{
public:
    // No function, no lock, no info, not captured.
    CMTCaptureCurveFactory() = default;
    CMTCaptureCurveFactory(const CMTCaptureCurveFactory&) = delete;
    // Copies the info and the lock pointer and replaces the function by a copy of the other's
    // (none when it has none). Events and the captured state stay. Allocates.
    CMTCaptureCurveFactory& operator=(const CMTCaptureCurveFactory& other);
    ~CMTCaptureCurveFactory() override = default;

    // ---- description: only once an info is set

    const DataModel::IConstObjectInfo& GetObjectInfo() const override;
    const DataModel::Objects::IConstCurveInfo& GetInfo() const override;
    const DataModel::Objects::IConstCurveInfo* GetInfoPointer() const { return m_info; }
    void SetInfo(const DataModel::Objects::IConstCurveInfo* info) { m_info = info; }

    // ---- curve (any thread)

    // Under the lock: a new copy of the function, owned by the caller; null while the
    // factory holds no function. Allocates.
    Math::IFunction* CreateCurve() const override;
    // Under the lock: the function becomes a copy of `curve`; then, with the lock released,
    // the value-changed event fires. Allocates.
    void SetCurve(const Math::IFunction& curve) override;
    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }

    // ---- publisher (holds the lock already)

    // The function becomes a copy of `curve`; no lock, no event. Allocates.
    void SetFunction(const Math::IFunction& curve);
    // Fires the value-changed event.
    void NotifyValueChanged() { m_valueChanged.Notify(); }

    // ---- ILock: the external lock, when there is one

    void Lock() override;
    void Unlock() override;
    // The lock is not owned and must outlive the factory; null: locking does nothing.
    void SetLock(Core::ILock* lock) { m_lock = lock; }
    Core::ILock* GetLock() const { return m_lock; }

    // ---- capture: the events fire on the edges only

    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override { return m_captured; }
    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBegin; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEnd; }

private:
    CFunctionContainer m_function;
    Core::ILock* m_lock = nullptr;
    const DataModel::Objects::IConstCurveInfo* m_info = nullptr;
    mutable System::CMTEventProvider m_valueChanged;
    mutable System::CMTEventProvider m_captureBegin;
    mutable System::CMTEventProvider m_captureEnd;
    bool m_captured = false;
};

} // namespace Tavro::Audio::Plugin
