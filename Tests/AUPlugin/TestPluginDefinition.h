// The plug-in definition linked into the adapter's unit tests: a mono flanger without a GUI,
// whose availability and filter creation a test can make fail, or which a test can replace
// by a flanger with output data (COutputsTestFilter).
#pragma once

#include "Platform/CoreFoundation/MacTypes.h"

#include <atomic>

namespace AUPluginTests {

// False makes PluginDefinition::IsAvailable refuse.
extern std::atomic<bool> g_definitionAvailable;
// Non-zero makes PluginDefinition::CreateFilter throw it as an OSStatus.
extern std::atomic<OSStatus> g_createFilterThrows;

// What else CreateFilter throws (before the status above is looked at).
enum class EThrow
{
    kNothing,
    kBadAlloc, // std::bad_alloc
    kOSErr,    // the 16-bit status -50
    kOther     // an exception of no status type
};
extern std::atomic<EThrow> g_createFilterThrowsOther;

// True makes PluginDefinition::CreateFilter make a COutputsTestFilter.
extern std::atomic<bool> g_createOutputsFilter;

} // namespace AUPluginTests
