// The in-memory message log: what it keeps, in which order, and how it counts.
#include "Tavro/CoreUtilities/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

using Tavro::Core::IMessageLog;
using Tavro::CoreUtilities::CMemMessageLog;

namespace {

std::string Describe(const CMemMessageLog& log)
{
    std::string text;
    for (int32_t i = 0; i < log.GetEntryCount(); ++i)
    {
        const CMemMessageLog::CEntry& entry = log.GetEntry(i);
        text += std::to_string(entry.kind) + ":" + entry.text.GetString() + ":" + std::to_string(entry.level) + ";";
    }
    return text;
}

// Logging through the IMessageLog reference checks that interface calls reach the in-memory store,
// and that eError and eWarning are counted as kinds 0 and 1.
TEST(MemMessageLog, CountsByKind)
{
    CMemMessageLog log;
    IMessageLog& face = log;
    face.Log(IMessageLog::eError, "a: first", 0);
    face.Log(IMessageLog::eWarning, "b: second", 0);
    face.Log(IMessageLog::eError, "line 3: third", 0);

    EXPECT_EQ(2, log.CountKind(0));
    EXPECT_EQ(1, log.CountKind(1));
    // Kind 2 was never logged, so its count is simply zero.
    EXPECT_EQ(0, log.CountKind(2));
    EXPECT_EQ(3, log.Count());
    EXPECT_EQ("0:a: first:0;1:b: second:0;0:line 3: third:0;", Describe(log));

    // RemoveKind(0) drops both errors and leaves only the warning.
    log.RemoveKind(0);
    EXPECT_EQ(1, log.Count());
    EXPECT_EQ(0, log.CountKind(0));
    EXPECT_EQ("1:b: second:0;", Describe(log));

    log.Clear();
    EXPECT_EQ(0, log.Count());
    EXPECT_EQ(0, log.GetEntryCount());
}

TEST(MemMessageLog, RemoveKindKeepsTheOrderOfTheOthers)
{
    CMemMessageLog log;
    // Kind 0 sits at positions 1, 3 and 6, so removing it should leave texts 0, 2, 4 and 5, each
    // with its own kind, in their first order.
    const int32_t kinds[] = {2, 0, 1, 0, 2, 1, 0};
    for (int32_t i = 0; i < 7; ++i)
        log.Log(kinds[i], std::to_string(i).c_str(), 0);
    log.RemoveKind(0);
    EXPECT_EQ("2:0:0;1:2:0;2:4:0;1:5:0;", Describe(log));

    // Slots freed by the removal are reused without leaking their old texts into new entries.
    log.Log(0, "new", 0);
    EXPECT_EQ("2:0:0;1:2:0;2:4:0;1:5:0;0:new:0;", Describe(log));
}

TEST(MemMessageLog, KeepsACopyOfTheText)
{
    CMemMessageLog log;
    char text[] = "original";
    log.Log(1, text, 0);
    std::strcpy(text, "changed!");
    EXPECT_STREQ("original", log.GetEntry(0).text.GetString());

    // A null text is stored as an empty string.
    log.Log(2, nullptr, 0);
    EXPECT_STREQ("", log.GetEntry(1).text.GetString());
}

// Levels are compared unsigned: a negative level seen through a signed type is huge.
TEST(MemMessageLog, LevelThresholdIsUnsigned)
{
    struct Case
    {
        uint32_t threshold;
        uint32_t level;
        bool kept;
    };
    // An entry is kept when its level, read as unsigned, is at most the threshold. With threshold
    // 5, level -1 becomes 0xFFFFFFFF and is dropped, while the all-ones threshold keeps every
    // level.
    const Case cases[] = {
        {0xFFFFFFFFu, 0, true},
        {0xFFFFFFFFu, 0xFFFFFFFFu, true}, // the default keeps every message, -1 included
        {0xFFFFFFFFu, static_cast<uint32_t>(-5), true},
        {5, 0, true},
        {5, 5, true},
        {5, 6, false},
        {5, static_cast<uint32_t>(-1), false},
        {0, 0, true},
        {0, 1, false},
    };
    for (const Case& c : cases)
    {
        // A new log for each case keeps earlier cases from affecting the counts.
        CMemMessageLog log(c.threshold);
        log.Log(0, "message", c.level);
        EXPECT_EQ(c.kept ? 1 : 0, log.Count()) << c.threshold << " / " << c.level;
        EXPECT_EQ(c.kept ? 1 : 0, log.CountKind(0)) << c.threshold << " / " << c.level;
        EXPECT_EQ(c.kept ? 1 : 0, log.GetEntryCount());
    }
    EXPECT_EQ(0xFFFFFFFFu, CMemMessageLog().GetThreshold());
}

TEST(MemMessageLog, ManyMessagesStayInOrder)
{
    CMemMessageLog log;
    // Kind i % 3 is 0 for i = 0, 3, …, 999, which gives 334 entries. The level equals the index,
    // so each GetEntry(i) checks both position and level.
    for (int32_t i = 0; i < 1000; ++i)
        log.Log(i % 3, std::to_string(i).c_str(), static_cast<uint32_t>(i));
    ASSERT_EQ(1000, log.Count());
    EXPECT_EQ(334, log.CountKind(0));
    for (int32_t i = 0; i < 1000; ++i)
    {
        EXPECT_EQ(std::to_string(i), log.GetEntry(i).text.GetString());
        EXPECT_EQ(static_cast<uint32_t>(i), log.GetEntry(i).level);
    }
}

} // namespace
