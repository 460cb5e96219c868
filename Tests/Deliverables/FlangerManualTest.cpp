// The user manual in each deliverable's data folder, read as a user's tools read it: a PDF
// whose page count pdfinfo gives and whose text pdftotext extracts. Its tables must say what
// the built plug-in tells a host through auhost: every parameter's name, unit and range, and
// every factory preset's name.
#include "Support/ChildProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

class ManualTest : public ::testing::TestWithParam<SDeliverable>
{
protected:
    void SetUp() override
    {
        static int s_count = 0;
        m_folder = fs::temp_directory_path() /
                   ("flanger-manual-" + std::to_string(getpid()) + "-" + std::to_string(++s_count));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "home");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    fs::path Manual() const
    {
        const SDeliverable& d = GetParam();
        return fs::path(d.bundle) / "Contents" / "MacOS" / (std::string(d.name) + " data") / "manual.pdf";
    }

    // Runs a tool to its end (at most 60 s) and returns what it printed; the test fails when it
    // does not exit with 0.
    std::string Run(const std::string& executable, const std::vector<std::string>& args)
    {
        const fs::path output = m_folder / "output.txt";
        Tavro::Test::ChildProcess child;
        Tavro::Test::ChildProcess::Options options;
        options.stdoutPath = output.string();
        EXPECT_TRUE(child.Start(executable, args, options)) << executable;
        const int status = child.Wait(60.0);
        const std::string text = ReadFile(output);
        EXPECT_EQ(Tavro::Test::ChildProcess::ExitCode(status), 0) << executable << " failed:\n" << text;
        return text;
    }

    std::string AUHost(const char* command)
    {
        return Run(AUHOST_EXECUTABLE, {command, GetParam().bundle, "--home", (m_folder / "home").string()});
    }

    // The manual's text with its layout kept: each table row stays on one line.
    std::string ManualText()
    {
        const fs::path text = m_folder / "manual.txt";
        Run(PDFTOTEXT_EXECUTABLE, {"-layout", Manual().string(), text.string()});
        return ReadFile(text);
    }

    fs::path m_folder;
};

INSTANTIATE_TEST_SUITE_P(Deliverables, ManualTest, ::testing::ValuesIn(kDeliverables),
                         [](const ::testing::TestParamInfo<SDeliverable>& info) { return info.param.name; });

TEST_P(ManualTest, IsAPDFOfFourToSixPages)
{
    const std::string pdf = ReadFile(Manual());
    ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0) << Manual() << " is no PDF";

    const std::string info = Run(PDFINFO_EXECUTABLE, {Manual().string()});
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

} // namespace
} // namespace FlangerManual
