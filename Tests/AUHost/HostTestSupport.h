// Fixtures of the host's end-to-end tests: a temporary folder, audio files written and
// read with libsndfile, the gain effect as a bundle, and one call of the host's command line.
#pragma once

#include "Support/ChildProcess.h"
#include "Tools/AUHost/CHostTool.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sndfile.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace AUHostTests {

// Channels of samples and their rate, as a file holds them.
struct SAudio
{
    // One vector per channel, all expected to be the same length; Frames() reads the first, so an
    // SAudio with no channels has zero frames.
    std::vector<std::vector<float>> channels;
    int sampleRate = 0;
    // The libsndfile format code that ReadAudio fills in; WriteAudio takes its format as an
    // argument and does not read this field.
    int format = 0;
    int Frames() const { return channels.empty() ? 0 : static_cast<int>(channels[0].size()); }
};

struct SRunResult
{
    // Stays -1 when RunExecutable cannot start the process.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A ramp-and-sine test input: every sample distinct, within -0.9 .. 0.9, exactly
// representable after a gain of 0.5 or 2.
inline SAudio MakeInput(int channels, int frames, int sampleRate = 44100)
{
    SAudio audio;
    audio.sampleRate = sampleRate;
    audio.channels.assign(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
    // The sine gets c radians of extra phase per channel, so channels differ, and the ramp term
    // repeats every 97 frames, running from 0.4 × -0.5 = -0.2 up to about 0.196; with the sine's
    // ±0.5 every sample stays within about ±0.7.
    for (int c = 0; c < channels; ++c)
    {
        for (int i = 0; i < frames; ++i)
            audio.channels[c][i] = static_cast<float>(0.5 * std::sin(0.01 * i + c) + 0.4 * ((i % 97) / 97.0 - 0.5));
    }
    return audio;
}

inline bool WriteAudio(const std::string& path, const SAudio& audio, int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT)
{
    SF_INFO info = {};
    info.channels = static_cast<int>(audio.channels.size());
    info.samplerate = audio.sampleRate;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    // Frames are interleaved: sample i of channel c lands at i × channels + c, so with 2 channels
    // frame 3 of channel 1 is index 7.
    std::vector<float> interleaved(static_cast<size_t>(audio.Frames()) * audio.channels.size());
    for (size_t c = 0; c < audio.channels.size(); ++c)
    {
        for (int i = 0; i < audio.Frames(); ++i)
            interleaved[static_cast<size_t>(i) * audio.channels.size() + c] = audio.channels[c][i];
    }
    // The file is closed even after a short write; the result is true only when every frame was
    // written and the close succeeded.
    const bool written = sf_writef_float(file, interleaved.data(), audio.Frames()) == audio.Frames();
    return sf_close(file) == 0 && written;
}

inline bool ReadAudio(const std::string& path, SAudio& audio)
{
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return false;
    // Sized from the header's frame count; a file cut short yields fewer frames than this.
    std::vector<float> interleaved(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    audio.sampleRate = info.samplerate;
    audio.format = info.format;
    // Each channel gets the frames actually read, so a short file still hands back its audio, with
    // false as the result.
    audio.channels.assign(static_cast<size_t>(info.channels), std::vector<float>(static_cast<size_t>(read)));
    for (int c = 0; c < info.channels; ++c)
    {
        for (sf_count_t i = 0; i < read; ++i)
            audio.channels[c][i] = interleaved[static_cast<size_t>(i) * static_cast<size_t>(info.channels) + c];
    }
    return read == info.frames;
}

// Runs the command line inside this process with both streams captured as strings; errIsTerminal
// makes the tool treat standard error as a terminal, which the progress test relies on.
inline SRunResult RunHost(const std::vector<std::string>& args, bool errIsTerminal = false)
{
    AUHost::CHostTool tool;
    std::ostringstream out;
    std::ostringstream err;
    SRunResult result;
    result.exitCode = tool.Run(args, out, err, errIsTerminal);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// A fresh temporary folder per test, removed afterwards.
class HostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter is shared by all tests in this process and the process id separates test
        // processes running at once, so each folder name is used once.
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("auhost-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // Clears a folder left by an earlier process with the same id; create_directories returns
        // false for a folder that already exists, which would fail the assertion.
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(std::filesystem::create_directories(folder));
    }

    void TearDown() override
    {
        // The error_code overload reports a failure instead of throwing, so a removal problem
        // never fails a test during teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    // The gain effect installed as Gain.component/Contents/MacOS/Gain.
    std::string MakeBundle(const std::string& name = "Gain")
    {
        // Returns the bundle folder, not the executable inside it; copy_file fails on an existing
        // target, so each name can be used only once per test.
        const std::filesystem::path macOS = folder / (name + ".component") / "Contents" / "MacOS";
        std::filesystem::create_directories(macOS);
        std::filesystem::copy_file(AUHOST_GAIN_EFFECT, macOS / name);
        return (folder / (name + ".component")).string();
    }

    std::string WriteInput(const std::string& name, const SAudio& audio, int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT)
    {
        const std::string path = Path(name);
        // EXPECT rather than ASSERT, so the test goes on and the path is returned even when
        // writing failed.
        EXPECT_TRUE(WriteAudio(path, audio, format)) << path;
        return path;
    }

    void WriteText(const std::string& name, const std::string& text)
    {
        std::ofstream file(Path(name), std::ios::binary);
        file << text;
    }

    // Runs the executable to its end: the exit code (-1 when it did not exit), out and err.
    // Standard output and error pass through files beside the folder, so that its listing
    // shows only what the host wrote.
    SRunResult RunExecutable(const std::vector<std::string>& args, const std::string& stdinPath = std::string(),
                             rlim_t fileSizeLimit = 0)
    {
        SRunResult result;
        Tavro::Test::ChildProcess process;
        Tavro::Test::ChildProcess::Options options;
        options.stdinPath = stdinPath;
        // The capture files sit beside the folder rather than in it and are removed once read, so
        // Listing never sees them.
        options.stdoutPath = folder.string() + ".stdout";
        options.stderrPath = folder.string() + ".stderr";
        options.fileSizeLimit = fileSizeLimit;
        const std::string& outPath = options.stdoutPath;
        const std::string& errPath = options.stderrPath;
        if (!process.Start(AUHOST_EXECUTABLE, args, options))
        {
            ADD_FAILURE() << "cannot start " << AUHOST_EXECUTABLE;
            return result;
        }
        result.exitCode = Tavro::Test::ChildProcess::ExitCode(process.Wait());
        result.out = ReadFile(outPath);
        result.err = ReadFile(errPath);
        std::filesystem::remove(outPath);
        std::filesystem::remove(errPath);
        return result;
    }

    // The names in the folder, sorted (temporary files show up here).
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        // The iterator's order is unspecified, hence the sort before returning.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string ReadText(const std::string& name) const { return ReadFile(Path(name)); }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        // A file that cannot be opened gives no characters, so the result is an empty string.
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    // The effect's file itself; tests pass it directly where others pass the bundle folder
    // MakeBundle builds.
    const std::string gain = AUHOST_GAIN_EFFECT;
};

} // namespace AUHostTests
