// Test support: a flanger that also produces output data, one output parameter "Level"
// (0 .. 1) and one output curve "Response" (a constant), with its own output-data
// synchronisation that fires only when a test asks for it. The test sets the values and the
// curve's dirty flag; the instance publishes them on the audio thread after a render or on
// the message-loop thread from the idle command, so everything the publisher reads is
// atomic or written before the dirty flag is set.
#pragma once

#include "PluginsFilters/CFlanger.h"
#include "Tavro/Audio/DSP/IOutputDataSync.h"
#include "Tavro/Containers/TIConstValueVector.h"
#include "Tavro/Containers/TIVector.h"
#include "Tavro/Core/IDirty.h"
#include "Tavro/DataModel/Objects/CCurveInfo.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/Math/CConstantFunction.h"

#include <atomic>
#include <cstdint>

namespace AUPluginTests {

class COutputsTestFilter : public PluginsFilters::CFlanger
{
public:
    COutputsTestFilter()
    {
        m_outputParamInfos.GetVector().SetCount(1);
        m_outputParamInfos.GetVector().GetAt(0) =
            Tavro::DataModel::Objects::CParamInfo(2, "Level", "", "", nullptr, true, 0.0f, 1.0f, 0.0f);
        m_outputCurveInfos.GetVector().SetCount(1);
        m_outputCurveInfos.GetVector().GetAt(0) = Tavro::DataModel::Objects::CCurveInfo("Response", "");
    }
    COutputsTestFilter(const COutputsTestFilter& other) : CFlanger(other) {}

    Tavro::Audio::DSP::IFilter* Clone() const override { return new COutputsTestFilter(*this); }

    // ---- what the test controls

    // The level published next.
    void SetLevel(float level) { m_level.Set(level); }
    // A new response curve, marked dirty so that the next publication hands it over.
    void SetResponse(float value)
    {
        m_curve.SetValue(value);
        m_dirty.Set();
    }
    bool IsResponseDirty() const { return m_dirty.IsDirty(); }
    // Whether the next render publishes.
    void SetSyncDue(bool due) { m_sync.due.store(due); }
    // How often the publisher asked for fresh output data.
    int GetUpdateCount() const { return m_updates.load(); }

    // ---- output data, as the publisher reads it

    Tavro::Audio::DSP::IOutputDataSync* GetOutputDataSync() override { return &m_sync; }
    void UpdateOutputData() override { ++m_updates; }
    const Tavro::Containers::TIConstValueVector<float>& GetOutputParamsValues() const override { return m_level; }
    const Tavro::Containers::TIConstValueVector<const Tavro::Math::IFunction&>& GetOutputCurveValues() const override
    {
        return m_curve;
    }
    Tavro::Containers::TIVector<Tavro::Core::IDirty>& GetOutputCurveDirtyFlags() override { return m_dirty; }

private:
    struct CSync : public Tavro::Audio::DSP::IOutputDataSync
    {
        bool IsTimeToSync() const override { return due.load(); }
        void Reset() override {}
        void SetRefreshRate(double rate) override { refreshRate = rate; }
        double GetRefreshRate() const override { return refreshRate; }
        std::atomic<bool> due{false};
        double refreshRate = 0.0;
    };

    struct CLevel : public Tavro::Containers::TIConstValueVector<float>
    {
        int32_t GetCount() const override { return 1; }
        float GetValue(int32_t) const override { return value.load(); }
        void Set(float level) { value.store(level); }
        std::atomic<float> value{0.0f};
    };

    struct CCurve : public Tavro::Containers::TIConstValueVector<const Tavro::Math::IFunction&>
    {
        int32_t GetCount() const override { return 1; }
        const Tavro::Math::IFunction& GetValue(int32_t) const override { return function; }
        void SetValue(float value) { function.SetValue(value); }
        Tavro::Math::CConstantFunction function{0.0f};
    };

    // One flag, seen as a vector of one.
    struct CDirtyFlag : public Tavro::Containers::TIVector<Tavro::Core::IDirty>, public Tavro::Core::IDirty
    {
        int32_t GetCount() const override { return 1; }
        const Tavro::Core::IDirty& GetAt(int32_t) const override { return *this; }
        Tavro::Core::IDirty& GetAt(int32_t) override { return *this; }
        bool IsDirty() const override { return dirty.load(); }
        void ResetDirty() override { dirty.store(false); }
        void Set() { dirty.store(true); }
        std::atomic<bool> dirty{false};
    };

    CSync m_sync;
    CLevel m_level;
    CCurve m_curve;
    CDirtyFlag m_dirty;
    std::atomic<int> m_updates{0};
};

} // namespace AUPluginTests
