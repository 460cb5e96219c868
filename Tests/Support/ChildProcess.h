#pragma once

// A built program run as a child process, as a person runs it from a shell: its standard
// streams from and into files, a bounded wait for its end, and no process left behind (one
// still running when the object goes is killed). For the tests of the command-line tools.
// Main thread of the test.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Tavro::Test {

class ChildProcess
{
public:
    struct Options
    {
        std::string stdinPath;                   // empty: the test's own standard input
        std::string stdoutPath = "/dev/null";    // created or emptied
        std::string stderrPath;                  // empty: into the standard output's file
        rlim_t fileSizeLimit = 0;                // above 0: the most bytes a file it writes may
                                                 // hold (RLIMIT_FSIZE), as a full disk would
        std::vector<std::string> unsetVariables; // left out of its environment
        std::string workingDirectory;            // empty: the test's own
    };

    ChildProcess() = default;
    ~ChildProcess()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs executable (a path) with args; false when no process could be made.
    bool Start(const std::string& executable, const std::vector<std::string>& args)
    {
        return Start(executable, args, Options());
    }
    bool Start(const std::string& executable, const std::vector<std::string>& args, const Options& options)
    {
        m_name = executable;
        std::vector<std::string> all = {executable};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // The environment is made before the fork: between fork and exec the child makes only
        // the calls that are safe there.
        std::vector<char*> envp;
        for (char** entry = environ; *entry != nullptr; ++entry)
        {
            bool kept = true;
            for (const std::string& name : options.unsetVariables)
                kept = kept && !(std::strncmp(*entry, name.c_str(), name.size()) == 0 && (*entry)[name.size()] == '=');
            if (kept)
                envp.push_back(*entry);
        }
        envp.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0)
        {
            if (options.fileSizeLimit > 0)
            {
                const rlimit limit = {options.fileSizeLimit, options.fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
                _exit(126);
            if (!options.stdinPath.empty())
                dup2(open(options.stdinPath.c_str(), O_RDONLY), 0);
            dup2(open(options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
            if (options.stderrPath.empty())
                dup2(1, 2);
            else
                dup2(open(options.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            execve(executable.c_str(), argv.data(), envp.data());
            _exit(127);
        }
        return m_pid > 0;
    }

    // The wait status, or -1 when the program did not end within seconds (it is then killed)
    // or was not started; the test then fails.
    int Wait(double seconds = 60.0)
    {
        if (m_pid <= 0)
        {
            ADD_FAILURE() << m_name << " is not running";
            return -1;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_pid = 0;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        m_pid = 0;
        ADD_FAILURE() << m_name << " did not end within " << seconds << " s";
        return -1;
    }

    // The exit code in a wait status; -1 when the program did not exit (a signal ended it, or
    // the wait gave up).
    static int ExitCode(int status) { return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

    // The running program's process; 0 before Start and once it ended.
    pid_t Pid() const { return m_pid; }

private:
    std::string m_name;
    pid_t m_pid = 0;
};

} // namespace Tavro::Test
