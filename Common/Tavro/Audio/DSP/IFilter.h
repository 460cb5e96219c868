#pragma once

#include "Tavro/Containers/TIConstValueVector.h"
#include "Tavro/Containers/TIConstVector.h"
#include "Tavro/Containers/TIVector.h"

#include <cstdint>

namespace Tavro::Core {
class IDirty;
}
namespace Tavro::Math {
class IFunction;
}
namespace Tavro::DataModel::Objects {
class IConstCurveInfo;
class IConstParamInfo;
class IConstProductInfo;
} // namespace Tavro::DataModel::Objects

namespace Tavro::Audio::DSP {

class IAudioStream;
class ILegacyPresets;
class IOutputDataSync;
class IParamsVariations;
class IProcessInfo;

// A signal processor: it describes its parameters, static settings, channels, built-in
// presets and outputs, and turns blocks of input samples into blocks of output samples.
// The plug-in drives every filter through this interface without knowing its class.
//
// Parameter values arrive as a full vector (SetParams) or, with each processing call, as
// variations that describe how every parameter moves during the block (IParamsVariations).
//
// Threads: Process, ProcessTail, Skip and ResetTail run on the host's audio thread;
// Initialize, SetParams and the getters also on the host's main thread. The callers
// serialise the calls (the host adapter's lock): a filter never runs two operations at once
// and holds no lock itself. Objects returned by GetInfo, GetLegacyPresets, GetProcessInfo
// and the base's default output getters belong to the filter CLASS (process-wide) and
// outlive every instance; the description collections belong to the instance.
class IFilter
{
public:
    // A new filter of the same class, a copy of this one; the caller owns it. Main thread;
    // allocates.
    virtual IFilter* Clone() const = 0;

    // Name, version, copyright text and description text.
    virtual const DataModel::Objects::IConstProductInfo& GetInfo() const = 0;

    // ---- static settings (values fixed at initialisation: buffer sizes and the like)

    virtual const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& GetStaticSettingInfos() const = 0;
    virtual Containers::TIVector<DataModel::Objects::IConstParamInfo>& GetStaticSettingInfos() = 0;

    // Stores the sample rate (Hz), applies the static settings (null: their defaults), sets
    // every parameter to its default when resetParams is true, restarts the tail and clears
    // the processing state. May run again at any time (sample-rate change); must run before
    // the first Process. Main thread; may allocate.
    virtual void Initialize(const Containers::TIConstValueVector<float>* staticSettings, bool resetParams,
                            double sampleRate) = 0;

    // Nothing calls it; implementations do nothing.
    virtual void Reserved() = 0;

    // ---- parameters

    // Element i describes parameter i of every value vector and variation order.
    virtual const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& GetParamInfos() const = 0;
    virtual Containers::TIVector<DataModel::Objects::IConstParamInfo>& GetParamInfos() = 0;

    // Applies one value per parameter at once. Main thread or audio thread (tails); no
    // allocation.
    virtual void SetParams(const Containers::TIConstValueVector<float>& values) = 0;

    // The built-in preset bank (process-wide).
    virtual const ILegacyPresets& GetLegacyPresets() const = 0;

    // The input and output descriptions; their counts are the channel counts.
    virtual const IProcessInfo& GetProcessInfo() const = 0;

    // ---- real-time processing

    // Produces sampleCount samples on the outputs from the inputs, applying the variations
    // (or none: no parameter moves) per sample. In-place buffers (an output stream over the
    // same samples as an input stream) are allowed. Audio thread: no lock, no allocation,
    // no throw.
    virtual void Process(const Containers::TIConstVector<IAudioStream>& inputs,
                         Containers::TIVector<IAudioStream>& outputs, int32_t sampleCount,
                         const IParamsVariations* variations) = 0;

    // A block of silent input. Returns true when the filter still produced its tail from
    // silence, false when it output zeros (then only order 0 of the variations is applied and
    // the state advanced). The outputs must be writable over their whole sample count.
    // Audio thread: no lock, no allocation, no throw.
    virtual bool ProcessTail(Containers::TIVector<IAudioStream>& outputs, int32_t sampleCount,
                             const IParamsVariations* variations) = 0;

    // Advances the state over sampleCount samples without producing audio. Audio thread: no
    // lock, no allocation, no throw.
    virtual void Skip(int32_t sampleCount) = 0;

    // Samples of output that follow the end of the input.
    virtual int32_t GetTailSize() const = 0;
    // Delay in samples between input and output.
    virtual int32_t GetLatency() const = 0;

    // Restarts the tail counter; called before every block of real input. Audio thread.
    virtual void ResetTail() = 0;

    // Drops what the filter holds of the signal that reaches output channel `output` (delay
    // lines and other memories of past samples), after that channel's output went non-finite:
    // its parameters, its oscillators and the other channels go on as they are. An output
    // outside the channel range does nothing. Audio thread: no lock, no allocation, no throw.
    virtual void ClearOutputState(int32_t output) = 0;

    // ---- output data (values and curves the filter produces, published at a paced rate)

    // The filter's own pacing, or null (the plug-in then uses its own).
    virtual IOutputDataSync* GetOutputDataSync() = 0;

    // Computes the output parameters and curves for publication.
    virtual void UpdateOutputData() = 0;

    virtual const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& GetOutputParamInfos() const = 0;
    virtual Containers::TIVector<DataModel::Objects::IConstParamInfo>& GetOutputParamInfos() = 0;

    // The current output parameter values, one per output parameter info.
    virtual const Containers::TIConstValueVector<float>& GetOutputParamsValues() const = 0;

    virtual const Containers::TIConstVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurveInfos() const = 0;
    virtual Containers::TIVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurveInfos() = 0;

    // The current output curves, one function per output curve info.
    virtual const Containers::TIConstValueVector<const Math::IFunction&>& GetOutputCurveValues() const = 0;

    // One dirty flag per output curve, set when the curve changed; the reader resets them.
    virtual Containers::TIVector<Core::IDirty>& GetOutputCurveDirtyFlags() = 0;

    virtual ~IFilter() = default;
};

} // namespace Tavro::Audio::DSP
