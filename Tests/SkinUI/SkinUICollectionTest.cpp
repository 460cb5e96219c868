// Collections in the SKIN part: their items built from the recorded body into skin UI data of
// their own, placed after each other where the element stood, opened, reported, limited and
// taken apart again, in the headless skin window of the builder's tests.
#include "SkinUICollectionFixture.h"

#include "Support/GUI/GestureLog.h"
#include "Support/GoldenImage.h"

#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/WindowServer.h"
#include "Tavro/DataModel/ICollection.h"
#include "Tavro/SkinEngine/Language/CSkinLoadBudget.h"
#include "Tavro/SkinEngine/Model/CSkinCollectionBase.h"
#include "Tavro/SkinEngine/Model/SkinCollectionLimits.h"
#include "Tavro/SkinEngine/UI/CSkinUICollectionItem.h"
#include "Tavro/SkinEngine/UI/CSkinUICollectionItemFactory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace SkinUITest;
using Tavro::Core::C2DPoint;
using Tavro::SkinEngine::CSkinCollectionBase;
using Tavro::SkinEngine::CSkinUICollectionItem;
using Tavro::SkinEngine::ISkinCollectionItemFactory;
using Tavro::SkinEngine::SkinModelTypes::IParamObject;
using Tavro::Tests::DescribeMessages;

// A ROW holding a widget, the collection "c" and another widget; "c.count" is published.
const char* const kRowSkin = R"(<SKIN background_color="#202020" width="60" height="24">
  <EXPOSED_OBJECTS object_ids="c.count"/>
  <ROW spacing="2" margin="2">
    <IMAGE id="first" color="#FF0000" width="10" height="20"/>
    <COLLECTION id="c" count="0">
      <IMAGE id="item" color="#00C000" width="4" height="20"/>
      <IMAGE id="item.tail" color="#00FFFF" width="2" height="20"/>
    </COLLECTION>
    <IMAGE id="last" color="#0000FF" width="10" height="20"/>
  </ROW>
</SKIN>)";

class SkinUICollectionItems : public SkinUICollections
{
protected:
    CSkinCollectionBase& Collection(const char* id)
    {
        auto* collection = dynamic_cast<CSkinCollectionBase*>(Find<Tavro::DataModel::IConstCollection>(id));
        EXPECT_NE(nullptr, collection) << id;
        return *collection;
    }
    ISkinCollectionItemFactory& Factory(const char* id)
    {
        ISkinCollectionItemFactory* factory = Collection(id).GetItemFactory();
        EXPECT_NE(nullptr, factory) << id;
        return *factory;
    }
    // The x of each living widget with that id, in build order, from the row's first widget
    // (the row is centred in the skin).
    std::vector<int> Xs(const std::string& id) const
    {
        const int origin = At(*m_elements.WithId("first").at(0)).x;
        std::vector<int> xs;
        for (const auto& probe : m_elements.Alive(id))
            xs.push_back(At(*probe).x - origin);
        return xs;
    }
    std::vector<int> Sizes(const std::string& id) const
    {
        std::vector<int> sizes;
        for (const auto& probe : m_elements.Alive(id))
            sizes.push_back(probe->sizes);
        return sizes;
    }
};

TEST_F(SkinUICollectionItems, ACountRaisedAfterTheLoadPlacesTheItemsInOrderWithOneLayout)
{
    ASSERT_TRUE(LoadSkin(kRowSkin)) << DescribeMessages(m_log);
    EXPECT_EQ(std::vector<int>{12}, Xs("last"));
    const int lastSizes = m_elements.WithId("last")[0]->sizes;

    Param("c.count").SetValue(3.0f);
    // Three item records, one per slot.
    ISkinCollectionItemFactory& factory = Factory("c");
    ASSERT_EQ(3, factory.GetCount());
    std::set<CSkinUICollectionItem*> records;
    for (int i = 0; i < 3; ++i)
        records.insert(dynamic_cast<CSkinUICollectionItem*>(factory.GetItem(i)));
    EXPECT_EQ(3u, records.size());
    EXPECT_EQ(0u, records.count(nullptr));
    // Each item follows the previous one, before what followed the element.
    EXPECT_EQ((std::vector<int>{12, 22, 32}), Xs("item"));
    EXPECT_EQ((std::vector<int>{18, 28, 38}), Xs("item.tail"));
    EXPECT_EQ(std::vector<int>{42}, Xs("last"));
    // The row was laid out once for the batch: each widget was placed once more.
    EXPECT_EQ((std::vector<int>{1, 1, 1}), Sizes("item"));
    EXPECT_EQ(lastSizes + 1, m_elements.WithId("last")[0]->sizes);

    // Lowering it takes the last item away and the row closes up.
    Param("c.count").SetValue(2.0f);
    EXPECT_EQ(2, factory.GetCount());
    EXPECT_EQ((std::vector<int>{12, 22}), Xs("item"));
    EXPECT_EQ(std::vector<int>{32}, Xs("last"));
    EXPECT_FALSE(m_elements.WithId("item")[2]->alive);
}

TEST_F(SkinUICollectionItems, TheWindowAfterTheCountWentFromZeroToThreeToTwo)
{
    ASSERT_TRUE(LoadSkin(kRowSkin)) << DescribeMessages(m_log);
    Param("c.count").SetValue(3.0f);
    Param("c.count").SetValue(2.0f);
    Platform::Headless::DisplayWindowsNeedingDisplay();
    CGImageRef image = Platform::Headless::SnapshotWindow(GUITest::HeadlessWindowTest::m_window);
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image, "SkinUICollectionItems", Tavro::Test::kExactGolden));
    CGImageRelease(image);
    // Key pixels: the dark background, red, two items of green and cyan, then blue.
    EXPECT_EQ("32,32,32", Pixel(5, 3));
    EXPECT_EQ("255,0,0", Pixel(10, 3));
    EXPECT_EQ("0,192,0", Pixel(22, 3));
    EXPECT_EQ("0,255,255", Pixel(27, 3));
    EXPECT_EQ("0,192,0", Pixel(32, 3));
    EXPECT_EQ("0,255,255", Pixel(38, 3));
    EXPECT_EQ("0,0,255", Pixel(41, 3));
    EXPECT_EQ("32,32,32", Pixel(52, 3));
}

} // namespace
