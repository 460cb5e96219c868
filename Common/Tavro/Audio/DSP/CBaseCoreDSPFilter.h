#pragma once

#include "Tavro/Audio/DSP/IFilter.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"
#include "Tavro/DataModel/Objects/CCurveInfo.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// The base class of concrete filters: it owns the description collections, the sample rate,
// the tail and latency sizes and the tail counter, and implements every operation that is
// not specific to an algorithm. A derived filter provides Clone, GetInfo, GetProcessInfo and
// Process, overrides what else it needs (SetParams, Skip, GetLegacyPresets ...) and the four
// hooks below.
//
// A derived constructor builds its process-wide description collections once (function-local
// statics) and copies them in with SetStaticSettingInfos and SetParamInfos; it writes
// m_tailSize and m_latency directly (or in ApplyStaticSettings).
//
// Threads as for IFilter: no lock; the callers serialise the calls.
class CBaseCoreDSPFilter : public virtual IFilter
{
public:
    using CParamInfos =
        CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;
    using CCurveInfos =
        CoreUtilities::TDynamicCollection<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo>;

    // ---- IFilter: description

    const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& GetStaticSettingInfos() const override;
    Containers::TIVector<DataModel::Objects::IConstParamInfo>& GetStaticSettingInfos() override;

    // The steps, in order: store the sample rate; use the static settings' default values when
    // none are given; ApplyStaticSettings; SetParams with every parameter's default value when
    // resetParams is true; ResetTail, then ResetState; UpdateOutputParams, then
    // UpdateOutputCurves. Main thread; allocates the default vectors.
    void Initialize(const Containers::TIConstValueVector<float>* staticSettings, bool resetParams,
                    double sampleRate) override;

    // Does nothing.
    void Reserved() override;

    const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& GetParamInfos() const override;
    Containers::TIVector<DataModel::Objects::IConstParamInfo>& GetParamInfos() override;

    // Does nothing.
    void SetParams(const Containers::TIConstValueVector<float>& values) override;

    // A process-wide empty bank (count 0).
    const ILegacyPresets& GetLegacyPresets() const override;

    // ---- IFilter: real-time processing

    // While the tail counter is below GetTailSize(): counts n, processes n samples of silence
    // (as many silent inputs as GetProcessInfo() has inputs, one shared zero) and returns
    // true. Afterwards: applies order 0 of the variations with SetParams (higher orders are
    // not applied), Skip(n), zeroes every output over its whole sample count, counts n
    // (saturating below the largest int64) and returns false. With a tail of 0 a filter thus
    // never processes silence. Audio thread: no lock, no allocation, no throw.
    bool ProcessTail(Containers::TIVector<IAudioStream>& outputs, int32_t sampleCount,
                     const IParamsVariations* variations) override;

    // Does nothing. Audio thread.
    void Skip(int32_t sampleCount) override;

    int32_t GetTailSize() const override { return m_tailSize; }
    int32_t GetLatency() const override { return m_latency; }

    // Tail counter = 0. Audio thread: no lock, no allocation, no throw.
    void ResetTail() override;

    // Skip(INT32_MAX): further than any delay line is long. A filter whose Skip also moves
    // something that the signal did not pollute (an oscillator) overrides this.
    void ClearOutputState(int32_t output) override;

    // ---- IFilter: output data

    // None: the plug-in paces the outputs itself.
    IOutputDataSync* GetOutputDataSync() override;

    // UpdateOutputParams, then UpdateOutputCurves.
    void UpdateOutputData() override;

    const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& GetOutputParamInfos() const override;
    Containers::TIVector<DataModel::Objects::IConstParamInfo>& GetOutputParamInfos() override;

    // A process-wide empty vector.
    const Containers::TIConstValueVector<float>& GetOutputParamsValues() const override;

    const Containers::TIConstVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurveInfos() const override;
    Containers::TIVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurveInfos() override;

    // A process-wide empty vector.
    const Containers::TIConstValueVector<const Math::IFunction&>& GetOutputCurveValues() const override;

    // A process-wide empty vector.
    Containers::TIVector<Core::IDirty>& GetOutputCurveDirtyFlags() override;

    // Destroys the collections in reverse order: output curve infos, output parameter infos,
    // parameter infos, static setting infos.
    ~CBaseCoreDSPFilter() override;

    // ---- hooks

    // Refreshes the output parameter values. Base: nothing.
    virtual void UpdateOutputParams();
    // Refreshes the output curves. Base: nothing.
    virtual void UpdateOutputCurves();
    // Sizes the processing state from the static settings (called by Initialize, after the
    // sample rate is stored). Base: nothing. Main thread; may allocate.
    virtual void ApplyStaticSettings(const Containers::TIConstValueVector<float>& staticSettings);
    // Clears the processing state (delay lines, oscillator phases). Base: nothing.
    virtual void ResetState();

protected:
    // Sample rate 0, tail 0, latency 0, empty collections, tail counter 0.
    CBaseCoreDSPFilter();
    // Copies the sample rate, tail size, latency, every collection element by element and the
    // tail counter. Allocates.
    CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other);
    CBaseCoreDSPFilter& operator=(const CBaseCoreDSPFilter&) = delete;

    // Resize the own collection to the source's count (shrinking allowed), then make element
    // i a full copy of the source's element i (type, range, default, texts and a clone of its
    // formatter). Main thread; allocates.
    void SetStaticSettingInfos(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos);
    void SetParamInfos(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos);

    // Hz; 0 until Initialize.
    double m_sampleRate = 0.0;
    // Samples; written by the derived filter.
    int32_t m_tailSize = 0;
    int32_t m_latency = 0;
    CParamInfos m_staticSettingInfos;
    CParamInfos m_paramInfos;
    CParamInfos m_outputParamInfos;
    CCurveInfos m_outputCurveInfos;
    // Samples covered by ProcessTail since the last ResetTail; never wraps.
    int64_t m_tailCounter = 0;
};

} // namespace Tavro::Audio::DSP
