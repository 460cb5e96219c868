// Compares the flanger with the golden vectors under Tests/Data/Flanger, made by the
// independent reference script Tests/Reference/flanger_reference.py.

#include "FlangerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace FlangerTest;

std::string DataFolder()
{
    // The value is joined directly to the case name, so it must end in a path separator.
    return TAVRO_FLANGER_REFERENCE;
}

// One call to Process: its sample count, plus the rows of parameter orders for it. An empty orders
// vector means the block runs without variations.
struct Block
{
    int32_t samples = 0;
    std::vector<CParams> orders;
};

// Once loaded, input and expected each hold the sum of all block sample counts, and the blocks
// consume them in file order.
struct GoldenCase
{
    double sampleRate = 0.0;
    float maxDelay = 0.0f;
    CParams params{};
    std::vector<Block> blocks;
    std::vector<float> input;
    std::vector<float> expected;
};

// Reads exactly one float per entry of the row. It stops at the first failed extraction and
// returns false, which can leave the row partly written.
bool ReadRow(std::istream& in, CParams& row)
{
    for (float& v : row)
    {
        if (!(in >> v))
            return false;
    }
    return true;
}

// The case file: samplerate, maxdelay, params, then block lines with optional variations;
// the .f32 file: every input sample, then every output sample (little-endian float32).
::testing::AssertionResult LoadCase(const std::string& name, GoldenCase& c)
{
    // Lines are read one at a time and dispatched on their first word, and blank lines are
    // skipped. A missing number after samplerate or maxdelay leaves the field at 0. A sample rate
    // of 0 is rejected further down, but a case without a maxdelay line passes 0 ms to Start.
    std::ifstream text(DataFolder() + name + ".case");
    if (!text)
        return ::testing::AssertionFailure() << "missing " << name << ".case";
    std::string line;
    size_t total = 0;
    while (std::getline(text, line))
    {
        std::istringstream in(line);
        std::string command;
        if (!(in >> command))
            continue;
        if (command == "samplerate")
            in >> c.sampleRate;
        else if (command == "maxdelay")
            in >> c.maxDelay;
        else if (command == "params")
        {
            if (!ReadRow(in, c.params))
                return ::testing::AssertionFailure() << "bad params line: " << line;
        }
        else if (command == "block")
        {
            Block block;
            in >> block.samples;
            std::string vars;
            // Any token after the sample count turns on variations, whatever its text. Then a row
            // count follows, and that many full parameter rows. If the count is missing it stays 0
            // and the block gets no orders.
            if (in >> vars)
            {
                int32_t count = 0;
                in >> count;
                block.orders.resize(static_cast<size_t>(count));
                for (CParams& row : block.orders)
                {
                    if (!ReadRow(in, row))
                        return ::testing::AssertionFailure() << "bad block line: " << line;
                }
            }
            // Counts the samples that the .f32 file must hold for each of its two sections.
            total += static_cast<size_t>(block.samples);
            c.blocks.push_back(block);
        }
        else
            return ::testing::AssertionFailure() << "unknown command: " << line;
    }
    if (c.sampleRate <= 0.0 || c.blocks.empty())
        return ::testing::AssertionFailure() << name << ".case has no sample rate or no block";

    std::ifstream samples(DataFolder() + name + ".f32", std::ios::binary);
    if (!samples)
        return ::testing::AssertionFailure() << "missing " << name << ".f32";
    c.input.resize(total);
    c.expected.resize(total);
    // The machines are little-endian, like the files.
    samples.read(reinterpret_cast<char*>(c.input.data()), static_cast<std::streamsize>(total * sizeof(float)));
    samples.read(reinterpret_cast<char*>(c.expected.data()), static_cast<std::streamsize>(total * sizeof(float)));
    // A short file sets the stream's failbit. Any byte left over makes peek return something other
    // than EOF, so the size must match exactly.
    if (!samples || samples.peek() != EOF)
        return ::testing::AssertionFailure() << name << ".f32 does not hold 2 x " << total << " samples";
    return ::testing::AssertionSuccess();
}

// Runs the case block by block, either into a separate buffer or in place.
std::vector<float> RunCase(const GoldenCase& c, bool inPlace)
{
    PluginsFilters::CFlanger flanger;
    Start(flanger, c.sampleRate, c.params, c.maxDelay);
    // A copy, so that the in-place run can overwrite it while c.input stays intact for the other
    // test.
    std::vector<float> input = c.input;
    std::vector<float> output(c.input.size(), 0.0f);
    size_t pos = 0;
    for (const Block& block : c.blocks)
    {
        CVariations variations(block.orders);
        float* in = input.data() + pos;
        // In place, the output pointer is the same as the input pointer, so the flanger reads and
        // writes one buffer.
        float* out = inPlace ? in : output.data() + pos;
        // Passes nullptr when the block has no orders, rather than an empty variations object.
        Process(flanger, in, out, block.samples, block.orders.empty() ? nullptr : variations.Get());
        pos += static_cast<size_t>(block.samples);
    }
    // Returns whichever buffer the flanger wrote into.
    return inPlace ? input : output;
}

::testing::AssertionResult MatchesGolden(const std::vector<float>& actual, const std::vector<float>& expected)
{
    float peak = 0.0f;
    for (float v : expected)
        peak = std::max(peak, std::fabs(v));
    // The tolerance is relative to the loudest expected sample. For example, a peak of 0.8 allows
    // 8e-6. An all-zero expectation gives a tolerance of 0 and demands exact zeros.
    const float tolerance = 1e-5f * peak;
    size_t worst = 0;
    float worstError = 0.0f;
    size_t failures = 0;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const float error = std::fabs(actual[i] - expected[i]);
        // Written as a negation so that a NaN error, which compares false, counts as a failure.
        if (!(error <= tolerance))
        {
            ++failures;
            // Keeps the first largest error. A NaN error also takes this branch and is reported.
            if (!(error <= worstError))
            {
                worstError = error;
                worst = i;
            }
        }
    }
    if (failures == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failures << " samples off by more than " << tolerance << "; worst at "
                                         << worst << ": " << actual[worst] << " instead of " << expected[worst];
}

class FlangerGolden : public ::testing::TestWithParam<const char*>
{
};

TEST_P(FlangerGolden, MatchesTheReference)
{
    GoldenCase c;
    // ASSERT stops the test at a missing or malformed case, before anything is run.
    ASSERT_TRUE(LoadCase(GetParam(), c));
    EXPECT_TRUE(MatchesGolden(RunCase(c, false), c.expected));
}

TEST_P(FlangerGolden, MatchesTheReferenceInPlace)
{
    GoldenCase c;
    ASSERT_TRUE(LoadCase(GetParam(), c));
    EXPECT_TRUE(MatchesGolden(RunCase(c, true), c.expected));
}

// Each name is the base file name of a case and also becomes the test name, so it must consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FlangerGolden,
                         ::testing::Values("Defaults", "Chorus", "DeepFlange", "FastTrebleFlange", "Helicopter",
                                           "SlowBassFlange", "ClassicFlange", "Wow", "Vibrato", "Metal", "Glide",
                                           "Curved48k"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
