// Reads the skin tree under Tests/Data/Skins/Language and compares what the handlers received
// and what was logged with the hand-written expectations next to it.
#include "Tavro/SkinEngine/Language/CSkinParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SkinParserTestSupport.h"
#include "Support/MessageLogMatcher.h"

namespace {

using Tavro::Tests::CExpectedMessages;
using Tavro::Tests::CSkinParserFixture;
using Tavro::Tests::LogMatches;

// TAVRO_SKIN_FIXTURES comes from the build; the trailing slash lets file names be appended
// directly.
const std::string kFixture = std::string(TAVRO_SKIN_FIXTURES) + "/Language/";

std::vector<std::string> ReadLines(const std::string& path)
{
    // A missing file fails the test here and yields an empty list, which the comparisons below
    // then report.
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << "cannot read " << path;
    std::vector<std::string> lines;
    // Blank lines are dropped, so expectation files may be spaced freely.
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

CExpectedMessages ReadMessages(const std::string& path)
{
    // Each line's label prefix is mapped to a log kind: error 0, warning 1, info 2.
    const std::pair<const char*, int> kinds[] = {{"error: ", 0}, {"warning: ", 1}, {"info: ", 2}};
    CExpectedMessages messages;
    for (const std::string& line : ReadLines(path))
    {
        bool known = false;
        for (const auto& kind : kinds)
        {
            const std::string label = kind.first;
            if (line.compare(0, label.size(), label) == 0)
            {
                messages.emplace_back(kind.second, line.substr(label.size()));
                known = true;
            }
        }
        // A line without a known label fails the test and is left out of the expectations.
        EXPECT_TRUE(known) << "unlabelled line in " << path << ": " << line;
    }
    return messages;
}

TEST(SkinLanguageAcceptance, TheFixtureTreeGivesTheExpectedTraceAndLog)
{
    CSkinParserFixture fixture;
    // ParseFile reads the fixture tree from disk rather than the fixture's own folder.
    EXPECT_TRUE(fixture.Parser().ParseFile((kFixture + "skin.xml").c_str()));
    EXPECT_EQ(ReadLines(kFixture + "expected-trace.txt"), fixture.Sink().GetTrace());
    EXPECT_TRUE(LogMatches(fixture.Log(), ReadMessages(kFixture + "expected-log.txt")));
}

} // namespace
