// No command loses a file: output is written beside its target and renamed over it only
// when complete, so that a failed render, a signal or a full disk leaves the previous file
// as it was and no temporary file behind; an output that is the input is refused.
#include "HostTestSupport.h"

namespace AUHostTests {
namespace {

using FileSafetyTest = HostTest;

TEST_F(FileSafetyTest, AnOutputThatIsTheInputIsRefusedAndTheInputKept)
{
    const std::string in = WriteInput("in.wav", MakeInput(2, 300));
    const std::string original = ReadText("in.wav");
    std::filesystem::create_symlink(folder / "in.wav", folder / "link.wav");
    std::filesystem::create_hard_link(folder / "in.wav", folder / "hard.wav");
    const std::string spellings[] = {in, (folder / "." / "in.wav").string(), Path("link.wav"), Path("hard.wav")};
    for (const std::string& output : spellings)
    {
        SCOPED_TRACE(output);
        const SRunResult result = RunHost({"process", gain, "-i", in, "-o", output, "--param", "Gain=0"});
        EXPECT_EQ(1, result.exitCode);
        EXPECT_NE(std::string::npos, result.err.find("is the input file")) << result.err;
        EXPECT_EQ(original, ReadText("in.wav"));
        EXPECT_EQ((std::vector<std::string>{"hard.wav", "in.wav", "link.wav"}), Listing());
    }
}

// Two spellings that once lost the input: standard input redirected from the output file,
// and an output that may not be written (read-only for everyone; --force changes nothing).
TEST_F(FileSafetyTest, StandardInputThatIsTheOutputAndAReadOnlyOutputAreRefused)
{
    const std::string in = WriteInput("in.wav", MakeInput(2, 300));
    const std::string original = ReadText("in.wav");
    WriteText("locked.state", "auhost-state 1\ndict\nend\n");
    std::filesystem::permissions(Path("locked.state"), std::filesystem::perms::owner_read);
    WriteInput("locked.wav", MakeInput(2, 300));
    const std::string locked = ReadText("locked.wav");
    std::filesystem::permissions(Path("locked.wav"), std::filesystem::perms::owner_read);
    struct SCase
    {
        std::vector<std::string> args;
        std::string stdinPath;
        std::string kept;
        std::string message;
    };
    const SCase cases[] = {
        {{"process", gain, "-i", "-", "-o", in}, in, "in.wav", "is the file standard input reads"},
        {{"process", gain, "-i", "-", "-o", Path("link/../in.wav")}, in, "in.wav", "is the file standard input reads"},
        {{"process", gain, "-i", in, "-o", Path("locked.wav")},
         "",
         "locked.wav",
         "cannot write " + Path("locked.wav") + ": Permission denied"},
        {{"state", "save", gain, Path("locked.state"), "--force"},
         "",
         "locked.state",
         "cannot write " + Path("locked.state") + ": Permission denied"},
    };
    std::filesystem::create_directory(folder / "link");
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.args[4]);
        const std::string before = ReadText(c.kept);
        const SRunResult result = RunExecutable(c.args, c.stdinPath);
        EXPECT_EQ(1, result.exitCode);
        EXPECT_NE(std::string::npos, result.err.find(c.message)) << result.err;
        EXPECT_EQ(before, ReadText(c.kept));
        EXPECT_EQ((std::vector<std::string>{"in.wav", "link", "locked.state", "locked.wav"}), Listing());
    }
    EXPECT_EQ(original, ReadText("in.wav"));
    EXPECT_EQ(locked, ReadText("locked.wav"));
}

TEST_F(FileSafetyTest, ATemporaryFileOfAKilledRunIsNamedAndKept)
{
    const std::string in = WriteInput("in.wav", MakeInput(1, 50));
    WriteText(".out.wav.part-a1B2c3", "half of an older render");
    WriteText(".other.wav.part-a1B2c3", "another target's");
    const SRunResult result = RunHost({"process", gain, "-i", in, "-o", Path("out.wav")});
    EXPECT_EQ(0, result.exitCode) << result.err;
    EXPECT_NE(std::string::npos,
              result.err.find("auhost: warning: " + Path(".out.wav.part-a1B2c3") + " is left from an earlier run"))
        << result.err;
    EXPECT_EQ(std::string::npos, result.err.find("other.wav")) << result.err;
    EXPECT_EQ("half of an older render", ReadText(".out.wav.part-a1B2c3"));
}

TEST_F(FileSafetyTest, AFailedRenderKeepsThePreviousFileAndLeavesNoTemporary)
{
    const std::string in = WriteInput("in.wav", MakeInput(1, 50));
    WriteText("out.wav", "an older file");
    const SRunResult result = RunHost({"process", gain, "-i", in, "-o", Path("out.wav"), "--at", "60:Gain=1"});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("an older file", ReadText("out.wav"));
    EXPECT_EQ((std::vector<std::string>{"in.wav", "out.wav"}), Listing());
}

TEST_F(FileSafetyTest, ASignalDuringARenderKeepsThePreviousFileAndLeavesNoTemporary)
{
    const std::string in = WriteInput("in.wav", MakeInput(1, 100, 8000));
    WriteText("out.wav", "an older file");
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
    {
        SCOPED_TRACE(strsignal(signalNumber));
        // An hour of tail: the render is still running when the signal comes.
        Tavro::Test::ChildProcess process;
        Tavro::Test::ChildProcess::Options quiet;
        quiet.stderrPath = folder.string() + ".stderr";
        ASSERT_TRUE(process.Start(AUHOST_EXECUTABLE,
                                  {"process", gain, "-i", in, "-o", Path("out.wav"), "--tail", "3600"}, quiet));
        // Wait (at most 20 s) for the temporary file, the sign that the render writes.
        bool writing = false;
        for (int i = 0; i < 4000 && !writing; ++i)
        {
            for (const std::string& name : Listing())
                writing = writing || name.rfind(".out.wav.part-", 0) == 0;
            if (!writing)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(writing) << "no temporary output file appeared within 20 s";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(process.Pid(), signalNumber);
        const int status = process.Wait(20.0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << "wait status " << status;
        EXPECT_EQ("auhost: interrupted\n", ReadFile(quiet.stderrPath));
        EXPECT_EQ("an older file", ReadText("out.wav"));
        EXPECT_EQ((std::vector<std::string>{"in.wav", "out.wav"}), Listing());
    }
}

TEST_F(FileSafetyTest, AFullDiskKeepsThePreviousFile)
{
    // The file size limit stands in for a full disk: writes beyond 64 kB fail, and the
    // 3-second test signal needs about 1 MB.
    WriteText("out.wav", "an older file");
    const SRunResult result = RunExecutable({"process", gain, "-o", Path("out.wav")}, std::string(), 64 * 1024);
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ(0u, result.err.find("auhost: error: cannot write " + Path("out.wav"))) << result.err;
    EXPECT_EQ("", result.out);
    EXPECT_EQ("an older file", ReadText("out.wav"));
    EXPECT_EQ((std::vector<std::string>{"out.wav"}), Listing());
}

TEST_F(FileSafetyTest, StateSaveReplacesOnlyStateFilesUnlessForced)
{
    const std::string in = WriteInput("in.wav", MakeInput(1, 50));
    const std::string audio = ReadText("in.wav");
    const SRunResult refused = RunHost({"state", "save", gain, in, "--preset", "Half"});
    EXPECT_EQ(1, refused.exitCode);
    EXPECT_EQ(audio, ReadText("in.wav"));

    // A state file, an empty file and a new file are written without asking.
    WriteText("empty.state", "");
    for (const char* name : {"new.state", "empty.state", "new.state"})
        ASSERT_EQ(0, RunHost({"state", "save", gain, Path(name), "--preset", "Half"}).exitCode) << name;
    ASSERT_EQ(0, RunHost({"state", "save", gain, in, "--force"}).exitCode);
    EXPECT_EQ(0u, ReadText("in.wav").find("auhost-state 1\n"));
    EXPECT_EQ((std::vector<std::string>{"empty.state", "in.wav", "new.state"}), Listing());
}

} // namespace
} // namespace AUHostTests
