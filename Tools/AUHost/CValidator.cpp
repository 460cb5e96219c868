/*
 * Runs a fixed list of ten checks against one audio unit component and reports each as pass or
 * fail with a detail line. Run loads the component through the library, then hands its Component
 * to every check in order. Each check builds its own instances, mostly through CPreparedUnit,
 * which opens, configures, initialises and resets a unit and renders memory buffers through
 * CRenderer. A failing check only marks its own result, and Run returns false only when the
 * component cannot be loaded. Print turns the results into aligned lines and a summary.
 */
#include "Tools/AUHost/CValidator.h"

#include "Tools/AUHost/CCFObject.h"
#include "Tools/AUHost/CComponentLibrary.h"
#include "Tools/AUHost/CHostedUnit.h"
#include "Tools/AUHost/CMemoryAudio.h"
#include "Tools/AUHost/CRenderer.h"
#include "Tools/AUHost/CTestSignal.h"
#include "Tools/AUHost/StatusText.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <utility>

namespace AUHost {

namespace {

using Channels = std::vector<std::vector<float>>;

// The largest slice the instances are prepared for, and the biggest block the checks render.
const UInt32 kMaximumFrames = 4096;

// One initialised instance with the host's default channels, ready to render.
class CPreparedUnit
{
public:
    // The order is required: parameters and channel configurations are read from the open unit,
    // and formats and the slice maximum are set before Initialize. Reset then leaves the unit
    // ready to render from a cleared state. rate and maximum are recorded only after Open and the
    // reads succeed.
    bool Start(Component component, double sampleRate, UInt32 maxFrames, std::string& error)
    {
        std::vector<AUChannelInfo> configurations;
        if (!unit.Open(component, error) || !unit.GetParameters(parameters, error) ||
            !unit.GetChannelConfigurations(configurations, error))
            return false;
        CHostedUnit::DefaultChannels(configurations, inputChannels, outputChannels);
        rate = sampleRate;
        maximum = maxFrames;
        return unit.SetStreamFormats(sampleRate, static_cast<UInt32>(inputChannels),
                                     static_cast<UInt32>(outputChannels), error) &&
               unit.SetMaximumFramesPerSlice(maxFrames, error) && unit.Initialize(error) && unit.Reset(error);
    }

    // input through the unit in blocks of blockSize; the output in rendered.
    bool Render(const Channels& input, int blockSize, Channels& rendered, std::string& error)
    {
        // Each call makes a new memory source and sink, so calls render independently while the
        // unit keeps its state between them.
        CMemoryAudio source(input, rate);
        CMemoryAudio sink(outputChannels, rate);
        CRenderer renderer(unit, source, &sink, inputChannels, outputChannels, blockSize);
        if (!renderer.Prepare(error) || !renderer.Run({}, 0, nullptr, error))
            return false;
        rendered = sink.GetChannels();
        return true;
    }

    CHostedUnit unit;
    std::vector<SParameter> parameters;
    int inputChannels = 2;
    int outputChannels = 2;
    double rate = 44100.0;
    UInt32 maximum = kMaximumFrames;
};

// The first frames of a CTestSignal copied into buffers; 0.5 s at 44100 Hz gives 22050 frames per
// channel. Every channel has the same tones and its own noise.
Channels TestSignal(int channels, double sampleRate, double seconds)
{
    CTestSignal signal(channels, sampleRate, seconds);
    Channels samples(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(signal.GetFrameCount())));
    for (int c = 0; c < channels; ++c)
    {
        for (int64_t i = 0; i < signal.GetFrameCount(); ++i)
            samples[static_cast<size_t>(c)][static_cast<size_t>(i)] = signal.SampleAt(c, i);
    }
    return samples;
}

Channels Constant(int channels, size_t frames, float value)
{
    return Channels(static_cast<size_t>(channels), std::vector<float>(frames, value));
}

bool AllFinite(const Channels& channels)
{
    for (const std::vector<float>& channel : channels)
    {
        if (!std::all_of(channel.begin(), channel.end(), [](float sample) { return std::isfinite(sample); }))
            return false;
    }
    return true;
}

// %.9g keeps enough significant digits to tell any two floats apart in messages.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Each check: true when it passed, with detail saying what it covered or what failed.
using Check = bool (*)(Component component, std::string& detail);

bool OpenAndClose(Component component, std::string& detail)
{
    // Each unit goes out of scope at the end of its iteration, so the unit is opened and closed 50
    // times in turn; the first failure keeps Open's message in detail.
    for (int i = 0; i < 50; ++i)
    {
        CHostedUnit unit;
        if (!unit.Open(component, detail))
            return false;
    }
    // Atomic because the four threads count into it at once. The lambda takes component and
    // failures by reference, which stays valid because every thread is joined before return.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&] {
            for (int i = 0; i < 20; ++i)
            {
                CHostedUnit unit;
                std::string ignored;
                if (!unit.Open(component, ignored))
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    detail = "50 times in turn, 4 threads x 20 at once";
    if (failures > 0)
        detail = std::to_string(failures.load()) + " of 80 opens from 4 threads failed";
    return failures == 0;
}

bool Properties(Component component, std::string& detail)
{
    CHostedUnit unit;
    if (!unit.Open(component, detail))
        return false;
    int answered = 0;
    for (AudioUnitScope scope : {kAudioUnitScope_Global, kAudioUnitScope_Input, kAudioUnitScope_Output})
    {
        // Tries property ids 0 to 127 in each of three scopes on element 0. Ids the unit does not
        // answer, or answers with size 0, are skipped; the rest are counted.
        for (UInt32 id = 0; id < 128; ++id)
        {
            // Read per parameter below: their element is a parameter id.
            if (id == kAudioUnitProperty_ParameterInfo || id == kAudioUnitProperty_ParameterValueStrings ||
                id == kAudioUnitProperty_ParameterIDName || id == kAudioUnitProperty_ParameterClumpName)
                continue;
            UInt32 size = 0;
            Boolean writable = false;
            if (AudioUnitGetPropertyInfo(unit.GetUnit(), id, scope, 0, &size, &writable) != noErr || size == 0)
                continue;
            ++answered;
            std::vector<unsigned char> value(size + 16);
            UInt32 got = size;
            const OSStatus status = AudioUnitGetProperty(unit.GetUnit(), id, scope, 0, value.data(), &got);
            // An invalid-value status is accepted; any other error on a property the unit just
            // listed fails the check.
            if (status != noErr && status != kAudioUnitErr_InvalidPropertyValue)
            {
                detail = DescribeFailure("reading property " + std::to_string(id) + " that the unit lists", status);
                return false;
            }
            // Objects handed out are the host's to release.
            if (status == noErr && (id == kAudioUnitProperty_ClassInfo || id == kAudioUnitProperty_FactoryPresets ||
                                    id == kAudioUnitProperty_ElementName))
            {
                CFTypeRef object = nullptr;
                std::memcpy(&object, value.data(), sizeof object);
                CCFObject owner(object);
            }
            if (status == noErr && id == kAudioUnitProperty_CocoaUI)
            {
                AudioUnitCocoaViewInfo view;
                std::memcpy(&view, value.data(), std::min<size_t>(sizeof view, got));
                CCFObject location(view.mCocoaAUViewBundleLocation);
                CCFObject viewClass(view.mCocoaAUViewClass[0]);
            }
            UInt32 wrongSize = size;
            // A scope no unit uses must be refused; passing nullptr for the writable flag asks
            // only for the size.
            if (AudioUnitGetPropertyInfo(unit.GetUnit(), id, 99, 0, &wrongSize, nullptr) == noErr)
            {
                detail = "property " + std::to_string(id) + " answers scope 99";
                return false;
            }
        }
    }
    // GetParameters reads the list and the description of every parameter.
    std::vector<SParameter> parameters;
    if (!unit.GetParameters(parameters, detail))
        return false;
    AudioUnitParameterInfo info;
    UInt32 size = sizeof info;
    // The check expects no parameter at id 0x7fffffff, so any answer fails it.
    if (AudioUnitGetProperty(unit.GetUnit(), kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, 0x7fffffff,
                             &info, &size) == noErr)
    {
        detail = "the description of a parameter that does not exist is answered";
        return false;
    }
    if (AudioUnitGetPropertyInfo(unit.GetUnit(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 99, &size,
                                 nullptr) == noErr)
    {
        detail = "the stream format answers input element 99";
        return false;
    }
    detail = std::to_string(answered) + " properties and " + std::to_string(parameters.size()) +
             " parameter descriptions read; wrong scopes and elements refused";
    return true;
}

bool RatesAndBlocks(Component component, std::string& detail)
{
    int renders = 0;
    // Six rates by four block sizes give 24 fresh instances and renders; each must succeed and
    // give finite output.
    for (double rate : {22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0})
    {
        for (int block : {1, 64, 512, static_cast<int>(kMaximumFrames)})
        {
            CPreparedUnit prepared;
            Channels output;
            if (!prepared.Start(component, rate, kMaximumFrames, detail) ||
                !prepared.Render(TestSignal(prepared.inputChannels, rate, block == 1 ? 0.05 : 0.5), block, output,
                                 detail))
            {
                detail = Number(rate) + " Hz, blocks of " + std::to_string(block) + ": " + detail;
                return false;
            }
            if (!AllFinite(output))
            {
                detail = Number(rate) + " Hz, blocks of " + std::to_string(block) + ": output not finite";
                return false;
            }
            ++renders;
        }
    }
    detail = std::to_string(renders) + " renders, 22.05 to 192 kHz, blocks of 1 to " + std::to_string(kMaximumFrames);
    return true;
}

bool ExtremeInput(Component component, std::string& detail)
{
    const std::pair<const char*, float> inputs[] = {
        {"NaN", std::numeric_limits<float>::quiet_NaN()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"subnormal", std::numeric_limits<float>::denorm_min()},
        {"huge", 1e30f},
    };
    // The output of a fresh instance for the test signal; every recovered instance must match it
    // exactly.
    CPreparedUnit reference;
    Channels expected;
    if (!reference.Start(component, 44100.0, kMaximumFrames, detail) ||
        !reference.Render(TestSignal(reference.inputChannels, 44100.0, 0.5), 512, expected, detail))
        return false;
    for (const auto& [name, value] : inputs)
    {
        CPreparedUnit prepared;
        Channels output;
        if (!prepared.Start(component, 44100.0, kMaximumFrames, detail) ||
            !prepared.Render(Constant(prepared.inputChannels, 4096, value), 512, output, detail))
        {
            detail = std::string(name) + " input: " + detail;
            return false;
        }
        // Finite input must give finite output; after any input, Reset must recover.
        if (std::isfinite(value) && !AllFinite(output))
        {
            detail = std::string(name) + " input gives non-finite output";
            return false;
        }
        if (!prepared.unit.Reset(detail) ||
            !prepared.Render(TestSignal(prepared.inputChannels, 44100.0, 0.5), 512, output, detail))
            return false;
        // Float equality per sample: after Reset the output must match the reference exactly. +0
        // and -0 compare equal, and any NaN left in the output compares unequal.
        if (output != expected)
        {
            detail = "after " + std::string(name) + " input and Reset the output differs from a fresh instance's";
            return false;
        }
    }
    detail = "subnormal and huge input give finite output; NaN, infinity, subnormal and huge input recover after Reset";
    return true;
}

bool SilenceAfterTheTail(Component component, std::string& detail)
{
    CPreparedUnit prepared;
    Float64 tail = 0.0;
    Channels output;
    if (!prepared.Start(component, 44100.0, kMaximumFrames, detail) ||
        !prepared.unit.GetSecondsProperty(kAudioUnitProperty_TailTime, tail, detail))
        return false;
    Channels input = TestSignal(prepared.inputChannels, 44100.0, 0.5);
    const size_t signalFrames = input[0].size();
    // The tail, then a second for delays the tail time leaves out, then the checked second.
    const size_t quiet = static_cast<size_t>(std::ceil((tail + 2.0) * 44100.0));
    for (std::vector<float>& channel : input)
        channel.resize(signalFrames + quiet, 0.0f);
    if (!prepared.Render(input, 512, output, detail))
        return false;
    for (const std::vector<float>& channel : output)
    {
        // Any nonzero sample, however small, fails.
        if (std::any_of(channel.end() - 44100, channel.end(), [](float sample) { return sample != 0.0f; }))
        {
            detail = "the last second is not silent " + Number(tail + 1.0) + " s after the input ended";
            return false;
        }
    }
    detail = "silent " + Number(tail + 1.0) + " s after the input (tail time " + Number(tail) + " s)";
    return true;
}

bool BlockSizeInvariance(Component component, std::string& detail)
{
    Channels expected;
    // The first block size, 512, renders the reference; each later size, on a fresh instance, must
    // match it exactly.
    for (int block : {512, 1, 37, 1000, static_cast<int>(kMaximumFrames)})
    {
        CPreparedUnit prepared;
        Channels output;
        if (!prepared.Start(component, 44100.0, kMaximumFrames, detail) ||
            !prepared.Render(TestSignal(prepared.inputChannels, 44100.0, 0.5), block, output, detail))
            return false;
        if (expected.empty())
            expected = output;
        else if (output != expected)
        {
            detail = "blocks of " + std::to_string(block) + " give other output than blocks of 512";
            return false;
        }
    }
    detail = "blocks of 1, 37, 512, 1000 and 4096 give the same output";
    return true;
}

bool ResetEquivalence(Component component, std::string& detail)
{
    // used renders the signal once, is Reset and renders it again, while fresh renders it once;
    // the two last renders must be equal.
    CPreparedUnit used;
    CPreparedUnit fresh;
    Channels ignored;
    Channels afterReset;
    Channels expected;
    if (!used.Start(component, 44100.0, kMaximumFrames, detail) ||
        !fresh.Start(component, 44100.0, kMaximumFrames, detail))
        return false;
    const Channels input = TestSignal(used.inputChannels, 44100.0, 0.5);
    if (!used.Render(input, 512, ignored, detail) || !used.unit.Reset(detail) ||
        !used.Render(input, 512, afterReset, detail) || !fresh.Render(input, 512, expected, detail))
        return false;
    detail = afterReset == expected ? "a used instance after Reset renders as a fresh one"
                                    : "a used instance after Reset renders otherwise than a fresh one";
    return afterReset == expected;
}

bool StateRoundTrip(Component component, std::string& detail)
{
    CPreparedUnit first;
    CPreparedUnit second;
    if (!first.Start(component, 44100.0, kMaximumFrames, detail) ||
        !second.Start(component, 44100.0, kMaximumFrames, detail))
        return false;
    // Values away from the defaults, at a third of each range (Bypass stays off).
    for (const SParameter& parameter : first.parameters)
    {
        if (parameter.name == "Bypass")
            continue;
        // A third of the way up each range, for example 10 for a range of 0 to 30.
        const float value = parameter.minValue + (parameter.maxValue - parameter.minValue) / 3.0f;
        if (!first.unit.SetParameter(parameter.id, value, detail))
            return false;
    }
    CFPropertyListRef state = nullptr;
    if (!first.unit.SaveState(state, detail))
        return false;
    CCFObject owner(state);
    // Both instances are Reset after the restore, so their renders start from a cleared state.
    if (!second.unit.RestoreState(state, detail) || !first.unit.Reset(detail) || !second.unit.Reset(detail))
        return false;
    for (const SParameter& parameter : first.parameters)
    {
        AudioUnitParameterValue a = 0.0f;
        AudioUnitParameterValue b = 0.0f;
        if (!first.unit.GetParameter(parameter.id, a, detail) || !second.unit.GetParameter(parameter.id, b, detail))
            return false;
        // Compares bits, so 0 and -0 differ while two NaNs with the same bits match.
        if (std::memcmp(&a, &b, sizeof a) != 0)
        {
            detail = "parameter " + std::to_string(parameter.id) + " is " + Number(b) + " after the round trip, not " +
                     Number(a);
            return false;
        }
    }
    const Channels input = TestSignal(first.inputChannels, 44100.0, 0.5);
    Channels a;
    Channels b;
    // The same input goes through both instances; the outputs must be equal.
    if (!first.Render(input, 512, a, detail) || !second.Render(input, 512, b, detail))
        return false;
    detail = a == b ? "every parameter and the rendered output equal between the two instances"
                    : "the restored instance renders otherwise than the saved one";
    return a == b;
}

bool ParameterRanges(Component component, std::string& detail)
{
    CPreparedUnit prepared;
    if (!prepared.Start(component, 44100.0, kMaximumFrames, detail))
        return false;
    for (const SParameter& parameter : prepared.parameters)
    {
        // At least 1, so a narrow range still gets values clearly outside it: a range of 0 to 0.5
        // tries -1 and 1.5, and a range of 20 to 20000 tries -19960 and 39980.
        const float span = std::max(1.0f, parameter.maxValue - parameter.minValue);
        const std::pair<float, bool> values[] = {{parameter.minValue, true},
                                                 {parameter.maxValue, true},
                                                 {parameter.minValue - span, false},
                                                 {parameter.maxValue + span, false}};
        for (const auto& [value, inRange] : values)
        {
            // Called directly so the status is kept for every value; it is judged only for values
            // inside the range.
            const OSStatus status =
                AudioUnitSetParameter(prepared.unit.GetUnit(), parameter.id, kAudioUnitScope_Global, 0, value, 0);
            AudioUnitParameterValue read = 0.0f;
            std::string ignored;
            prepared.unit.GetParameter(parameter.id, read, ignored);
            const std::string which = "parameter " + std::to_string(parameter.id) + " set to " + Number(value);
            if (inRange && (status != noErr || read != value))
            {
                detail = which + ": " + (status != noErr ? DescribeStatus(status) : "reads back " + Number(read));
                return false;
            }
            // Beyond the range the unit may refuse the value or take it; either way it must
            // go on rendering finite output.
            Channels output;
            // A short render of 0.02 s, 882 frames at 44100 Hz, follows every one of the four
            // values.
            if (!prepared.Render(TestSignal(prepared.inputChannels, 44100.0, 0.02), 512, output, detail))
            {
                detail = which + ": " + detail;
                return false;
            }
            if (!AllFinite(output))
            {
                detail = which + ": output not finite";
                return false;
            }
        }
        std::string ignored;
        // Puts the parameter back to its default, so later parameters are tested with this one at
        // its default.
        prepared.unit.SetParameter(parameter.id, parameter.defaultValue, ignored);
    }
    detail = std::to_string(prepared.parameters.size()) +
             " parameters at their limits read back exactly; beyond them the output stays finite";
    return true;
}

bool TooManyFrames(Component component, std::string& detail)
{
    CPreparedUnit prepared;
    // The slice maximum is 512 here, not kMaximumFrames, so a block of 513 must be refused.
    if (!prepared.Start(component, 44100.0, 512, detail))
        return false;
    Channels output;
    const Channels input = TestSignal(prepared.inputChannels, 44100.0, 0.05);
    if (prepared.Render(input, 513, output, detail))
    {
        detail = "a render of 513 frames with a maximum of 512 was accepted";
        return false;
    }
    // The refusal must carry the status -10874 in its message; any other failure fails the check
    // with that message as its detail.
    if (detail.find("-10874") == std::string::npos)
        return false;
    // The unit must still render a legal block after the refusal.
    if (!prepared.Render(input, 512, output, detail))
    {
        detail = "no render after the refused one: " + detail;
        return false;
    }
    detail = "refused with -10874 (too many frames); the unit renders afterwards";
    return true;
}

} // namespace

CValidator::CValidator(std::string component, std::string description)
    : m_component(std::move(component)),
      m_description(std::move(description))
{
}

bool CValidator::Run(std::vector<SResult>& results, std::string& error)
{
    CComponentLibrary library;
    // Loading failure is the only way Run returns false; a check that fails is recorded in results
    // instead.
    if (!library.Load(m_component, m_description, error))
        return false;
    // Checks run in this order, each with the same Component, and a failing check does not stop
    // the later ones.
    const std::pair<const char*, Check> checks[] = {
        {"open and close", &OpenAndClose},
        {"properties and wrong scopes", &Properties},
        {"sample rates and block sizes", &RatesAndBlocks},
        {"extreme input and recovery", &ExtremeInput},
        {"silence after the tail", &SilenceAfterTheTail},
        {"same output for any block size", &BlockSizeInvariance},
        {"Reset equivalence", &ResetEquivalence},
        {"state round trip", &StateRoundTrip},
        {"parameter ranges", &ParameterRanges},
        {"render beyond the maximum frames", &TooManyFrames},
    };
    // results is cleared first, so after success it holds exactly one entry per check, in order.
    results.clear();
    for (const auto& [name, check] : checks)
    {
        SResult result;
        result.check = name;
        result.passed = check(library.GetComponent(), result.detail);
        results.push_back(result);
    }
    return true;
}

void CValidator::Print(const std::vector<SResult>& results, std::ostream& out)
{
    int failures = 0;
    for (const SResult& result : results)
    {
        char line[96];
        // Names are padded to 34 columns so PASS and FAIL line up; the detail follows unbounded
        // after the buffer.
        std::snprintf(line, sizeof line, "%-34s %s  ", result.check.c_str(), result.passed ? "PASS" : "FAIL");
        out << line << result.detail << "\n";
        failures += result.passed ? 0 : 1;
    }
    out << (failures == 0 ? std::string("All ") + std::to_string(results.size()) + " checks passed\n"
                          : std::to_string(failures) + " of " + std::to_string(results.size()) + " checks failed\n");
}

} // namespace AUHost
