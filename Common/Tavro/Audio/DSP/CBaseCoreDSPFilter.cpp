/*
 * Holds what every concrete filter shares: the parameter and output description collections, the
 * sample rate, the tail and latency sizes and the tail counter. Initialize drives a fixed sequence
 * of virtual hooks that derived filters override. For each block, ProcessTail decides whether the
 * filter still runs on silence so its tail can ring out, or only skips and silences the outputs.
 * Most output queries return a member collection or a function-local empty static.
 */
#include "Tavro/Audio/DSP/CBaseCoreDSPFilter.h"

#include "Tavro/Audio/DSP/AudioStreamsHelpers.h"
#include "Tavro/Audio/DSP/CEmptyStreams.h"
#include "Tavro/Audio/DSP/CLegacyPresets.h"
#include "Tavro/Audio/DSP/CParamsValues.h"
#include "Tavro/Audio/DSP/IParamsVariations.h"
#include "Tavro/Audio/DSP/IProcessInfo.h"
#include "Tavro/Containers/TPointersValueVector.h"
#include "Tavro/Core/CDirty.h"
#include "Tavro/CoreUtilities/TCollection.h"
#include "Tavro/Math/IFunction.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstCurveInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

// Each parameter's default value, in parameter order.
CParamsValues MakeDefaults(const Containers::TIConstVector<IConstParamInfo>& infos)
{
    // Index i holds the default of parameter i, so the vector lines up with what SetParams and
    // ApplyStaticSettings read by index.
    CParamsValues defaults(infos.GetCount());
    for (int32_t i = 0; i < infos.GetCount(); ++i)
        defaults.SetValue(i, infos.GetAt(i).GetDefaultValue());
    return defaults;
}

void CopyParamInfos(const Containers::TIConstVector<IConstParamInfo>& source,
                    CBaseCoreDSPFilter::CParamInfos& destination)
{
    const int32_t count = source.GetCount();
    // The count is set first so that every index below it exists before it is assigned; a shorter
    // source shrinks the collection.
    destination.GetVector().SetCount(count, true);
    for (int32_t i = 0; i < count; ++i)
        destination.GetVector().GetAt(i) = CParamInfo(source.GetAt(i));
}

} // namespace

CBaseCoreDSPFilter::CBaseCoreDSPFilter() = default;

// The tail counter is copied as well, so a clone taken during a tail continues counting from the
// same point.
CBaseCoreDSPFilter::CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other)
    : IFilter(),
      m_sampleRate(other.m_sampleRate),
      m_tailSize(other.m_tailSize),
      m_latency(other.m_latency),
      m_staticSettingInfos(other.m_staticSettingInfos),
      m_paramInfos(other.m_paramInfos),
      m_outputParamInfos(other.m_outputParamInfos),
      m_outputCurveInfos(other.m_outputCurveInfos),
      m_tailCounter(other.m_tailCounter)
{
}

CBaseCoreDSPFilter::~CBaseCoreDSPFilter() = default;

// ---- description ------------------------------------------------------------------------

const Containers::TIConstVector<IConstParamInfo>& CBaseCoreDSPFilter::GetStaticSettingInfos() const
{
    return m_staticSettingInfos;
}

Containers::TIVector<IConstParamInfo>& CBaseCoreDSPFilter::GetStaticSettingInfos()
{
    return m_staticSettingInfos;
}

void CBaseCoreDSPFilter::Initialize(const Containers::TIConstValueVector<float>* staticSettings, bool resetParams,
                                    double sampleRate)
{
    // Main thread.
    m_sampleRate = sampleRate;

    // Calling through an IFilter reference selects the const overloads and dispatches virtually,
    // so a derived filter that overrides the description getters supplies the defaults.
    const IFilter& self = *this;
    if (staticSettings != nullptr)
    {
        ApplyStaticSettings(*staticSettings);
    }
    else
    {
        const CParamsValues defaults = MakeDefaults(self.GetStaticSettingInfos());
        ApplyStaticSettings(defaults);
    }

    // This comes after ApplyStaticSettings, which sizes the processing state that SetParams may
    // then set.
    if (resetParams)
    {
        const CParamsValues defaults = MakeDefaults(self.GetParamInfos());
        SetParams(defaults);
    }

    // ResetState clears state that ApplyStaticSettings may have just resized. The output values
    // are refreshed last, so they reflect the new parameters and the cleared state.
    ResetTail();
    ResetState();
    UpdateOutputParams();
    UpdateOutputCurves();
}

void CBaseCoreDSPFilter::Reserved()
{
}

const Containers::TIConstVector<IConstParamInfo>& CBaseCoreDSPFilter::GetParamInfos() const
{
    return m_paramInfos;
}

Containers::TIVector<IConstParamInfo>& CBaseCoreDSPFilter::GetParamInfos()
{
    return m_paramInfos;
}

void CBaseCoreDSPFilter::SetParams(const Containers::TIConstValueVector<float>&)
{
}

const ILegacyPresets& CBaseCoreDSPFilter::GetLegacyPresets() const
{
    // A function-local static is built once, on the first call, and is shared by every filter that
    // does not override this method.
    static const CLegacyPresets s_empty(0, nullptr);
    return s_empty;
}

void CBaseCoreDSPFilter::SetStaticSettingInfos(const Containers::TIConstVector<IConstParamInfo>& infos)
{
    CopyParamInfos(infos, m_staticSettingInfos);
}

void CBaseCoreDSPFilter::SetParamInfos(const Containers::TIConstVector<IConstParamInfo>& infos)
{
    CopyParamInfos(infos, m_paramInfos);
}

// ---- real-time processing -----------------------------------------------------------------

bool CBaseCoreDSPFilter::ProcessTail(Containers::TIVector<IAudioStream>& outputs, int32_t sampleCount,
                                     const IParamsVariations* variations)
{
    // Audio thread: no lock, no allocation, no throw.
    if (m_tailCounter < static_cast<int64_t>(GetTailSize()))
    {
        // The counter is below an int32 here, so adding an int32 cannot overflow.
        m_tailCounter += sampleCount;
        // The silent inputs live only on this call's stack; their count follows the process info,
        // so Process sees the input layout it expects.
        const CEmptyStreams silence(GetProcessInfo().GetInputInfos().GetCount(), sampleCount);
        Process(silence, outputs, sampleCount, variations);
        // Example: with a tail of 4800 and blocks of 512, nine blocks bring the counter to 4608,
        // still below 4800, so a tenth silent block runs and the counter reaches 5120. The tail is
        // thus rounded up to whole blocks.
        return true;
    }

    // Outside the tail the filter is not processed, so only the first variation is applied, and
    // the parameters still follow the host.
    if (variations != nullptr && variations->GetCount() >= 1)
        SetParams(variations->GetVariation(0));
    Skip(sampleCount);
    ClearStreams(outputs);
    // The addition is skipped when it would pass INT64_MAX, so the counter stops growing instead
    // of wrapping.
    if (sampleCount < 0 || m_tailCounter <= INT64_MAX - sampleCount)
        m_tailCounter += sampleCount;
    return false;
}

void CBaseCoreDSPFilter::Skip(int32_t)
{
}

void CBaseCoreDSPFilter::ClearOutputState(int32_t)
{
    // The output index is ignored. CCircularAudioBuffer::Skip zeroes a whole ring for any count
    // above its size, so INT32_MAX clears every ring that a derived Skip moves.
    Skip(INT32_MAX);
}

void CBaseCoreDSPFilter::ResetTail()
{
    // Audio thread: no lock, no allocation, no throw.
    m_tailCounter = 0;
}

// ---- output data --------------------------------------------------------------------------

IOutputDataSync* CBaseCoreDSPFilter::GetOutputDataSync()
{
    return nullptr;
}

void CBaseCoreDSPFilter::UpdateOutputData()
{
    // The parameters are refreshed before the curves, the same order that Initialize uses.
    UpdateOutputParams();
    UpdateOutputCurves();
}

const Containers::TIConstVector<IConstParamInfo>& CBaseCoreDSPFilter::GetOutputParamInfos() const
{
    return m_outputParamInfos;
}

Containers::TIVector<IConstParamInfo>& CBaseCoreDSPFilter::GetOutputParamInfos()
{
    return m_outputParamInfos;
}

const Containers::TIConstValueVector<float>& CBaseCoreDSPFilter::GetOutputParamsValues() const
{
    // A shared vector of count 0, built once on the first call.
    static const CParamsValues s_empty(0);
    return s_empty;
}

const Containers::TIConstVector<IConstCurveInfo>& CBaseCoreDSPFilter::GetOutputCurveInfos() const
{
    return m_outputCurveInfos;
}

Containers::TIVector<IConstCurveInfo>& CBaseCoreDSPFilter::GetOutputCurveInfos()
{
    return m_outputCurveInfos;
}

const Containers::TIConstValueVector<const Math::IFunction&>& CBaseCoreDSPFilter::GetOutputCurveValues() const
{
    static const Containers::TPointersValueVector<Math::IFunction> s_empty;
    return s_empty;
}

Containers::TIVector<Core::IDirty>& CBaseCoreDSPFilter::GetOutputCurveDirtyFlags()
{
    // Empty, so sharing one writable vector between all instances and threads is harmless.
    static CoreUtilities::TCollection<Core::CDirty, Core::IDirty> s_empty(0);
    return s_empty;
}

// ---- hooks --------------------------------------------------------------------------------

void CBaseCoreDSPFilter::UpdateOutputParams()
{
}

void CBaseCoreDSPFilter::UpdateOutputCurves()
{
}

void CBaseCoreDSPFilter::ApplyStaticSettings(const Containers::TIConstValueVector<float>&)
{
}

void CBaseCoreDSPFilter::ResetState()
{
}

} // namespace Tavro::Audio::DSP
