// The user manual in each deliverable's data folder, read as a user's tools read it: a PDF
// whose page count pdfinfo gives and whose text pdftotext extracts. Its tables must say what
// the built plug-in tells a host through auhost: every parameter's name, unit and range, and
// every factory preset's name. Also the build step's two scripts on their own: the rendering
// fails on every error rst2pdf reports (it exits 0 on some), and the tables fail on a plug-in
// the manual's text does not describe.
#include "Support/ChildProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace FlangerManual {
namespace {

namespace fs = std::filesystem;

struct SDeliverable
{
    const char* name;
    const char* bundle;
    const char* otherName; // the other deliverable, whose name this manual never mentions
};

const SDeliverable kDeliverables[] = {
    {"StereoFlanger", STEREO_FLANGER_BUNDLE, "MonoFlanger"},
    {"MonoFlanger", MONO_FLANGER_BUNDLE, "StereoFlanger"},
};

void PrintTo(const SDeliverable& deliverable, std::ostream* out)
{
    *out << deliverable.name;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether line holds text alone, not inside a longer word or number ("0 .. 1" is not found
// in "0 .. 100", nor "20" in "-20").
bool HoldsWhole(const std::string& line, const std::string& text)
{
    const auto partOfWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.'; };
    for (size_t at = line.find(text); at != std::string::npos; at = line.find(text, at + 1))
    {
        const size_t after = at + text.size();
        const bool startsAlone = at == 0 || (!partOfWord(line[at - 1]) && line[at - 1] != '-');
        const bool endsAlone = after == line.size() || !partOfWord(line[after]);
        if (startsAlone && endsAlone)
            return true;
    }
    return false;
}

// The first text between double quotes on the line; empty when there is none.
std::string Quoted(const std::string& line, size_t& end)
{
    const size_t open = line.find('"');
    end = open == std::string::npos ? open : line.find('"', open + 1);
    return end == std::string::npos ? std::string() : line.substr(open + 1, end - open - 1);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A parameter as "auhost params" prints it.
struct SParameter
{
    std::string name;
    std::string unit;
    std::string range;
};

// A temporary folder for a test's files, and the tools it runs.
class CScratch
{
public:
    CScratch()
    {
        static int s_count = 0;
        m_folder = fs::temp_directory_path() /
                   ("flanger-manual-" + std::to_string(getpid()) + "-" + std::to_string(++s_count));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "home");
    }
    ~CScratch()
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    CScratch(const CScratch&) = delete;
    CScratch& operator=(const CScratch&) = delete;

    const fs::path& Folder() const { return m_folder; }

    void Write(const std::string& name, const std::string& text,
               fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write)
    {
        std::ofstream(m_folder / name, std::ios::binary) << text;
        fs::permissions(m_folder / name, permissions);
    }

    // Runs a tool to its end (at most 60 s): its exit code (-1 when it did not exit), and what
    // it printed on both streams in output.
    int Run(const std::string& executable, const std::vector<std::string>& args, std::string& output)
    {
        const fs::path file = m_folder / "output.txt";
        Tavro::Test::ChildProcess child;
        Tavro::Test::ChildProcess::Options options;
        options.stdoutPath = file.string();
        EXPECT_TRUE(child.Start(executable, args, options)) << executable;
        const int status = child.Wait(60.0);
        output = ReadFile(file);
        return Tavro::Test::ChildProcess::ExitCode(status);
    }

    // What the tool printed; the test fails when it does not exit with 0.
    std::string Run(const std::string& executable, const std::vector<std::string>& args)
    {
        std::string output;
        EXPECT_EQ(Run(executable, args, output), 0) << executable << " failed:\n" << output;
        return output;
    }

private:
    fs::path m_folder;
};

class ManualTest : public ::testing::TestWithParam<SDeliverable>
{
protected:
    fs::path Manual() const
    {
        const SDeliverable& d = GetParam();
        return fs::path(d.bundle) / "Contents" / "MacOS" / (std::string(d.name) + " data") / "manual.pdf";
    }

    std::string AUHost(const char* command)
    {
        return m_scratch.Run(AUHOST_EXECUTABLE,
                             {command, GetParam().bundle, "--home", (m_scratch.Folder() / "home").string()});
    }

    // The manual's text with its layout kept: each table row stays on one line.
    std::string ManualText()
    {
        const fs::path text = m_scratch.Folder() / "manual.txt";
        m_scratch.Run(PDFTOTEXT_EXECUTABLE, {"-layout", Manual().string(), text.string()});
        return ReadFile(text);
    }

    CScratch m_scratch;
};

INSTANTIATE_TEST_SUITE_P(Deliverables, ManualTest, ::testing::ValuesIn(kDeliverables),
                         [](const ::testing::TestParamInfo<SDeliverable>& info) { return info.param.name; });

TEST_P(ManualTest, IsAPDFOfFourToSixPages)
{
    const std::string pdf = ReadFile(Manual());
    ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0) << Manual() << " is no PDF";

    const std::string info = m_scratch.Run(PDFINFO_EXECUTABLE, {Manual().string()});
    int count = -1;
    for (const std::string& line : Lines(info))
        if (line.rfind("Pages:", 0) == 0)
            count = std::atoi(line.c_str() + 6);
    EXPECT_GE(count, 4);
    EXPECT_LE(count, 6);
}

// Each deliverable's manual is its own: its title names the product, and the other product
// is named nowhere.
TEST_P(ManualTest, NamesItsOwnProduct)
{
    const std::string text = ManualText();
    EXPECT_NE(text.find(std::string(GetParam().name) + " User Manual"), std::string::npos) << text;
    EXPECT_EQ(text.find(GetParam().otherName), std::string::npos);
}

// The parameter table lists every parameter on one row with its unit and range exactly as the
// host prints them ("Gain", "generic", "-20 .. 20").
TEST_P(ManualTest, ListsEveryParameterWithItsUnitAndRangeAsTheHostSeesThem)
{
    // "   1  "Gain"   generic   -20 .. 20   0   readable writable"
    std::vector<SParameter> parameters;
    for (const std::string& line : Lines(AUHost("params")))
    {
        size_t end = 0;
        SParameter parameter;
        parameter.name = Quoted(line, end);
        if (parameter.name.empty())
            continue;
        std::istringstream rest(line.substr(end + 1));
        std::string minimum;
        std::string dots;
        std::string maximum;
        rest >> parameter.unit >> minimum >> dots >> maximum;
        if (dots == "..")
            parameters.push_back({parameter.name, parameter.unit, minimum + " .. " + maximum});
    }
    ASSERT_EQ(parameters.size(), 10u) << "auhost params listed other parameters than the flanger's ten";

    const std::vector<std::string> lines = Lines(ManualText());
    for (const SParameter& parameter : parameters)
    {
        SCOPED_TRACE(parameter.name + " " + parameter.unit + " " + parameter.range);
        bool found = false;
        for (const std::string& line : lines)
            found = found || (HoldsWhole(line, parameter.name) && HoldsWhole(line, parameter.unit) &&
                              HoldsWhole(line, parameter.range));
        EXPECT_TRUE(found) << "no row of the manual holds the parameter's name, range and unit";
    }
}

// Every factory preset the plug-in offers is named in the manual.
TEST_P(ManualTest, NamesEveryFactoryPreset)
{
    // "  0 "Chorus": Bypass=0 Gain=-3 ..."
    std::vector<std::string> names;
    for (const std::string& line : Lines(AUHost("presets")))
    {
        size_t end = 0;
        const std::string name = Quoted(line, end);
        if (!name.empty() && line.compare(end, 2, "\":") == 0)
            names.push_back(name);
    }
    ASSERT_EQ(names.size(), 10u);
    const std::string text = ManualText();
    for (const std::string& name : names)
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

// ---------------------------------------------------------------------------------------
// The build step's scripts

std::string ScriptPath(const char* name)
{
    return (fs::path(MANUAL_SOURCE_DIR) / name).string();
}

// rst2pdf exits 0 on a missing image and on a directive it does not know; the step must fail
// on those as on a missing include, and leave no PDF behind.
TEST(ManualBuildStep, FailsOnEveryErrorRst2PDFReportsAndLeavesNoPDF)
{
    struct SCase
    {
        const char* what;
        const char* source;
        bool succeeds;
    };
    const SCase cases[] = {
        {"plain text", "Title\n=====\n\nSome text.\n", true},
        {"a missing image", "Title\n=====\n\n.. image:: missing.png\n", false},
        {"a missing include", "Title\n=====\n\n.. include:: missing.rst\n", false},
        {"an unknown directive", "Title\n=====\n\n.. nosuchdirective:: x\n", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CScratch scratch;
        scratch.Write("manual.rst", c.source);
        const fs::path pdf = scratch.Folder() / "manual.pdf";
        std::string output;
        const int exitCode = scratch.Run(
            CMAKE_EXECUTABLE,
            {"-DRST2PDF=" RST2PDF_EXECUTABLE, "-DSOURCE=" + (scratch.Folder() / "manual.rst").string(),
             "-DSTYLE=" + ScriptPath("manual.yaml"), "-DOUTPUT=" + pdf.string(), "-P", ScriptPath("BuildManual.cmake")},
            output);
        EXPECT_EQ(exitCode == 0, c.succeeds) << output;
        EXPECT_EQ(fs::exists(pdf), c.succeeds);
        EXPECT_FALSE(fs::exists(scratch.Folder() / "manual.pdf.part"));
    }
}

// The tables come from a host's answers; a parameter the manual has no words for, or a
// preset list other than the one it describes, fails the step with the name.
TEST(ManualBuildStep, TheTablesFailOnAPluginTheManualDoesNotDescribe)
{
    const std::string flangerParams = "  id  name  unit  range  default  flags\n"
                                      "   0  \"Bypass\"  generic  0 .. 1  0  readable writable\n"
                                      "   1  \"Gain\"    generic  -20 .. 20  0  readable writable\n";
    const auto presets = [](std::initializer_list<const char*> names) {
        std::string text = "Factory presets: " + std::to_string(names.size()) + "\n";
        for (const char* name : names)
            text += std::string("  0 \"") + name +
                    "\": Bypass=0 Gain=-3 Dry=100 Feedfwd=100 Feedback=0 Delay=10 Depth=60 Rate=0.899999976 Shape=1 "
                    "Phase=0\n";
        return text;
    };
    const std::string tenPresets = presets({"A", "B", "C", "D", "E", "F", "G", "H", "I", "Random"});
    struct SCase
    {
        const char* what;
        std::string params;
        std::string presets;
        const char* named; // in the failure's message; null: the step succeeds
    };
    const SCase cases[] = {
        {"what the manual describes", flangerParams, tenPresets, nullptr},
        {"an unknown parameter", flangerParams + "   2  \"Wobble\"  generic  0 .. 1  0  readable\n", tenPresets,
         "\"Wobble\""},
        {"no random preset", flangerParams, presets({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}), "\"Random\""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CScratch scratch;
        scratch.Write("params.txt", c.params);
        scratch.Write("presets.txt", c.presets);
        // A host that prints the answers above: "<host> params|presets <bundle> --home <folder>".
        scratch.Write("host", "#!/bin/sh\ncat \"$(dirname \"$0\")/$1.txt\"\n",
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
        std::string output;
        const int exitCode =
            scratch.Run(CMAKE_EXECUTABLE,
                        {"-DAUHOST=" + (scratch.Folder() / "host").string(), "-DBUNDLE=Test.component",
                         "-DHOME=" + (scratch.Folder() / "home").string(), "-DOUTPUT_DIR=" + scratch.Folder().string(),
                         "-P", ScriptPath("ManualTables.cmake")},
                        output);
        if (c.named == nullptr)
        {
            ASSERT_EQ(exitCode, 0) << output;
            const std::string parameters = ReadFile(scratch.Folder() / "parameters.rst");
            EXPECT_NE(
                parameters.find("   * - 1\n     - Gain\n     - ``-20 .. 20``\n     - dB\n     - 0\n     - generic\n"),
                std::string::npos)
                << parameters;
            const std::string presets = ReadFile(scratch.Folder() / "presets.rst");
            EXPECT_NE(presets.find("     - 0.9\n     - Triangle\n"), std::string::npos) << presets;
            EXPECT_EQ(presets.find("Random"), std::string::npos) << "Random is described in words, not as a row";
        }
        else
        {
            EXPECT_NE(exitCode, 0);
            EXPECT_NE(output.find(c.named), std::string::npos) << output;
        }
    }
}

} // namespace
} // namespace FlangerManual
