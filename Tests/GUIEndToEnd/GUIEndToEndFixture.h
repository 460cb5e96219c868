// The set-up of the plug-in window's end-to-end tests: `auhost gui` run as a person runs it,
// as a child process with a temporary home (and the fonts pinned to DejaVu through a
// fontconfig file of its own), over the built StereoFlanger bundle or over a bundle of the
// test's own: the same executable (hard-linked, else copied) with a data folder that holds the
// skins under Tests/Data/GUIEndToEnd. Main thread of the test.
#pragma once

#include "Support/ChildProcess.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace GUIEndToEnd {

namespace fs = std::filesystem;

// What a run printed and how it ended.
struct SRun
{
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

inline void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The samples of an audio file, interleaved; empty when it cannot be read.
inline std::vector<float> ReadSamples(const fs::path& path)
{
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return {};
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

// The lines of text that start with prefix.
inline std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// The value of the last "value ID 0 0 VALUE" line of an event log ("" for none).
inline std::string LastLoggedValue(const std::string& log, int id)
{
    const std::vector<std::string> values = LinesStartingWith(log, "value " + std::to_string(id) + " 0 0 ");
    return values.empty() ? "" : values.back().substr(values.back().rfind(' ') + 1);
}

// "exit N, out: ..., err: ..." for failure messages.
inline std::string Describe(const SRun& run)
{
    return "exit " + std::to_string(run.code) + "\n--- out:\n" + run.out + "--- err:\n" + run.err;
}

class GUIEndToEndTest : public ::testing::Test
{
protected:
    // The skins of the test's own bundle: text.xml is its factory skin.
    static constexpr const char* kDataFolderName = "StereoFlanger data";

    void SetUp() override
    {
        char pattern[] = "/tmp/tavro-gui-e2e-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        m_root = made;
        m_home = m_root / "home";
        fs::create_directories(m_home);
        // Text in the pictures is drawn with DejaVu only, whatever the machine has.
        // (families it lacks fall back to DejaVu Sans).
        WriteText(m_root / "fonts.conf",
                  "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>" +
                      (m_root / "font-cache").string() +
                      "</cachedir><match target=\"pattern\"><edit name=\"family\" mode=\"append\" binding=\"weak\">"
                      "<string>DejaVu Sans</string></edit></match></fontconfig>\n");
        setenv("FONTCONFIG_FILE", (m_root / "fonts.conf").c_str(), 1);
    }

    void TearDown() override
    {
        unsetenv("FONTCONFIG_FILE");
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // A bundle of the test's own: the stereo flanger's executable with a data folder holding
    // the fixture skins (relative name -> fixture file), and manual.pdf. Its path.
    fs::path MakeBundle(const std::map<std::string, std::string>& skins = {{"default.xml", "text.xml"},
                                                                           {"alt.xml", "alt.xml"}})
    {
        const fs::path bundle = m_root / "StereoFlanger.component";
        const fs::path macOS = bundle / "Contents" / "MacOS";
        fs::create_directories(macOS / kDataFolderName / "Skins");
        std::error_code code;
        const fs::path built = fs::path(STEREO_FLANGER_BUNDLE) / "Contents" / "MacOS" / "StereoFlanger";
        fs::create_hard_link(built, macOS / "StereoFlanger", code);
        if (code)
            fs::copy_file(built, macOS / "StereoFlanger", fs::copy_options::overwrite_existing);
        for (const auto& [name, fixture] : skins)
            fs::copy_file(fs::path(GUI_E2E_DATA) / fixture, macOS / kDataFolderName / "Skins" / name,
                          fs::copy_options::overwrite_existing);
        WriteText(macOS / kDataFolderName / "manual.pdf", "%PDF-1.4\n");
        return bundle;
    }

    fs::path DataFolder() const { return m_root / "StereoFlanger.component" / "Contents" / "MacOS" / kDataFolderName; }
    fs::path GlobalPref() const
    {
        return m_home / "Library" / "Preferences" / "Ferrow Audio" / "StereoFlanger" / "global.pref";
    }
    // The global settings naming skin as the global skin.
    void WriteGlobalPref(const std::string& skin) const
    {
        WriteText(GlobalPref(), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<GlobalSettings><version>2</version>"
                                "<skinFile>" +
                                    skin + "</skinFile></GlobalSettings>\n");
    }
    // The skin file global.pref names ("" without one).
    std::string SavedGlobalSkin() const
    {
        const std::string text = ReadText(GlobalPref());
        const size_t begin = text.find("<skinFile>");
        const size_t end = text.find("</skinFile>");
        return begin == std::string::npos || end == std::string::npos ? "" : text.substr(begin + 10, end - begin - 10);
    }

    // auhost with args, in the test's folder, standard input from the file stdinPath.
    SRun Auhost(const std::vector<std::string>& args, const std::string& stdinPath = "/dev/null") const
    {
        Tavro::Test::ChildProcess child;
        Tavro::Test::ChildProcess::Options options;
        options.stdoutPath = (m_root / "out.txt").string();
        options.stderrPath = (m_root / "err.txt").string();
        options.stdinPath = stdinPath;
        options.workingDirectory = m_root.string();
        SRun run;
        if (!child.Start(AUHOST_EXECUTABLE, args, options))
        {
            ADD_FAILURE() << "cannot start " << AUHOST_EXECUTABLE;
            return run;
        }
        run.code = Tavro::Test::ChildProcess::ExitCode(child.Wait(120.0));
        run.out = ReadText(m_root / "out.txt");
        run.err = ReadText(m_root / "err.txt");
        return run;
    }

    // auhost gui COMPONENT with the test's home, the script (when not empty) and args.
    SRun Gui(const fs::path& component, const std::string& script, std::vector<std::string> args = {}) const
    {
        std::vector<std::string> all = {"gui", component.string(), "--home", m_home.string()};
        if (!script.empty())
        {
            WriteText(m_root / "script.txt", script);
            all.insert(all.end(), {"--script", (m_root / "script.txt").string()});
        }
        all.insert(all.end(), args.begin(), args.end());
        return Auhost(all);
    }

    fs::path Path(const std::string& name) const { return m_root / name; }

    // The audio follows the controls: a render before drag (a script line that moves Gain)
    // differs from one after it, which is what `process` renders with the value the drag left
    // (read from the event log); the one before is `process` with the defaults.
    void ExpectRenderAfterDragIsProcess(const fs::path& bundle, const std::string& drag) const
    {
        const std::string script =
            "render " + Path("before.wav").string() + "\n" + drag + "\nrender " + Path("after.wav").string() + "\n";
        const SRun run =
            Gui(bundle, script, {"--shot", Path("w.png").string(), "--log-events", Path("log.txt").string()});
        ASSERT_EQ(run.code, 0) << Describe(run);
        const std::string value = LastLoggedValue(ReadText(Path("log.txt")), 1);
        ASSERT_FALSE(value.empty());
        EXPECT_NE(value, "0");
        const std::vector<float> before = ReadSamples(Path("before.wav"));
        const std::vector<float> after = ReadSamples(Path("after.wav"));
        ASSERT_FALSE(before.empty());
        EXPECT_NE(before, after);

        const SRun process = Auhost({"process", bundle.string(), "--home", m_home.string(), "-o",
                                     Path("process.wav").string(), "--param", "Gain=" + value});
        ASSERT_EQ(process.code, 0) << Describe(process);
        EXPECT_TRUE(ReadSamples(Path("process.wav")) == after) << "Gain=" << value;
        const SRun plain =
            Auhost({"process", bundle.string(), "--home", m_home.string(), "-o", Path("plain.wav").string()});
        ASSERT_EQ(plain.code, 0) << Describe(plain);
        EXPECT_TRUE(ReadSamples(Path("plain.wav")) == before);
    }

    fs::path m_root;
    fs::path m_home;
};

} // namespace GUIEndToEnd
