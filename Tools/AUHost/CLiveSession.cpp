#include "Tools/AUHost/CLiveSession.h"

#include <iostream>

namespace AUHost {

int RunLiveSession(CGUISession&, const CGUIOptions&)
{
    std::cerr << "auhost: error: live: not built yet\n";
    return 1;
}

} // namespace AUHost
