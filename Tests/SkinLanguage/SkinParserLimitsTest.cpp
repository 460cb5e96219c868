#include "Tavro/SkinEngine/Language/CSkinParser.h"

#include <gtest/gtest.h>

#include <chrono>

#include <string>
#include <pthread.h>

#include "Tavro/SkinEngine/Language/SkinLanguageLimits.h"
#include "SkinParserTestSupport.h"
#include "Support/MessageLogMatcher.h"

namespace {

using Tavro::SkinEngine::CSkinLoadBudget;
using Tavro::SkinEngine::kMaxDefinitionChain;
using Tavro::SkinEngine::kMaxDispatchNesting;
using Tavro::Tests::CSkinParserFixture;
using Tavro::Tests::LogMatches;

std::string Repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// Runs a parse on a thread with a 2 MB stack, a quarter of the 8 MB that every parsing thread
// (GUI, message loop) gets, so the bounds are shown to keep a margin.
bool ParseOnAThread(CSkinParserFixture& fixture, const std::string& skin)
{
    struct SJob
    {
        CSkinParserFixture& fixture;
        const std::string& skin;
        bool result;
    } job{fixture, skin, false};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 2 * 1024 * 1024);
    pthread_t thread;
    const int created = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            auto* running = static_cast<SJob*>(argument);
            running->result = running->fixture.Parse(running->skin);
            return nullptr;
        },
        &job);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(0, created);
    if (created == 0)
        pthread_join(thread, nullptr);
    return job.result;
}

// The open elements of one dispatch are bounded: the root and its nested elements, replays and
// the template instances around them all count.
struct SNestingCase
{
    const char* name;
    int templates; // a chain of templates each instantiating the next, or 0
    int elements;  // nested A elements below the root
    bool result;
};

const SNestingCase kNestingCases[] = {
    {"FileElementsAtTheLimit", 0, kMaxDispatchNesting - 1, true},
    {"FileElementsBeyondTheLimit", 0, kMaxDispatchNesting, false},
    {"TemplateChainAtTheLimit", kMaxDispatchNesting - 3, 0, true},
    {"TemplateChainBeyondTheLimit", kMaxDispatchNesting + 100, 0, false},
};

void PrintTo(const SNestingCase& c, std::ostream* os)
{
    *os << c.name;
}

class DispatchNesting : public ::testing::TestWithParam<SNestingCase>
{
};

TEST_P(DispatchNesting, IsBoundedWithAnErrorThatFailsTheParse)
{
    const SNestingCase& c = GetParam();
    std::string skin = "<SKIN>";
    for (int i = 0; i < c.templates; ++i)
        skin += "<TEMPLATE id=\"T" + std::to_string(i) + "\"><T" + std::to_string(i + 1) + "/></TEMPLATE>";
    skin += "<TEMPLATE id=\"T" + std::to_string(c.templates) + "\"><P/></TEMPLATE>";
    if (c.templates > 0)
        skin += "<T0/>";
    skin += Repeat("<A>", c.elements) + Repeat("</A>", c.elements) + "<B/></SKIN>";

    CSkinParserFixture fixture;
    EXPECT_EQ(c.result, ParseOnAThread(fixture, skin));
    const std::string trace = fixture.Sink().Joined();
    EXPECT_EQ(c.result ? 0 : 1, fixture.Log().CountKind(0)) << Tavro::Tests::DescribeMessages(fixture.Log());
    EXPECT_NE(std::string::npos, trace.find("S:B E:B E:SKIN")) << "reading goes on after the refusal";
    if (c.templates > 0)
    {
        EXPECT_EQ(c.result, trace.find("S:P") != std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DispatchNesting, ::testing::ValuesIn(kNestingCases),
                         [](const ::testing::TestParamInfo<SNestingCase>& info) { return info.param.name; });

TEST(SkinParserLimits, ARefusedNestedElementIsNamedAndSkippedWithItsContent)
{
    CSkinParserFixture fixture;
    const int depth = kMaxDispatchNesting - 1;
    EXPECT_FALSE(fixture.Parse("<SKIN>" + Repeat("<A>", depth) + "<C><P/></C>" + Repeat("</A>", depth) + "</SKIN>"));
    EXPECT_TRUE(LogMatches(fixture.Log(), {{0, "C: elements nested more than " + std::to_string(kMaxDispatchNesting) +
                                                   " levels deep (replays and includes counted)"}}));
    EXPECT_EQ(std::string::npos, fixture.Sink().Joined().find("P"));
}

TEST(SkinParserLimits, DefinitionChainsAreBounded)
{
    std::string definitions = "<DEFINE>";
    for (int i = 0; i <= kMaxDefinitionChain; ++i)
        definitions += "<D" + std::to_string(i) + " base_type=\"" +
                       (i == kMaxDefinitionChain ? std::string("P") : "D" + std::to_string(i + 1)) + "\"/>";
    definitions += "</DEFINE>";

    CSkinParserFixture fixture;
    // From D1 the chain has 64 links and reaches P; from D0 it has 65.
    EXPECT_TRUE(fixture.Parse("<SKIN>" + definitions + "<D1/></SKIN>"));
    EXPECT_EQ("S:SKIN S:P{base_type=D2} E:P E:SKIN", fixture.Sink().Joined());
    fixture.Sink().Clear();
    EXPECT_FALSE(fixture.Parse("<SKIN>" + definitions + "<D0/></SKIN>"));
    EXPECT_EQ("S:SKIN E:SKIN", fixture.Sink().Joined());
    EXPECT_TRUE(LogMatches(fixture.Log(),
                           {{0, "D0: the definitions of this element form a cycle or a chain of more than 64"}}));
}

TEST(SkinParserLimits, ARecordedBodyNestedTooDeeplyFailsTheParse)
{
    CSkinParserFixture fixture;
    const int levels = Tavro::SkinEngine::CTemplateNode::kMaxDepth + 1;
    EXPECT_FALSE(fixture.Parse("<SKIN><TEMPLATE id=\"t\">" + Repeat("<A>", levels) + Repeat("</A>", levels) +
                               "</TEMPLATE><t/><P/></SKIN>"));
    EXPECT_TRUE(
        LogMatches(fixture.Log(), {{0, "A: element nested deeper than 256 levels in a recorded block, dropped"}}));
    // The template keeps what was recorded within the limit.
    size_t starts = 0;
    for (const std::string& entry : fixture.Sink().GetTrace())
        starts += entry == "S:A" ? 1 : 0;
    EXPECT_EQ(static_cast<size_t>(levels - 1), starts);
    EXPECT_NE(std::string::npos, fixture.Sink().Joined().find("S:P E:P E:SKIN"));
}

TEST(SkinParserLimits, TheLoadBudgetIsSharedAndReportedOnce)
{
    CSkinLoadBudget budget(4);
    CSkinParserFixture fixture;
    fixture.Parser().SetLoadBudget(&budget);
    EXPECT_FALSE(fixture.Parse("<SKIN><P/><P/><P/><P><C/></P><P/></SKIN>"));
    EXPECT_EQ("S:SKIN S:P E:P S:P E:P S:P E:P E:SKIN", fixture.Sink().Joined());
    EXPECT_TRUE(LogMatches(fixture.Log(), {{0, "P: the skin dispatches more than 4 elements in one load"}}));

    // A collection item's parser counts against the same budget: nothing more is dispatched,
    // and the exhaustion is not reported again.
    CSkinParserFixture item;
    item.Parser().SetLoadBudget(&budget);
    EXPECT_FALSE(item.Parse("<SKIN><P/></SKIN>"));
    EXPECT_EQ("", item.Sink().Joined());
    EXPECT_EQ(0, item.Log().GetEntryCount());

    // A parser with its own budget starts afresh with every parse.
    item.Parser().SetLoadBudget(nullptr);
    EXPECT_TRUE(item.Parse("<SKIN><P/></SKIN>"));
    EXPECT_TRUE(item.Parse("<SKIN><P/></SKIN>"));
    EXPECT_EQ(2, item.Parser().GetLoadBudget().GetSpent());
}

// Skins of a few dozen bytes whose templates instantiate themselves more than once per replay:
// the recursion rule stops them before they branch, so they end after a few hundred elements.
TEST(SkinParserLimits, SelfInstantiatingTemplatesDoNotBranch)
{
    const char* const skins[] = {
        "<SKIN><TEMPLATE id=\"t\"><t/><t/></TEMPLATE><t/></SKIN>",
        "<SKIN><TEMPLATE id=\"t\"><A><t/><t/><t/></A></TEMPLATE><t/></SKIN>",
        "<SKIN><TEMPLATE id=\"t\"><u/><u/></TEMPLATE><TEMPLATE id=\"u\"><t/><t/></TEMPLATE><t/></SKIN>",
        // The nesting limit comes first here: the template is cut short as well.
        "<SKIN><TEMPLATE id=\"t\"><A><B><C><t/><t/></C></B></A></TEMPLATE><t/></SKIN>",
        // Found by fuzzing: the replays of u unwinding started t afresh at every level.
        "<SKIN><TEMPLATE id=\"t\"><t/><t/></TEMPLATE><TEMPLATE id=\"u\"><A><u/><u/></A><t/><t/></TEMPLATE>"
        "<P><t/><u/></P></SKIN>",
    };
    for (const char* skin : skins)
    {
        CSkinParserFixture fixture;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(ParseOnAThread(fixture, skin)) << skin;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << skin;
        EXPECT_GT(10000, fixture.Parser().GetLoadBudget().GetSpent()) << skin;
        EXPECT_GE(3, fixture.Log().GetEntryCount()) << skin << Tavro::Tests::DescribeMessages(fixture.Log());
    }
}

} // namespace
