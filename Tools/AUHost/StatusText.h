// Texts for the status codes a unit or the Component Manager returns, for the host's
// error messages.
#pragma once

#include "Platform/CoreFoundation/MacTypes.h"

#include <string>

namespace AUHost {

// Any thread. The number followed by its meaning when known, e.g.
// "-10868 (format not supported)"; unknown codes give the number alone.
std::string DescribeStatus(OSStatus status);

// Any thread. "<what> failed: <DescribeStatus(status)>".
std::string DescribeFailure(const std::string& what, OSStatus status);

} // namespace AUHost
