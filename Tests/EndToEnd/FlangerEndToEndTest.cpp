// Audio rendered end to end through the two deliverables, the way a host renders: the bundle
// loaded by the command-line host's library, an instance opened, set up, initialised and
// pulled block by block through its render callback. The output is compared with renders of
// the independent reference (Tests/Reference/flanger_reference.py), never with anything the
// C++ code produced. The user's home is redirected into a temporary folder for the whole
// run; it holds the "global.pref" files that map MIDI controllers to parameters.
#include "Tools/AUHost/CComponentLibrary.h"
#include "Tools/AUHost/CHostedUnit.h"

#include "Support/LoadedComponentLibrary.h"

#include "Platform/AudioToolbox/AUComponent.h"
#include "Platform/AudioToolbox/AudioUnitProperties.h"
#include "Platform/Foundation/UserFolders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace FlangerEndToEnd {
namespace {

namespace fs = std::filesystem;

constexpr double kSampleRate = 44100.0;
// Samples compare within this fraction of the reference output's peak.
constexpr double kRelativeTolerance = 1e-5;
// The bypass crossfade: 10 ms at 44.1 kHz.
constexpr int kBypassFadeFrames = 441;

constexpr AudioUnitParameterID kBypass = 0;
constexpr AudioUnitParameterID kGain = 1;
constexpr AudioUnitParameterID kDelay = 5;
constexpr AudioUnitParameterID kDepth = 6;

// ---------------------------------------------------------------------------------------
// The temporary home

// Controller 20 on any channel drives Gain (-20..20), controller 21 on channel 3 only drives
// Delay (0..10); Depth's item names controller 22 but stays disabled.
const char* const kGlobalPref = "<GlobalSettings><version>2</version><inputCCSettings><itemCount>10</itemCount>"
                                "<item1><channel>0</channel><version>1</version><number>20</number><enabled>1</enabled>"
                                "<curve>Linear</curve><min>-20</min><max>20</max></item1>"
                                "<item5><channel>3</channel><version>1</version><number>21</number><enabled>1</enabled>"
                                "<curve>Linear</curve><min>0</min><max>10</max></item5>"
                                "<item6><channel>0</channel><version>1</version><number>22</number><enabled>0</enabled>"
                                "<curve>Linear</curve><min>0</min><max>100</max></item6>"
                                "</inputCCSettings></GlobalSettings>";

fs::path g_home;

// Each plug-in reads its "global.pref" once, when its first instance opens, so the files are
// in place before any test runs.
class CTemporaryHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        g_home = fs::temp_directory_path() / ("flanger-end-to-end-home-" + std::to_string(getpid()));
        fs::remove_all(g_home);
        for (const char* title : {"StereoFlanger", "MonoFlanger"})
        {
            const fs::path folder = g_home / "Library" / "Preferences" / "Ferrow Audio" / title;
            fs::create_directories(folder);
            std::ofstream(folder / "global.pref") << kGlobalPref;
        }
        Platform::Foundation::SetHomeFolderForTesting(g_home.c_str());
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(g_home, ignored);
    }
};

::testing::Environment* const g_homeEnvironment = ::testing::AddGlobalTestEnvironment(new CTemporaryHome);

// ---------------------------------------------------------------------------------------
// The deliverables

struct SDeliverable
{
    const char* name;
    const char* bundle;
    int channels;
};

const SDeliverable kDeliverables[] = {
    {"StereoFlanger", FLANGER_STEREO_BUNDLE, 2},
    {"MonoFlanger", FLANGER_MONO_BUNDLE, 1},
};

void PrintTo(const SDeliverable& deliverable, std::ostream* out)
{
    *out << deliverable.name;
}

const SDeliverable& ForChannels(int channels)
{
    return channels == 1 ? kDeliverables[1] : kDeliverables[0];
}

// An instance set up as the host sets it up (32-bit float non-interleaved on both buses, the
// input through a render callback), rendering caller-owned channels block by block.
class CSession
{
public:
    static constexpr int kMaximumFrames = 512;

    CSession(const SDeliverable& deliverable, int maximumFrames = kMaximumFrames) : m_channels(deliverable.channels)
    {
        std::string error;
        m_ready = m_unit.Open(Tavro::Testing::LoadedComponentLibrary(deliverable.bundle).GetComponent(), error) &&
                  m_unit.SetStreamFormats(kSampleRate, static_cast<UInt32>(m_channels), static_cast<UInt32>(m_channels),
                                          error) &&
                  m_unit.SetMaximumFramesPerSlice(static_cast<UInt32>(maximumFrames), error) &&
                  m_unit.SetRenderCallback(&CSession::InputCallback, this, error);
        EXPECT_TRUE(m_ready) << deliverable.name << ": " << error;
    }
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

    bool IsReady() const { return m_ready; }
    AUHost::CHostedUnit& Unit() { return m_unit; }

    // Preset (-1: none), Initialize, then Reset when asked.
    bool Start(int preset, bool reset, std::string& error)
    {
        if (preset >= 0)
        {
            AUHost::SPreset record;
            record.number = preset;
            if (!m_unit.SelectFactoryPreset(record, error))
                return false;
        }
        return m_unit.Initialize(error) && (!reset || m_unit.Reset(error));
    }

    bool Set(AudioUnitParameterID id, float value, std::string& error) { return m_unit.SetParameter(id, value, error); }

    // frames of every input channel from input[c] + position into output[c] + position.
    bool Render(const std::vector<std::vector<float>>& input, std::vector<std::vector<float>>& output, int64_t position,
                int frames, std::string& error)
    {
        AudioBufferList& list = List();
        list.mNumberBuffers = static_cast<UInt32>(m_channels);
        for (int c = 0; c < m_channels; ++c)
        {
            m_input[c] = input[static_cast<size_t>(c)].data() + position;
            list.mBuffers[c].mNumberChannels = 1;
            list.mBuffers[c].mDataByteSize = static_cast<UInt32>(frames) * sizeof(float);
            list.mBuffers[c].mData = output[static_cast<size_t>(c)].data() + position;
        }
        m_frames = static_cast<UInt32>(frames);
        const OSStatus status = m_unit.Render(static_cast<Float64>(position), m_frames, list);
        if (status != noErr)
        {
            error = "render at " + std::to_string(position) + " returned " + std::to_string(status);
            return false;
        }
        // The unit may hand back buffers of its own.
        for (int c = 0; c < m_channels; ++c)
        {
            float* wanted = output[static_cast<size_t>(c)].data() + position;
            if (list.mBuffers[c].mData != wanted)
                std::memcpy(wanted, list.mBuffers[c].mData, static_cast<size_t>(frames) * sizeof(float));
        }
        return true;
    }

private:
    AudioBufferList& List() { return *reinterpret_cast<AudioBufferList*>(m_listStorage); }

    static OSStatus InputCallback(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32,
                                  UInt32 frames, AudioBufferList* ioData)
    {
        CSession* self = static_cast<CSession*>(refCon);
        if (!self || !ioData || frames != self->m_frames ||
            ioData->mNumberBuffers != static_cast<UInt32>(self->m_channels))
            return kAudio_ParamError;
        for (int c = 0; c < self->m_channels; ++c)
        {
            AudioBuffer& buffer = ioData->mBuffers[c];
            if (!buffer.mData)
            {
                // The unit only reads its input; the const is the test's, not the unit's.
                buffer.mData = const_cast<float*>(self->m_input[c]);
                buffer.mDataByteSize = frames * sizeof(float);
                buffer.mNumberChannels = 1;
            }
            else if (buffer.mDataByteSize < frames * sizeof(float))
            {
                return kAudio_ParamError;
            }
            else
            {
                std::memcpy(buffer.mData, self->m_input[c], frames * sizeof(float));
            }
        }
        return noErr;
    }

    const int m_channels;
    AUHost::CHostedUnit m_unit;
    bool m_ready = false;
    const float* m_input[2] = {nullptr, nullptr};
    UInt32 m_frames = 0;
    alignas(AudioBufferList) unsigned char m_listStorage[offsetof(AudioBufferList, mBuffers) +
                                                         2 * sizeof(AudioBuffer)] = {};
};

std::vector<std::vector<float>> TestSignal(int channels, int frames)
{
    std::vector<std::vector<float>> x(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
    for (int c = 0; c < channels; ++c)
    {
        for (int i = 0; i < frames; ++i)
        {
            const double t = static_cast<double>(i) / kSampleRate;
            x[static_cast<size_t>(c)][static_cast<size_t>(i)] = static_cast<float>(
                0.4 * std::sin(2.0 * M_PI * (220.0 + 110.0 * c) * t) + 0.2 * std::sin(2.0 * M_PI * 1318.5 * t + c));
        }
    }
    return x;
}

// ---------------------------------------------------------------------------------------
// The reference renders

struct SBlock
{
    int frames = 0;
    std::vector<std::pair<AudioUnitParameterID, float>> changes;
};

struct SGoldenCase
{
    std::string name;
    int sampleRate = 0;
    int channels = 0;
    int preset = -1;
    bool reset = false;
    std::vector<SBlock> blocks;
    std::vector<std::vector<float>> input;
    std::vector<std::vector<float>> output;
};

bool LoadGoldenCase(const fs::path& casePath, SGoldenCase& golden, std::string& error)
{
    golden.name = casePath.stem().string();
    std::ifstream text(casePath);
    if (!text)
    {
        error = "cannot read " + casePath.string();
        return false;
    }
    std::string line;
    while (std::getline(text, line))
    {
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword))
            continue;
        if (keyword == "samplerate")
            words >> golden.sampleRate;
        else if (keyword == "channels")
            words >> golden.channels;
        else if (keyword == "preset")
            words >> golden.preset;
        else if (keyword == "reset")
            golden.reset = true;
        else if (keyword == "block")
        {
            SBlock block;
            words >> block.frames;
            std::string change;
            while (words >> change)
            {
                const size_t equals = change.find('=');
                if (equals == std::string::npos)
                {
                    error = "bad change \"" + change + "\" in " + casePath.string();
                    return false;
                }
                block.changes.emplace_back(static_cast<AudioUnitParameterID>(std::stoul(change.substr(0, equals))),
                                           std::strtof(change.c_str() + equals + 1, nullptr));
            }
            if (block.frames <= 0 || block.frames > CSession::kMaximumFrames)
            {
                error = "bad block in " + casePath.string() + ": " + line;
                return false;
            }
            golden.blocks.push_back(block);
        }
        else
        {
            error = "unknown line in " + casePath.string() + ": " + line;
            return false;
        }
    }
    if (golden.sampleRate != static_cast<int>(kSampleRate) || (golden.channels != 1 && golden.channels != 2) ||
        golden.blocks.empty())
    {
        error = "incomplete case " + casePath.string();
        return false;
    }

    // Input channels one after the other, then the output channels: little-endian float32.
    int64_t total = 0;
    for (const SBlock& block : golden.blocks)
        total += block.frames;
    fs::path dataPath = casePath;
    dataPath.replace_extension(".f32");
    std::ifstream data(dataPath, std::ios::binary);
    const size_t channelBytes = static_cast<size_t>(total) * sizeof(float);
    std::vector<std::vector<float>>* const parts[] = {&golden.input, &golden.output};
    for (std::vector<std::vector<float>>* part : parts)
    {
        part->assign(static_cast<size_t>(golden.channels), std::vector<float>(static_cast<size_t>(total)));
        for (std::vector<float>& channel : *part)
            data.read(reinterpret_cast<char*>(channel.data()), static_cast<std::streamsize>(channelBytes));
    }
    if (!data || data.peek() != std::char_traits<char>::eof())
    {
        error = dataPath.string() + " does not hold " + std::to_string(2 * golden.channels) + " channels of " +
                std::to_string(total) + " samples";
        return false;
    }
    return true;
}

std::vector<fs::path> GoldenCasePaths()
{
    std::vector<fs::path> paths;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(FLANGER_PLUGIN_GOLDEN, ignored))
        if (entry.path().extension() == ".case")
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(FlangerEndToEnd, RendersLikeTheReference)
{
    const std::vector<fs::path> paths = GoldenCasePaths();
    ASSERT_GE(paths.size(), 5u) << "reference renders missing from " << FLANGER_PLUGIN_GOLDEN;
    for (const fs::path& path : paths)
    {
        SGoldenCase golden;
        std::string error;
        ASSERT_TRUE(LoadGoldenCase(path, golden, error)) << error;
        SCOPED_TRACE(golden.name);

        CSession session(ForChannels(golden.channels));
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(session.Start(golden.preset, golden.reset, error)) << error;
        std::vector<std::vector<float>> output(golden.output.size(), std::vector<float>(golden.output[0].size(), 0.0f));
        int64_t position = 0;
        for (const SBlock& block : golden.blocks)
        {
            for (const std::pair<AudioUnitParameterID, float>& change : block.changes)
                ASSERT_TRUE(session.Set(change.first, change.second, error)) << error;
            ASSERT_TRUE(session.Render(golden.input, output, position, block.frames, error)) << error;
            position += block.frames;
        }

        float peak = 0.0f;
        for (const std::vector<float>& channel : golden.output)
            for (float y : channel)
                peak = std::max(peak, std::fabs(y));
        const double tolerance = kRelativeTolerance * peak;
        int mismatches = 0;
        for (size_t c = 0; c < output.size(); ++c)
        {
            for (size_t i = 0; i < output[c].size(); ++i)
            {
                if (std::fabs(static_cast<double>(output[c][i]) - golden.output[c][i]) <= tolerance)
                    continue;
                if (++mismatches <= 5)
                    ADD_FAILURE() << "channel " << c << " sample " << i << ": rendered " << output[c][i]
                                  << ", reference " << golden.output[c][i] << " (tolerance " << tolerance << ")";
            }
        }
        EXPECT_EQ(mismatches, 0) << "samples outside the tolerance";
    }
}

// ---------------------------------------------------------------------------------------
// Bypass and silence, on both deliverables

class FlangerDeliverableTest : public ::testing::TestWithParam<SDeliverable>
{
};

INSTANTIATE_TEST_SUITE_P(Deliverables, FlangerDeliverableTest, ::testing::ValuesIn(kDeliverables),
                         [](const ::testing::TestParamInfo<SDeliverable>& info) { return info.param.name; });

TEST_P(FlangerDeliverableTest, BypassedOutputIsTheInputAndSilentInputGivesExactZeros)
{
    constexpr int kBlock = 256;
    constexpr int kBlocks = 12;
    constexpr int kFrames = kBlock * kBlocks;
    const SDeliverable& d = GetParam();
    std::string error;

    // Deep Flange (feedback, a full dry path) turned to bypass before the third block.
    {
        const std::vector<std::vector<float>> input = TestSignal(d.channels, kFrames);
        std::vector<std::vector<float>> output(input.size(), std::vector<float>(kFrames, 0.0f));
        CSession session(d);
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(session.Start(1, true, error)) << error;
        for (int b = 0; b < kBlocks; ++b)
        {
            if (b == 2)
            {
                ASSERT_TRUE(session.Set(kBypass, 1.0f, error)) << error;
            }
            ASSERT_TRUE(session.Render(input, output, b * kBlock, kBlock, error)) << error;
        }
        for (size_t c = 0; c < input.size(); ++c)
        {
            double effect = 0.0;
            for (int i = 0; i < 2 * kBlock; ++i)
                effect += std::fabs(output[c][static_cast<size_t>(i)] - input[c][static_cast<size_t>(i)]);
            EXPECT_GT(effect, 1.0) << "channel " << c << ": the active flanger changes the signal";
            for (int i = 2 * kBlock + kBypassFadeFrames; i < kFrames; ++i)
                ASSERT_EQ(output[c][static_cast<size_t>(i)], input[c][static_cast<size_t>(i)])
                    << "channel " << c << " sample " << i;
        }
    }

    // Exact zeros in: exact zeros out, active, fading into bypass, bypassed and fading back.
    {
        const std::vector<std::vector<float>> input(static_cast<size_t>(d.channels), std::vector<float>(kFrames, 0.0f));
        std::vector<std::vector<float>> output(input.size(), std::vector<float>(kFrames, 1.0f));
        CSession session(d);
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(session.Start(1, true, error)) << error;
        for (int b = 0; b < kBlocks; ++b)
        {
            if (b == 3 || b == 7)
            {
                ASSERT_TRUE(session.Set(kBypass, b == 3 ? 1.0f : 0.0f, error)) << error;
            }
            ASSERT_TRUE(session.Render(input, output, b * kBlock, kBlock, error)) << error;
        }
        for (size_t c = 0; c < output.size(); ++c)
            for (int i = 0; i < kFrames; ++i)
                ASSERT_EQ(output[c][static_cast<size_t>(i)], 0.0f) << "channel " << c << " sample " << i;
    }
}

// Initialize alone starts the filter from the host's values: an offline render does not
// depend on the host's block size, and equals a render after Initialize and Reset.
TEST_P(FlangerDeliverableTest, InitializeWithoutResetStartsFromTheHostsValues)
{
    constexpr int kFrames = 4096;
    const SDeliverable& d = GetParam();
    const std::vector<std::vector<float>> input = TestSignal(d.channels, kFrames);
    std::string error;
    struct SRun
    {
        bool reset;
        int block;
        std::vector<std::vector<float>> output;
    };
    SRun runs[] = {{false, 64, {}}, {false, 4096, {}}, {true, 4096, {}}};
    for (SRun& run : runs)
    {
        run.output.assign(input.size(), std::vector<float>(kFrames, 0.0f));
        CSession session(d, kFrames);
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(session.Start(1, run.reset, error)) << error;
        for (int position = 0; position < kFrames; position += run.block)
            ASSERT_TRUE(session.Render(input, run.output, position, run.block, error)) << error;
    }
    for (size_t c = 0; c < input.size(); ++c)
    {
        for (size_t i = 0; i < static_cast<size_t>(kFrames); ++i)
        {
            ASSERT_EQ(runs[0].output[c][i], runs[1].output[c][i])
                << "blocks of 64 and 4096, channel " << c << " sample " << i;
            ASSERT_EQ(runs[1].output[c][i], runs[2].output[c][i])
                << "with and without Reset, channel " << c << " sample " << i;
        }
    }
}

// ---------------------------------------------------------------------------------------
// MIDI

TEST_P(FlangerDeliverableTest, MIDIControlChangesMoveTheirMappedParameters)
{
    const SDeliverable& d = GetParam();
    CSession session(d);
    ASSERT_TRUE(session.IsReady());
    std::string error;
    ASSERT_TRUE(session.Start(-1, false, error)) << error;

    // In order: each step's parameter value after its control change.
    struct SStep
    {
        const char* what;
        int channel;
        int controller;
        int value;
        AudioUnitParameterID parameter;
        float expected;
    };
    const SStep steps[] = {
        {"Gain to its top", 1, 20, 127, kGain, 20.0f},
        {"Gain to its bottom", 1, 20, 0, kGain, -20.0f},
        {"Gain on another channel (any channel maps)", 16, 20, 127, kGain, 20.0f},
        {"Delay's controller on the wrong channel", 1, 21, 127, kDelay, 5.0f},
        {"Delay on its channel", 3, 21, 127, kDelay, 10.0f},
        {"Delay to its bottom", 3, 21, 0, kDelay, 0.0f},
        {"an unmapped controller leaves Gain alone", 1, 23, 5, kGain, 20.0f},
        {"a disabled mapping moves nothing", 1, 22, 0, kDepth, 70.0f},
    };
    for (const SStep& step : steps)
    {
        ASSERT_TRUE(session.Unit().SendControlChange(step.channel, step.controller, step.value, error)) << error;
        AudioUnitParameterValue value = -1000.0f;
        ASSERT_TRUE(session.Unit().GetParameter(step.parameter, value, error)) << error;
        EXPECT_FLOAT_EQ(value, step.expected) << step.what;
    }

    // A value between the ends maps linearly.
    ASSERT_TRUE(session.Unit().SendControlChange(1, 20, 64, error)) << error;
    AudioUnitParameterValue gain = 0.0f;
    ASSERT_TRUE(session.Unit().GetParameter(kGain, gain, error)) << error;
    EXPECT_NEAR(gain, -20.0f + 40.0f * 64.0f / 127.0f, 1e-4f);
}

// ---------------------------------------------------------------------------------------
// Edits while the host is not rendering

// A parameter set while no render runs is applied by the idle command (every 25 ms, once the
// unit has not rendered for a while). The next render must reflect the edit, and the idle
// application must not disturb the glide that render starts from the last rendered values:
// the output equals that of an instance edited and rendered without a pause.
TEST_P(FlangerDeliverableTest, EditsWhileStoppedReachTheFilter)
{
    constexpr int kBlock = 512;
    constexpr int kBlocks = 8;
    constexpr int kFrames = kBlock * kBlocks;
    const SDeliverable& d = GetParam();
    const std::vector<std::vector<float>> input = TestSignal(d.channels, kFrames);
    std::string error;

    struct SRun
    {
        bool edit;
        bool pause;
        std::vector<std::vector<float>> output;
    };
    SRun runs[] = {{false, false, {}}, {true, false, {}}, {true, true, {}}};
    for (SRun& run : runs)
    {
        run.output.assign(input.size(), std::vector<float>(kFrames, 0.0f));
        CSession session(d);
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(session.Start(5, true, error)) << error;
        for (int b = 0; b < kBlocks; ++b)
        {
            if (b == kBlocks / 2)
            {
                if (run.edit)
                {
                    ASSERT_TRUE(session.Set(kGain, -12.0f, error)) << error;
                }
                // Long enough for the unit to count as stopped and for its idle command to run.
                if (run.pause)
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
            ASSERT_TRUE(session.Render(input, run.output, b * kBlock, kBlock, error)) << error;
        }
    }

    const std::vector<std::vector<float>>& unedited = runs[0].output;
    const std::vector<std::vector<float>>& edited = runs[1].output;
    const std::vector<std::vector<float>>& paused = runs[2].output;
    float peak = 0.0f;
    for (const std::vector<float>& channel : edited)
        for (float y : channel)
            peak = std::max(peak, std::fabs(y));
    const double tolerance = kRelativeTolerance * peak;
    for (size_t c = 0; c < input.size(); ++c)
    {
        for (int i = 0; i < kFrames; ++i)
        {
            const size_t k = static_cast<size_t>(i);
            if (i < kFrames / 2)
            {
                ASSERT_EQ(paused[c][k], unedited[c][k]) << "channel " << c << " sample " << i;
            }
            ASSERT_NEAR(paused[c][k], edited[c][k], tolerance) << "channel " << c << " sample " << i;
        }
        // Past the glide, 12 dB less gain.
        double before = 0.0;
        double after = 0.0;
        for (int i = kFrames / 2 + kBlock; i < kFrames; ++i)
        {
            before += std::fabs(unedited[c][static_cast<size_t>(i)]);
            after += std::fabs(paused[c][static_cast<size_t>(i)]);
        }
        EXPECT_LT(after, 0.5 * before) << "channel " << c;
    }
}

// ---------------------------------------------------------------------------------------
// Recovery from a burst of huge input

// A broken plug-in upstream can send FLT_MAX for a while. The flanger's sums overflow, and
// each channel that went non-finite is silenced for the block and its delay lines cleared;
// everything the burst did not reach (the oscillator, the parameters, the other channel)
// goes on as in a render without the burst. Once the echoes have died away the output is
// therefore that render's again: exactly where there is no feedback, within -60 dB of its
// peak where 75 % feedback lets the echoes of the lost history fade.
TEST_P(FlangerDeliverableTest, AfterABurstOfHugeInputTheOutputReturnsToTheCleanRender)
{
    constexpr int kBlock = 512;
    // Within a block, near the sweep's shortest delay (Deep Flange sweeps at 0.6 Hz), so that
    // the delayed burst meets the burst itself and even the path without feedback overflows.
    constexpr int kBurstStart = 55100;
    constexpr int kBurstLength = 200;
    constexpr int kBurstEnd = kBurstStart + kBurstLength;
    constexpr int kSettled = kBurstEnd + 2 * static_cast<int>(kSampleRate);
    constexpr int kFrames = kSettled + kBlock * 16;
    // 20 ms of "max delay" at 44.1 kHz: both lines hold 2048 samples.
    constexpr int kTurnedOver = kBurstEnd + 2048;
    constexpr AudioUnitParameterID kFeedback = 4;
    const SDeliverable& d = GetParam();
    const std::vector<std::vector<float>> clean = TestSignal(d.channels, kFrames);

    const auto render = [&](const std::vector<std::vector<float>>& input, float feedback,
                            std::vector<std::vector<float>>& output) {
        std::string error;
        output.assign(input.size(), std::vector<float>(kFrames, 0.0f));
        CSession session(d);
        ASSERT_TRUE(session.IsReady());
        ASSERT_TRUE(session.Start(1, true, error)) << error; // Deep Flange
        ASSERT_TRUE(session.Set(kFeedback, feedback, error)) << error;
        for (int position = 0; position < kFrames; position += kBlock)
            ASSERT_TRUE(session.Render(input, output, position, std::min(kBlock, kFrames - position), error)) << error;
    };

    struct SCase
    {
        float value;
        float feedback; // %
        bool leftOnly;
    };
    std::vector<SCase> cases;
    for (float value : {FLT_MAX, 1e30f})
    {
        for (float feedback : {75.0f, 0.0f})
        {
            cases.push_back({value, feedback, false});
            if (d.channels == 2)
                cases.push_back({value, feedback, true});
        }
    }
    std::map<float, std::vector<std::vector<float>>> cleanOutputs;
    for (const SCase& burst : cases)
    {
        SCOPED_TRACE(::testing::Message() << "burst of " << burst.value << ", feedback " << burst.feedback << " %"
                                          << (burst.leftOnly ? ", left channel only" : ""));
        std::vector<std::vector<float>>& expected = cleanOutputs[burst.feedback];
        if (expected.empty())
            render(clean, burst.feedback, expected);
        std::vector<std::vector<float>> input = clean;
        for (size_t c = 0; c < (burst.leftOnly ? 1 : input.size()); ++c)
            std::fill(input[c].begin() + kBurstStart, input[c].begin() + kBurstEnd, burst.value);
        std::vector<std::vector<float>> output;
        render(input, burst.feedback, output);
        if (HasFatalFailure())
            return;

        for (size_t c = 0; c < output.size(); ++c)
        {
            SCOPED_TRACE(::testing::Message() << "channel " << c);
            float peak = 0.0f;
            for (float y : expected[c])
                peak = std::max(peak, std::fabs(y));
            for (int i = 0; i < kFrames; ++i)
                ASSERT_TRUE(std::isfinite(output[c][static_cast<size_t>(i)])) << "sample " << i;
            const bool untouched = burst.leftOnly && c == 1;
            const int exactFrom = untouched ? 0 : burst.feedback == 0.0f ? kTurnedOver : kFrames;
            for (int i = exactFrom; i < kFrames; ++i)
                ASSERT_EQ(output[c][static_cast<size_t>(i)], expected[c][static_cast<size_t>(i)]) << "sample " << i;
            double worst = 0.0;
            for (int i = kSettled; i < kFrames; ++i)
                worst = std::max(worst, std::fabs(static_cast<double>(output[c][static_cast<size_t>(i)]) -
                                                  expected[c][static_cast<size_t>(i)]));
            EXPECT_LE(worst, 1e-3 * peak) << "2 s after the burst, against a peak of " << peak;
        }
    }
}

} // namespace
} // namespace FlangerEndToEnd
