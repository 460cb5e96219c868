// What process says about its output and what it renders beyond the input: the peak and
// the clipped samples, the tail, positions in seconds, truncated inputs, tags, and the
// standard streams.
#include "HostTestSupport.h"

#include <cstring>

namespace AUHostTests {
namespace {

using OutputReportTest = HostTest;

TEST_F(OutputReportTest, ThePeakAndTheClippedSamplesAreReported)
{
    // A hot input: the gain of 2 pushes part of it beyond full scale.
    const SAudio input = MakeInput(2, 2000);
    // Written both as 16-bit PCM, which clips at full scale, and as float, which keeps values
    // above it.
    const std::string in16 = WriteInput("in16.wav", input, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const std::string inFloat = WriteInput("in32.wav", input);
    SAudio read16;
    // The 16-bit file is read back so the expected peak and count use the quantised samples the
    // host will see.
    ASSERT_TRUE(ReadAudio(in16, read16));
    int beyond = 0;
    float peak = 0.0f;
    for (const std::vector<float>& channel : read16.channels)
    {
        for (float sample : channel)
        {
            // Counted per sample over both channels, the way the host's count is expected to be.
            beyond += std::fabs(2.0f * sample) > 1.0f ? 1 : 0;
            peak = std::max(peak, std::fabs(2.0f * sample));
        }
    }
    ASSERT_GT(beyond, 0);
    char peakText[32];
    // For example a peak of 1.25 prints as +1.94 dBFS.
    std::snprintf(peakText, sizeof peakText, "%+.2f dBFS", 20.0 * std::log10(peak));

    struct Case
    {
        std::string input;
        const char* gain;
        std::string summary;
        std::string warning; // empty: none
    };
    // Summaries are substrings: for gain 0.5 only the zero count is checked, for float at gain 2
    // only that the peak is positive, and gain 0 gives a peak of zero, printed as -inf dBFS.
    const Case cases[] = {
        {in16, "2", std::string("Output peak ") + peakText + ", " + std::to_string(beyond) + " samples clipped\n",
         std::to_string(beyond) + " samples clipped at full scale (peak " + peakText + ")"},
        {in16, "0.5", ", 0 samples clipped\n", ""},
        {inFloat, "2", "Output peak +", "above full scale; the float file keeps the samples"},
        {inFloat, "0", "Output peak -inf dBFS\n", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input + " gain " + c.gain);
        const SRunResult result =
            RunHost({"process", gain, "-i", c.input, "-o", Path("out.wav"), "--param", std::string("Gain=") + c.gain});
        ASSERT_EQ(0, result.exitCode) << result.err;
        EXPECT_NE(std::string::npos, result.out.find(c.summary)) << result.out;
        // A warning must begin standard error; without one standard error must stay empty.
        if (c.warning.empty())
            EXPECT_EQ("", result.err);
        else
            EXPECT_EQ(0u, result.err.find("auhost: warning: ")) << result.err;
        // Where no warning is expected, find of an empty string returns 0, so this check passes on
        // its own.
        EXPECT_NE(std::string::npos, result.err.find(c.warning)) << result.err;
    }
}

TEST_F(OutputReportTest, TheTailRendersSilenceAfterTheInput)
{
    const SAudio input = MakeInput(2, 1000, 8000);
    const std::string in = WriteInput("in.wav", input);
    struct Case
    {
        std::vector<std::string> options;
        int frames;
    };
    // Frames are 1000 plus the tail in seconds × 8000, rounded: 0.1 gives 800, so 1800, and 0.0001
    // gives 0.8, rounded to 1.
    const Case cases[] = {
        {{}, 1000}, // the gain effect reports no tail
        {{"--tail", "0"}, 1000},
        {{"--tail", "0.1"}, 1800},
        {{"--tail", "0.1", "--at", "1800:Gain=0"}, 1800}, // a change at the new end is accepted
        {{"--tail", "0.0001"}, 1001},                     // 0.8 frames, rounded
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        std::vector<std::string> args = {"process", gain, "-i", in, "-o", Path("out.wav")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const SRunResult result = RunHost(args);
        ASSERT_EQ(0, result.exitCode) << result.err;
        EXPECT_NE(std::string::npos, result.out.find("Rendered " + std::to_string(c.frames) + " frames")) << result.out;
        SAudio output;
        ASSERT_TRUE(ReadAudio(Path("out.wav"), output));
        ASSERT_EQ(c.frames, output.Frames());
        for (size_t ch = 0; ch < 2; ++ch)
        {
            // At the default gain of 1 the first 1000 output frames equal the input exactly;
            // std::equal walks only the input's length.
            EXPECT_TRUE(std::equal(input.channels[ch].begin(), input.channels[ch].end(), output.channels[ch].begin()));
            // Without a tail the range from frame 1000 is empty, so the check passes trivially.
            EXPECT_TRUE(std::all_of(output.channels[ch].begin() + 1000, output.channels[ch].end(),
                                    [](float sample) { return sample == 0.0f; }));
        }
    }
    // One frame past the render, 1801, is refused with exit code 1 where 1800 was accepted.
    const SRunResult beyond =
        RunHost({"process", gain, "-i", in, "-o", Path("out.wav"), "--tail", "0.1", "--at", "1801:Gain=0"});
    EXPECT_EQ(1, beyond.exitCode);
    EXPECT_NE(std::string::npos, beyond.err.find("lies beyond the end of the render (1800 frames)")) << beyond.err;
}

TEST_F(OutputReportTest, PositionsInSecondsFollowTheSampleRate)
{
    const SAudio input = MakeInput(1, 1000, 8000);
    const std::string in = WriteInput("in.wav", input);
    // At 8000 Hz the three positions in seconds are frames 200, 400 and 600; the timeline file
    // takes the same seconds syntax as --at.
    WriteText("timeline.txt", "0.075s:Gain=2\n");
    const SRunResult result = RunHost({"process", gain, "-i", in, "-o", Path("out.wav"), "--at", "0.025s:Gain=0",
                                       "--at", "0.05s:Gain=0.5", "--timeline", Path("timeline.txt")});
    ASSERT_EQ(0, result.exitCode) << result.err;
    SAudio output;
    ASSERT_TRUE(ReadAudio(Path("out.wav"), output));
    for (int i = 0; i < 1000; ++i)
    {
        const float gainAt = i < 200 ? 1.0f : i < 400 ? 0.0f : i < 600 ? 0.5f : 2.0f;
        ASSERT_EQ(input.channels[0][i] * gainAt, output.channels[0][i]) << "frame " << i;
    }
}

TEST_F(OutputReportTest, ATruncatedInputWarnsAndExitsWithItsOwnCode)
{
    const std::string whole = WriteInput("whole.wav", MakeInput(2, 1000), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // Dropping the last 1000 bytes leaves less audio data than the header declares.
    const std::string bytes = ReadText("whole.wav");
    WriteText("cut.wav", bytes.substr(0, bytes.size() - 1000));
    const SRunResult cut = RunHost({"process", gain, "-i", Path("cut.wav"), "-o", Path("out.wav")});
    // Exit code 3, yet the output is still written from what could be read.
    EXPECT_EQ(3, cut.exitCode);
    EXPECT_NE(std::string::npos, cut.err.find("auhost: warning: " + Path("cut.wav") + " ends before its header says"))
        << cut.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "out.wav"));
    const SRunResult intact = RunHost({"process", gain, "-i", whole, "-o", Path("out.wav")});
    EXPECT_EQ(0, intact.exitCode);
    EXPECT_EQ("", intact.err);
}

TEST_F(OutputReportTest, TagsAreCopiedToTheOutput)
{
    const std::string in = WriteInput("in.wav", MakeInput(1, 100));
    SF_INFO info = {};
    // Opened read-write to add string tags to the existing file.
    SNDFILE* tagged = sf_open(in.c_str(), SFM_RDWR, &info);
    ASSERT_NE(nullptr, tagged);
    const std::pair<int, const char*> tags[] = {
        {SF_STR_TITLE, "Take 3"}, {SF_STR_ARTIST, "The Band"}, {SF_STR_COMMENT, "room mic"}};
    for (const auto& [id, text] : tags)
        sf_set_string(tagged, id, text);
    sf_close(tagged);
    // WAV, FLAC and AIFF outputs must each carry all three tags.
    for (const char* output : {"out.wav", "out.flac", "out.aiff"})
    {
        ASSERT_EQ(0, RunHost({"process", gain, "-i", in, "-o", Path(output)}).exitCode) << output;
        SNDFILE* file = sf_open(Path(output).c_str(), SFM_READ, &info);
        ASSERT_NE(nullptr, file) << output;
        for (const auto& [id, text] : tags)
        {
            const char* copied = sf_get_string(file, id);
            // A missing tag comes back as null and is compared as an empty string, so it fails
            // with a message instead of passing null to the comparison.
            EXPECT_STREQ(text, copied ? copied : "") << output << " tag " << id;
        }
        sf_close(file);
    }
}

TEST_F(OutputReportTest, StandardInputAndOutputCarryTheAudio)
{
    const SAudio input = MakeInput(2, 3000);
    const std::string in = WriteInput("in.flac", input, SF_FORMAT_FLAC | SF_FORMAT_PCM_24);
    // This file-to-file run is the reference both stream variants are compared against.
    ASSERT_EQ(0, RunHost({"process", gain, "-i", in, "-o", Path("direct.wav"), "--param", "Gain=0.5"}).exitCode);
    SAudio direct;
    ASSERT_TRUE(ReadAudio(Path("direct.wav"), direct));

    // From a file and from a pipe on standard input; WAV on standard output.
    const std::string command = std::string("cat '") + in + "' | '" + AUHOST_EXECUTABLE + "' process '" + gain +
                                "' -i - -o - --param Gain=0.5 > '" + Path("piped.wav") + "' 2> '" + Path("piped.txt") +
                                "'";
    // The shell pipe gives the host a standard input it cannot seek, and its standard output goes
    // to a file; system returns 0 only when the pipeline's status is 0.
    ASSERT_EQ(0, std::system(command.c_str())) << ReadText("piped.txt");
    EXPECT_NE(std::string::npos, ReadText("piped.txt").find("from standard input to standard output"));
    // Here the FLAC file itself is standard input, a regular file rather than a pipe.
    const SRunResult redirected =
        RunExecutable({"process", gain, "-i", "-", "-o", Path("redirected.wav"), "--param", "Gain=0.5"}, in);
    ASSERT_EQ(0, redirected.exitCode) << redirected.err;
    EXPECT_NE(std::string::npos, redirected.out.find("from standard input to " + Path("redirected.wav")));
    for (const char* name : {"piped.wav", "redirected.wav"})
    {
        SAudio output;
        ASSERT_TRUE(ReadAudio(Path(name), output)) << name;
        EXPECT_EQ(direct.channels, output.channels) << name;
        // WAV on standard output is expected as 24-bit PCM, the FLAC input's sample format, while
        // the file written by name must match the direct run's format.
        EXPECT_EQ(name == std::string("piped.wav") ? (SF_FORMAT_WAV | SF_FORMAT_PCM_24) : direct.format, output.format)
            << name;
    }
}

} // namespace
} // namespace AUHostTests
