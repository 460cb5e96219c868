// Fixtures of the host's end-to-end tests: a temporary folder, audio files written and
// read with libsndfile, the gain effect as a bundle, and one call of the host's command line.
#pragma once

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

namespace AUHostTests
{

// Channels of samples and their rate, as a file holds them.
struct SAudio
{
    std::vector<std::vector<float>> channels;
    int sampleRate = 0;
    int format = 0;
    int Frames() const { return channels.empty() ? 0 : static_cast<int>(channels[0].size()); }
};

struct SRunResult
{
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
    std::vector<float> interleaved(static_cast<size_t>(audio.Frames()) * audio.channels.size());
    for (size_t c = 0; c < audio.channels.size(); ++c)
    {
        for (int i = 0; i < audio.Frames(); ++i)
            interleaved[static_cast<size_t>(i) * audio.channels.size() + c] = audio.channels[c][i];
    }
    const bool written = sf_writef_float(file, interleaved.data(), audio.Frames()) == audio.Frames();
    return sf_close(file) == 0 && written;
}

inline bool ReadAudio(const std::string& path, SAudio& audio)
{
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return false;
    std::vector<float> interleaved(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    audio.sampleRate = info.samplerate;
    audio.format = info.format;
    audio.channels.assign(static_cast<size_t>(info.channels), std::vector<float>(static_cast<size_t>(read)));
    for (int c = 0; c < info.channels; ++c)
    {
        for (sf_count_t i = 0; i < read; ++i)
            audio.channels[c][i] = interleaved[static_cast<size_t>(i) * static_cast<size_t>(info.channels) + c];
    }
    return read == info.frames;
}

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

// The auhost executable as a separate process, standard output and error into files.
class CHostProcess
{
public:
    // stdinPath empty: standard input stays the test's. fileSizeLimit above 0 limits the
    // size of the files the process writes (RLIMIT_FSIZE), as a full disk would.
    bool Start(const std::vector<std::string>& args, const std::string& stdoutPath, const std::string& stderrPath,
               const std::string& stdinPath = std::string(), rlim_t fileSizeLimit = 0)
    {
        std::vector<std::string> all = {AUHOST_EXECUTABLE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0)
        {
            // The child: only calls that are safe after fork, then exec.
            if (fileSizeLimit > 0)
            {
                const rlimit limit = {fileSizeLimit, fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (!stdinPath.empty())
                dup2(open(stdinPath.c_str(), O_RDONLY), 0);
            dup2(open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
            dup2(open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            execv(AUHOST_EXECUTABLE, argv.data());
            _exit(127);
        }
        return m_pid > 0;
    }

    // The wait status, or -1 when the process did not end within seconds (it is then killed).
    int Wait(double seconds = 60.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
                return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        ADD_FAILURE() << "auhost did not end within " << seconds << " s";
        return -1;
    }

    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = 0;
};

// A fresh temporary folder per test, removed afterwards.
class HostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("auhost-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(std::filesystem::create_directories(folder));
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    // The gain effect installed as Gain.component/Contents/MacOS/Gain.
    std::string MakeBundle(const std::string& name = "Gain")
    {
        const std::filesystem::path macOS = folder / (name + ".component") / "Contents" / "MacOS";
        std::filesystem::create_directories(macOS);
        std::filesystem::copy_file(AUHOST_GAIN_EFFECT, macOS / name);
        return (folder / (name + ".component")).string();
    }

    std::string WriteInput(const std::string& name, const SAudio& audio,
                           int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT)
    {
        const std::string path = Path(name);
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
        CHostProcess process;
        const std::string outPath = folder.string() + ".stdout";
        const std::string errPath = folder.string() + ".stderr";
        if (!process.Start(args, outPath, errPath, stdinPath, fileSizeLimit))
        {
            ADD_FAILURE() << "cannot start " << AUHOST_EXECUTABLE;
            return result;
        }
        const int status = process.Wait();
        result.exitCode = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    const std::string gain = AUHOST_GAIN_EFFECT;
};

} // namespace AUHostTests
