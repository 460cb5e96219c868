// Collections in the SKIN part: their items built from the recorded body into skin UI data of
// their own, placed after each other where the element stood, opened, reported, limited and
// taken apart again, in the headless skin window of the builder's tests.
#include "RecordingOpenList.h"
#include "SkinUICollectionFixture.h"

#include "Support/GUI/GestureLog.h"

#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/WindowServer.h"
#include "Tavro/DataModel/ICollection.h"
#include "Tavro/SkinEngine/Language/CSkinLoadBudget.h"
#include "Tavro/SkinEngine/Model/CSkinCollectionBase.h"
#include "Tavro/SkinEngine/Model/SkinCollectionLimits.h"
#include "Tavro/SkinEngine/UI/CSkinUICollectionItem.h"
#include "Tavro/SkinEngine/UI/CSkinUICollectionItemFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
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
    ASSERT_TRUE(LoadSkin(kCollectionRowSkin)) << DescribeMessages(m_log);
    EXPECT_EQ(std::vector<int>{12}, Xs("last"));
    const int lastSizes = m_elements.WithId("last")[0]->sizes;

    m_skin->SetRefreshPriority(2);
    Param("c.count").SetValue(3.0f);
    // Three item records, one per slot.
    ISkinCollectionItemFactory& factory = Factory("c");
    ASSERT_EQ(3, factory.GetCount());
    std::set<CSkinUICollectionItem*> records;
    for (int i = 0; i < 3; ++i)
        records.insert(dynamic_cast<CSkinUICollectionItem*>(factory.GetItem(i)));
    EXPECT_EQ(3u, records.size());
    EXPECT_EQ(0u, records.count(nullptr));
    for (CSkinUICollectionItem* record : records)
    {
        if (record != nullptr)
        {
            EXPECT_EQ(2, record->GetSkinUI().GetRefreshPriority()) << "the window's refresh priority";
        }
    }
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


const char* const kNativeItemsSkin = R"(<SKIN background_color="#202020" width="60" height="24">
  <EXPOSED_OBJECTS object_ids="c.count"/>
  <ROW spacing="2">
    <IMAGE id="first" width="10" height="20"/>
    <COLLECTION id="c" count="0"><IMAGE id="item" system_widget="true" width="4" height="20"/></COLLECTION>
  </ROW>
</SKIN>)";

// While a list is set, items queue their opens there and a destroyed item cancels those of
// its own widgets, by widget; without one they open at the end of their build.
TEST_F(SkinUICollectionItems, ItemOpensWaitInTheListAndADestroyedItemCancelsItsOwnByWidget)
{
    ASSERT_TRUE(LoadSkin(kNativeItemsSkin)) << DescribeMessages(m_log);
    auto& factory = dynamic_cast<Tavro::SkinEngine::CSkinUICollectionItemFactory&>(Factory("c"));
    CRecordingOpenList list;
    factory.SetOpenList(&list);

    Param("c.count").SetValue(3.0f);
    const auto items = m_elements.WithId("item");
    ASSERT_EQ(3u, items.size());
    std::vector<Tavro::GUI::IChildCreate*> adapters;
    for (const auto& item : items)
    {
        ASSERT_NE(nullptr, item->native);
        EXPECT_FALSE(item->native->IsCreated());
        adapters.push_back(dynamic_cast<Tavro::GUI::IChildCreate*>(item->native));
    }
    EXPECT_EQ(adapters, list.Keys());

    // Items 1 and 2 go: the opens of their widgets go with them, item 0's stays.
    Param("c.count").SetValue(1.0f);
    EXPECT_EQ((std::vector<Tavro::GUI::IChildCreate*>{adapters[1], adapters[2]}), list.cancelled);
    EXPECT_EQ(std::vector<Tavro::GUI::IChildCreate*>{adapters[0]}, list.Keys());
    list.Build();
    EXPECT_TRUE(items[0]->native->IsCreated());

    // Detached, a new item opens at once and a destroyed one cancels nothing.
    factory.SetOpenList(nullptr);
    Param("c.count").SetValue(2.0f);
    ASSERT_EQ(2u, m_elements.Alive("item").size());
    EXPECT_TRUE(m_elements.Alive("item")[1]->native->IsCreated());
    Param("c.count").SetValue(0.0f);
    EXPECT_EQ(2u, list.cancelled.size());
    EXPECT_TRUE(m_elements.Alive("item").empty());
}

// During the load the items are made in the link phase, while the window's opens wait; a link
// that lowers the count destroys items whose opens are still queued. Their opens must be
// cancelled by widget (keyed by root cell they never matched and ran on freed widgets: the
// AddressSanitizer build catches it).
TEST_F(SkinUICollectionItems, ItemsRemovedDuringTheLoadsLinkPhaseLeaveNoOpenBehind)
{
    ASSERT_TRUE(LoadSkin(R"(<SKIN background_color="#202020" width="60" height="24">
  <PARAM id="n" min="0" max="10" default="1"/>
  <ROW spacing="2">
    <IMAGE id="first" system_widget="true" width="10" height="20"/>
    <COLLECTION id="c" count="3"><IMAGE id="item" system_widget="true" width="4" height="20"/></COLLECTION>
    <IMAGE id="last" system_widget="true" width="10" height="20"/>
  </ROW>
  <PARAM_LINK from="n" to="c.count"/>
</SKIN>)"))
        << DescribeMessages(m_log);
    const auto items = m_elements.WithId("item");
    ASSERT_EQ(3u, items.size()) << "three items were made before the link ran";
    EXPECT_TRUE(items[0]->alive);
    EXPECT_FALSE(items[1]->alive);
    EXPECT_FALSE(items[2]->alive);
    EXPECT_EQ(1, Factory("c").GetCount());
    // What is left opened with the window's widgets, the item between its neighbours.
    for (const char* name : {"first", "item", "last"})
    {
        ASSERT_EQ(1u, m_elements.Alive(name).size()) << name;
        EXPECT_TRUE(m_elements.Alive(name)[0]->native->IsCreated()) << name;
    }
    const int first = m_elements.Alive("first")[0]->native->GetPosition().x;
    EXPECT_EQ(12, m_elements.Alive("item")[0]->native->GetPosition().x - first);
    EXPECT_EQ(18, m_elements.Alive("last")[0]->native->GetPosition().x - first);
}

TEST_F(SkinUICollectionItems, LoweringTheCountTakesTheItemsObjectsOutOfTheWindowsModel)
{
    ASSERT_TRUE(LoadSkin(R"(<SKIN>
  <EXPOSED_OBJECTS object_ids="c.count"/>
  <PARAM id="outside" max="10"/>
  <COLLECTION id="c" count="2">
    <PARAM id="$item_id$.v" max="10" default="3"/>
    <IMAGE_PARAM_KNOB id="knob" param_id="$item_id$.v"/>
  </COLLECTION>
  <PARAM_LINK from="c[1].v" to="outside"/>
</SKIN>)"))
        << DescribeMessages(m_log);
    IParamObject* second = Find<IParamObject>("c[1].v");
    ASSERT_NE(nullptr, second);
    ASSERT_NE(nullptr, Find<IParamObject>("c[0].v"));
    EXPECT_EQ(second, &m_elements.Alive("knob")[1]->control->GetParam());
    second->SetValue(7.0f);
    EXPECT_EQ(7.0f, Param("outside").GetValue());

    Param("c.count").SetValue(1.0f);
    EXPECT_EQ(nullptr, Find<IParamObject>("c[1].v"));
    EXPECT_NE(nullptr, Find<IParamObject>("c[0].v"));
    // The window's link now follows the placeholder; the item's objects are gone with it.
    Param("c.count").SetValue(0.0f);
    EXPECT_EQ(nullptr, Find<IParamObject>("c[0].v"));
    EXPECT_TRUE(m_elements.Alive("knob").empty());
    // Built again, an item's objects are back under the same ids.
    Param("c.count").SetValue(2.0f);
    ASSERT_NE(nullptr, Find<IParamObject>("c[1].v"));
    EXPECT_EQ(Find<IParamObject>("c[1].v"), &m_elements.Alive("knob")[1]->control->GetParam());
}

// A reference in the body that names an object for some item ids and not for others: each
// failing item shows a report of its own, the others none, and the load itself succeeds.
TEST_F(SkinUICollectionItems, AnItemWhoseBodyFailsShowsItsOwnReportAlone)
{
    ASSERT_TRUE(LoadSkin(R"(<SKIN>
  <EXPOSED_OBJECTS object_ids="c.count"/>
  <PARAM id="c[0].x"/><PARAM id="c[2].x"/>
  <COLLECTION id="c" count="3"><IMAGE_PARAM_KNOB id="knob" param_id="$item_id$.x"/></COLLECTION>
</SKIN>)"))
        << DescribeMessages(m_log);
    std::vector<Platform::Headless::ShownAlert> shown = Alerts();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(2u, shown[0].style) << "an error gives the critical box";
    EXPECT_NE(std::string::npos, shown[0].informativeText.find("c[1].x: Unknown identifier"))
        << shown[0].informativeText;
    EXPECT_EQ(std::string::npos, shown[0].informativeText.find("c[0].x"));
    EXPECT_EQ(std::string::npos, shown[0].informativeText.find("c[2].x"));
    // The failing item is kept with what it built, on the placeholder.
    const auto knobs = m_elements.Alive("knob");
    ASSERT_EQ(3u, knobs.size());
    EXPECT_EQ(Find<IParamObject>("c[0].x"), &knobs[0]->control->GetParam());
    EXPECT_NE(Find<IParamObject>("c[0].x"), &knobs[1]->control->GetParam());
    EXPECT_EQ(Find<IParamObject>("c[2].x"), &knobs[2]->control->GetParam());
    // The window's log holds no error of the item's.
    EXPECT_TRUE(Entries(0).empty()) << DescribeMessages(m_log);

    // Items made later report the same way: one report per failing item.
    Platform::Headless::ClearShown();
    Param("c.count").SetValue(5.0f);
    shown = Alerts();
    ASSERT_EQ(2u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].informativeText.find("c[3].x: Unknown identifier"));
    EXPECT_NE(std::string::npos, shown[1].informativeText.find("c[4].x: Unknown identifier"));
}

// Paths in a replayed body resolve against the skin's folder, as in the file that held the
// COLLECTION, not against the process's current folder.
TEST_F(SkinUICollectionItems, AFileAttributeInABodyResolvesAgainstTheSkinsFolder)
{
    m_folder.Write("pictures/readme.txt", "");
    WritePicture(m_folder.PathOf("pictures/dot.png"), Tavro::Core::C2DSize(4, 4));
    ASSERT_TRUE(LoadSkin(R"(<SKIN><EXPOSED_OBJECTS object_ids="c.count"/>
  <COLLECTION id="c" count="1"><IMAGE id="item" image="pictures/dot.png"/></COLLECTION></SKIN>)"))
        << DescribeMessages(m_log);
    Param("c.count").SetValue(2.0f);
    const auto items = m_elements.Alive("item");
    ASSERT_EQ(2u, items.size());
    EXPECT_TRUE(items[0]->hasImage) << "made during the load";
    EXPECT_TRUE(items[1]->hasImage) << "made afterwards";
}

// Items are charged to the load's item budget: one that would pass it is not made, the count
// stops at the items made with one error in the window's log, and removed items give their
// work back.
TEST_F(SkinUICollectionItems, TheItemBudgetRefusesAnItemOnceAndGetsItsWorkBack)
{
    // Room for two items of two elements, not for a third.
    auto budget =
        std::make_shared<Tavro::SkinEngine::CSkinLoadBudget>(2 * Tavro::SkinEngine::kSkinCollectionItemOverhead + 50);
    Handler().GetModelFactory().SetItemBudget(budget);
    ASSERT_TRUE(LoadSkin(kCollectionRowSkin)) << DescribeMessages(m_log);
    Param("c.count").SetValue(5.0f);
    EXPECT_EQ(2, Collection("c").GetCount());
    EXPECT_EQ(2.0f, Param("c.count").GetValue());
    EXPECT_EQ(2, Factory("c").GetCount());
    EXPECT_EQ(2u, m_elements.Alive("item").size());
    EXPECT_EQ(std::vector<std::string>{"Collection item 2 not created: the collection items of this model reached the "
                                       "limit of 250 elements."},
              Entries(0));
    EXPECT_GT(budget->GetSpent(), 2 * Tavro::SkinEngine::kSkinCollectionItemOverhead);
    // The row was given its activity back although the growth stopped early.
    EXPECT_EQ((std::vector<int>{12, 22}), Xs("item"));
    EXPECT_EQ(std::vector<int>{32}, Xs("last"));

    Param("c.count").SetValue(0.0f);
    EXPECT_EQ(0, budget->GetSpent());
    Param("c.count").SetValue(2.0f);
    EXPECT_EQ(2u, m_elements.Alive("item").size());
    EXPECT_EQ(1u, Entries(0).size());
}

// A press and a release on an item's control: one gesture of the whole skin, and the item's
// parameter moved.
TEST_F(SkinUICollectionItems, APressAndReleaseOnAnItemsControlIsOneGestureOfTheWindow)
{
    ASSERT_TRUE(LoadSkin(R"(<SKIN background_color="#202020" width="60" height="24">
  <ROW spacing="2">
    <COLLECTION id="c" count="2">
      <PARAM id="$item_id$.v" max="10"/>
      <IMAGE_PARAM_KNOB id="knob" param_id="$item_id$.v" width="10" height="20" system_widget="true"/>
    </COLLECTION>
  </ROW>
</SKIN>)"))
        << DescribeMessages(m_log);
    GUITest::CGestureLog gestures(*m_skin);
    const auto knobs = m_elements.Alive("knob");
    ASSERT_EQ(2u, knobs.size());
    // The knob has a native adapter of its own, placed in the window's content.
    ASSERT_TRUE(knobs[1]->native != nullptr && knobs[1]->native->IsCreated());
    const C2DPoint at = knobs[1]->native->GetPosition();
    const NSPoint point{at.x + 5.0, 300.0 - at.y - 10.0};
    id window = GUITest::HeadlessWindowTest::m_window;
    ASSERT_TRUE(Platform::Headless::InjectMouse(window, point, NSEventTypeLeftMouseDown, 0, 0,
                                                Platform::Headless::Delivery::Now));
    EXPECT_TRUE(m_skin->IsCaptured());
    ASSERT_TRUE(Platform::Headless::InjectMouse(window, point, NSEventTypeLeftMouseUp, 0, 0,
                                                Platform::Headless::Delivery::Now));
    EXPECT_EQ("begin end", gestures.Take());
    EXPECT_FALSE(m_skin->IsCaptured());
    EXPECT_EQ(10.0f, Param("c[1].v").GetValue());
    EXPECT_EQ(0.0f, Param("c[0].v").GetValue());
}

struct SCountCase
{
    const char* name;
    float written;
    int count;
};

class CountsWrittenThroughTheCountParameter : public SkinUICollectionItems,
                                              public ::testing::WithParamInterface<SCountCase>
{
};

// Whatever a control, a link or a stored state writes into ".count" becomes a count between 0
// and the cap, with as many items.
TEST_P(CountsWrittenThroughTheCountParameter, AreBroughtIntoRange)
{
    const SCountCase& c = GetParam();
    ASSERT_TRUE(LoadSkin(R"(<SKIN><EXPOSED_OBJECTS object_ids="c.count"/><COLUMN>
  <COLLECTION id="c" count="1"><IMAGE id="item" width="1" height="1"/></COLLECTION></COLUMN></SKIN>)"))
        << DescribeMessages(m_log);
    Param("c.count").SetValue(c.written);
    EXPECT_EQ(c.count, Collection("c").GetCount());
    EXPECT_EQ(c.count, Factory("c").GetCount());
    EXPECT_EQ(static_cast<size_t>(c.count), m_elements.Alive("item").size());
    EXPECT_TRUE(Entries(0).empty()) << DescribeMessages(m_log);
}

INSTANTIATE_TEST_SUITE_P(Table, CountsWrittenThroughTheCountParameter,
                         ::testing::Values(SCountCase{"Negative", -5.0f, 0}, SCountCase{"Fraction", 2.9f, 2},
                                           SCountCase{"NotANumber", std::nanf(""), 0},
                                           SCountCase{"MinusInfinity", -INFINITY, 0},
                                           SCountCase{"Huge", 1e30f, Tavro::SkinEngine::kMaxSkinCollectionCount}),
                         [](const ::testing::TestParamInfo<SCountCase>& info) { return info.param.name; });

// A FOREACH of the SKIN part over a collection whose count changes while the skin is open:
// items come and go at the end of the run, each bound to its source item's object.
TEST_F(SkinUICollectionItems, AForEachFollowsItsSourceGrowingAndShrinkingWhileTheSkinIsOpen)
{
    ASSERT_TRUE(LoadSkin(R"(<SKIN background_color="#202020" width="60" height="24">
  <EXPOSED_OBJECTS object_ids="src.count"/>
  <COLLECTION id="src" count="2"><PARAM id="$item_id$.v" max="10" default="4"/></COLLECTION>
  <ROW spacing="2">
    <IMAGE id="first" width="10" height="20"/>
    <FOREACH id="f" collection_id="src">
      <IMAGE_PARAM_KNOB id="knob" param_id="$src_item_id$.v" width="4" height="20"/>
    </FOREACH>
  </ROW>
</SKIN>)"))
        << DescribeMessages(m_log);
    ASSERT_EQ(2u, m_elements.Alive("knob").size());
    EXPECT_EQ((std::vector<int>{12, 18}), Xs("knob"));

    Param("src.count").SetValue(4.0f);
    const auto knobs = m_elements.Alive("knob");
    ASSERT_EQ(4u, knobs.size());
    EXPECT_EQ((std::vector<int>{12, 18, 24, 30}), Xs("knob"));
    EXPECT_EQ(Find<IParamObject>("src[3].v"), &knobs[3]->control->GetParam());
    EXPECT_EQ(4.0f, knobs[3]->control->GetParam().GetValue());

    Param("src.count").SetValue(1.0f);
    ASSERT_EQ(1u, m_elements.Alive("knob").size());
    EXPECT_EQ(knobs[0], m_elements.Alive("knob")[0]) << "the first item stays as it was";
    EXPECT_EQ(Find<IParamObject>("src[0].v"), &knobs[0]->control->GetParam());
    EXPECT_EQ(1, Collection("f").GetCount());

    Param("src.count").SetValue(0.0f);
    EXPECT_TRUE(m_elements.Alive("knob").empty());
    Param("src.count").SetValue(3.0f);
    EXPECT_EQ((std::vector<int>{12, 18, 24}), Xs("knob"));
    EXPECT_TRUE(Entries(0).empty()) << DescribeMessages(m_log);
}

// A collection inside a collection's body: the inner items hang under the window's record,
// follow each other inside their outer item, and go with it.
TEST_F(SkinUICollectionItems, NestedCollectionsPlaceTheirItemsInsideTheOuterItemAndGoWithIt)
{
    ASSERT_TRUE(LoadSkin(R"(<SKIN>
  <EXPOSED_OBJECTS object_ids="outer.count;outer[0].inner.count"/>
  <COLUMN>
    <COLLECTION id="outer" count="2">
      <ROW spacing="1">
        <IMAGE id="head" width="5" height="5"/>
        <COLLECTION id="$item_id$.inner" count="2"><IMAGE id="leaf" width="3" height="5"/></COLLECTION>
      </ROW>
    </COLLECTION>
  </COLUMN>
</SKIN>)"))
        << DescribeMessages(m_log);
    ASSERT_EQ(4u, m_elements.Alive("leaf").size());
    const auto heads = m_elements.Alive("head");
    ASSERT_EQ(2u, heads.size());
    const auto leaves = m_elements.Alive("leaf");
    for (size_t i = 0; i < leaves.size(); ++i)
    {
        const SWidgetProbe& head = *heads[i / 2];
        EXPECT_EQ(At(head).y, At(*leaves[i]).y) << i;
        EXPECT_EQ(At(head).x + 6 + 4 * static_cast<int>(i % 2), At(*leaves[i]).x) << i;
    }
    // The inner collections registered their counts in the window's model.
    Param("outer[0].inner.count").SetValue(3.0f);
    EXPECT_EQ(5u, m_elements.Alive("leaf").size());
    // The outer count going down takes the inner items of the removed item with it.
    Param("outer.count").SetValue(1.0f);
    EXPECT_EQ(3u, m_elements.Alive("leaf").size());
    EXPECT_EQ(1u, m_elements.Alive("head").size());
    Param("outer.count").SetValue(0.0f);
    EXPECT_TRUE(m_elements.Alive("leaf").empty());
    EXPECT_EQ(nullptr, Find<IParamObject>("outer[0].inner.count"));
}

// Collections that cannot be named: a second nameless one builds its items as the first one
// does, and one without an id fails the load with its message and builds nothing.
TEST_F(SkinUICollectionItems, NamelessCollectionsBuildTheirItemsAndOneWithoutIdOnlyFails)
{
    ASSERT_TRUE(LoadSkin(R"(<SKIN><COLUMN>
  <COLLECTION id="" count="1"><IMAGE id="a"/></COLLECTION>
  <COLLECTION id="" count="2"><IMAGE id="b"/></COLLECTION>
  <FOREACH collection_id="x"><IMAGE id="f"/></FOREACH>
  <COLLECTION id="x" count="1"/>
</COLUMN></SKIN>)"))
        << DescribeMessages(m_log);
    EXPECT_EQ(1u, m_elements.Alive("a").size());
    EXPECT_EQ(2u, m_elements.Alive("b").size());
    EXPECT_TRUE(Entries(0).empty()) << DescribeMessages(m_log);

    // The failing ones follow collections without a body: their bodies go nowhere.
    m_log.Clear();
    EXPECT_FALSE(LoadSkin(R"(<SKIN><COLUMN>
  <COLLECTION id="y" count="2"/><FOREACH id="h" collection_id="y"/>
  <COLLECTION count="2"><IMAGE id="lost"/></COLLECTION>
  <FOREACH id="g"><IMAGE id="lost"/></FOREACH>
</COLUMN></SKIN>)"));
    EXPECT_TRUE(m_elements.WithId("lost").empty());

    const std::vector<std::string> errors = Entries(0);
    ASSERT_LE(2u, errors.size()) << DescribeMessages(m_log);
    EXPECT_EQ("Cannot create collection, id field is empty.", errors[0]);
    EXPECT_EQ("Cannot create \"foreach\" collection, collection_id field is empty.", errors[1]);
}

// An item whose own link raises its collection's count while the collection is growing: the
// further items come after the running growth, each in a slot of its own.
TEST_F(SkinUICollectionItems, AnItemRaisingItsOwnCollectionsCountGetsTheFurtherItemsAfterwards)
{
    ASSERT_TRUE(LoadSkin(R"(<SKIN><EXPOSED_OBJECTS object_ids="c.count"/>
  <PARAM id="k" min="0" max="100" default="4"/>
  <COLUMN><COLLECTION id="c" count="0">
    <IMAGE id="item"/><PARAM_LINK from="k" to="c.count"/>
  </COLLECTION></COLUMN></SKIN>)"))
        << DescribeMessages(m_log);
    Param("c.count").SetValue(1.0f);
    EXPECT_EQ(4, Collection("c").GetCount());
    EXPECT_EQ(4, Factory("c").GetCount());
    EXPECT_EQ(4u, m_elements.Alive("item").size());
}

// A native widget of an item inside a light container sits where its light parent puts it
// in the host: the container's place in the host plus the item's place in the container.
TEST_F(SkinUICollectionItems, NativeItemWidgetsInsideALightContainerAreOffsetByIt)
{
    ASSERT_TRUE(
        LoadSkin(R"(<SKIN background_color="#202020" width="80" height="40"><EXPOSED_OBJECTS object_ids="c.count"/>
  <ROW spacing="2">
    <IMAGE id="pad" width="20" height="30"/>
    <IMAGE id="box" color="#808080" margin="3" spacing="1" layout_type="row" width="15" height="12">
      <COLLECTION id="c" count="1"><IMAGE id="item" system_widget="true" width="4" height="6"/></COLLECTION>
    </IMAGE>
  </ROW>
</SKIN>)"))
        << DescribeMessages(m_log);
    // The box fits two items exactly: nothing is centred.
    Param("c.count").SetValue(2.0f);
    const auto items = m_elements.Alive("item");
    ASSERT_EQ(2u, items.size());
    const C2DPoint box = At(*m_elements.Alive("box").at(0));
    for (size_t i = 0; i < items.size(); ++i)
    {
        ASSERT_TRUE(items[i]->native->IsCreated()) << i;
        EXPECT_EQ(C2DPoint(box.x + 3 + 5 * static_cast<int>(i), box.y + 3), items[i]->native->GetPosition()) << i;
    }
    EXPECT_LT(0, box.x);
}

// The same for the items of a collection nested in an item: their opens wait in the window's
// list past the build of their outer item, and a link of the window that lowers their count
// in the same link phase must cancel them there.
TEST_F(SkinUICollectionItems, NestedItemsRemovedDuringTheLoadsLinkPhaseLeaveNoOpenBehind)
{
    ASSERT_TRUE(LoadSkin(R"(<SKIN background_color="#202020" width="60" height="24">
  <PARAM id="n" min="0" max="10" default="1"/>
  <COLUMN><COLLECTION id="outer" count="1"><ROW spacing="1">
    <COLLECTION id="$item_id$.inner" count="3"><IMAGE id="leaf" system_widget="true" width="3" height="3"/></COLLECTION>
  </ROW></COLLECTION></COLUMN>
  <PARAM_LINK from="n" to="outer[0].inner.count"/>
</SKIN>)"))
        << DescribeMessages(m_log);
    const auto leaves = m_elements.WithId("leaf");
    ASSERT_EQ(3u, leaves.size());
    EXPECT_TRUE(leaves[0]->alive);
    EXPECT_FALSE(leaves[1]->alive || leaves[2]->alive);
    EXPECT_TRUE(leaves[0]->native->IsCreated());
}

} // namespace
