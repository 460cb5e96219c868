// Small model files that used to take unbounded work: each loads within a second and a bounded
// amount of memory, and stays bounded when its objects change afterwards.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "SkinModelFactoryTestSupport.h"
#include "Support/MessageLogMatcher.h"
#include "Tavro/DataModel/Objects/CLinkedTextLimit.h"

namespace {

using Tavro::DataModel::Objects::CLinkedTextLimit;
using Tavro::SkinEngine::GetTypedObject;
using Tavro::SkinEngine::SkinModelTypes::IStringObject;
using Tavro::Tests::CModelFactoryFixture;
using Tavro::Tests::CountEntries;

const std::string kCut = "String link: a text longer than 65536 bytes was cut to that length.";

struct SBoundedCase
{
    const char* name;
    const char* model;
    size_t length; // of "s" after the load
    int links;     // string links, each reporting its first cut
};

// Links that feed "s" with itself: joining links double it at every update, a copying link
// writes it into itself.
const SBoundedCase kBoundedCases[] = {
    {"ThreeJoiningLinks",
     "<STRING_MULTI_LINK from=\"s;s\" to=\"s\"/><STRING_MULTI_LINK from=\"s;s\" to=\"s\"/>"
     "<STRING_MULTI_LINK from=\"s;s\" to=\"s\"/>",
     CLinkedTextLimit::kMaxLength, 3},
    {"TenJoiningLinks",
     "<STRING_MULTI_LINK from=\"s;s;s\" to=\"s\"/><STRING_MULTI_LINK from=\"s;s\" to=\"s\"/>"
     "<STRING_MULTI_LINK from=\"s;s\" to=\"s\"/><STRING_MULTI_LINK from=\"s;s\" to=\"s\"/>"
     "<STRING_MULTI_LINK from=\"s;s\" to=\"s\"/><STRING_MULTI_LINK from=\"s;s\" to=\"s\"/>"
     "<STRING_MULTI_LINK from=\"s;s\" to=\"s\"/><STRING_MULTI_LINK from=\"s;s\" to=\"s\"/>"
     "<STRING_MULTI_LINK from=\"s;s\" to=\"s\"/><STRING_MULTI_LINK from=\"s;s\" to=\"s\"/>",
     CLinkedTextLimit::kMaxLength, 10},
    {"ALinkIntoItself", "<STRING_LINK from=\"s\" to=\"s\"/>", 2, 1},
};

class SelfFeedingLinks : public ::testing::TestWithParam<SBoundedCase>
{
};

TEST_P(SelfFeedingLinks, SettleWithinTheTextLimit)
{
    const SBoundedCase& c = GetParam();
    CModelFactoryFixture fixture;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(fixture.ParseAll(std::string("<MODEL><STRING id=\"s\" default=\"ab\"/>") + c.model + "</MODEL>"))
        << Tavro::Tests::DescribeMessages(fixture.log);
    auto* s = GetTypedObject<IStringObject>(fixture.model.GetObjects(), "s", false);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(c.length, strlen(s->GetValue()));

    // A change later settles as well.
    s->SetValue("xyz");
    EXPECT_GE(static_cast<size_t>(CLinkedTextLimit::kMaxLength), strlen(s->GetValue()));
    EXPECT_GE(c.links, CountEntries(fixture.log, 1, kCut)) << "reported once per link at most";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "load and change took too long";
}

INSTANTIATE_TEST_SUITE_P(Table, SelfFeedingLinks, ::testing::ValuesIn(kBoundedCases),
                         [](const ::testing::TestParamInfo<SBoundedCase>& info) { return info.param.name; });

TEST(SelfFeedingLinks, ACutTextIsReportedOnceToTheObjectsLog)
{
    CModelFactoryFixture fixture;
    ASSERT_TRUE(fixture.ParseAll("<MODEL><STRING id=\"s\" default=\"ab\"/><STRING id=\"t\"/>"
                                 "<STRING_MULTI_LINK from=\"s;s\" to=\"t\"/></MODEL>"));
    auto* s = GetTypedObject<IStringObject>(fixture.model.GetObjects(), "s", false);
    auto* t = GetTypedObject<IStringObject>(fixture.model.GetObjects(), "t", false);
    const std::string big(CLinkedTextLimit::kMaxLength, 'x');
    s->SetValue(big.c_str());
    EXPECT_EQ(big, t->GetValue()) << "joined, cut to the limit";
    s->SetValue(("y" + big).c_str());
    EXPECT_EQ(1, CountEntries(fixture.log, 1, kCut)) << Tavro::Tests::DescribeMessages(fixture.log);
    // A character is never cut in two.
    s->SetValue((std::string(CLinkedTextLimit::kMaxLength - 1, 'z') + "\xC3\xA9").c_str());
    EXPECT_EQ(static_cast<size_t>(CLinkedTextLimit::kMaxLength - 1), strlen(t->GetValue()));
}

} // namespace
