// Every failure ends the host with a non-zero exit code and a message that names the
// problem; nothing half-written is left behind.
#include "HostTestSupport.h"

namespace AUHostTests {
namespace {

using ErrorTest = HostTest;

// One row of the failure table: a label for the trace, the host's arguments, the exit code
// expected, and a text that standard error must contain.
struct ErrorCase
{
    const char* name;
    // Placeholders are replaced by the expand lambda in the order @gain, @in, @tmp/, anywhere
    // inside an argument.
    std::vector<std::string> args; // "@gain", "@bundle", "@in", "@tmp/" are replaced
    // In this table, 1 marks a failure while running (missing files, bad values found at run time)
    // and 2 marks a usage error caught while parsing the command line.
    int exitCode;
    // A substring, not the whole message; it is expanded like the arguments, so paths in it match
    // the real temporary folder.
    const char* message;
};

// Runs every case through RunHost and checks the exit code, an empty standard output, the message,
// the "auhost: error: " or "auhost: " prefix, and that out.wav was never created.
TEST_F(ErrorTest, FailuresExitNonZeroWithAClearMessage)
{
    // A valid 2-channel, 100-frame input; its path replaces "@in", and the 100 frames are why a
    // change at sample 101 lies beyond the end.
    const std::string in = WriteInput("in.wav", MakeInput(2, 100));
    // A 3-channel file, which matches none of the unit's {1, 1} {2, 2} configurations.
    WriteInput("three.wav", MakeInput(3, 100));
    // Text under a .wav name, for the "unsupported audio format" read failure.
    WriteText("text.wav", "this is not audio\n");
    // Serves three cases: a file that is no loadable library, a timeline whose first line is no
    // timed setting, and a state file of neither known kind.
    WriteText("library.txt", "not a library either\n");
    // A folder named like an output file, so writing to it fails with "not a regular file".
    std::filesystem::create_directory(folder / "folder.wav");
    // A bundle skeleton whose Contents/MacOS holds no executable named after the bundle.
    std::filesystem::create_directories(folder / "Empty.component" / "Contents" / "MacOS");
    // These saves must succeed because later cases read state.txt and gain.aupreset; ASSERT stops
    // the test instead of yielding misleading failures.
    ASSERT_EQ(0, RunHost({"state", "save", gain, Path("state.txt")}).exitCode);
    ASSERT_EQ(0, RunHost({"state", "save", gain, Path("gain.aupreset")}).exitCode);
    // The first 200 bytes of a real preset make a property list that cannot be parsed.
    WriteText("cut.aupreset", ReadText("gain.aupreset").substr(0, 200));
    // A well-formed property list whose root is an array, for the "holds no dictionary" case.
    WriteText("array.aupreset",
              "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><array><integer>1</integer></array></plist>\n");

    // Several entries rely on the files made above; the rest need only the gain component, its two
    // parameters and its three factory presets.
    const ErrorCase cases[] = {
        {"missing component", {"info", "@tmp/none.component"}, 1, "no such component: "},
        {"bundle without executable",
         {"info", "@tmp/Empty.component"},
         1,
         "not a component: @tmp/Empty.component has no executable Contents/MacOS/Empty"},
        {"file that is no library", {"info", "@tmp/library.txt"}, 1, "not a component: cannot load "},
        {"library without entry", {"info", AUHOST_NOT_A_COMPONENT}, 1, "exports no CAUPlugEntry"},
        {"missing input",
         {"process", "@gain", "-i", "@tmp/none.wav", "-o", "@tmp/out.wav"},
         1,
         "no such input file: @tmp/none.wav"},
        {"input that is no audio",
         {"process", "@gain", "-i", "@tmp/text.wav", "-o", "@tmp/out.wav"},
         1,
         "cannot read @tmp/text.wav: unsupported audio format"},
        {"channels the unit does not take",
         {"process", "@gain", "-i", "@tmp/three.wav", "-o", "@tmp/out.wav"},
         1,
         "unsupported audio format: the input has 3 channel(s); the unit takes {1, 1} {2, 2} (input, output); convert"},
        {"unknown output type",
         {"process", "@gain", "-i", "@in", "-o", "@tmp/out.mp9"},
         1,
         "unsupported audio file type \"mp9\""},
        {"output folder missing",
         {"process", "@gain", "-i", "@in", "-o", "@tmp/no/out.wav"},
         1,
         "cannot write @tmp/no/out.wav"},
        {"value out of range",
         {"process", "@gain", "-o", "@tmp/out.wav", "--param", "Gain=2.5"},
         1,
         "value 2.5 for parameter 0 \"Gain\" is outside its range 0 .. 2"},
        {"unknown parameter",
         {"state", "save", "@gain", "@tmp/s.txt", "--param", "Volume=1"},
         1,
         "unknown parameter \"Volume\" (the unit has: 0 \"Gain\", 1 \"Invert\")"},
        {"unknown parameter id",
         {"process", "@gain", "-o", "@tmp/out.wav", "--at", "0:7=1"},
         1,
         "unknown parameter \"7\""},
        {"unknown preset",
         {"process", "@gain", "-o", "@tmp/out.wav", "--preset", "3"},
         1,
         "unknown factory preset \"3\" (the unit offers: 0 \"Unity\", 1 \"Half\", 2 \"Silence\")"},
        {"no bypass", {"process", "@gain", "-o", "@tmp/out.wav", "--bypass"}, 1, "the unit offers no bypass"},
        {"change beyond the end",
         {"process", "@gain", "-i", "@in", "-o", "@tmp/out.wav", "--at", "101:Gain=1"},
         1,
         "the change at sample 101 lies beyond the end of the render (100 frames)"},
        {"missing timeline",
         {"process", "@gain", "-o", "@tmp/out.wav", "--timeline", "@tmp/none.txt"},
         1,
         "cannot read the timeline @tmp/none.txt"},
        {"bad timeline line",
         {"process", "@gain", "-o", "@tmp/out.wav", "--timeline", "@tmp/library.txt"},
         1,
         "@tmp/library.txt: line 1: bad timed setting"},
        {"missing state", {"state", "load", "@gain", "@tmp/none.txt"}, 1, "cannot read @tmp/none.txt"},
        {"state of another component",
         {"state", "load", "@gain", "@tmp/state.txt", "--description", "aumf:Othr:Tavr"},
         1,
         "@tmp/state.txt: this state belongs to the component aumf:Gain:Tavr, not to GainEffect (aumf:Othr:Tavr)"},
        {"state of another component in a preset file",
         {"process", "@gain", "-o", "@tmp/out.wav", "--state", "@tmp/gain.aupreset", "--description", "aumf:Othr:Tavr"},
         1,
         "this state belongs to the component aumf:Gain:Tavr, not to GainEffect (aumf:Othr:Tavr)"},
        {"damaged property list",
         {"state", "load", "@gain", "@tmp/cut.aupreset"},
         1,
         "@tmp/cut.aupreset: the property list is damaged and cannot be read"},
        {"property list without a dictionary",
         {"state", "load", "@gain", "@tmp/array.aupreset"},
         1,
         "@tmp/array.aupreset: the property list holds no dictionary, so it is no preset"},
        {"damaged state file",
         {"process", "@gain", "-o", "@tmp/out.wav", "--state", "@tmp/library.txt"},
         1,
         "@tmp/library.txt: not a state file (neither an .aupreset property list nor auhost-state text)"},
        {"no command", {}, 2, "no command given"},
        {"unknown command", {"play", "@gain"}, 2, "unknown command \"play\""},
        {"unknown option",
         {"process", "@gain", "-o", "@tmp/out.wav", "--loud"},
         2,
         "unknown option \"--loud\" for process"},
        {"option of another command", {"info", "@gain", "--cc", "7=1"}, 2, "option --cc does not apply to info"},
        {"option without value", {"process", "@gain", "-o"}, 2, "process: --output: 1 required"},
        {"no output", {"process", "@gain"}, 2, "process: --output is required"},
        {"midi without control changes", {"midi", "@gain"}, 2, "midi: --cc is required"},
        {"two components", {"info", "@gain", "@gain"}, 2, "info takes one component; unexpected"},
        {"state without file", {"state", "save", "@gain"}, 2, "state save: FILE is required"},
        {"state without action", {"state", "@gain"}, 2, "\"state\" needs \"save\" or \"load\""},
        {"bad control change", {"midi", "@gain", "--cc", "17:7=1"}, 2, "bad MIDI channel in \"17:7=1\""},
        {"bad controller value", {"midi", "@gain", "--cc", "7=128"}, 2, "bad controller value"},
        {"bad block size",
         {"process", "@gain", "-o", "x.wav", "--block", "0"},
         2,
         "--block: Value 0 not in range 1 to 1048576"},
        {"bad rate", {"process", "@gain", "-o", "x.wav", "--rate", "44100.5"}, 2, "--rate: Value 44100.5 not in range"},
        {"negative tail",
         {"process", "@gain", "-o", "x.wav", "--tail", "-1"},
         2,
         "--tail: expected seconds from 0 to 3600, not \"-1\""},
        {"repeated input",
         {"process", "@gain", "-i", "@in", "-i", "@in", "-o", "x.wav"},
         2,
         "--input: At Most 1 required but received 2"},
        {"repeated output", {"process", "@gain", "-o", "x.wav", "-o", "y.wav"}, 2, "--output: At Most 1"},
        {"repeated preset",
         {"state", "save", "@gain", "x", "--preset", "1", "--preset", "2"},
         2,
         "--preset: At Most 1"},
        {"empty preset",
         {"process", "@gain", "-o", "x.wav", "--preset", ""},
         2,
         "--preset: an empty value names nothing"},
        {"empty home", {"info", "@gain", "--home", ""}, 2, "--home: an empty value names nothing"},
        {"missing home",
         {"info", "@gain", "--home", "@tmp/none"},
         2,
         "--home: \"@tmp/none\" is not an existing folder"},
        {"file as home", {"info", "@gain", "--home", "@in"}, 2, "is not an existing folder"},
        {"reset and no reset", {"process", "@gain", "-o", "x.wav", "--reset", "--no-reset"}, 2, "excludes"},
        {"bad time",
         {"process", "@gain", "-o", "x.wav", "--at", "1.5m:Gain=1"},
         2,
         "bad timed setting \"1.5m:Gain=1\""},
        {"negative time", {"process", "@gain", "-o", "x.wav", "--at", "-1s:Gain=1"}, 2, "bad timed setting"},
        {"audio and log on standard output",
         {"process", "@gain", "-o", "-", "--log-events", "-"},
         2,
         "standard output already carries the audio"},
        {"state over an audio file",
         {"state", "save", "@gain", "@in"},
         1,
         "@in exists and is not a state file; use --force to replace it"},
        {"bad parameter value",
         {"process", "@gain", "-o", "x.wav", "--param", "Gain=loud"},
         2,
         "bad parameter value in \"Gain=loud\""},
        {"not-a-number value", {"process", "@gain", "-o", "x.wav", "--param", "Gain=nan"}, 2, "bad parameter value"},
        {"bad description", {"info", "@gain", "--description", "aumf:Gain"}, 1, "bad component description"},
        // Numbers are decimal only.
        {"hexadecimal value",
         {"process", "@gain", "-o", "x.wav", "--param", "Gain=0x1"},
         2,
         "bad parameter value in \"Gain=0x1\": expected a finite decimal number"},
        {"hexadecimal tail",
         {"process", "@gain", "-o", "x.wav", "--tail", "0x10"},
         2,
         "--tail: expected seconds from 0 to 3600, not \"0x10\""},
        {"infinite time", {"process", "@gain", "-o", "x.wav", "--at", "infs:Gain=1"}, 2, "bad timed setting"},
        // bench's length: finite, above 0, at most an hour, at least one frame.
        {"bench of NaN seconds",
         {"bench", "@gain", "--seconds", "NaN"},
         2,
         "bench: --seconds: expected seconds above 0, at most 3600, not \"NaN\""},
        {"bench of infinite seconds", {"bench", "@gain", "--seconds", "inf"}, 2, "not \"inf\""},
        {"bench of no seconds", {"bench", "@gain", "--seconds", "0"}, 2, "not \"0\""},
        {"bench of negative seconds", {"bench", "@gain", "--seconds", "-1"}, 2, "not \"-1\""},
        {"bench of hexadecimal seconds", {"bench", "@gain", "--seconds", "0x10"}, 2, "not \"0x10\""},
        {"bench beyond an hour", {"bench", "@gain", "--seconds", "3600.5"}, 2, "not \"3600.5\""},
        {"bench shorter than a frame",
         {"bench", "@gain", "--seconds", "1e-320"},
         1,
         "s is less than one frame at 44100 Hz"},
        // Each message says the real cause, once.
        {"input that is a folder",
         {"process", "@gain", "-i", "@tmp/", "-o", "@tmp/out.wav"},
         1,
         "cannot read @tmp/: it is a folder"},
        {"output over a folder",
         {"process", "@gain", "-i", "@in", "-o", "@tmp/folder.wav"},
         1,
         "cannot write @tmp/folder.wav: not a regular file"},
        {"output in a missing folder names the folder",
         {"process", "@gain", "-i", "@in", "-o", "@tmp/no/out.wav"},
         1,
         "cannot write @tmp/no/out.wav: no new file can be made in its folder @tmp/no: No such file or directory"},
        {"help of an unknown command", {"help", "play"}, 2, "help: unknown command \"play\""},
    };
    // The trailing slash lets "@tmp/none.wav" become a path inside the folder and a bare "@tmp/"
    // become the folder itself, as in "cannot read @tmp/: it is a folder".
    const std::string tmp = folder.string() + "/";
    // Takes its text by value and returns the copy with each placeholder replaced by the gain
    // component path, the input path or the folder path.
    auto expand = [&](std::string text) {
        for (const auto& [token, value] :
             {std::pair<std::string, std::string>{"@gain", gain}, {"@in", in}, {"@tmp/", tmp}})
        {
            // The next search starts after the inserted value, so a value that itself contains the
            // token is not rescanned and the loop always ends.
            for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
                text.replace(at, token.size(), value);
        }
        return text;
    };
    // Cases share one folder, so each must leave no out.wav behind for the next case's check to
    // mean anything.
    for (const ErrorCase& c : cases)
    {
        // Adds the case name to any failure message reported inside this iteration.
        SCOPED_TRACE(c.name);
        std::vector<std::string> args;
        for (const std::string& arg : c.args)
            args.push_back(expand(arg));
        // The arguments are expanded per case; a case with no arguments passes an empty vector,
        // giving the "no command given" usage error.
        const SRunResult result = RunHost(args);
        EXPECT_EQ(c.exitCode, result.exitCode);
        // No case may put anything on standard output, not even partial audio.
        EXPECT_EQ("", result.out);
        // Streaming result.err shows the whole standard error when the expected text is missing.
        EXPECT_NE(std::string::npos, result.err.find(expand(c.message))) << result.err;
        // find must return 0, so the prefix opens standard error: "auhost: error: " for exit code
        // 1, the plain "auhost: " for usage errors.
        EXPECT_EQ(0u, result.err.find(c.exitCode == 1 ? "auhost: error: " : "auhost: ")) << result.err;
        // Covers cases whose output is @tmp/out.wav; others write to the relative x.wav, which
        // this check does not see.
        EXPECT_FALSE(std::filesystem::exists(folder / "out.wav"));
    }
}

// Messages a user meets with everyday files, through the executable: each names the real
// cause once, with the exit code the README gives.
TEST_F(ErrorTest, EverydayMistakesGetTheirOwnMessage)
{
    // 4000 stereo frames, enough for the ramp over samples 0 to 100 used below.
    const std::string in = WriteInput("in.wav", MakeInput(2, 4000));
    // A FLAC file cut short: libsndfile fails to decode its end.
    WriteInput("whole.flac", MakeInput(2, 40000), SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    // Halving the bytes keeps the header intact while cutting off the end of the encoded audio.
    const std::string flac = ReadText("whole.flac");
    WriteText("cut.flac", flac.substr(0, flac.size() / 2));
    // The WAV is written as 16-bit PCM and cut in half the same way, so its header claims more
    // data than follows.
    WriteInput("whole.wav", MakeInput(2, 4000), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const std::string wav = ReadText("whole.wav");
    WriteText("cut.wav", wav.substr(0, wav.size() / 2));
    // A state whose Gain (range 0 .. 2) was edited to 150.
    ASSERT_EQ(0, RunHost({"state", "save", gain, Path("state.txt"), "--param", "Gain=1.5"}).exitCode);
    std::string state = ReadText("state.txt");
    // ASSERT stops the test if that 8-character text is absent, so the replace never receives npos
    // from find.
    ASSERT_NE(std::string::npos, state.find("3fc00000"));
    state.replace(state.find("3fc00000"), 8, "43160000");
    WriteText("edited.txt", state);
    // A full, valid copy of the WAV, so that only the missing permissions can make reading it
    // fail.
    WriteText("unreadable.wav", wav);
    std::filesystem::permissions(Path("unreadable.wav"), std::filesystem::perms::none);
    // When running as root the permission case is skipped below, because the read would succeed
    // and the expected error would never appear.
    const bool root = geteuid() == 0; // reads any file whatever its permissions

    // Unlike the first table, this one holds the whole expected text with real paths and marks the
    // case that depends on file permissions.
    struct SCase
    {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        // Which stream is searched is decided in the loop from the exit code and whether the
        // message starts with "auhost:".
        std::string message; // in standard error, or in standard output for exit code 0 or 3
        bool needsPermissions;
    };
    // Exit code 3 marks a truncated input that still produced output; exit code 0 cases check a
    // warning or a printed settings line.
    const SCase cases[] = {
        {"unreadable input",
         {"process", gain, "-i", Path("unreadable.wav"), "-o", Path("out.wav")},
         1,
         "auhost: error: cannot read " + Path("unreadable.wav") + ": Permission denied\n",
         true},
        {"truncated FLAC",
         {"process", gain, "-i", Path("cut.flac"), "-o", Path("out.wav")},
         3,
         "auhost: warning: " + Path("cut.flac") + " ends before its header says",
         false},
        {"truncated WAV",
         {"process", gain, "-i", Path("cut.wav"), "-o", Path("out.wav")},
         3,
         "auhost: warning: " + Path("cut.wav") + " ends before its header says",
         false},
        {"state value out of range",
         {"state", "load", gain, Path("edited.txt")},
         0,
         "auhost: warning: the state holds values outside the parameters' ranges (as saved -> as loaded): "
         "Gain 150 -> ",
         false},
        {"ramp start in the settings",
         {"process", gain, "-i", in, "-o", Path("out.wav"), "--ramp", "0:100:Gain=0..1"},
         0,
         "Settings: Gain=0 Invert=0\n",
         false},
        {"subnormal value",
         {"process", gain, "-i", in, "-o", Path("out.wav"), "--param", "Gain=1e-40"},
         0,
         "Settings: Gain=9.9999461e-41 Invert=0\n",
         false},
        {"help of a command", {"help", "midi"}, 0, "process with MIDI control changes", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Skipped for root only; without root every case runs.
        if (c.needsPermissions && root)
            continue;
        // RunExecutable runs the real binary, so what reaches the two streams is what a user sees.
        const SRunResult result = RunExecutable(c.args);
        EXPECT_EQ(c.exitCode, result.exitCode) << result.err;
        // Standard output is searched only for exit code 0 with a message not starting "auhost:",
        // such as "Settings: Gain=0 Invert=0"; warnings like "state value out of range" exit 0 but
        // are looked for on standard error, as are all exit 3 messages.
        const std::string& where = c.exitCode == 0 && c.message.rfind("auhost:", 0) != 0 ? result.out : result.err;
        // at is reused as the start of the second search, so a repeated message is found only
        // after the first occurrence.
        const size_t at = where.find(c.message);
        EXPECT_NE(std::string::npos, at) << where;
        // Said once.
        EXPECT_EQ(std::string::npos, where.find(c.message, at + 1)) << where;
        // Exit code 3 means the output was still written, so out.wav must exist despite the
        // warning.
        if (c.exitCode == 3)
        {
            EXPECT_TRUE(std::filesystem::exists(Path("out.wav")));
        }
        // Removing a file that does not exist is not an error, so this runs after every case and
        // each case starts without out.wav.
        std::filesystem::remove(Path("out.wav"));
    }
}

// Audio is never written to a terminal.
TEST_F(ErrorTest, StandardOutputOnATerminalIsRefusedForAudio)
{
    // A pseudo-terminal master; O_NOCTTY keeps it from becoming the test process's controlling
    // terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // grantpt and unlockpt must both succeed before the slave named by ptsname can be opened by
    // the child.
    ASSERT_EQ(0, grantpt(master));
    ASSERT_EQ(0, unlockpt(master));
    Tavro::Test::ChildProcess process;
    Tavro::Test::ChildProcess::Options options;
    // The child's standard output is the slave side, so the host sees a terminal there and must
    // refuse to write audio.
    options.stdoutPath = ptsname(master);
    // Standard error goes to a file beside the fixture folder rather than inside it, so it is
    // removed explicitly below.
    options.stderrPath = folder.string() + ".stderr";
    ASSERT_TRUE(process.Start(AUHOST_EXECUTABLE, {"process", gain, "-o", "-"}, options));
    // The refusal is a runtime failure, exit code 1, and must come before any audio is produced.
    EXPECT_EQ(1, Tavro::Test::ChildProcess::ExitCode(process.Wait(20.0)));
    // find must return 0, so the refusal is the first thing on standard error.
    EXPECT_EQ(0u, ReadFile(options.stderrPath).find("auhost: error: standard output is a terminal"))
        << ReadFile(options.stderrPath);
    std::filesystem::remove(options.stderrPath);
    // The master is closed only after the child has been waited for, so the slave never loses its
    // other end while the host runs.
    close(master);
}

// Checks the real binary's stream discipline: failures speak only on standard error, while help
// and version speak only on standard output.
TEST_F(ErrorTest, TheExecutableReportsOnStandardErrorAndExitsNonZero)
{
    struct Case
    {
        std::vector<std::string> args;
        int exitCode;
        // For exit code 0 the message must open standard output; for other codes it may appear
        // anywhere in standard error.
        const char* message; // on standard error, or the start of standard output for exit code 0
    };
    const Case cases[] = {
        {{"info", Path("none.component")}, 1, "auhost: error: no such component: "},
        {{"frobnicate"}, 2, "auhost: unknown command \"frobnicate\""},
        {{"help"}, 0, "auhost: loads an Audio Unit component"},
        {{"--version"}, 0, "auhost 1.1 (libsndfile-"},
        {{"process", "--help"}, 0, "render the input"},
        {{"state", "save", "--help"}, 0, "write the unit's state"},
        {{"help", "process"}, 0, "render the input"},
        {{"help", "state", "save"}, 0, "write the unit's state"},
    };
    for (const Case& c : cases)
    {
        // The trace names the case by its printed argument list, since these cases carry no label.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const SRunResult result = RunExecutable(c.args);
        EXPECT_EQ(c.exitCode, result.exitCode);
        // Success must leave standard error empty and start standard output with the expected
        // text, as "--version" must start with "auhost 1.1 (libsndfile-".
        if (c.exitCode == 0)
        {
            EXPECT_EQ("", result.err);
            EXPECT_EQ(0u, result.out.find(c.message)) << result.out;
        }
        else
        {
            // Failures must say nothing on standard output, whatever the exit code.
            EXPECT_NE(std::string::npos, result.err.find(c.message)) << result.err;
            EXPECT_EQ("", result.out);
        }
    }
    // The help lists the exit codes.
    EXPECT_NE(std::string::npos, RunHost({"help"}).out.find("  3  the output was written, but the input ended"));
}

} // namespace
} // namespace AUHostTests
