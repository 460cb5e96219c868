#pragma once

// Compares the entries of a message log with an expected list of (kind, text) pairs, in order.
// Kinds: 0 error, 1 warning, 2 information. The skin engine always logs with level 0, so any
// other level is a mismatch too.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Tavro/CoreUtilities/CMemMessageLog.h"

namespace Tavro {
namespace Tests {

using CExpectedMessages = std::vector<std::pair<int, std::string>>;

inline std::string DescribeMessages(const CoreUtilities::CMemMessageLog& log)
{
    std::string text;
    for (int32_t i = 0; i < log.GetEntryCount(); ++i)
    {
        const CoreUtilities::CMemMessageLog::CEntry& entry = log.GetEntry(i);
        text += "\n  (" + std::to_string(entry.kind) + ", \"" + entry.text.GetString() + "\", level " +
                std::to_string(entry.level) + ")";
    }
    return text.empty() ? std::string("\n  (none)") : text;
}

inline std::string DescribeMessages(const CExpectedMessages& messages)
{
    std::string text;
    for (const auto& message : messages)
        text += "\n  (" + std::to_string(message.first) + ", \"" + message.second + "\", level 0)";
    return text.empty() ? std::string("\n  (none)") : text;
}

// Use as EXPECT_TRUE(LogMatches(log, {{0, "x: ..."}})).
inline ::testing::AssertionResult LogMatches(const CoreUtilities::CMemMessageLog& log,
                                             const CExpectedMessages& expected)
{
    bool same = log.GetEntryCount() == static_cast<int32_t>(expected.size());
    for (int32_t i = 0; same && i < log.GetEntryCount(); ++i)
    {
        const CoreUtilities::CMemMessageLog::CEntry& entry = log.GetEntry(i);
        same = entry.kind == expected[static_cast<size_t>(i)].first &&
               expected[static_cast<size_t>(i)].second == entry.text.GetString() && entry.level == 0;
    }
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "logged:" << DescribeMessages(log)
                                         << "\nexpected:" << DescribeMessages(expected);
}

} // namespace Tests
} // namespace Tavro
