/*
 * Drives skin collections and FOREACH collections through count changes and destruction, with
 * recording factories and a count-event recorder writing every step to one journal. Each test
 * compares the joined journal with the exact expected order of factory growth, item creation with
 * its attributes, disconnects, destructions, factory shrink and the count events around them.
 * Collections destroy the factories handed to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SkinCollectionTestSupport.h"
#include "Tavro/SkinEngine/Model/CForEachSkinCollection.h"
#include "Tavro/SkinEngine/Model/CSkinCollection.h"
#include "Tavro/SkinEngine/Model/SkinCollectionLimits.h"

namespace Tavro::Tests {
namespace {

using SkinEngine::CForEachSkinCollection;
using SkinEngine::CSkinCollection;
using SkinEngine::kMaxSkinCollectionCount;

TEST(SkinCollection, ItemsFollowTheCountInTheirFixedOrder)
{
    struct SCase
    {
        const char* what;
        const char* itemName; // null: the default
        int from;
        int to;
        int expectedCount;
        const char* expected;
        int refuseFrom = -1; // the factory refuses the items from this index on
    };
    // In the expected texts every change is bracketed by Grow and Shrink with the same delta, and
    // the factory acts only on a positive Grow or a negative Shrink. Growing 2 to 6 with refusal
    // from 3 makes slots 2 to 5, builds 2, fails at 3, gives back the three empty slots with
    // Shrink(-3), then closes with Shrink(4), leaving 3.
    const SCase cases[] = {
        {"growing appends items in ascending order", nullptr, 2, 5, 5,
         "c.changing(5) c.grow(3) c.new 2 {item_id=c[2]} c.new 3 {item_id=c[3]} c.new 4 {item_id=c[4]} "
         "c.shrink(3) c.changed"},
        {"shrinking disconnects every item to remove before destroying any", nullptr, 5, 2, 2,
         "c.changing(2) c.grow(-3) c.-2 c.-3 c.-4 c.~2 c.~3 c.~4 c.shrink(-3) c.changed"},
        {"the same count does nothing", nullptr, 3, 3, 3, ""},
        {"a negative count is taken as 0", nullptr, 3, -4, 0,
         "c.changing(0) c.grow(-3) c.-0 c.-1 c.-2 c.~0 c.~1 c.~2 c.shrink(-3) c.changed"},
        {"a negative count on an empty collection does nothing", nullptr, 0, -1, 0, ""},
        {"the item name names the id attribute", "row", 0, 1, 1,
         "c.changing(1) c.grow(1) c.new 0 {row=c[0]} c.shrink(1) c.changed"},
        {"a refused item ends the growth and the count becomes the items made", nullptr, 2, 6, 3,
         "c.changing(6) c.grow(4) c.new 2 {item_id=c[2]} c.new 3 {item_id=c[3]} c.shrink(-3) c.shrink(4) c.changed", 3},
        {"refusing the first new item keeps the old count", nullptr, 2, 4, 2,
         "c.changing(4) c.grow(2) c.new 2 {item_id=c[2]} c.shrink(-2) c.shrink(2) c.changed", 2},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CJournal journal;
        CSkinCollection collection("c");
        if (c.itemName != nullptr)
            collection.SetItemName(c.itemName);
        collection.SetItemFactory(new CRecordingItemFactory("c", journal));
        // Runs before the refusal is set and the journal is cleared, so the starting items are
        // always made and only the change under test is recorded.
        collection.SetCount(c.from);
        static_cast<CRecordingItemFactory*>(collection.GetItemFactory())->RefuseFrom(c.refuseFrom);
        journal.clear();
        CCountEventRecorder recorder("c", journal);
        // Attached after the start, so the count events of the initial SetCount stay out of the
        // journal.
        recorder.Attach(collection);

        collection.SetCount(c.to);

        EXPECT_EQ(c.expected, Joined(journal));
        EXPECT_EQ(c.expectedCount, collection.GetCount());
        // The factory's slot count must match the collection, including after a refused item has
        // cut the growth short.
        EXPECT_EQ(c.expectedCount, collection.GetItemFactory()->GetCount());
    }
}

TEST(SkinCollection, AbsurdCountsStopAtTheCapAndAFactorylessCollectionOnlyStoresItsCount)
{
    CJournal journal;
    CSkinCollection huge("huge");
    // Entries without attributes, so the last item's entry can be compared as plain text.
    huge.SetItemFactory(new CRecordingItemFactory("huge", journal, false));
    huge.SetCount(2000000000);
    EXPECT_EQ(kMaxSkinCollectionCount, huge.GetCount());
    EXPECT_EQ(kMaxSkinCollectionCount, huge.GetItemFactory()->GetCount());
    EXPECT_EQ(static_cast<size_t>(kMaxSkinCollectionCount) + 2, journal.size()) << "grow, the items, shrink";
    // The entry before the final Shrink is the last item built, so 4095 is the cap minus one.
    EXPECT_EQ("huge.new 4095", journal[journal.size() - 2]);
    journal.clear();
    huge.SetCount(kMaxSkinCollectionCount + 1);
    EXPECT_TRUE(journal.empty()) << "the capped count is the count it already has";

    // Without a body there is nothing to build and nothing to announce.
    CSkinCollection bodiless("n");
    // Attached to a collection with no factory; the empty journal below shows that no count event
    // is raised while only the count is stored.
    CCountEventRecorder recorder("n", journal);
    recorder.Attach(bodiless);
    bodiless.SetCount(3);
    EXPECT_EQ(3, bodiless.GetCount());
    bodiless.SetCount(-2);
    EXPECT_EQ(0, bodiless.GetCount());
    bodiless.SetCount(2);
    EXPECT_EQ("", Joined(journal));
    // A factory handed over later builds the items of the stored count.
    bodiless.SetItemFactory(new CRecordingItemFactory("n", journal));
    EXPECT_EQ("n.changing(2) n.grow(2) n.new 0 {item_id=n[0]} n.new 1 {item_id=n[1]} n.shrink(2) n.changed",
              Joined(journal));
}

// Two sources and a FOREACH over both, wired as a skin's link phase does: the sources are
// added while every count is still 0.
class ForEachSkinCollection : public ::testing::Test
{
protected:
    // The sources' factories leave attributes out of their entries, so only the FOREACH's entries
    // show which source items each of its items names.
    ForEachSkinCollection() : m_a("a"), m_b("b"), m_f("f")
    {
        m_a.SetItemFactory(new CRecordingItemFactory("a", m_journal, false));
        m_b.SetItemFactory(new CRecordingItemFactory("b", m_journal, false));
        m_f.SetItemFactory(new CRecordingItemFactory("f", m_journal));
        m_f.AddSource("a", &m_a);
        m_f.AddSource("b", &m_b);
    }

    CJournal m_journal;
    CSkinCollection m_a;
    CSkinCollection m_b;
    CForEachSkinCollection m_f;
};

TEST_F(ForEachSkinCollection, FollowsTheSmallestSourceAndNamesTheMatchingSourceItems)
{
    m_a.SetCount(3);
    m_b.SetCount(5);
    EXPECT_EQ(3, m_f.GetCount());
    const std::string built = Joined(m_journal);
    // Each FOREACH item gets one id attribute per source, named after the source and pointing at
    // the source item with the same index.
    EXPECT_NE(std::string::npos, built.find("f.new 1 {a_item_id=a[1] b_item_id=b[1] item_id=f[1]}")) << built;

    m_journal.clear();
    CCountEventRecorder recorder("f", m_journal);
    recorder.Attach(m_f);
    // Source b now limits the FOREACH to 5, so only items 3 and 4 are added, after a has built its
    // own.
    m_a.SetCount(6);
    EXPECT_EQ(5, m_f.GetCount());
    EXPECT_EQ("a.grow(3) a.new 3 a.new 4 a.new 5 a.shrink(3) "
              "f.changing(5) f.grow(2) f.new 3 {a_item_id=a[3] b_item_id=b[3] item_id=f[3]} "
              "f.new 4 {a_item_id=a[4] b_item_id=b[4] item_id=f[4]} f.shrink(2) f.changed",
              Joined(m_journal))
        << "new FOREACH items come after the source items they name";
}

TEST_F(ForEachSkinCollection, ItsItemsLetGoBeforeTheShrinkingSourceIsTouchedAndGoAfterIt)
{
    m_a.SetCount(5);
    m_b.SetCount(5);
    m_journal.clear();
    CCountEventRecorder recorder("f", m_journal);
    recorder.Attach(m_f);

    // The FOREACH disconnects its items 2 to 4 first, the source shrinks, then the FOREACH
    // shrinks, disconnecting those items again before destroying them.
    m_a.SetCount(2);

    EXPECT_EQ("f.-2 f.-3 f.-4 "
              "a.grow(-3) a.-2 a.-3 a.-4 a.~2 a.~3 a.~4 a.shrink(-3) "
              "f.changing(2) f.grow(-3) f.-2 f.-3 f.-4 f.~2 f.~3 f.~4 f.shrink(-3) f.changed",
              Joined(m_journal));
    EXPECT_EQ(2, m_f.GetCount());
}

TEST_F(ForEachSkinCollection, WithoutUsableSourcesOrAfterDisconnectItStaysAsItIs)
{
    CForEachSkinCollection orphan("o");
    orphan.SetItemFactory(new CRecordingItemFactory("o", m_journal));
    // A null source leaves the FOREACH with nothing to follow, so its count stays 0.
    orphan.AddSource("missing", nullptr);
    EXPECT_EQ(0, orphan.GetCount());

    m_a.SetCount(3);
    m_b.SetCount(3);
    m_journal.clear();
    m_f.Disconnect();
    EXPECT_EQ("f.-0 f.-1 f.-2", Joined(m_journal)) << "the items are disconnected and stay";
    m_journal.clear();
    m_a.SetCount(1);
    EXPECT_EQ(3, m_f.GetCount()) << "a disconnected FOREACH no longer follows its sources";
    EXPECT_EQ(std::string::npos, Joined(m_journal).find("f.")) << Joined(m_journal);
    EXPECT_EQ(std::string::npos, Joined(m_journal).find("o.")) << Joined(m_journal);
}

TEST(SkinCollectionDestruction, DisconnectsAllItemsThenDestroysThemThenTheFactory)
{
    CJournal journal;
    {
        auto* collection = new CSkinCollection("c");
        collection->SetItemFactory(new CRecordingItemFactory("c", journal, false));
        collection->SetCount(3);
        journal.clear();
        CCountEventRecorder recorder("c", journal);
        recorder.Attach(*collection);
        delete collection;
        // The collection is deleted; without this the recorder's destructor would detach from the
        // deleted collection's events.
        recorder.Forget();
        // Deleting a collection runs a full shrink to 0 with its count events, then destroys the
        // factory last.
        EXPECT_EQ("c.changing(0) c.grow(-3) c.-0 c.-1 c.-2 c.~0 c.~1 c.~2 c.shrink(-3) c.changed c.factory~",
                  Joined(journal));
    }

    journal.clear();
    CSkinCollection source("a");
    source.SetItemFactory(new CRecordingItemFactory("a", journal, false));
    auto* forEach = new CForEachSkinCollection("f");
    forEach->SetItemFactory(new CRecordingItemFactory("f", journal, false));
    forEach->AddSource("a", &source);
    source.SetCount(2);
    journal.clear();
    delete forEach;
    // No count events appear because no recorder is attached; the two leading disconnects come
    // before the FOREACH's own shrink to 0.
    EXPECT_EQ("f.-0 f.-1 f.grow(-2) f.-0 f.-1 f.~0 f.~1 f.shrink(-2) f.factory~", Joined(journal))
        << "a FOREACH first leaves its sources and disconnects its items";
    journal.clear();
    source.SetCount(4);
    EXPECT_EQ("a.grow(2) a.new 2 a.new 3 a.shrink(2)", Joined(journal)) << "the source no longer reaches it";
}

} // namespace
} // namespace Tavro::Tests
