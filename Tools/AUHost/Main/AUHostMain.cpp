// auhost: the command-line Audio Unit host (see Tools/AUHost/README.md).
#include "Tools/AUHost/CHostTool.h"
#include "Tools/AUHost/CLiveSession.h"
#include "Tools/AUHost/CSignalCleanup.h"

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Before anything is written: an interrupted render removes its temporary file.
    AUHost::CSignalCleanup::Install();
    // The live view of `gui --live` is this program's: the host's library stays free of the
    // desktop viewer, which plug-in hosts in tests must not load.
    AUHost::CHostTool::SetLiveSessionRunner(&AUHost::RunLiveSession);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    AUHost::CHostTool tool;
    const int status = tool.Run(args, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
    std::cout.flush();
    return status;
}
