// info: what the host reports about a component.
#include "HostTestSupport.h"

namespace AUHostTests {
namespace {

using InfoTest = HostTest;

TEST_F(InfoTest, ReportsParametersPresetsChannelsTimesAndProperties)
{
    const SRunResult result = RunHost({"info", gain});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_EQ("", result.err);
    // Each fragment is searched as a substring, so other lines and their order are free, except
    // where adjacent literals join several lines into one fragment, as in the parameter block,
    // which must then appear unbroken.
    const char* const lines[] = {
        "Component: GainEffect\n",
        "Description: aumf Gain Tavr\n",
        "Version: 0x00010000\n",
        "Parameters: 2\n"
        "  0 \"Gain\"  unit linear gain  range 0 .. 2  default 1\n"
        "  1 \"Invert\"  unit boolean  range 0 .. 1  default 0\n",
        "Factory presets: 3\n  0 \"Unity\"\n  1 \"Half\"\n  2 \"Silence\"\n",
        "Channel configurations: {1, 1} {2, 2}\n",
        "Latency: 0 s\n",
        "Tail time: 0 s (after Initialize, for the default values)\n",
        "Input format: 2 channel(s) at 44100 Hz, 32-bit float, non-interleaved\n",
        "Maximum frames per slice: 4096\n",
        "  global      0  ClassInfo                         8 bytes  read/write\n",
        "  global     36  PresentPreset                    16 bytes  read/write\n",
        "  input       8  StreamFormat                     40 bytes  read/write\n",
        "  input      23  SetRenderCallback                16 bytes  read/write\n",
        "  output      2  SampleRate                        8 bytes  read/write\n",
    };
    for (const char* line : lines)
        EXPECT_NE(std::string::npos, result.out.find(line)) << line << "\nin:\n" << result.out;
    // Properties the unit does not answer are not listed.
    EXPECT_EQ(std::string::npos, result.out.find("BypassEffect"));
    EXPECT_EQ(std::string::npos, result.out.find("Cocoa view"));
}

TEST_F(InfoTest, ListsParametersAndThePresetsWithTheirValues)
{
    const SRunResult params = RunHost({"params", gain});
    ASSERT_EQ(0, params.exitCode) << params.err;
    // Position 0 means the header is the very first line; the rows below check only their leading
    // columns.
    EXPECT_EQ(0u, params.out.find("  id  name                 unit           range                    default      "
                                  "flags\n"))
        << params.out;
    EXPECT_NE(std::string::npos, params.out.find("   0  \"Gain\"               linear gain    0 .. 2")) << params.out;
    EXPECT_NE(std::string::npos, params.out.find("   1  \"Invert\"             boolean        0 .. 1 ")) << params.out;

    const SRunResult presets = RunHost({"presets", gain});
    ASSERT_EQ(0, presets.exitCode) << presets.err;
    // Unlike info and params, the whole presets output is compared, so any extra line or space
    // fails.
    EXPECT_EQ("Factory presets: 3\n"
              "  0 \"Unity\": Gain=1 Invert=0\n"
              "  1 \"Half\": Gain=0.5 Invert=0\n"
              "  2 \"Silence\": Gain=0 Invert=0\n",
              presets.out);

    // process says which values it rendered with, after the preset and the parameters.
    const SRunResult process =
        RunHost({"process", gain, "-o", Path("out.wav"), "--preset", "Half", "--param", "Invert=1", "--rate", "8000"});
    ASSERT_EQ(0, process.exitCode) << process.err;
    // Gain 0.5 comes from the preset and Invert 1 from --param, so both sources show in one line;
    // with no input the test signal is rendered, here at 8000 Hz.
    EXPECT_NE(std::string::npos, process.out.find("\nSettings: Gain=0.5 Invert=1\n")) << process.out;
}

TEST_F(InfoTest, BenchTimesEveryStepOfAUnitsLife)
{
    const SRunResult result = RunHost({"bench", gain, "--seconds", "0.5", "--repeats", "3", "--block", "128"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_EQ(0u, result.out.find("Medians of 3 runs; 0.5 s of signal at 44100 Hz in blocks of 128 frames\n"))
        << result.out;
    for (const char* step :
         {"load library", "open instance", "initialize", "render, static", "render, a change every block", "state save",
          "state restore", "close instance", "first load+open CPU,"})
    {
        // The leading newline makes a step match only at the start of a line; the first line is
        // the header, so no step is expected there.
        const size_t at = result.out.find(std::string("\n") + step + " ");
        ASSERT_NE(std::string::npos, at) << step << " in\n" << result.out;
        // From just after the newline to the next one; on a last line without a newline the length
        // is huge and substr takes the rest.
        const std::string line = result.out.substr(at + 1, result.out.find('\n', at + 1) - at - 1);
        // Renders also give the time per frame and the speed against real time.
        const bool render = line.rfind("render", 0) == 0;
        // Numbers start after a name column 30 characters wide; the longest step name, "render, a
        // change every block", is 28.
        std::istringstream fields(line.substr(30));
        double median = -1.0, perFrame = -1.0, speed = -1.0;
        std::string unit;
        // On lines with no per-frame time or speed, extraction stops after the unit and both stay
        // -1, which the check below tells apart from render lines.
        fields >> median >> unit >> perFrame >> speed;
        EXPECT_GE(median, 0.0) << line;
        EXPECT_EQ("ms", unit) << line;
        EXPECT_EQ(render, perFrame > 0.0 && speed > 0.0) << line;
    }
    // A component path that does not exist exits with 1, not the usage code 2 that malformed
    // options get in the process tests.
    const SRunResult missing = RunHost({"bench", Path("none.component")});
    EXPECT_EQ(1, missing.exitCode);
    EXPECT_NE(std::string::npos, missing.err.find("no such component")) << missing.err;
}

} // namespace
} // namespace AUHostTests
