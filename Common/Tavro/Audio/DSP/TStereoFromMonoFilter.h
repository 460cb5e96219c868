#pragma once

#include "Tavro/Audio/DSP/CAudioStreamToStreams.h"
#include "Tavro/Audio/DSP/CConstParamsValuesMux.h"
#include "Tavro/Audio/DSP/CInputInfo.h"
#include "Tavro/Audio/DSP/COutputDataSyncMux.h"
#include "Tavro/Audio/DSP/COutputInfo.h"
#include "Tavro/Audio/DSP/CProcessInfo.h"
#include "Tavro/Audio/DSP/IFilter.h"
#include "Tavro/Audio/DSP/TMonoToStereoInfo.h"
#include "Tavro/Containers/TVectorMux.h"
#include "Tavro/Core/IDirty.h"
#include "Tavro/DataModel/Objects/CCurveInfo.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/Math/CConstFunctionValuesMux.h"

#include <cstdint>
#include <vector>

namespace Tavro::Audio::DSP {

// A stereo filter made of two independent mono filters of class F: channel 0 goes through
// the left one, channel 1 through the right one, and both get the same parameters at the
// same time, so they go through the same states (each with its own delay lines and
// oscillators). To the rest of the system the pair is one IFilter:
// - channels: twice F's counts, every input named like F's input 0 and every output like
//   F's output 0 (the stereo flanger: "In", "In" / "Out", "Out");
// - information, static settings, parameters and built-in presets: the left filter's (the
//   parameters are not doubled);
// - latency and tail: the larger of the two filters' values;
// - output parameters and output curves: the left filter's, each name followed by " (L)",
//   then the right filter's, followed by " (R)"; their values, curves and dirty flags in the
//   same order.
//
// F derives from CBaseCoreDSPFilter, is default- and copy-constructible and has at most one
// input and one output: the wrapper hands it exactly one stream per side. The calls into
// the two filters are bound to F, not dispatched through IFilter.
//
// Threads as for every filter (IFilter): no lock; the callers serialise the calls; left is
// processed before right in the calling thread. Process, ProcessTail, Skip and ResetTail
// allocate nothing.
template <class F>
class TStereoFromMonoFilter : public virtual IFilter
{
public:
    using COutputParamInfos = TMonoToStereoInfo<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo,
                                                Containers::TIVector<DataModel::Objects::IConstParamInfo>>;
    using COutputCurveInfos = TMonoToStereoInfo<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo,
                                                Containers::TIVector<DataModel::Objects::IConstCurveInfo>>;
    using CDirtyFlagsMux = Containers::TVectorMux<Core::IDirty, Containers::TIVector<Core::IDirty>>;

    // ------------------------------------------------------------------------------------
    // Construction (main thread; allocates)

    // Two default F; the doubled output descriptions built from the left one; the muxes over
    // the two; the channel counts doubled.
    TStereoFromMonoFilter()
        : m_left(),
          m_right(),
          m_outputParamInfos(m_left.F::GetOutputParamInfos(), 0, -1),
          m_outputCurveInfos(m_left.F::GetOutputCurveInfos(), 0, -1),
          m_outputParamsValues(&m_left.F::GetOutputParamsValues(), &m_right.F::GetOutputParamsValues()),
          m_outputCurveValues(&m_left.F::GetOutputCurveValues(), &m_right.F::GetOutputCurveValues()),
          m_outputCurveDirtyFlags(&m_left.F::GetOutputCurveDirtyFlags(), &m_right.F::GetOutputCurveDirtyFlags()),
          m_inputCount(2 * m_left.F::GetProcessInfo().GetInputInfos().GetCount()),
          m_outputCount(2 * m_left.F::GetProcessInfo().GetOutputInfos().GetCount()),
          m_processInfo(MakeProcessInfo(m_left.F::GetProcessInfo(), m_inputCount, m_outputCount)),
          m_outputDataSync(&m_left, &m_right)
    {
    }

    // Copies of the other's two filters as F's copy constructor makes them; the output
    // descriptions are rebuilt from the new left filter and the muxes bound to the new
    // filters; counts and process information copied.
    TStereoFromMonoFilter(const TStereoFromMonoFilter& other)
        : IFilter(),
          m_left(other.m_left),
          m_right(other.m_right),
          m_outputParamInfos(m_left.F::GetOutputParamInfos(), 0, -1),
          m_outputCurveInfos(m_left.F::GetOutputCurveInfos(), 0, -1),
          m_outputParamsValues(&m_left.F::GetOutputParamsValues(), &m_right.F::GetOutputParamsValues()),
          m_outputCurveValues(&m_left.F::GetOutputCurveValues(), &m_right.F::GetOutputCurveValues()),
          m_outputCurveDirtyFlags(&m_left.F::GetOutputCurveDirtyFlags(), &m_right.F::GetOutputCurveDirtyFlags()),
          m_inputCount(other.m_inputCount),
          m_outputCount(other.m_outputCount),
          m_processInfo(other.m_processInfo),
          m_outputDataSync(&m_left, &m_right)
    {
    }

    TStereoFromMonoFilter& operator=(const TStereoFromMonoFilter&) = delete;

    // A new wrapper made by the copy constructor; the caller owns it.
    IFilter* Clone() const override { return new TStereoFromMonoFilter(*this); }

    // ------------------------------------------------------------------------------------
    // Description: the left filter's

    const DataModel::Objects::IConstProductInfo& GetInfo() const override { return m_left.F::GetInfo(); }

    const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& GetStaticSettingInfos() const override
    {
        return m_left.F::GetStaticSettingInfos();
    }
    Containers::TIVector<DataModel::Objects::IConstParamInfo>& GetStaticSettingInfos() override
    {
        return m_left.F::GetStaticSettingInfos();
    }

    // ------------------------------------------------------------------------------------
    // Set-up

    // Left, then right. Main thread; may allocate.
    void Initialize(const Containers::TIConstValueVector<float>* staticSettings, bool resetParams,
                    double sampleRate) override
    {
        m_left.F::Initialize(staticSettings, resetParams, sampleRate);
        m_right.F::Initialize(staticSettings, resetParams, sampleRate);
    }

    // Does nothing (not forwarded).
    void Reserved() override {}

    const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& GetParamInfos() const override
    {
        return m_left.F::GetParamInfos();
    }
    Containers::TIVector<DataModel::Objects::IConstParamInfo>& GetParamInfos() override
    {
        return m_left.F::GetParamInfos();
    }

    // The same values to left, then right.
    void SetParams(const Containers::TIConstValueVector<float>& values) override
    {
        m_left.F::SetParams(values);
        m_right.F::SetParams(values);
    }

    const ILegacyPresets& GetLegacyPresets() const override { return m_left.F::GetLegacyPresets(); }

    // The wrapper's own: twice F's channel counts.
    const IProcessInfo& GetProcessInfo() const override { return m_processInfo; }

    // ------------------------------------------------------------------------------------
    // Real-time processing (audio thread: no lock, no allocation, no throw)

    // Input and output stream 0 through the left filter, then stream 1 through the right one,
    // with the same sample count and variations. A side whose channel count is 0, or a
    // vector that holds fewer streams than that, hands the filter an empty vector there.
    void Process(const Containers::TIConstVector<IAudioStream>& inputs, Containers::TIVector<IAudioStream>& outputs,
                 int32_t sampleCount, const IParamsVariations* variations) override
    {
        {
            const CAudioStreamToStreams in(InputStream(inputs, 0));
            CAudioStreamToStreams out(OutputStream(outputs, 0));
            m_left.F::Process(in, out, sampleCount, variations);
        }
        {
            const CAudioStreamToStreams in(InputStream(inputs, 1));
            CAudioStreamToStreams out(OutputStream(outputs, 1));
            m_right.F::Process(in, out, sampleCount, variations);
        }
    }

    // The left filter's tail into output stream 0, then the right filter's into stream 1;
    // both always run. True when either still produced a tail.
    bool ProcessTail(Containers::TIVector<IAudioStream>& outputs, int32_t sampleCount,
                     const IParamsVariations* variations) override
    {
        CAudioStreamToStreams left(OutputStream(outputs, 0));
        const bool leftTail = m_left.F::ProcessTail(left, sampleCount, variations);
        CAudioStreamToStreams right(OutputStream(outputs, 1));
        const bool rightTail = m_right.F::ProcessTail(right, sampleCount, variations);
        return leftTail || rightTail;
    }

    // Left, then right.
    void Skip(int32_t sampleCount) override
    {
        m_left.F::Skip(sampleCount);
        m_right.F::Skip(sampleCount);
    }

    // The left filter's state for outputs below F's output count, the right filter's for the
    // next ones (as its own output - F's count); the other filter is left alone.
    void ClearOutputState(int32_t output) override
    {
        const int32_t half = m_outputCount / 2;
        if (output >= 0 && output < half)
            m_left.F::ClearOutputState(output);
        else if (output >= half && output < m_outputCount)
            m_right.F::ClearOutputState(output - half);
    }

    // The larger of the two filters' values.
    int32_t GetTailSize() const override
    {
        const int32_t left = m_left.F::GetTailSize();
        const int32_t right = m_right.F::GetTailSize();
        return left > right ? left : right;
    }
    int32_t GetLatency() const override
    {
        const int32_t left = m_left.F::GetLatency();
        const int32_t right = m_right.F::GetLatency();
        return left > right ? left : right;
    }

    // Left, then right.
    void ResetTail() override
    {
        m_left.F::ResetTail();
        m_right.F::ResetTail();
    }

    // ------------------------------------------------------------------------------------
    // Output data

    // The pair's pacing when either filter paces its outputs itself, else none.
    IOutputDataSync* GetOutputDataSync() override
    {
        if (m_left.F::GetOutputDataSync() != nullptr || m_right.F::GetOutputDataSync() != nullptr)
            return &m_outputDataSync;
        return nullptr;
    }

    // Left, then right; then the value muxes follow the value objects the filters hand out
    // now, since a filter may replace them while updating.
    void UpdateOutputData() override
    {
        m_left.F::UpdateOutputData();
        m_right.F::UpdateOutputData();
        m_outputParamsValues.SetVectors(&m_left.F::GetOutputParamsValues(), &m_right.F::GetOutputParamsValues());
        m_outputCurveValues.SetVectors(&m_left.F::GetOutputCurveValues(), &m_right.F::GetOutputCurveValues());
    }

    const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& GetOutputParamInfos() const override
    {
        return m_outputParamInfos;
    }
    Containers::TIVector<DataModel::Objects::IConstParamInfo>& GetOutputParamInfos() override
    {
        return m_outputParamInfos;
    }

    // Left's values, then right's.
    const Containers::TIConstValueVector<float>& GetOutputParamsValues() const override { return m_outputParamsValues; }

    const Containers::TIConstVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurveInfos() const override
    {
        return m_outputCurveInfos;
    }
    Containers::TIVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurveInfos() override
    {
        return m_outputCurveInfos;
    }

    // Left's curves, then right's.
    const Containers::TIConstValueVector<const Math::IFunction&>& GetOutputCurveValues() const override
    {
        return m_outputCurveValues;
    }

    // Left's flags, then right's.
    Containers::TIVector<Core::IDirty>& GetOutputCurveDirtyFlags() override { return m_outputCurveDirtyFlags; }

    // Members go in reverse order: the muxes before the filters they point into, the right
    // filter before the left.
    ~TStereoFromMonoFilter() override = default;

private:
    // Every description named like the mono filter's first one on its side.
    static CProcessInfo MakeProcessInfo(const IProcessInfo& mono, int32_t inputCount, int32_t outputCount)
    {
        const auto& monoInputs = mono.GetInputInfos();
        const auto& monoOutputs = mono.GetOutputInfos();
        std::vector<CInputInfo> inputs;
        std::vector<COutputInfo> outputs;
        if (monoInputs.GetCount() > 0)
        {
            const IInputInfo& first = monoInputs.GetAt(0);
            inputs.assign(static_cast<size_t>(inputCount), CInputInfo(first.GetName(), first.GetComment()));
        }
        if (monoOutputs.GetCount() > 0)
        {
            const IOutputInfo& first = monoOutputs.GetAt(0);
            outputs.assign(static_cast<size_t>(outputCount), COutputInfo(first.GetName(), first.GetComment()));
        }
        return CProcessInfo(inputCount, outputCount, inputs.empty() ? nullptr : inputs.data(),
                            outputs.empty() ? nullptr : outputs.data());
    }

    // Stream `index` when the wrapper has that channel and the vector holds it, else none.
    // The one-stream view is only ever read, so the const is restored by the view's
    // read-only face.
    IAudioStream* InputStream(const Containers::TIConstVector<IAudioStream>& inputs, int32_t index) const
    {
        if (m_inputCount == 0 || index >= inputs.GetCount())
            return nullptr;
        return const_cast<IAudioStream*>(&inputs.GetAt(index));
    }

    IAudioStream* OutputStream(Containers::TIVector<IAudioStream>& outputs, int32_t index) const
    {
        if (m_outputCount == 0 || index >= outputs.GetCount())
            return nullptr;
        return &outputs.GetAt(index);
    }

    F m_left;
    F m_right;
    COutputParamInfos m_outputParamInfos;
    COutputCurveInfos m_outputCurveInfos;
    CConstParamsValuesMux m_outputParamsValues;
    Math::CConstFunctionValuesMux m_outputCurveValues;
    CDirtyFlagsMux m_outputCurveDirtyFlags;
    int32_t m_inputCount;
    int32_t m_outputCount;
    CProcessInfo m_processInfo;
    COutputDataSyncMux m_outputDataSync;
};

} // namespace Tavro::Audio::DSP
