// No command loses a file: output is written beside its target and renamed over it only
// when complete, so that a failed render, a signal or a full disk leaves the previous file
// as it was and no temporary file behind; an output that is the input is refused.
#include "HostTestSupport.h"

#include <sys/resource.h>

namespace AUHostTests
{
namespace
{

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
        CHostProcess process;
        ASSERT_TRUE(process.Start({"process", gain, "-i", in, "-o", Path("out.wav"), "--tail", "3600"},
                                  Path("../stdout-" + std::to_string(signalNumber)),
                                  Path("../stderr-" + std::to_string(signalNumber))));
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
        EXPECT_EQ("an older file", ReadText("out.wav"));
        EXPECT_EQ((std::vector<std::string>{"in.wav", "out.wav"}), Listing());
        std::filesystem::remove(Path("../stdout-" + std::to_string(signalNumber)));
        std::filesystem::remove(Path("../stderr-" + std::to_string(signalNumber)));
    }
}

TEST_F(FileSafetyTest, AFullDiskKeepsThePreviousFile)
{
    // The file size limit stands in for a full disk: writes beyond it fail.
    WriteText("out.wav", "an older file");
    const std::string stdoutPath = Path("../full-stdout");
    const std::string stderrPath = Path("../full-stderr");
    std::vector<std::string> args = {AUHOST_EXECUTABLE, "process", gain, "-o", Path("out.wav")};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        const rlimit limit = {64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        execv(AUHOST_EXECUTABLE, argv.data());
        _exit(127);
    }
    int status = 0;
    for (int i = 0; i < 6000 && waitpid(pid, &status, WNOHANG) != pid; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (kill(pid, 0) == 0)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "auhost did not end within 60 s";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    EXPECT_EQ(1, WEXITSTATUS(status));
    std::ifstream err(stderrPath);
    const std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, message.find("auhost: error: cannot write " + Path("out.wav"))) << message;
    EXPECT_EQ("an older file", ReadText("out.wav"));
    EXPECT_EQ((std::vector<std::string>{"out.wav"}), Listing());
    std::filesystem::remove(stdoutPath);
    std::filesystem::remove(stderrPath);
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
