// Every failure ends the host with a non-zero exit code and a message that names the
// problem; nothing half-written is left behind.
#include "HostTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace AUHostTests
{
namespace
{

using ErrorTest = HostTest;

struct ErrorCase
{
    const char* name;
    std::vector<std::string> args;   // "@gain", "@bundle", "@in", "@tmp/" are replaced
    int exitCode;
    const char* message;
};

TEST_F(ErrorTest, FailuresExitNonZeroWithAClearMessage)
{
    const std::string in = WriteInput("in.wav", MakeInput(2, 100));
    WriteInput("three.wav", MakeInput(3, 100));
    WriteText("text.wav", "this is not audio\n");
    WriteText("library.txt", "not a library either\n");
    std::filesystem::create_directories(folder / "Empty.component" / "Contents" / "MacOS");
    ASSERT_EQ(0, RunHost({"state", "save", gain, Path("state.txt")}).exitCode);

    const ErrorCase cases[] = {
        {"missing component", {"info", "@tmp/none.component"}, 1, "no such component: "},
        {"bundle without executable", {"info", "@tmp/Empty.component"}, 1,
         "not a component: @tmp/Empty.component has no executable Contents/MacOS/Empty"},
        {"file that is no library", {"info", "@tmp/library.txt"}, 1, "not a component: cannot load "},
        {"library without entry", {"info", AUHOST_NOT_A_COMPONENT}, 1, "exports no CAUPlugEntry"},
        {"missing input", {"process", "@gain", "-i", "@tmp/none.wav", "-o", "@tmp/out.wav"}, 1,
         "no such input file: @tmp/none.wav"},
        {"input that is no audio", {"process", "@gain", "-i", "@tmp/text.wav", "-o", "@tmp/out.wav"}, 1,
         "cannot read @tmp/text.wav: unsupported audio format"},
        {"channels the unit does not take", {"process", "@gain", "-i", "@tmp/three.wav", "-o", "@tmp/out.wav"}, 1,
         "unsupported audio format: the input has 3 channel(s); the unit takes {1, 1} {2, 2}"},
        {"unknown output type", {"process", "@gain", "-i", "@in", "-o", "@tmp/out.mp9"}, 1,
         "unsupported audio file type \"mp9\""},
        {"output folder missing", {"process", "@gain", "-i", "@in", "-o", "@tmp/no/out.wav"}, 1,
         "cannot write @tmp/no/out.wav"},
        {"value out of range", {"process", "@gain", "-o", "@tmp/out.wav", "--param", "Gain=2.5"}, 1,
         "value 2.5 for parameter 0 \"Gain\" is outside its range 0 .. 2"},
        {"unknown parameter", {"state", "save", "@gain", "@tmp/s.txt", "--param", "Volume=1"}, 1,
         "unknown parameter \"Volume\" (the unit has: 0 \"Gain\", 1 \"Invert\")"},
        {"unknown parameter id", {"process", "@gain", "-o", "@tmp/out.wav", "--at", "0:7=1"}, 1,
         "unknown parameter \"7\""},
        {"unknown preset", {"process", "@gain", "-o", "@tmp/out.wav", "--preset", "3"}, 1,
         "unknown factory preset \"3\" (the unit offers: 0 \"Unity\", 1 \"Half\", 2 \"Silence\")"},
        {"no bypass", {"process", "@gain", "-o", "@tmp/out.wav", "--bypass"}, 1, "the unit offers no bypass"},
        {"change beyond the end", {"process", "@gain", "-i", "@in", "-o", "@tmp/out.wav", "--at", "101:Gain=1"}, 1,
         "the change at sample 101 lies beyond the end of the input (100 frames)"},
        {"missing timeline", {"process", "@gain", "-o", "@tmp/out.wav", "--timeline", "@tmp/none.txt"}, 1,
         "cannot read the timeline @tmp/none.txt"},
        {"bad timeline line", {"process", "@gain", "-o", "@tmp/out.wav", "--timeline", "@tmp/library.txt"}, 1,
         "@tmp/library.txt: line 1: bad timed setting"},
        {"missing state", {"state", "load", "@gain", "@tmp/none.txt"}, 1, "cannot read @tmp/none.txt"},
        {"state of another component", {"state", "load", "@gain", "@tmp/state.txt", "--description", "aumf:Othr:Tavr"},
         1, "restoring the class-info state failed: status -10851 (invalid property value)"},
        {"damaged state file", {"process", "@gain", "-o", "@tmp/out.wav", "--state", "@tmp/library.txt"}, 1,
         "@tmp/library.txt: line 1: not a state file"},
        {"no command", {}, 2, "no command given"},
        {"unknown command", {"play", "@gain"}, 2, "unknown command \"play\""},
        {"unknown option", {"process", "@gain", "-o", "@tmp/out.wav", "--loud"}, 2, "unknown option --loud"},
        {"option of another command", {"info", "@gain", "--cc", "7=1"}, 2, "option --cc does not apply to info"},
        {"option without value", {"process", "@gain", "-o"}, 2, "option --output needs a value"},
        {"no output", {"process", "@gain"}, 2, "process needs an output file (-o FILE)"},
        {"midi without control changes", {"midi", "@gain"}, 2, "midi needs at least one control change (--cc)"},
        {"two components", {"info", "@gain", "@gain"}, 2, "info needs a component; unexpected"},
        {"state without file", {"state", "save", "@gain"}, 2, "state save needs a component and a file"},
        {"state without action", {"state", "@gain"}, 2, "\"state\" needs \"save\" or \"load\""},
        {"bad control change", {"midi", "@gain", "--cc", "17:7=1"}, 2, "bad MIDI channel in \"17:7=1\""},
        {"bad controller value", {"midi", "@gain", "--cc", "7=128"}, 2, "bad controller value"},
        {"bad block size", {"process", "@gain", "-o", "x.wav", "--block", "0"}, 2, "bad block size \"0\""},
        {"bad rate", {"process", "@gain", "-o", "x.wav", "--rate", "44100.5"}, 2, "bad sample rate \"44100.5\""},
        {"bad parameter value", {"process", "@gain", "-o", "x.wav", "--param", "Gain=loud"}, 2,
         "bad parameter value in \"Gain=loud\""},
        {"not-a-number value", {"process", "@gain", "-o", "x.wav", "--param", "Gain=nan"}, 2,
         "bad parameter value"},
        {"bad description", {"info", "@gain", "--description", "aumf:Gain"}, 1, "bad component description"},
    };
    const std::string tmp = folder.string() + "/";
    auto expand = [&](std::string text) {
        for (const auto& [token, value] : {std::pair<std::string, std::string>{"@gain", gain}, {"@in", in},
                                           {"@tmp/", tmp}})
        {
            for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
                text.replace(at, token.size(), value);
        }
        return text;
    };
    for (const ErrorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args;
        for (const std::string& arg : c.args)
            args.push_back(expand(arg));
        const SRunResult result = RunHost(args);
        EXPECT_EQ(c.exitCode, result.exitCode);
        EXPECT_EQ("", result.out);
        EXPECT_NE(std::string::npos, result.err.find(expand(c.message))) << result.err;
        EXPECT_EQ(0u, result.err.find(c.exitCode == 1 ? "auhost: error: " : "auhost: ")) << result.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "out.wav"));
    }
}

TEST_F(ErrorTest, AFailedRenderLeavesNoOutputFile)
{
    const std::string in = WriteInput("in.wav", MakeInput(1, 50));
    WriteText("out.wav", "an older file");
    const SRunResult result = RunHost({"process", gain, "-i", in, "-o", Path("out.wav"), "--at", "60:Gain=1"});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.wav"));
}

TEST_F(ErrorTest, TheExecutableReportsOnStandardErrorAndExitsNonZero)
{
    struct Case
    {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{"info", Path("none.component")}, 1, "auhost: error: no such component: "},
        {{"frobnicate"}, 2, "auhost: unknown command \"frobnicate\""},
        {{"help"}, 0, ""},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> args = {AUHOST_EXECUTABLE};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, Path("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, Path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        ASSERT_EQ(0, posix_spawn(&pid, AUHOST_EXECUTABLE, &actions, nullptr, argv.data(), environ));
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ASSERT_EQ(pid, waitpid(pid, &status, 0));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(c.exitCode, WEXITSTATUS(status));
        const std::string err = ReadText("stderr.txt");
        if (c.exitCode == 0)
        {
            EXPECT_EQ("", err);
            EXPECT_EQ(0u, ReadText("stdout.txt").find("usage: auhost COMMAND COMPONENT [options]"));
        }
        else
        {
            EXPECT_NE(std::string::npos, err.find(c.message)) << err;
            EXPECT_EQ("", ReadText("stdout.txt"));
        }
    }
}

} // namespace
} // namespace AUHostTests
