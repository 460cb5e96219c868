#pragma once

// A curve producer for the tests of the curve timer proxy: the curve is a constant function
// at a settable level, copied under a lock, with capture begin and end of its own. Its
// changes may come from any thread; its providers are single-threaded, so its listeners
// must be added before another thread starts changing it and removed after that thread ends.

#include <atomic>
#include <mutex>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/Objects/CCurveInfo.h"
#include "Tavro/DataModel/Objects/IConstCaptureCurveFactory.h"
#include "Tavro/Math/CConstantFunction.h"

namespace Tavro {
namespace Testing {

class CTestCurveFactory : public DataModel::Objects::IConstCaptureCurveFactory
{
public:
    CTestCurveFactory() : m_info("curve", "") {}

    const DataModel::IConstObjectInfo& GetObjectInfo() const override { return m_info; }
    const DataModel::Objects::IConstCurveInfo& GetInfo() const override { return m_info; }

    Math::IFunction* CreateCurve() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_copies.fetch_add(1);
        return new Math::CConstantFunction(m_level);
    }

    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }
    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBegin; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEnd; }
    bool IsCaptured() const override { return m_captured.load(); }

    // ---- the producer's side

    void SetLevel(float level)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_level = level;
        }
        m_valueChanged.Notify();
    }
    void BeginCapture()
    {
        m_captured.store(true);
        m_captureBegin.Notify();
    }
    void EndCapture()
    {
        m_captured.store(false);
        m_captureEnd.Notify();
    }

    // How many copies CreateCurve has handed out.
    int GetCopyCount() const { return m_copies.load(); }

private:
    DataModel::Objects::CCurveInfo m_info;
    mutable std::mutex m_mutex;
    float m_level = 0.0f;
    std::atomic<bool> m_captured{false};
    mutable std::atomic<int> m_copies{0};
    mutable Core::CEventProvider m_valueChanged;
    mutable Core::CEventProvider m_captureBegin;
    mutable Core::CEventProvider m_captureEnd;
};

} // namespace Testing
} // namespace Tavro
