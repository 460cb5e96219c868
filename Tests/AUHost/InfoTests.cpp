// info: what the host reports about a component.
#include "HostTestSupport.h"

namespace AUHostTests
{
namespace
{

using InfoTest = HostTest;

TEST_F(InfoTest, ReportsParametersPresetsChannelsTimesAndProperties)
{
    const SRunResult result = RunHost({"info", gain});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_EQ("", result.err);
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
        "Tail time: 0 s\n",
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

} // namespace
} // namespace AUHostTests
