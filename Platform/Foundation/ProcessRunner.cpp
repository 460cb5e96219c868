/*
 * Runs a program from an argument vector, through a test-installed function when one is set and
 * otherwise by spawning it on PATH and waiting for its exit status. OpenWithDefaultApplication
 * builds the opener's two-argument vector and goes through the same path, so the test seam covers
 * it too.
 */
#include "Platform/Foundation/ProcessRunner.h"

#include <atomic>

#include <errno.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace Platform::Foundation {

namespace {

std::atomic<ProcessRunnerFunction> g_runner{nullptr};

int SpawnAndWait(const char* const* argv)
{
    if (argv == nullptr || argv[0] == nullptr)
        return -1;
    pid_t child = 0;
    // posix_spawnp's vector is not const-qualified, but it does not write to it.
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return -1;
    int status = 0;
    pid_t waited;
    // Retries the wait when a signal interrupts it, so a stray signal does not turn a
    // still-running child into -1.
    do
        waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

int RunProcess(const char* const* argv)
{
    const ProcessRunnerFunction runner = g_runner.load();
    return runner != nullptr ? runner(argv) : SpawnAndWait(argv);
}

int OpenWithDefaultApplication(const char* document)
{
    if (document == nullptr)
        return -1;
    const char* const argv[] = {"xdg-open", document, nullptr};
    return RunProcess(argv);
}

void SetProcessRunnerForTesting(ProcessRunnerFunction runner)
{
    g_runner.store(runner);
}

} // namespace Platform::Foundation
