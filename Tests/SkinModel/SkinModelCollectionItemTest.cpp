// Model collection items: replayed bodies exposed into the parent model and taken out again,
// nested collections, items whose objects clash with the parent's, file attributes inside
// replays and the bound on item work.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SkinModelFactoryTestSupport.h"
#include "Support/MessageLogMatcher.h"
#include "Tavro/SkinEngine/Model/CSkinCollectionBase.h"
#include "Tavro/SkinEngine/Model/CSkinCollection.h"
#include "Tavro/SkinEngine/Language/CSkinLoadBudget.h"
#include "Tavro/SkinEngine/Model/RemoveDictionaryObjects.h"

namespace Tavro::Tests {
namespace {

bool Has(SkinEngine::ISkinModel& model, const char* id)
{
    return model.GetObjects().Find(id) != nullptr;
}

TEST(ModelCollectionItems, NestedItemsAreExposedIntoTheTopModelAndRemovedAgain)
{
    CModelFactoryFixture f;
    ASSERT_TRUE(f.ParseAll(R"(<MODEL>
        <COLLECTION id="c" count="2">
          <COLLECTION id="$item_id$.rows" item_name="row" count="2">
            <COLLECTION id="$row$.cell"/>
          </COLLECTION>
        </COLLECTION>
        <FOREACH id="f" collection_id="c"><COLLECTION id="$item_id$.of.$c_item_id$"/></FOREACH>
      </MODEL>)"))
        << DescribeMessages(f.log);
    for (const char* id : {"c[0].rows", "c[1].rows", "c[0].rows[1].cell", "c[1].rows[0].cell", "c[1].rows.count",
                           "f[0].of.c[0]", "f[1].of.c[1]"})
        EXPECT_TRUE(Has(f.model, id)) << id;
    EXPECT_EQ(2, f.ConstCollection("f")->GetCount());

    // A nested count change reaches the top model too.
    f.Collection("c[1].rows")->SetCount(3);
    EXPECT_TRUE(Has(f.model, "c[1].rows[2].cell"));
    f.Param("c[1].rows.count")->SetValue(1.0f);
    EXPECT_FALSE(Has(f.model, "c[1].rows[1].cell"));
    EXPECT_TRUE(Has(f.model, "c[1].rows[0].cell"));

    // Lowering the outer count takes out the item's objects and those of its nested items,
    // and the FOREACH follows.
    f.Collection("c")->SetCount(1);
    for (const char* id : {"c[1].rows", "c[1].rows[0].cell", "c[1].rows.count", "f[1].of.c[1]"})
        EXPECT_FALSE(Has(f.model, id)) << id;
    EXPECT_TRUE(Has(f.model, "c[0].rows[1].cell"));
    EXPECT_EQ(1, f.ConstCollection("f")->GetCount());

    f.Collection("c")->SetCount(0);
    EXPECT_FALSE(Has(f.model, "c[0].rows"));
    EXPECT_EQ(0, f.ConstCollection("f")->GetCount());
}

TEST(ModelCollectionItems, AnItemWhoseIdClashesNeverTakesAnotherObjectsEntries)
{
    CModelFactoryFixture f;
    const bool parsed = f.ParseAll(R"(<MODEL>
        <COLLECTION id="shared" persistent="true" exposed="true"/>
        <COLLECTION id="c" count="2"><COLLECTION id="shared"/><COLLECTION id="fixed"/></COLLECTION>
      </MODEL>)");
    (void)parsed;
    DataModel::ICollection* shared = f.Collection("shared");
    DataModel::ICollection* fixed = f.Collection("fixed");
    ASSERT_NE(nullptr, shared);
    ASSERT_NE(nullptr, fixed);

    // Item 1's "fixed" was refused (item 0 holds it): removing item 1 leaves item 0's entry.
    f.Collection("c")->SetCount(1);
    EXPECT_EQ(fixed, f.Collection("fixed"));
    // No item ever held "shared": the top-level object keeps every entry.
    f.Collection("c")->SetCount(0);
    EXPECT_EQ(shared, f.Collection("shared"));
    EXPECT_NE(nullptr, f.model.GetPersistentObjects().Find("shared"));
    EXPECT_NE(nullptr, f.model.GetExposedObjects().Find("shared"));
    EXPECT_FALSE(Has(f.model, "fixed"));
}

TEST(ModelCollectionItems, RemoveDictionaryObjectsTakesOnlyTheSourcesOwnEntries)
{
    Testing::ManualTimerProvider timers;
    SkinEngine::CSkinModel target(&timers, nullptr, nullptr);
    SkinEngine::CSkinModel source(&timers, nullptr, nullptr);
    SkinEngine::CSkinModel other(&timers, nullptr, nullptr);
    for (SkinEngine::CSkinModel* model : {&source, &other})
    {
        model->AddCollection("a", new SkinEngine::CSkinCollection("a"), 1);
        model->AddCollection("b", new SkinEngine::CSkinCollection("b"), 1);
    }
    target.GetObjects().Add("a", source.GetObjects().Find("a"), 0);
    target.GetObjects().Add("b", other.GetObjects().Find("b"), 0);
    ASSERT_TRUE(target.MakePersistent("b", false));

    SkinEngine::SkinModel::RemoveDictionaryObjects(target, source);
    EXPECT_FALSE(Has(target, "a"));
    EXPECT_TRUE(Has(target, "b"));
    EXPECT_NE(nullptr, target.GetPersistentObjects().Find("b"));
    // Running it again finds nothing more to take.
    SkinEngine::SkinModel::RemoveDictionaryObjects(target, source);
    EXPECT_TRUE(Has(target, "b"));
    SkinEngine::SkinModel::RemoveDictionaryObjects(target, other);
    EXPECT_FALSE(Has(target, "b"));
}

TEST(ModelCollectionItems, FileAttributesInAReplayResolveAgainstTheModelsFolder)
{
    CModelFactoryFixture f;
    f.Write(R"(<COLLECTION id="zero.included"/>)", "parts/c[0].inc");
    f.Write(R"(<COLLECTION id="one.included"/>)", "parts/c[1].inc");
    const std::string path =
        f.Write(R"(<MODEL><COLLECTION id="c" count="2"><INCLUDE file="parts/$item_id$.inc"/></COLLECTION></MODEL>)",
                "main.model");
    // The process runs elsewhere; only the model's folder holds the included file.
    ASSERT_TRUE(f.factory.Parse(path.c_str(), false)) << DescribeMessages(f.log);
    EXPECT_TRUE(Has(f.model, "zero.included")) << DescribeMessages(f.log);
    EXPECT_TRUE(Has(f.model, "one.included"));
}

// A COLLECTION or FOREACH whose open fails has no collection: its body is dropped, never
// handed to a collection opened before it whose own body was empty.
TEST(ModelCollectionItems, TheBodyOfAFailedCollectionGoesToNoEarlierCollection)
{
    CModelFactoryFixture f;
    EXPECT_FALSE(f.ParseAll(R"(<MODEL><COLLECTION id="x" count="2"/><FOREACH id="e" collection_id="x"/>
<COLLECTION count="1"><PARAM id="$item_id$.lost"/></COLLECTION>
<FOREACH id="g"><PARAM id="$item_id$.lost"/></FOREACH></MODEL>)"));
    for (const char* id : {"x", "e"})
    {
        auto* collection = dynamic_cast<SkinEngine::CSkinCollectionBase*>(f.ConstCollection(id));
        ASSERT_NE(nullptr, collection) << id;
        EXPECT_EQ(nullptr, collection->GetItemFactory()) << id;
    }
}

// An item whose link raises its own collection's count while the collection grows: the
// further items come in a pass of their own, each in a slot that was made for it.
TEST(ModelCollectionItems, AnItemRaisingItsCollectionsCountGetsTheFurtherItemsAfterwards)
{
    CModelFactoryFixture f;
    ASSERT_TRUE(f.ParseAll(R"(<MODEL><PARAM id="k" max="100" default="3"/>
<COLLECTION id="c" count="1"><PARAM id="$item_id$.p"/><PARAM_LINK from="k" to="c.count"/></COLLECTION></MODEL>)"))
        << DescribeMessages(f.log);
    EXPECT_EQ(3, f.ConstCollection("c")->GetCount());
    EXPECT_TRUE(Has(f.model, "c[2].p"));
}

TEST(ModelCollectionItems, ItemWorkIsBoundedAndGivenBackWhenItemsGo)
{
    CModelFactoryFixture f;
    // What one item spends is measured, not assumed.
    auto probe = std::make_shared<SkinEngine::CSkinLoadBudget>(1000);
    int perItem = 0;
    {
        CModelFactoryFixture p;
        p.factory.SetItemBudget(probe);
        ASSERT_TRUE(
            p.ParseAll(R"(<MODEL><COLLECTION id="c" count="1"><COLLECTION id="$item_id$.x"/></COLLECTION></MODEL>)"));
        perItem = probe->GetSpent();
    }
    ASSERT_GT(perItem, 0);
    // Destroying the item gave its work back.
    EXPECT_EQ(0, probe->GetSpent());

    f.factory.SetItemBudget(std::make_shared<SkinEngine::CSkinLoadBudget>(2 * perItem));
    f.ParseAll(R"(<MODEL><COLLECTION id="c" count="5"><COLLECTION id="$item_id$.x"/></COLLECTION></MODEL>)");
    EXPECT_TRUE(Has(f.model, "c[0].x"));
    EXPECT_TRUE(Has(f.model, "c[1].x"));
    EXPECT_FALSE(Has(f.model, "c[2].x"));
    EXPECT_FALSE(Has(f.model, "c[4].x"));
    // The count is lowered to the items made.
    EXPECT_EQ(2, f.ConstCollection("c")->GetCount());
    bool reported = false;
    for (int i = 0; i < f.log.GetEntryCount(); ++i)
        reported =
            reported || (f.log.GetEntry(i).kind == 0 &&
                         std::string(f.log.GetEntry(i).text.GetString()).find("Collection item 2 not created") == 0);
    EXPECT_TRUE(reported) << DescribeMessages(f.log);

    // Removed items give their work back: the same items can be built again.
    f.Collection("c")->SetCount(0);
    EXPECT_FALSE(Has(f.model, "c[0].x"));
    f.Collection("c")->SetCount(2);
    EXPECT_TRUE(Has(f.model, "c[0].x"));
    EXPECT_TRUE(Has(f.model, "c[1].x"));
}

} // namespace
} // namespace Tavro::Tests
