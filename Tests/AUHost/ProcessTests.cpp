// process: audio files through the gain effect, with presets, parameters, timelines,
// block sizes, sample rates and the built-in test signal.
#include "HostTestSupport.h"

namespace AUHostTests {
namespace {

using ProcessTest = HostTest;

// Every output sample is gain(frame) x the input sample, exactly.
template <class Gain>
void ExpectScaled(const SAudio& input, const SAudio& output, Gain gainAt)
{
    // An ASSERT in a void helper returns only from the helper; the failure is recorded and the
    // calling test goes on.
    ASSERT_EQ(input.channels.size(), output.channels.size());
    ASSERT_EQ(input.Frames(), output.Frames());
    for (size_t c = 0; c < input.channels.size(); ++c)
    {
        // Exact float equality: the output is expected to be input × gain, bit for bit, for every
        // channel and frame.
        for (int i = 0; i < input.Frames(); ++i)
            ASSERT_EQ(input.channels[c][i] * gainAt(i), output.channels[c][i]) << "channel " << c << " frame " << i;
    }
}

TEST_F(ProcessTest, RendersAFileThroughTheUnitSampleForSample)
{
    // 48000 Hz checks that the input's rate is kept rather than replaced by a default.
    const SAudio input = MakeInput(2, 3000, 48000);
    const std::string in = WriteInput("in.wav", input);
    const SRunResult result = RunHost({"process", gain, "-i", in, "-o", Path("out.wav"), "--param", "Gain=0.5"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_EQ("", result.err);
    EXPECT_NE(std::string::npos, result.out.find("Rendered 3000 frames (2 in, 2 out, 48000 Hz)"));
    SAudio output;
    ASSERT_TRUE(ReadAudio(Path("out.wav"), output));
    EXPECT_EQ(48000, output.sampleRate);
    ExpectScaled(input, output, [](int) { return 0.5f; });
}

TEST_F(ProcessTest, LoadsABundleFolderLikeItsExecutable)
{
    const SAudio input = MakeInput(1, 700);
    const std::string in = WriteInput("in.wav", input);
    // The bundle folder goes where the effect's file usually goes, and the parameter is named by
    // its id, 0, rather than by "Gain".
    const SRunResult result = RunHost({"process", MakeBundle(), "-i", in, "-o", Path("out.wav"), "--param", "0=2"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    SAudio output;
    ASSERT_TRUE(ReadAudio(Path("out.wav"), output));
    ExpectScaled(input, output, [](int) { return 2.0f; });

    // A trailing slash on the folder is accepted; the component is named after the bundle, and the
    // expected subtype is its first four letters, "Othe" for "Other".
    const SRunResult info = RunHost({"info", MakeBundle("Other") + "/"});
    ASSERT_EQ(0, info.exitCode) << info.err;
    EXPECT_NE(std::string::npos, info.out.find("Component: Other\n"));
    EXPECT_NE(std::string::npos, info.out.find("Other.component/Contents/MacOS/Other\n"));
    EXPECT_NE(std::string::npos, info.out.find("Description: aumf Othe Tavr\n"));
}

TEST_F(ProcessTest, PresetsAndParametersApplyBeforeTheRender)
{
    struct Case
    {
        std::vector<std::string> options;
        float gain;
    };
    // A preset is chosen by name, in any case, or by number, "2" being Silence; --param is applied
    // after the preset, so Silence then gain=2 renders at 2; Invert = 1 negates, so gain 0.5
    // inverted gives -0.5.
    const Case cases[] = {
        {{"--preset", "Half"}, 0.5f},
        {{"--preset", "2"}, 0.0f},
        {{"--preset", "unity"}, 1.0f},                        // names ignore case
        {{"--preset", "Silence", "--param", "gain=2"}, 2.0f}, // parameters after the preset
        {{"--param", "Invert=1"}, -1.0f},
        {{"--param", "1=1", "--param", "Gain=0.5"}, -0.5f},
        {{}, 1.0f},
    };
    const SAudio input = MakeInput(2, 600);
    const std::string in = WriteInput("in.wav", input);
    for (const Case& c : cases)
    {
        std::vector<std::string> args = {"process", gain, "-i", in, "-o", Path("out.wav")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const SRunResult result = RunHost(args);
        ASSERT_EQ(0, result.exitCode) << result.err;
        SAudio output;
        ASSERT_TRUE(ReadAudio(Path("out.wav"), output));
        SCOPED_TRACE(::testing::PrintToString(c.options));
        ExpectScaled(input, output, [&](int) { return c.gain; });
    }
}

TEST_F(ProcessTest, TimelineChangesTakeEffectAtTheirSample)
{
    const SAudio input = MakeInput(2, 1000);
    const std::string in = WriteInput("in.wav", input);
    // Comment lines starting with #, blank lines and surrounding spaces are accepted in a timeline
    // file.
    WriteText("timeline.txt", "# sample:parameter=value\n\n  700:Invert=1  \n");
    // Equal positions apply in the order given: the later 0.5 wins over 2 at sample 300.
    const SRunResult result =
        RunHost({"process", gain, "-i", in, "-o", Path("out.wav"), "--block", "64", "--at", "300:Gain=2", "--at",
                 "100:Gain=0", "--at", "300:0=0.5", "--timeline", Path("timeline.txt")});
    // With blocks of 64, positions 100, 300 and 700 fall inside blocks, so the exact per-sample
    // checks below need the changes applied mid-block rather than at the next block start.
    ASSERT_EQ(0, result.exitCode) << result.err;
    SAudio output;
    ASSERT_TRUE(ReadAudio(Path("out.wav"), output));
    // Gain 1 until 100, 0 until 300, 0.5 (the later change at 300) until 700, then 0.5 inverted.
    ExpectScaled(input, output, [](int i) { return i < 100 ? 1.0f : i < 300 ? 0.0f : i < 700 ? 0.5f : -0.5f; });
}

TEST_F(ProcessTest, RampsReachTheUnitAsScheduledRampsOfEveryBlockTheyCover)
{
    const SAudio input = MakeInput(1, 1000);
    const std::string in = WriteInput("in.wav", input);
    const SRunResult result = RunHost({"process", gain, "-i", in, "-o", Path("out.wav"), "--block", "64", "--ramp",
                                       "100:300:Gain=0..2", "--ramp", "600:600:Gain=0..0.5"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    SAudio output;
    ASSERT_TRUE(ReadAudio(Path("out.wav"), output));
    // Blocks of 64 cut at the ramp's start and end; within the ramp each block starts at
    // the ramp's value there and adds the per-frame increment, as the gain effect applies a
    // scheduled ramp. Afterwards the gain holds the ramp's end value; a ramp of no length
    // is a step.
    const double increment = 2.0 / 200.0;
    // Block starts are multiples of 64 counted from each cut, with cuts at 100, 300 and 600; the
    // block from 164 starts at 0.01 × 64 = 0.64.
    const int bounds[] = {0, 64, 100, 164, 228, 292, 300, 364, 428, 492, 556, 600, 664};
    for (size_t b = 0; b + 1 < sizeof bounds / sizeof bounds[0]; ++b)
    {
        for (int i = bounds[b]; i < bounds[b + 1]; ++i)
        {
            float gainAt = i < 100 ? 1.0f : i < 600 ? 2.0f : 0.5f;
            // The value is formed in float, block start plus increment × offset, the form the
            // exact comparison below relies on.
            if (i >= 100 && i < 300)
                gainAt = static_cast<float>(increment * (bounds[b] - 100)) +
                         static_cast<float>(increment) * static_cast<float>(i - bounds[b]);
            ASSERT_EQ(input.channels[0][i] * gainAt, output.channels[0][i]) << "frame " << i;
        }
    }
    // From 664 on no ramp is active and the gain stays at the second ramp's 0.5.
    for (int i = 664; i < 1000; ++i)
        ASSERT_EQ(input.channels[0][i] * 0.5f, output.channels[0][i]) << "frame " << i;

    struct Case
    {
        const char* ramp;
        int exitCode;
        const char* message;
    };
    // Text that does not parse as a ramp exits with 2; a ramp that parses but ends past the
    // 1000-frame render or leaves the parameter's range exits with 1.
    const Case refused[] = {
        {"300:100:Gain=0..2", 2, "bad ramp \"300:100:Gain=0..2\": it ends before it starts"},
        {"100:300:Gain=0", 2, "bad ramp"},
        {"100:1001:Gain=0..2", 1, "the change at sample 1001 lies beyond the end of the render (1000 frames)"},
        {"100:300:Gain=0..3", 1, "value 3 for parameter 0 \"Gain\" is outside its range 0 .. 2"},
    };
    for (const Case& c : refused)
    {
        const SRunResult failed = RunHost({"process", gain, "-i", in, "-o", Path("x.wav"), "--ramp", c.ramp});
        EXPECT_EQ(c.exitCode, failed.exitCode) << c.ramp;
        EXPECT_NE(std::string::npos, failed.err.find(c.message)) << failed.err;
    }
}

TEST_F(ProcessTest, AnyBlockSizeRendersEveryFrame)
{
    const SAudio input = MakeInput(1, 10000, 22050);
    const std::string in = WriteInput("in.wav", input);
    // A block larger than the unit's default maximum (4096) and one that does not divide
    // the length.
    for (const char* block : {"5000", "1", "333"})
    {
        // 10000 frames in blocks of 333 leave a last block of 10 frames (30 × 333 = 9990).
        const SRunResult result = RunHost({"process", gain, "-i", in, "-o", Path("out.wav"), "--block", block});
        ASSERT_EQ(0, result.exitCode) << result.err;
        SAudio output;
        ASSERT_TRUE(ReadAudio(Path("out.wav"), output));
        EXPECT_EQ(22050, output.sampleRate);
        ExpectScaled(input, output, [](int) { return 1.0f; });
    }
}

// The frequency of a sine from its zero crossings (rising ones, interpolated).
double MeasuredFrequency(const std::vector<float>& samples, int sampleRate)
{
    // Positions of the first and last rising crossings; only crossings after the first are
    // counted, so the count is the number of whole periods between them.
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
    {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            // Linear interpolation between the two samples: for -0.1 then 0.3 the crossing lies
            // 0.25 of a frame after i - 1.
            const double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            if (first < 0.0)
                first = at;
            else
                ++crossings;
            last = at;
        }
    }
    // For example 10 periods spanning 441 frames at 44100 Hz give 10 × 44100 / 441 = 1000 Hz;
    // fewer than two crossings give 0.
    return crossings > 0 ? crossings * sampleRate / (last - first) : 0.0;
}

TEST_F(ProcessTest, RateConvertsForTheUnitAndBackKeepingLengthAndPitch)
{
    SAudio input;
    input.sampleRate = 44100;
    // One second of a 1000 Hz sine, so the frames rendered equal the chosen rate.
    input.channels.assign(1, std::vector<float>(44100));
    for (size_t i = 0; i < input.channels[0].size(); ++i)
        input.channels[0][i] =
            static_cast<float>(0.5 * std::sin(2.0 * M_PI * 1000.0 * static_cast<double>(i) / 44100.0));
    const std::string in = WriteInput("sine.wav", input);
    struct Case
    {
        const char* rate;
        int renderedFrames;
    };
    const Case cases[] = {{"96000", 96000}, {"22050", 22050}, {"8000", 8000}, {"44100", 44100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        const SRunResult result =
            RunHost({"process", gain, "-i", in, "-o", Path("out.wav"), "--rate", c.rate, "--block", "300"});
        ASSERT_EQ(0, result.exitCode) << result.err;
        EXPECT_NE(std::string::npos, result.out.find("Rendered " + std::to_string(c.renderedFrames) +
                                                     " frames (1 in, 1 out, " + c.rate + " Hz)"))
            << result.out;
        // The conversion note must appear exactly when the rate differs from the input's.
        EXPECT_EQ(std::string(c.rate) != "44100",
                  result.out.find("Converted from 44100 Hz to " + std::string(c.rate) +
                                  " Hz for the unit and the result back to 44100 Hz\n") != std::string::npos)
            << result.out;
        SAudio output;
        ASSERT_TRUE(ReadAudio(Path("out.wav"), output));
        EXPECT_EQ(44100, output.sampleRate);
        // Converting back must restore the input's rate and its exact length.
        ASSERT_EQ(input.Frames(), output.Frames());
        EXPECT_NEAR(1000.0, MeasuredFrequency(output.channels[0], output.sampleRate), 0.5);
        // Away from the edges the sine comes back nearly as it went in.
        for (int i = 1000; i < input.Frames() - 1000; ++i)
            ASSERT_NEAR(input.channels[0][i], output.channels[0][i], 2e-3) << "frame " << i;
    }
    // The lowest accepted rate is 8000; one below is a usage error, code 2.
    const SRunResult low = RunHost({"process", gain, "-i", in, "-o", Path("out.wav"), "--rate", "7999"});
    EXPECT_EQ(2, low.exitCode);
    EXPECT_NE(std::string::npos, low.err.find("--rate: Value 7999 not in range 8000 to 1536000")) << low.err;
}

TEST_F(ProcessTest, TheTestSignalIsAFewSecondsOfDeterministicStereo)
{
    ASSERT_EQ(0, RunHost({"process", gain, "-o", Path("a.wav")}).exitCode);
    ASSERT_EQ(0, RunHost({"process", gain, "-o", Path("b.wav"), "--block", "100"}).exitCode);
    const SRunResult result = RunHost({"process", gain, "-o", Path("c.wav"), "--rate", "8000"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_NE(std::string::npos, result.out.find("from the test signal"));
    SAudio a, b, c;
    ASSERT_TRUE(ReadAudio(Path("a.wav"), a));
    ASSERT_TRUE(ReadAudio(Path("b.wav"), b));
    ASSERT_TRUE(ReadAudio(Path("c.wav"), c));
    // Equal samples with blocks of 100 show the test signal does not depend on the block size.
    EXPECT_EQ(a.channels, b.channels);
    ASSERT_EQ(2u, a.channels.size());
    EXPECT_EQ(44100, a.sampleRate);
    EXPECT_EQ(3 * 44100, a.Frames());
    EXPECT_EQ(3 * 8000, c.Frames());
    // Float WAV in the extensible format: readers find a complete format chunk.
    EXPECT_EQ((SF_FORMAT_WAVEX | SF_FORMAT_FLOAT), a.format);
    const std::string bytes = ReadText("a.wav");
    ASSERT_GT(bytes.size(), 22u);
    // In the canonical layout the format chunk's tag sits at bytes 20 and 21, after the RIFF
    // header and the chunk header; the extensible tag 0xFFFE is stored low byte first.
    EXPECT_EQ("\xFE\xFF", bytes.substr(20, 2)) << "format tag";
    float peak = 0.0f;
    for (const std::vector<float>& channel : a.channels)
    {
        for (float sample : channel)
            peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 1.0f);
    EXPECT_NE(a.channels[0], a.channels[1]); // the noise differs per channel
    EXPECT_EQ(0.0f, a.channels[0].front());  // faded in and out
    EXPECT_EQ(0.0f, a.channels[0].back());
}

TEST_F(ProcessTest, OutputKeepsTheInputSampleFormatWhereTheTypeAllows)
{
    const SAudio input = MakeInput(1, 500);
    const std::string in = WriteInput("in16.wav", input, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    struct Case
    {
        const char* output;
        int format;
    };
    // An upper-case AIFF extension is recognised too; each type keeps the input's 16-bit PCM.
    const Case cases[] = {
        {"out.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"out.AIFF", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
        {"out.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(0, RunHost({"process", gain, "-i", in, "-o", Path(c.output)}).exitCode) << c.output;
        SAudio output;
        ASSERT_TRUE(ReadAudio(Path(c.output), output));
        EXPECT_EQ(c.format, output.format) << c.output;
    }
    // The test signal has no file format: float where the type holds it, else 24-bit.
    ASSERT_EQ(0, RunHost({"process", gain, "-o", Path("signal.flac"), "--rate", "8000"}).exitCode);
    SAudio flac;
    ASSERT_TRUE(ReadAudio(Path("signal.flac"), flac));
    // FLAC holds no float samples, so the test signal gets 24-bit PCM.
    EXPECT_EQ(SF_FORMAT_FLAC | SF_FORMAT_PCM_24, flac.format);
}

// An encoding the output type cannot hold (MP3 in WAV, on standard output too) gives
// 32-bit float with a note.
TEST_F(ProcessTest, AnEncodingTheOutputCannotHoldBecomesFloat)
{
    const SAudio input = MakeInput(2, 4410);
    // Without an MP3 encoder in libsndfile there is no input, and the test is skipped instead of
    // failed.
    if (!WriteAudio(Path("in.mp3"), input, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III))
        GTEST_SKIP() << "this libsndfile writes no MP3, so there is no MP3 input to test with";
    struct SCase
    {
        std::string output;
        std::string target;
    };
    // Both a named file and standard output must give the note, each with its own description of
    // the target.
    const SCase cases[] = {{Path("out.wav"), "a .wav file"}, {"-", "WAV on standard output"}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.output);
        // RunExecutable rather than RunHost, so "-" writes to the real standard output, captured
        // here as bytes.
        const SRunResult result = RunExecutable({"process", gain, "-i", Path("in.mp3"), "-o", c.output});
        ASSERT_EQ(0, result.exitCode) << result.err;
        EXPECT_NE(std::string::npos,
                  result.err.find("auhost: note: the input's encoding (MPEG Layer III) does not fit " + c.target +
                                  "; the output is 32 bit float"))
            << result.err;
        if (c.output == "-")
            WriteText("out.wav", result.out);
        SAudio output;
        ASSERT_TRUE(ReadAudio(Path("out.wav"), output));
        EXPECT_EQ(SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, output.format);
        // Decoded MP3 can run longer than what was encoded, so only a lower bound on the length is
        // checked.
        EXPECT_GE(output.Frames(), input.Frames());
        // Removes this case's file so the next case reads only its own output.
        std::filesystem::remove(Path("out.wav"));
    }
}

TEST_F(ProcessTest, ProgressLineOnlyForLongRendersOnATerminal)
{
    // 11 s at 8000 Hz, 88000 frames, long enough for the progress line, where the 3 s test signal
    // further down is not.
    const SAudio longInput = MakeInput(1, 11 * 8000, 8000);
    const std::string in = WriteInput("long.wav", longInput);
    const SRunResult terminal = RunHost({"process", gain, "-i", in, "-o", Path("out.wav")}, true);
    ASSERT_EQ(0, terminal.exitCode) << terminal.err;
    // Percentage, elapsed time, speed and time left, redrawn in place, the last at 100 %.
    const size_t last = terminal.err.rfind('\r');
    ASSERT_NE(std::string::npos, last) << terminal.err;
    const std::string line = terminal.err.substr(last);
    EXPECT_EQ(0u, line.find("\rauhost: rendering 100%, 0:0")) << line;
    EXPECT_NE(std::string::npos, line.find(" elapsed, ")) << line;
    EXPECT_NE(std::string::npos, line.find("x real time, 0:00 left")) << line;
    EXPECT_EQ('\n', line.back()) << line;
    // At most ten redraws a second: a short render draws only a few times.
    EXPECT_LE(std::count(terminal.err.begin(), terminal.err.end(), '\r'), 30) << terminal.err;
    // With standard error not a terminal no progress is drawn at all, even for the long input.
    const SRunResult piped = RunHost({"process", gain, "-i", in, "-o", Path("out.wav")}, false);
    EXPECT_EQ("", piped.err);
    const SRunResult shortRender = RunHost({"process", gain, "-o", Path("out.wav")}, true);
    EXPECT_EQ("", shortRender.err);
}

} // namespace
} // namespace AUHostTests
