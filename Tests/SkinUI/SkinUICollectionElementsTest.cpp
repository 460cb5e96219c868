// COLLECTION and FOREACH of the SKIN part seen from the element side: the items of a FOREACH
// inside a ROW, in order, with the builder's own elements (tooltips, text boxes) in their
// body; an empty FOREACH; the opens of items destroyed before the build; and the count cap
// (the error names the element and the attribute, the collection starts empty, the rest of
// the skin is still read and the load fails).
#include "SkinUICollectionFixture.h"

#include "Support/MessageLogMatcher.h"

#include "Tavro/DataModel/ICollection.h"
#include "Tavro/SkinEngine/Model/CSkinCollectionBase.h"
#include "Tavro/SkinEngine/Model/SkinCollectionLimits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace SkinUITest;
using Tavro::SkinEngine::CSkinCollectionBase;
using Tavro::Tests::DescribeMessages;

class CollectionElements : public SkinUICollections
{
protected:
    CSkinCollectionBase* Collection(const char* id)
    {
        return dynamic_cast<CSkinCollectionBase*>(Find<Tavro::DataModel::IConstCollection>(id));
    }

    // What the platform shows at a point of a test widget ("-" for nothing).
    static std::string ShownOver(const SWidgetProbe& probe, int x, int y)
    {
        return SkinUICollections::ShownOver(*probe.widget, x, y);
    }
};

TEST_F(CollectionElements, AForEachInsideARowPutsItsItemsThereInOrder)
{
    ASSERT_TRUE(LoadSkin(R"(<SKIN background_color="#202020" width="80" height="24">
  <COLLECTION id="src" count="3"><PARAM id="$item_id$.v"/></COLLECTION>
  <ROW spacing="2">
    <IMAGE id="first" width="10" height="20"/>
    <FOREACH id="f" collection_id="src">
      <IMAGE id="item" width="4" height="20"><TOOLTIP text="$item_id$"/></IMAGE>
    </FOREACH>
    <IMAGE id="last" width="10" height="20"/>
  </ROW>
</SKIN>)"))
        << DescribeMessages(m_log);
    EXPECT_EQ((std::vector<int>{12, 18, 24}), Xs("item"));
    EXPECT_EQ(std::vector<int>{30}, Xs("last"));
    const auto items = m_elements.Alive("item");
    ASSERT_EQ(3u, items.size());
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ("f[" + std::to_string(i) + "]", ShownOver(*items[i], 2, 10)) << "each item's own tooltip";
    EXPECT_TRUE(Entries(0).empty()) << DescribeMessages(m_log);
}

TEST_F(CollectionElements, AnEmptyForEachGivesNoItemFactory)
{
    ASSERT_TRUE(LoadSkin(R"(<SKIN>
  <COLLECTION id="src" count="2"/>
  <ROW><FOREACH id="f" collection_id="src"></FOREACH><FOREACH id="g" collection_id="src"/>
  <IMAGE id="last"/></ROW>
</SKIN>)"))
        << DescribeMessages(m_log);
    for (const char* name : {"f", "g"})
    {
        CSkinCollectionBase* collection = Collection(name);
        ASSERT_NE(nullptr, collection) << name;
        EXPECT_EQ(nullptr, collection->GetItemFactory()) << name;
    }
    EXPECT_EQ(1u, m_elements.Alive("last").size());
    EXPECT_TRUE(Entries(0).empty()) << DescribeMessages(m_log);
}

TEST_F(CollectionElements, AForEachOverAnUnknownCollectionBuildsNothing)
{
    EXPECT_FALSE(LoadSkin(R"(<SKIN><ROW>
  <FOREACH id="f" collection_id="nosuch"><IMAGE id="item"/></FOREACH>
  <IMAGE id="last"/></ROW></SKIN>)"));
    EXPECT_TRUE(m_elements.WithId("item").empty());
    EXPECT_EQ(1u, m_elements.Alive("last").size()) << "the rest of the skin is built";
    const std::vector<std::string> errors = Entries(0);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ("nosuch: Unknown identifier (object does not exist).", errors[0]);
}

// Items made in the load's link phase and removed by a later link of the same phase: the
// opens of their tooltips and native text boxes, still queued in the window's open list, go
// with them (run on freed widgets otherwise: the AddressSanitizer build catches it).
TEST_F(CollectionElements, TooltipsAndTextBoxesOfItemsRemovedBeforeTheBuildNeverOpen)
{
    ASSERT_TRUE(LoadSkin(R"(<SKIN background_color="#202020" width="120" height="30">
  <PARAM id="n" min="0" max="10" default="1"/>
  <STRING id="s" default="text"/>
  <ROW spacing="2">
    <IMAGE id="first" width="10" height="20"/>
    <COLLECTION id="c" count="3">
      <IMAGE id="item" width="4" height="20"><TOOLTIP text="$item_id$"/></IMAGE>
      <TEXT_EDIT_BOX string_id="s" width="20" height="20"><PARAM_TOOLTIP param_id="n"/></TEXT_EDIT_BOX>
    </COLLECTION>
  </ROW>
  <PARAM_LINK from="n" to="c.count"/>
</SKIN>)"))
        << DescribeMessages(m_log);
    const auto items = m_elements.WithId("item");
    ASSERT_EQ(3u, items.size()) << "three items were made before the link ran";
    EXPECT_FALSE(items[1]->alive);
    EXPECT_FALSE(items[2]->alive);
    ASSERT_TRUE(items[0]->alive);
    EXPECT_EQ("c[0]", ShownOver(*items[0], 2, 10)) << "the remaining item's tooltip opened with the window";
}

// ---- the count cap ----------------------------------------------------------------------------

struct SCapCase
{
    const char* name;
    const char* attributes;
    // The one error, or null; the items after the load.
    const char* error;
    int items;
};

class CollectionCountCap : public SkinUICollections, public ::testing::WithParamInterface<SCapCase>
{
};

TEST_P(CollectionCountCap, AnInitialCountBeyondTheCapFailsTheElementAndStartsEmpty)
{
    const SCapCase& c = GetParam();
    const bool loaded = LoadSkin(std::string("<SKIN><COLUMN><COLLECTION id=\"c\" ") + c.attributes +
                                 "><IMAGE id=\"item\" width=\"1\" height=\"1\"/></COLLECTION>"
                                 "<IMAGE id=\"after\"/></COLUMN></SKIN>");
    EXPECT_EQ(c.error == nullptr, loaded) << DescribeMessages(m_log);
    const std::vector<std::string> errors = c.error != nullptr
                                                ? std::vector<std::string>{c.error, "Fatal error: skin parsing failed"}
                                                : std::vector<std::string>{};
    EXPECT_EQ(errors, Entries(0));
    EXPECT_EQ(static_cast<size_t>(c.items), m_elements.Alive("item").size());
    EXPECT_EQ(1u, m_elements.Alive("after").size()) << "the rest of the skin is still read";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionCountCap,
    ::testing::Values(
        SCapCase{"OneHundredMillion", "count=\"100000000\"",
                 "COLLECTION: attribute 'count' gives 100000000 items, more than 4096; the collection starts empty.",
                 0},
        SCapCase{"AtTheCap", "count=\"4096\" max_count=\"2\"", nullptr, 2},
        SCapCase{"MaxCountBelowTheCap", "count=\"5\" max_count=\"3\"", nullptr, 3},
        SCapCase{"MinCountBeyondTheCap", "min_count=\"5000\"",
                 "COLLECTION: attribute 'min_count' gives 5000 items, more than 4096; the collection starts empty.", 0},
        SCapCase{"NegativeMaxCount", "count=\"2\" max_count=\"-1\"",
                 "COLLECTION: attribute 'max_count' cannot be negative (-1); the collection starts empty.", 0}),
    [](const ::testing::TestParamInfo<SCapCase>& info) { return info.param.name; });

} // namespace
