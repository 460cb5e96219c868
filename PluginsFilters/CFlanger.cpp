#include "PluginsFilters/CFlanger.h"

#include "Tavro/Audio/DSP/CLegacyPreset.h"
#include "Tavro/Audio/DSP/CLegacyPresets.h"
#include "Tavro/Audio/DSP/CParamsValues.h"
#include "Tavro/Audio/DSP/CProcessInfo.h"
#include "Tavro/Audio/DSP/IAudioStream.h"
#include "Tavro/Audio/DSP/IParamsVariations.h"
#include "Tavro/Core/TLinearInterpolator.h"
#include "Tavro/Core/TLookupTable.h"
#include "Tavro/CoreUtilities/TCollection.h"
#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/CParamValueToText.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"
#include "Tavro/Math/FunctionsLibrary.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace PluginsFilters {

using Tavro::Audio::DSP::Algorithm::CLFO;
using Tavro::Audio::DSP::CLegacyPreset;
using Tavro::Audio::DSP::CLegacyPresets;
using Tavro::Audio::DSP::CParamsValues;
using Tavro::Audio::DSP::CProcessInfo;
using Tavro::Audio::DSP::IAudioStream;
using Tavro::Audio::DSP::IParamsVariations;
using Tavro::Containers::TIConstValueVector;
using Tavro::Containers::TIConstVector;
using Tavro::Containers::TIVector;
using Tavro::DataModel::Objects::CEnumToText;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::DataModel::Objects::CParamValueToText;
using Tavro::DataModel::Objects::CProductInfo;
using Tavro::DataModel::Objects::IConstParamInfo;

namespace {

using CParamInfoCollection = Tavro::CoreUtilities::TCollection<CParamInfo, IConstParamInfo>;
using CDecibelTable = Tavro::Core::TLookupTable<float, Tavro::Core::TLinearInterpolator<float, float>>;

// Percent to fraction: the single-precision float nearest 0.01, as every conversion uses.
constexpr float kPercent = 0.01f;
// Milliseconds to seconds for the delay, applied in double precision.
constexpr double kMilliseconds = 0.001;
// Half a millisecond per millisecond of "max delay": the sweep reaches twice the delay.
constexpr float kMaxDelayFactor = 0.002f;

constexpr float kParamDefaults[CFlanger::kParamCount] = {0.0f, 100.0f, 0.0f, 0.0f, 5.0f, 70.0f, 0.4f, 0.0f, 0.0f};
constexpr float kMaxDelayDefault = 20.0f;

// Beyond these magnitudes a delay or a phase no longer fits the integer conversions; values
// that large only come from parameters far outside their ranges.
constexpr float kDelayLimit = 1073741824.0f;       // 2^30 samples
constexpr double kPhaseLimit = 9007199254740992.0; // 2^53 table points

const CParamInfoCollection& StaticSettingDescriptions()
{
    static const CParamInfo infos[] = {
        CParamInfo(2, "max delay", "ms", "this caracterizes the maximun available Flanger delay", nullptr, true, 0.0f,
                   60.0f, kMaxDelayDefault),
    };
    static const CParamInfoCollection collection(1, infos);
    return collection;
}

CParamInfo FloatParam(const char* name, const char* unit, const char* format, float minimum, float maximum,
                      float defaultValue)
{
    return CParamInfo(2, name, unit, "", new CParamValueToText(format, false, "{value}"), true, minimum, maximum,
                      defaultValue);
}

const CParamInfoCollection& ParamDescriptions()
{
    static const CParamInfo infos[CFlanger::kParamCount] = {
        FloatParam("Gain", "dB", "%+.1f", -20.0f, 20.0f, kParamDefaults[CFlanger::kGain]),
        FloatParam("Dry", "%", "%.0f", 0.0f, 100.0f, kParamDefaults[CFlanger::kDry]),
        FloatParam("Feedfwd", "%", "%+.0f", -100.0f, 100.0f, kParamDefaults[CFlanger::kFeedForward]),
        FloatParam("Feedback", "%", "%+.0f", -100.0f, 100.0f, kParamDefaults[CFlanger::kFeedback]),
        FloatParam("Delay", "ms", "%.2f", 0.0f, 10.0f, kParamDefaults[CFlanger::kDelay]),
        FloatParam("Depth", "%", "%.0f", 0.0f, 100.0f, kParamDefaults[CFlanger::kDepth]),
        FloatParam("Rate", "Hz", "%.2f", 0.0f, 20.0f, kParamDefaults[CFlanger::kRate]),
        CParamInfo(1, "Shape", "", "0: Sine, 1:Triangle", new CEnumToText("Sine;Triangle", 0), true, 0.0f, 1.0f,
                   kParamDefaults[CFlanger::kShape]),
        FloatParam("Phase", "%", "%.0f", 0.0f, 100.0f, kParamDefaults[CFlanger::kPhase]),
    };
    static const CParamInfoCollection collection(CFlanger::kParamCount, infos);
    return collection;
}

// The dB-to-gain conversion: 1024 points over -60 .. 60 dB (1025 entries).
const CDecibelTable& DecibelTable()
{
    static const CDecibelTable table(1024, &Tavro::Math::FunctionsLibrary::FromdB, -60.0f, 60.0f);
    return table;
}

uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Exponent bits all ones: infinite or NaN.
bool IsNonFinite(float value)
{
    return (FloatBits(value) & 0x7F800000u) == 0x7F800000u;
}

// Exponent bits all zero (zero or denormal) or all ones (infinite or NaN): nothing the
// feedback line should keep. One unsigned comparison covers both ends.
bool IsFlushed(float value)
{
    return ((FloatBits(value) & 0x7F800000u) - 0x00800000u) >= 0x7F000000u;
}

constexpr uint32_t Bit(int32_t param)
{
    return uint32_t(1) << param;
}

// The parameters whose coefficients need neither the dB table nor an oscillator switch.
constexpr uint32_t kPlainParams = Bit(CFlanger::kFeedback) | Bit(CFlanger::kDelay) | Bit(CFlanger::kDepth) |
                                  Bit(CFlanger::kRate) | Bit(CFlanger::kPhase);

// Clamps to [-limit, limit]; NaN gives -limit.
template <class T>
T ClampMagnitude(T value, T limit)
{
    value = value > -limit ? value : -limit;
    return value < limit ? value : limit;
}

// Below this magnitude every phase of a stretch fits a 32-bit integer, so that the packed
// conversions give the same indices as the 64-bit ones.
constexpr double kNarrowPhaseLimit = 1073741824.0; // 2^30 table points

// The taps (delay + 1) and fractions of `count` samples without ramps or clamps, from their
// phases (phase + offset, in double precision): each sample's arithmetic exactly as in the
// loop of RunStatic, four samples at a time where the processor has packed instructions
// (which round as the scalar ones do; no fused multiply-add). Every phase lies within
// kNarrowPhaseLimit, every delay within the delay limit.
void TapsFromPhases(const double* phases, int32_t count, const float* table, int32_t tableMask, float depth,
                    float delay, int32_t* taps, float* fractions)
{
    int32_t j = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(tableMask);
    const __m128i one = _mm_set1_epi32(1);
    const __m128 depths = _mm_set1_ps(depth);
    const __m128 delays = _mm_set1_ps(delay);
    const __m128 ones = _mm_set1_ps(1.0f);
    for (; j + 4 <= count; j += 4)
    {
        const __m128d p01 = _mm_loadu_pd(phases + j);
        const __m128d p23 = _mm_loadu_pd(phases + j + 2);
        const __m128i i01 = _mm_cvttpd_epi32(p01);
        const __m128i i23 = _mm_cvttpd_epi32(p23);
        const __m128 f01 = _mm_cvtpd_ps(_mm_sub_pd(p01, _mm_cvtepi32_pd(i01)));
        const __m128 f23 = _mm_cvtpd_ps(_mm_sub_pd(p23, _mm_cvtepi32_pd(i23)));
        const __m128 f = _mm_movelh_ps(f01, f23);
        const __m128i i = _mm_unpacklo_epi64(i01, i23);
        alignas(16) int32_t first[4];
        alignas(16) int32_t second[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(first), _mm_and_si128(i, mask));
        _mm_store_si128(reinterpret_cast<__m128i*>(second), _mm_and_si128(_mm_add_epi32(i, one), mask));
        const __m128 t0 = _mm_setr_ps(table[first[0]], table[first[1]], table[first[2]], table[first[3]]);
        const __m128 t1 = _mm_setr_ps(table[second[0]], table[second[1]], table[second[2]], table[second[3]]);
        const __m128 lfo = _mm_add_ps(t0, _mm_mul_ps(_mm_sub_ps(t1, t0), f));
        const __m128 d = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(lfo, depths), ones), delays);
        const __m128i k = _mm_cvttps_epi32(d);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(taps + j), _mm_add_epi32(k, one));
        _mm_storeu_ps(fractions + j, _mm_sub_ps(d, _mm_cvtepi32_ps(k)));
    }
#endif
    for (; j < count; ++j)
    {
        const double p = phases[j];
        const int64_t i = static_cast<int64_t>(p);
        const float f = static_cast<float>(p - static_cast<double>(i));
        const float t0 = table[i & tableMask];
        const float lfo = t0 + (table[(i + 1) & tableMask] - t0) * f;
        const float d = (lfo * depth + 1.0f) * delay;
        const int32_t k = static_cast<int32_t>(d);
        taps[j] = k + 1;
        fractions[j] = d - static_cast<float>(k);
    }
}

// The gains of a stretch: the same for every sample, or one per sample while ramping.
struct SConstantGains
{
    float feedback;
    float dry;
    float feedForward;
    float Feedback(int32_t) const { return feedback; }
    float Dry(int32_t) const { return dry; }
    float FeedForward(int32_t) const { return feedForward; }
};

struct SRampedGains
{
    const float* feedback;
    const float* dry;
    const float* feedForward;
    float Feedback(int32_t j) const { return feedback[j]; }
    float Dry(int32_t j) const { return dry[j]; }
    float FeedForward(int32_t j) const { return feedForward[j]; }
};

// The delay lines over `count` samples whose taps (delay + 1, in samples) and fractions were
// computed before: input line, feedback path with its flush, feed-forward path. Both lines
// share the mask and the write position w; returns the position after the last sample.
// The input is read before the output is written, so in place works.
template <class Gains>
inline int32_t RunDelayLines(const float* in, int32_t inputStride, float* out, int32_t outputStride, int32_t count,
                             float* inputLine, float* feedbackLine, int32_t mask, int32_t w, const int32_t* taps,
                             const float* fractions, const Gains& gains)
{
    for (int32_t j = 0; j < count; ++j)
    {
        float x = in[static_cast<int64_t>(j) * inputStride];
        x = IsNonFinite(x) ? 0.0f : x;
        const int32_t back = w - taps[j];
        const float fr = fractions[j];

        inputLine[w] = x;
        const float a = feedbackLine[back & mask];
        const float b = feedbackLine[(back - 1) & mask];
        float v = ((b - a) * fr + a) * gains.Feedback(j) + x * gains.Dry(j);
        v = IsFlushed(v) ? 0.0f : v;
        feedbackLine[w] = v;

        const float c = inputLine[back & mask];
        const float e = inputLine[(back - 1) & mask];
        out[static_cast<int64_t>(j) * outputStride] = v + ((e - c) * fr + c) * gains.FeedForward(j);
        w = (w + 1) & mask;
    }
    return w;
}

} // namespace

// ----------------------------------------------------------------------------------------
// Construction

CFlanger::CFlanger()
    : m_inputLine(0),
      m_feedbackLine(0),
      m_triangleOscillator(kOscillatorPoints),
      m_sineOscillator(kOscillatorPoints)
{
    SetStaticSettingInfos(StaticSettingDescriptions());
    SetParamInfos(ParamDescriptions());
    m_sineOscillator.FillSine(-1.0f, 1.0f);
    m_triangleOscillator.FillTriangle();
    m_currentOscillator = &m_sineOscillator;
}

CFlanger::CFlanger(const CFlanger& other)
    : IFilter(),
      CBaseCoreDSPFilter(other),
      m_dryGain(other.m_dryGain),
      m_feedForwardGain(other.m_feedForwardGain),
      m_feedback(other.m_feedback),
      m_delay(other.m_delay),
      m_depth(other.m_depth),
      m_gain(other.m_gain),
      m_tailFeedback(other.m_tailFeedback),
      m_inputLine(other.m_inputLine),
      m_feedbackLine(other.m_feedbackLine),
      m_triangleOscillator(kOscillatorPoints),
      m_sineOscillator(kOscillatorPoints)
{
    std::memcpy(m_orders, other.m_orders, sizeof m_orders);
    m_sineOscillator.FillSine(-1.0f, 1.0f);
    m_triangleOscillator.FillTriangle();
    m_currentOscillator =
        other.m_currentOscillator == &other.m_triangleOscillator ? &m_triangleOscillator : &m_sineOscillator;
}

CFlanger::~CFlanger()
{
}

Tavro::Audio::DSP::IFilter* CFlanger::Clone() const
{
    return new CFlanger(*this);
}

// ----------------------------------------------------------------------------------------
// Description

const Tavro::DataModel::Objects::IConstProductInfo& CFlanger::GetInfo() const
{
    static const CProductInfo info("Flanger", "1", "Copyright (c) Ferrow Audio", "Classic Flanger Effect");
    return info;
}

const Tavro::Audio::DSP::IProcessInfo& CFlanger::GetProcessInfo() const
{
    static const CProcessInfo info(1, 1);
    return info;
}

const Tavro::Audio::DSP::ILegacyPresets& CFlanger::GetLegacyPresets() const
{
    // Gain, Dry, Feedfwd, Feedback, Delay, Depth, Rate, Shape, Phase.
    static const float rows[10][kParamCount] = {
        {-3, 100, 100, 0, 10, 60, 0.9f, 0, 0},
        {-3, 100, 70, 75, 5, 100, 0.6f, 0, 0},
        {-3, 100, 0, 80, 0.5f, 60, 2, 0, 0},
        {-3, 100, 70, 70, 6, 70, 13, 0, 0},
        {-3, 100, 60, 75, 10, 60, 0.3f, 0, 0},
        {-3, 100, 70, 70, 1, 60, 0.9f, 1, 0},
        {-3, 0, 100, 0, 10, 80, 2, 0, 0},
        {-3, 30, 100, 90, 8.5f, 11, 5.5f, 0, 0},
        {-15, 100, 100, 99, 7, 1, 0.2f, 0, 0},
        {0, 1, 1, 1, 1, 1, 1, 1, 0}, // a mask: the marked parameters get random values
    };
    static const CLegacyPreset presets[10] = {
        CLegacyPreset(0, CParamsValues(kParamCount, rows[0]), "Chorus", ""),
        CLegacyPreset(0, CParamsValues(kParamCount, rows[1]), "Deep Flange", ""),
        CLegacyPreset(0, CParamsValues(kParamCount, rows[2]), "Fast Treble Flange", ""),
        CLegacyPreset(0, CParamsValues(kParamCount, rows[3]), "Helicopter", ""),
        CLegacyPreset(0, CParamsValues(kParamCount, rows[4]), "Slow Bass Flange", ""),
        CLegacyPreset(0, CParamsValues(kParamCount, rows[5]), "Classic Flange", ""),
        CLegacyPreset(0, CParamsValues(kParamCount, rows[6]), "Wow", ""),
        CLegacyPreset(0, CParamsValues(kParamCount, rows[7]), "Vibrato", ""),
        CLegacyPreset(0, CParamsValues(kParamCount, rows[8]), "Metal", ""),
        CLegacyPreset(1, CParamsValues(kParamCount, rows[9]), "Random", ""),
    };
    static const CLegacyPresets bank(10, presets);
    return bank;
}

// ----------------------------------------------------------------------------------------
// Set-up

void CFlanger::SetParams(const TIConstValueVector<float>& values)
{
    if (m_sampleRate == 0.0)
        return;
    ReadParams(values, 0);
    UpdateCoefficients();
    UpdateTailSize();
}

void CFlanger::ApplyStaticSettings(const TIConstValueVector<float>& staticSettings)
{
    if (staticSettings.GetCount() < 1)
        return;
    float maxDelay = staticSettings.GetValue(0);
    if (IsNonFinite(maxDelay))
        maxDelay = kMaxDelayDefault;
    double samples = static_cast<double>(maxDelay * kMaxDelayFactor) * m_sampleRate;
    // A negative, NaN or absurd product (from a bad setting or sample rate) must not reach
    // the integer conversion; an absurd one gets the largest ring there is.
    constexpr double kLargest = Tavro::Audio::DSP::Algorithm::CCircularAudioBuffer::kMaxSize - 1;
    if (!(samples >= 0.0))
        samples = 0.0;
    if (samples > kLargest)
        samples = kLargest;
    const int32_t n = static_cast<int32_t>(samples) + 1;
    m_inputLine.Resize(n);
    m_feedbackLine.Resize(n);
    UpdateTailSize();
}

void CFlanger::UpdateTailSize()
{
    m_tailFeedback = m_feedback;
    const double length = static_cast<double>(m_inputLine.m_size);
    const double cap = std::min(kMaxTailSeconds * m_sampleRate, static_cast<double>(INT32_MAX));
    const double g = std::fabs(static_cast<double>(m_feedback));
    double tail = cap;
    if (g == 0.0)
        tail = length;
    else if (g < 1.0)
        tail = length * (1.0 + std::ceil(std::log(1e-6) / std::log(g)));
    // A rate of 0 (not initialised) or a NaN from nowhere gives no tail rather than a bad cast.
    m_tailSize = tail >= 0.0 ? static_cast<int32_t>(std::min(tail, cap)) : 0;
}

float CFlanger::ConvertParam(int32_t param, float value) const
{
    switch (param)
    {
    case kDry:
    case kFeedForward:
    case kFeedback:
    case kDepth:
    case kPhase:
        return value * kPercent;
    case kDelay:
        return static_cast<float>(value * kMilliseconds * m_sampleRate);
    default:
        return value;
    }
}

void CFlanger::ReadParams(const TIConstValueVector<float>& values, int32_t order)
{
    if (values.GetCount() != kParamCount)
        return;
    float* set = m_orders[order];
    for (int32_t i = 0; i < kParamCount; ++i)
    {
        float value = values.GetValue(i);
        // A bad start value falls back to the default; a bad increment means "no ramp".
        if (IsNonFinite(value))
            value = order == 0 ? kParamDefaults[i] : 0.0f;
        set[i] = ConvertParam(i, value);
    }
}

void CFlanger::UpdateCoefficients(uint32_t moved)
{
    float* p = m_orders[0];
    // A finite value can still overflow in its conversion (a huge Delay) or in a ramp; such
    // a value is replaced, in place, so that a ramp continues from something finite.
    for (int32_t i = 0; i < kParamCount; ++i)
    {
        if ((moved & Bit(i)) != 0 && IsNonFinite(p[i]))
            p[i] = ConvertParam(i, kParamDefaults[i]);
    }

    if ((moved & Bit(kGain)) != 0)
        m_gain = DecibelTable().Lookup(p[kGain]);
    if ((moved & (Bit(kGain) | Bit(kDry))) != 0)
        m_dryGain = m_gain * p[kDry];
    if ((moved & (Bit(kGain) | Bit(kFeedForward))) != 0)
        m_feedForwardGain = m_gain * p[kFeedForward];
    m_feedback = p[kFeedback];
    m_delay = p[kDelay];
    m_depth = p[kDepth];

    bool rateChanged = (moved & Bit(kRate)) != 0;
    if ((moved & Bit(kShape)) != 0)
    {
        CLFO* selected = m_currentOscillator;
        if (p[kShape] == 0.0f)
            selected = &m_sineOscillator;
        else if (p[kShape] == 1.0f)
            selected = &m_triangleOscillator;
        if (selected != m_currentOscillator)
        {
            selected->m_phase = m_currentOscillator->m_phase;
            m_currentOscillator = selected;
            rateChanged = true;
        }
    }
    if (rateChanged)
    {
        m_currentOscillator->SetRate(static_cast<double>(p[kRate]), p[kPhase], m_sampleRate);
    }
    else if ((moved & Bit(kPhase)) != 0 && m_sampleRate != 0.0)
    {
        // The offset half of SetRate: the increment, and its division, stay as they are.
        m_currentOscillator->m_phaseOffset = static_cast<float>(m_currentOscillator->m_table.m_size) * p[kPhase];
    }
}

// ----------------------------------------------------------------------------------------
// Real-time processing

void CFlanger::Process(const TIConstVector<IAudioStream>& inputs, TIVector<IAudioStream>& outputs, int32_t sampleCount,
                       const IParamsVariations* variations)
{
    if (inputs.GetCount() < 1 || outputs.GetCount() < 1)
        return;

    int32_t orders = 0;
    if (variations != nullptr)
    {
        orders = variations->GetCount();
        if (orders > 3)
            orders = 3;
        if (orders >= 1)
        {
            for (int32_t j = 0; j < orders; ++j)
                ReadParams(variations->GetVariation(j), j);
            UpdateCoefficients();
            if (m_feedback != m_tailFeedback)
                UpdateTailSize();
        }
    }

    const IAudioStream& inputStream = inputs.GetAt(0);
    IAudioStream& outputStream = outputs.GetAt(0);
    const float* input = inputStream.GetData();
    float* output = outputStream.GetData();
    const int32_t outputStride = outputStream.GetStride();
    if (output == nullptr || input == nullptr)
        return;

    if (m_inputLine.m_data == nullptr || m_feedbackLine.m_data == nullptr)
    {
        // Not initialised: nothing to delay yet, so silence rather than a read of no memory.
        for (int32_t s = 0; s < sampleCount; ++s)
            output[static_cast<int64_t>(s) * outputStride] = 0.0f;
        return;
    }

    const int32_t inputStride = inputStream.GetStride();
    if (orders >= 2)
    {
        RunRamp(input, inputStride, output, outputStride, sampleCount, orders);
        // Once per block, never per sample: the tail follows a feedback that ramped.
        if (m_feedback != m_tailFeedback)
            UpdateTailSize();
    }
    else if (ClampsUnreachable(sampleCount))
    {
        RunStatic<false>(input, inputStride, output, outputStride, sampleCount);
    }
    else
    {
        RunStatic<true>(input, inputStride, output, outputStride, sampleCount);
    }
}

bool CFlanger::ClampsUnreachable(int32_t sampleCount) const
{
    const CLFO& oscillator = *m_currentOscillator;
    // Every phase of the block lies within |phase| + n |increment| + |offset| (NaN fails the
    // test); the table values lie within [-1, 1], so every delay within (|depth| + 1) |delay|.
    // Both bounds keep a wide margin below the limits for the rounding of the sums.
    const double phaseBound = std::fabs(oscillator.m_phase) +
                              static_cast<double>(sampleCount) * std::fabs(oscillator.m_increment) +
                              std::fabs(static_cast<double>(oscillator.m_phaseOffset));
    const double delayBound = (std::fabs(static_cast<double>(m_depth)) + 1.0) * std::fabs(static_cast<double>(m_delay));
    return phaseBound < kPhaseLimit * 0.5 && delayBound < static_cast<double>(kDelayLimit) * 0.5;
}

template <bool Clamped>
void CFlanger::RunStatic(const float* input, int32_t inputStride, float* output, int32_t outputStride,
                         int32_t sampleCount)
{
    // Both lines always share size and write position, so one mask and one position serve.
    float* const inputLine = m_inputLine.m_data;
    float* const feedbackLine = m_feedbackLine.m_data;
    const int32_t mask = m_inputLine.m_mask;
    int32_t w = m_inputLine.m_writePosition;

    CLFO& oscillator = *m_currentOscillator;
    const float* const table = oscillator.m_table.m_data;
    const int64_t tableMask = oscillator.m_table.m_mask;
    double phase = oscillator.m_phase;
    const double increment = oscillator.m_increment;
    const double phaseOffset = oscillator.m_phaseOffset;

    const float dryGain = m_dryGain;
    const float feedForwardGain = m_feedForwardGain;
    const float feedback = m_feedback;
    const float delay = m_delay;
    const float depth = m_depth;

    // The oscillator and the delay positions of a stretch of samples first, then the delay
    // lines: each loop stays short and free of branches, every sample's arithmetic as it is.
    constexpr int32_t kStretch = 128;
    int32_t taps[kStretch];
    float fractions[kStretch];
    double phases[kStretch];
    // Without clamps and with every phase of the block narrow enough, the phases come first
    // (their chain of additions is the one step that must stay in order) and the rest runs
    // packed.
    const bool narrow = !Clamped && std::fabs(phase) + static_cast<double>(sampleCount) * std::fabs(increment) +
                                            std::fabs(phaseOffset) <
                                        kNarrowPhaseLimit;
    for (int32_t first = 0; first < sampleCount; first += kStretch)
    {
        const int32_t count = sampleCount - first < kStretch ? sampleCount - first : kStretch;
        if (narrow)
        {
            for (int32_t j = 0; j < count; ++j)
            {
                phases[j] = phase + phaseOffset;
                phase += increment;
            }
            TapsFromPhases(phases, count, table, static_cast<int32_t>(tableMask), depth, delay, taps, fractions);
        }
        for (int32_t j = 0; j < count && !narrow; ++j)
        {
            double p = phase + phaseOffset;
            if (Clamped)
                p = ClampMagnitude(p, kPhaseLimit);
            const int64_t i = static_cast<int64_t>(p);
            const float f = static_cast<float>(p - static_cast<double>(i));
            phase += increment;
            const float t0 = table[i & tableMask];
            const float lfo = t0 + (table[(i + 1) & tableMask] - t0) * f;

            float d = (lfo * depth + 1.0f) * delay;
            if (Clamped)
                d = ClampMagnitude(d, kDelayLimit);
            const int32_t k = static_cast<int32_t>(d);
            taps[j] = k + 1;
            fractions[j] = d - static_cast<float>(k);
        }

        const SConstantGains gains{feedback, dryGain, feedForwardGain};
        w = RunDelayLines(input + static_cast<int64_t>(first) * inputStride, inputStride,
                          output + static_cast<int64_t>(first) * outputStride, outputStride, count, inputLine,
                          feedbackLine, mask, w, taps, fractions, gains);
    }
    FinishBlock(oscillator, phase, w);
}

void CFlanger::RunRamp(const float* input, int32_t inputStride, float* output, int32_t outputStride,
                       int32_t sampleCount, int32_t orders)
{
    float* const inputLine = m_inputLine.m_data;
    float* const feedbackLine = m_feedbackLine.m_data;
    const int32_t mask = m_inputLine.m_mask;
    int32_t w = m_inputLine.m_writePosition;

    // Only the parameters that some order moves are ramped, and only the coefficients that
    // depend on them recomputed: adding an increment of 0 changes nothing (after the first
    // sample, which also turns a -0 into +0 and therefore adds and updates everything).
    uint32_t moving = 0;
    int32_t movingParams[kParamCount];
    int32_t movingCount = 0;
    for (int32_t m = 0; m < kParamCount; ++m)
    {
        for (int32_t j = 1; j < orders; ++j)
        {
            if (m_orders[j][m] != 0.0f)
            {
                moving |= Bit(m);
                movingParams[movingCount++] = m;
                break;
            }
        }
    }

    CLFO* oscillator = m_currentOscillator;
    double phase = oscillator->m_phase;
    // The coefficients the loop reads, kept in locals: reloaded after every UpdateCoefficients,
    // written back after the block.
    float depth = m_depth;
    float delay = m_delay;
    float feedback = m_feedback;
    float dryGain = m_dryGain;
    float feedForwardGain = m_feedForwardGain;
    double increment = oscillator->m_increment;
    float phaseOffset = oscillator->m_phaseOffset;
    const auto reload = [&] {
        oscillator = m_currentOscillator;
        phase = oscillator->m_phase;
        depth = m_depth;
        delay = m_delay;
        feedback = m_feedback;
        dryGain = m_dryGain;
        feedForwardGain = m_feedForwardGain;
        increment = oscillator->m_increment;
        phaseOffset = oscillator->m_phaseOffset;
    };

    // When only Feedback, Delay, Depth, Rate and Phase move (the usual automation), their
    // orders are ramped in locals and their coefficients computed inline, as
    // UpdateCoefficients computes them; the rate's division only when the Rate moves.
    static constexpr int32_t kPlain[] = {kFeedback, kDelay, kDepth, kRate, kPhase};
    constexpr int32_t kPlainCount = 5;
    const bool plainOnly = moving != 0 && (moving & ~kPlainParams) == 0;
    const bool rateMoving = (moving & Bit(kRate)) != 0;
    float plain[3][kPlainCount] = {};

    // As without ramps: the oscillator, the delay positions and the coefficients of a stretch
    // of samples first (they do not depend on the audio), then the delay lines.
    constexpr int32_t kStretch = 128;
    int32_t taps[kStretch];
    float fractions[kStretch];
    float dryGains[kStretch];
    float feedForwardGains[kStretch];
    float feedbacks[kStretch];
    for (int32_t first = 0; first < sampleCount; first += kStretch)
    {
        const int32_t count = sampleCount - first < kStretch ? sampleCount - first : kStretch;
        for (int32_t j = 0; j < count; ++j)
        {
            const float* table = oscillator->m_table.m_data;
            const int64_t tableMask = oscillator->m_table.m_mask;
            const double p = ClampMagnitude(phase + static_cast<double>(phaseOffset), kPhaseLimit);
            const int64_t i = static_cast<int64_t>(p);
            const float f = static_cast<float>(p - static_cast<double>(i));
            phase += increment;
            const float t0 = table[i & tableMask];
            const float lfo = t0 + (table[(i + 1) & tableMask] - t0) * f;

            const float d = ClampMagnitude((lfo * depth + 1.0f) * delay, kDelayLimit);
            const int32_t k = static_cast<int32_t>(d);
            taps[j] = k + 1;
            fractions[j] = d - static_cast<float>(k);
            dryGains[j] = dryGain;
            feedForwardGains[j] = feedForwardGain;
            feedbacks[j] = feedback;

            if (first + j == 0)
            {
                for (int32_t o = orders - 2; o >= 0; --o)
                {
                    for (int32_t m = 0; m < kParamCount; ++m)
                        m_orders[o][m] += m_orders[o + 1][m];
                }
                // The update may switch oscillators, handing over this phase.
                oscillator->m_phase = phase;
                UpdateCoefficients(kAllParams);
                reload();
                for (int32_t o = 0; o < orders; ++o)
                {
                    for (int32_t q = 0; q < kPlainCount; ++q)
                        plain[o][q] = m_orders[o][kPlain[q]];
                }
            }
            else if (plainOnly)
            {
                for (int32_t o = orders - 2; o >= 0; --o)
                {
                    for (int32_t q = 0; q < kPlainCount; ++q)
                        plain[o][q] += plain[o + 1][q];
                }
                for (int32_t q = 0; q < kPlainCount; ++q)
                {
                    if (IsNonFinite(plain[0][q]))
                        plain[0][q] = ConvertParam(kPlain[q], kParamDefaults[kPlain[q]]);
                }
                feedback = plain[0][0];
                delay = plain[0][1];
                depth = plain[0][2];
                if (m_sampleRate != 0.0)
                {
                    const int32_t points = oscillator->m_table.m_size;
                    if (rateMoving)
                        increment = points * static_cast<double>(plain[0][3]) / m_sampleRate;
                    phaseOffset = static_cast<float>(points) * plain[0][4];
                }
            }
            else if (moving != 0)
            {
                for (int32_t o = orders - 2; o >= 0; --o)
                {
                    for (int32_t n = 0; n < movingCount; ++n)
                        m_orders[o][movingParams[n]] += m_orders[o + 1][movingParams[n]];
                }
                oscillator->m_phase = phase;
                UpdateCoefficients(moving);
                reload();
            }
        }

        const SRampedGains gains{feedbacks, dryGains, feedForwardGains};
        w = RunDelayLines(input + static_cast<int64_t>(first) * inputStride, inputStride,
                          output + static_cast<int64_t>(first) * outputStride, outputStride, count, inputLine,
                          feedbackLine, mask, w, taps, fractions, gains);
    }
    if (plainOnly && sampleCount > 0)
    {
        for (int32_t o = 0; o < orders; ++o)
        {
            for (int32_t q = 0; q < kPlainCount; ++q)
                m_orders[o][kPlain[q]] = plain[o][q];
        }
        m_feedback = feedback;
        m_delay = delay;
        m_depth = depth;
        oscillator->m_increment = increment;
        oscillator->m_phaseOffset = phaseOffset;
    }
    FinishBlock(*oscillator, phase, w);
}

void CFlanger::FinishBlock(CLFO& oscillator, double phase, int32_t writePosition)
{
    m_inputLine.m_writePosition = writePosition;
    m_feedbackLine.m_writePosition = writePosition;
    oscillator.m_phase = phase;
    oscillator.Wrap();
    // A phase that overflowed would stay NaN for good; start the period again instead.
    if (!(oscillator.m_phase > -kPhaseLimit && oscillator.m_phase < kPhaseLimit))
        oscillator.m_phase = 0.0;
}

void CFlanger::Skip(int32_t sampleCount)
{
    if (sampleCount < 0)
        return;
    m_inputLine.Skip(sampleCount);
    m_feedbackLine.Skip(sampleCount);
    m_currentOscillator->Advance(sampleCount);
}

void CFlanger::ClearOutputState(int32_t output)
{
    if (output != 0)
        return;
    m_inputLine.Clear();
    m_feedbackLine.Clear();
}

// ----------------------------------------------------------------------------------------
// State

void CFlanger::ResetState()
{
    m_inputLine.Clear();
    m_feedbackLine.Clear();
    m_currentOscillator->ResetPhase();
}

} // namespace PluginsFilters
