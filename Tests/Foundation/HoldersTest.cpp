/*
 * Tests for small core helpers: a dirty flag, a connection pointer that fires events around each
 * reconnect, and TCollection, which holds heap copies of its elements behind an interface. It also
 * covers an adapter that deletes an object through IDestroy, holders that build and own an object,
 * a vector of cloned pointers and a two-way iterator over a list. Ownership is checked with global
 * live counters that the item and shape constructors raise and their destructors lower: a test
 * notes the count before a scope and expects it back afterwards. CopyFrom multiplies by ten, so a
 * value shows which way an element was copied.
 */
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/RecordingListener.h"
#include "Tavro/Containers/TPointersValueVector.h"
#include "Tavro/Containers/TStd2WaysIterator.h"
#include "Tavro/Core/CDirty.h"
#include "Tavro/Core/TConnectablePointer.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/CoreUtilities/TCollection.h"
#include "Tavro/CoreUtilities/TDestroyAdapter.h"
#include "Tavro/CoreUtilities/THolder.h"
#include "Tavro/CoreUtilities/TRefHolder.h"

using Tavro::Containers::TIConstValueVector;
using Tavro::Containers::TIVector;
using Tavro::Containers::TPointersValueVector;
using Tavro::Containers::TStd2WaysIterator;
using Tavro::Core::CDirty;
using Tavro::Core::IDestroy;
using Tavro::Core::IDirty;
using Tavro::Core::TConnectablePointer;
using Tavro::Core::TIConnect;
using Tavro::Core::TOwnership;
using Tavro::CoreUtilities::TCollection;
using Tavro::CoreUtilities::TDestroyAdapter;
using Tavro::CoreUtilities::THolder;
using Tavro::CoreUtilities::TRefHolder;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;

namespace {

// ---------------------------------------------------------------------------------------
// Dirty flags.

TEST(DirtyTest, KeepsItsInitialValueUntilResetOrSet)
{
    struct CCase
    {
        bool initial;
    };
    // Both starting values are run; ResetDirty clears the flag, and SetDirty called twice still
    // leaves a plain true.
    for (const CCase c : {CCase{false}, CCase{true}})
    {
        CDirty dirty(c.initial);
        IDirty& face = dirty;
        EXPECT_EQ(c.initial, face.IsDirty());
        EXPECT_EQ(c.initial, face.IsDirty()); // reading does not consume
        face.ResetDirty();
        EXPECT_FALSE(face.IsDirty());
        dirty.SetDirty();
        dirty.SetDirty();
        EXPECT_TRUE(face.IsDirty());
        face.ResetDirty();
        EXPECT_FALSE(face.IsDirty());
    }
    // A default-constructed flag starts clean.
    EXPECT_FALSE(CDirty().IsDirty());
}

// ---------------------------------------------------------------------------------------
// Connection point.

TEST(ConnectablePointerTest, FiresBeforeWithTheOldTargetAndAfterWithTheNewOne)
{
    int first = 1;
    int second = 2;
    TConnectablePointer<int> pointer(&first);
    // Each listener appends its name to the shared log and records the pointer's target at the
    // moment it fires.
    CEventLog log;
    CRecordingListener before("before", &log);
    CRecordingListener after("after", &log);
    std::vector<int*> seen;
    before.SetAction([&] { seen.push_back(pointer.GetTarget()); });
    after.SetAction([&] { seen.push_back(pointer.GetTarget()); });
    pointer.GetBeforeChangeEvent().AddListener(&before);
    pointer.GetAfterChangeEvent().AddListener(&after);

    TIConnect<int>& face = pointer;
    face.Connect(&second);
    face.Connect(&second); // the same target still fires both
    face.Connect(nullptr);

    EXPECT_EQ("before after before after before after", log.Joined());
    // The before listener sees the target being replaced and the after listener sees the new one:
    // first to second, second to second, then second to null.
    EXPECT_EQ((std::vector<int*>{&first, &second, &second, &second, &second, nullptr}), seen);
    EXPECT_EQ(nullptr, pointer.GetTarget());
}

// ---------------------------------------------------------------------------------------
// Collections and adapters.

class IItem
{
public:
    virtual int GetValue() const = 0;
    virtual ~IItem() = default;
};

// Raised by every CItem constructor, including the copy constructor, and lowered by the
// destructor, so it counts the live items.
int g_itemsAlive = 0;

class CItem : public virtual IItem
{
public:
    CItem() : m_value(-1) { ++g_itemsAlive; }
    explicit CItem(int value) : m_value(value) { ++g_itemsAlive; }
    // Copies m_value unchanged, unlike CopyFrom.
    CItem(const CItem& other) : IItem(), m_value(other.m_value) { ++g_itemsAlive; }
    ~CItem() override { --g_itemsAlive; }
    int GetValue() const override { return m_value; }
    // Multiplies by ten, so a test can tell a CopyFrom copy from a constructor copy.
    void CopyFrom(const CItem& other) { m_value = other.m_value * 10; }

private:
    int m_value;
};

typedef TCollection<CItem, IItem> CItems;

// Collects GetValue of every element in index order through the interface view of the collection.
std::vector<int> ValuesOf(const TIVector<IItem>& vector)
{
    std::vector<int> values;
    for (int32_t i = 0; i < vector.GetCount(); ++i)
    {
        values.push_back(vector.GetAt(i).GetValue());
    }
    return values;
}

TEST(CollectionTest, BuildsCopiesOrDefaultsAndDeletesThemAll)
{
    const CItem source[] = {CItem(4), CItem(5), CItem(6)};
    const int before = g_itemsAlive;
    {
        // Three copies and two default items (value -1) raise the live count by 5; the empty and
        // negative-count collections build none.
        CItems copies(3, source);
        CItems defaults(2);
        CItems empty;
        CItems negative(-3, source);
        EXPECT_EQ((std::vector<int>{4, 5, 6}), ValuesOf(copies));
        // The first element is a new object, not the source item.
        EXPECT_NE(static_cast<const IItem*>(&source[0]), &copies.GetAt(0));
        EXPECT_EQ((std::vector<int>{-1, -1}), ValuesOf(defaults));
        EXPECT_EQ(0, empty.GetCount());
        EXPECT_EQ(0, negative.GetCount());
        EXPECT_EQ(before + 5, g_itemsAlive);
    }
    EXPECT_EQ(before, g_itemsAlive);
}

TEST(CollectionTest, DeletesOnlyTheNonNullEntries)
{
    const int before = g_itemsAlive;
    {
        // The collection takes over the array and both items; the null slot stays a null entry.
        CItem** items = new CItem* [3] { new CItem(1), nullptr, new CItem(3) };
        CItems collection(items, 3);
        EXPECT_EQ(3, collection.GetCount());
        EXPECT_EQ(nullptr, collection.GetItem(1));
        EXPECT_EQ(3, collection.GetAt(2).GetValue());

        CItems copy(collection); // a null entry stays null
        EXPECT_EQ(nullptr, copy.GetItem(1));
        EXPECT_EQ(30, copy.GetAt(2).GetValue());
        // The two items from the array plus the copy's two; the copy's third element is 3 * 10
        // through CopyFrom.
        EXPECT_EQ(before + 4, g_itemsAlive);
    }
    EXPECT_EQ(before, g_itemsAlive);
}

TEST(CollectionTest, CopyUsesTheElementsCopyFrom)
{
    const CItem source[] = {CItem(1), CItem(2)};
    CItems original(2, source);
    // Copy construction goes through CopyFrom, so 1 and 2 become 10 and 20.
    CItems copy(original);
    EXPECT_EQ((std::vector<int>{10, 20}), ValuesOf(copy));

    CItems assigned(5);
    // The five default items give way to CopyFrom copies of original's 1 and 2, giving 10 and 20.
    assigned = original; // resized to the other's count
    EXPECT_EQ((std::vector<int>{10, 20}), ValuesOf(assigned));
    // Self-assignment leaves 10 and 20, not the 100 and 200 that a CopyFrom onto itself would
    // give.
    assigned = assigned;
    EXPECT_EQ((std::vector<int>{10, 20}), ValuesOf(assigned));
}

TEST(CollectionTest, DirtyFlagsSeenAsInterfaces)
{
    const CDirty flags[] = {CDirty(false), CDirty(true)};
    // The collection copies the flags, so resetting its second entry leaves flags[1] dirty.
    TCollection<CDirty, IDirty> collection(2, flags);
    TIVector<IDirty>& vector = collection;
    EXPECT_FALSE(vector.GetAt(0).IsDirty());
    EXPECT_TRUE(vector.GetAt(1).IsDirty());
    vector.GetAt(1).ResetDirty();
    EXPECT_FALSE(collection.GetItem(1)->IsDirty());
    EXPECT_TRUE(flags[1].IsDirty());
}

TEST(DestroyAdapterTest, DeletesItsObjectThroughTheList)
{
    const int before = g_itemsAlive;
    std::vector<IDestroy*> owned;
    // Only the first adapter wraps an item; the second wraps null and is deleted the same way.
    owned.push_back(new TDestroyAdapter<IItem>(new CItem(1)));
    owned.push_back(new TDestroyAdapter<IItem>(nullptr));
    EXPECT_EQ(before + 1, g_itemsAlive);
    for (IDestroy* item : owned)
    {
        delete item;
    }
    EXPECT_EQ(before, g_itemsAlive);
}

TEST(HolderTest, HoldersKeepTheObjectAndDestroyItWithThemselves)
{
    const int before = g_itemsAlive;
    {
        // A class that refers to a held object from a later base.
        struct CUser : public TRefHolder<CItem>, public THolder<CItem, 0>
        {
            // Base classes are built in declaration order before members, so the TRefHolder object
            // exists when first is bound to it.
            CUser() : TRefHolder<CItem>(7), THolder<CItem, 0>(8), first(TRefHolder<CItem>::Get()) {}
            const CItem& first;
        };
        THolder<CItem>* holder = new THolder<CItem>(3);
        EXPECT_EQ(3, holder->Get().GetValue());
        CUser user;
        EXPECT_EQ(7, user.first.GetValue());
        // Both bases have Get, so the call names the THolder base; the extra parentheses keep the
        // template comma from splitting the macro arguments.
        EXPECT_EQ(8, (user.THolder<CItem, 0>::Get().GetValue()));
        // The new holder's item plus the user's items 7 and 8.
        EXPECT_EQ(before + 3, g_itemsAlive);
        delete holder;
        EXPECT_EQ(before + 2, g_itemsAlive);
    }
    EXPECT_EQ(before, g_itemsAlive);
}

// ---------------------------------------------------------------------------------------
// Value vector of pointers.

class IShape
{
public:
    virtual int GetSides() const = 0;
    virtual IShape* Clone() const = 0;
    virtual ~IShape() = default;
};

// Counts live shapes: each CShape constructor adds one, including the one inside Clone.
int g_shapesAlive = 0;

class CShape : public IShape
{
public:
    explicit CShape(int sides) : m_sides(sides) { ++g_shapesAlive; }
    ~CShape() override { --g_shapesAlive; }
    int GetSides() const override { return m_sides; }
    IShape* Clone() const override { return new CShape(m_sides); }

private:
    int m_sides;
};

TEST(PointersValueVectorTest, StoresClonesAndOwnsThem)
{
    const int before = g_shapesAlive;
    {
        TPointersValueVector<IShape> vector;
        const TIConstValueVector<const IShape&>& face = vector;
        EXPECT_EQ(0, face.GetCount());

        CShape triangle(3);
        CShape square(4);
        vector.SetCount(2);
        vector.SetValue(0, triangle);
        vector.SetValue(1, square);
        EXPECT_EQ(2, face.GetCount());
        EXPECT_NE(static_cast<const IShape*>(&triangle), &face.GetValue(0));
        EXPECT_EQ(3, face.GetValue(0).GetSides());
        EXPECT_EQ(4, face.GetValue(1).GetSides());

        vector.SetValue(0, square); // replaces and frees the old clone
        EXPECT_EQ(4, face.GetValue(0).GetSides());
        // Triangle, square and two clones of square; the triangle clone was freed when index 0 was
        // replaced.
        EXPECT_EQ(before + 4, g_shapesAlive);

        // The clone at index 1 goes, 4 - 1 = 3.
        vector.SetCount(1); // the dropped clone goes
        EXPECT_EQ(before + 3, g_shapesAlive);
        vector.SetCount(3); // growing keeps what is stored
        EXPECT_EQ(4, face.GetValue(0).GetSides());
    }
    // Leaving the scope frees the stored clone and both locals.
    EXPECT_EQ(before, g_shapesAlive);
}

// ---------------------------------------------------------------------------------------
// Two-way iterator.

TEST(TwoWaysIteratorTest, WalksBothWaysAndIsDonePastEitherEnd)
{
    int a = 1, b = 2, c = 3;
    // Each TOwnership wraps the address of a local int; the list holds only pointers to the
    // wrappers.
    TOwnership<int> ha(&a, 0), hb(&b, 0), hc(&c, 0);
    std::list<TOwnership<int>*> list{&ha, &hb, &hc};
    TStd2WaysIterator<int> iterator(list);

    std::vector<int> forward;
    for (iterator.First(); !iterator.IsDone(); iterator.Next())
    {
        forward.push_back(*iterator.Current());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3}), forward);
    // Next at the end keeps the iterator done, and Previous does not bring it back; First or Last
    // restart it.
    iterator.Next();
    EXPECT_TRUE(iterator.IsDone());
    iterator.Previous(); // stays done
    EXPECT_TRUE(iterator.IsDone());

    std::vector<int> backward;
    for (iterator.Last(); !iterator.IsDone(); iterator.Previous())
    {
        backward.push_back(*iterator.Current());
    }
    EXPECT_EQ((std::vector<int>{3, 2, 1}), backward);

    std::list<TOwnership<int>*> none;
    // An empty list is done from the start and stays done after Last.
    TStd2WaysIterator<int> empty(none);
    EXPECT_TRUE(empty.IsDone());
    empty.Last();
    EXPECT_TRUE(empty.IsDone());
}

} // namespace
