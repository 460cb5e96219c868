// auhost: the command-line Audio Unit host (see Tools/AUHost/README.md).
#include "Tools/AUHost/CHostTool.h"
#include "Tools/AUHost/CSignalCleanup.h"

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Before anything is written: an interrupted render removes its temporary file.
    AUHost::CSignalCleanup::Install();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    AUHost::CHostTool tool;
    const int status = tool.Run(args, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
    std::cout.flush();
    return status;
}
