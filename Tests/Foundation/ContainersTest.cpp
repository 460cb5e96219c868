// Growable vectors, their growth strategies, and the vector views built on them.
#include "Tavro/Containers/ICount.h"
#include "Tavro/Containers/TConstVectorAdapter.h"
#include "Tavro/Containers/TConstVectorMux.h"
#include "Tavro/Containers/TIConstVector.h"
#include "Tavro/Containers/TIVector.h"
#include "Tavro/Containers/TIdentityConverter.h"
#include "Tavro/Containers/TVectorAdapter.h"
#include "Tavro/Containers/TVectorMux.h"
#include "Tavro/Core/CExpGrowthStrategy.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TEqualOperatorCopier.h"
#include "Tavro/Core/TMemoryCopier.h"
#include "Tavro/Core/TNCDynamicVector.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Tavro;
using Core::CExpGrowthStrategy;
using Core::CStepGrowthStrategy;

namespace {

// ---------------------------------------------------------------------------------------------
// Capacity rules

// A vector primed with an arbitrary capacity (including ones the strategies never produce,
// such as 1 for the exponential strategy), so each row of the table starts from exactly the
// state it describes.
template <class TStrategy>
class PrimedVector : public Core::TNCDynamicVector<int32_t, TStrategy>
{
public:
    PrimedVector(const TStrategy& strategy, int32_t capacity, int32_t count)
        : Core::TNCDynamicVector<int32_t, TStrategy>(strategy)
    {
        this->m_data = capacity == 0 ? nullptr : new int32_t[capacity];
        this->m_capacity = capacity;
        this->m_count = count;
    }
};

enum class Strategy
{
    Exp,
    Step
};

// One table row: step is used only by the step strategy, capacity is both the starting capacity
// and the starting count, and requested and shrink are the arguments passed to SetCount.
struct CapacityCase
{
    const char* what;
    Strategy strategy;
    int32_t step;
    int32_t capacity;
    int32_t requested;
    bool shrink;
    int32_t expectedCapacity;
};

// Worked rows: exponential 12 -> 13 is 12 + 6 = 18, rounded up to 20; 4 -> 5 is 4 + 2 = 6, rounded
// up to 8; 4 -> 37 gives only 6 by growth, so the request wins and 37 rounds up to 40; shrinking
// 12 to 7 with the flag goes below 8 (two thirds of 12), so 7 rounds up to 8. Step 4 from 5 -> 6
// gives 5 + 4 = 9; from 10 -> 6 it keeps 10, because 6 is not below 10 - 4, while 10 -> 5 shrinks
// to 5.
const CapacityCase kCapacityCases[] = {
    // Exponential: grow by half, round up to a multiple of 4.
    {"exp 0 -> 1 gives 4", Strategy::Exp, 0, 0, 1, false, 4},
    {"exp 4 -> 5 gives 8", Strategy::Exp, 0, 4, 5, false, 8},
    {"exp 8 -> 9 gives 12", Strategy::Exp, 0, 8, 9, false, 12},
    {"exp 12 -> 13 gives 20", Strategy::Exp, 0, 12, 13, false, 20},
    {"exp large jump takes the request", Strategy::Exp, 0, 4, 37, false, 40},
    {"exp exact multiple of 4", Strategy::Exp, 0, 0, 16, false, 16},
    {"exp 0 -> 0 stays empty", Strategy::Exp, 0, 0, 0, true, 0},
    {"exp within capacity", Strategy::Exp, 0, 12, 12, true, 12},
    {"exp shrink below two thirds", Strategy::Exp, 0, 12, 7, true, 8},
    {"exp at two thirds keeps", Strategy::Exp, 0, 12, 8, true, 12},
    {"exp below two thirds without flag keeps", Strategy::Exp, 0, 12, 7, false, 12},
    {"exp at two thirds without flag keeps", Strategy::Exp, 0, 12, 8, false, 12},
    {"exp to 0 without flag keeps", Strategy::Exp, 0, 8, 0, false, 8},
    {"exp to 0 with flag frees", Strategy::Exp, 0, 8, 0, true, 0},
    {"exp capacity 1 to 0 with flag keeps", Strategy::Exp, 0, 1, 0, true, 1},
    {"exp shrink rounds up to 4", Strategy::Exp, 0, 100, 5, true, 8},
    // Step: grow by at least the step, shrink only below capacity - step.
    {"step 1: 0 -> 1", Strategy::Step, 1, 0, 1, false, 1},
    {"step 1: 4 -> 10 takes the request", Strategy::Step, 1, 4, 10, false, 10},
    {"step 4: 5 -> 6 grows by the step", Strategy::Step, 4, 5, 6, false, 9},
    {"step 4: 5 -> 20 takes the request", Strategy::Step, 4, 5, 20, false, 20},
    {"step 1: 10 -> 9 keeps", Strategy::Step, 1, 10, 9, true, 10},
    {"step 1: 10 -> 8 shrinks", Strategy::Step, 1, 10, 8, true, 8},
    {"step 1: 10 -> 8 without flag keeps", Strategy::Step, 1, 10, 8, false, 10},
    {"step 4: 10 -> 6 keeps", Strategy::Step, 4, 10, 6, true, 10},
    {"step 4: 10 -> 5 shrinks", Strategy::Step, 4, 10, 5, true, 5},
    {"step 1: 8 -> 0 without flag keeps", Strategy::Step, 1, 8, 0, false, 8},
    {"step 1: 8 -> 0 with flag frees", Strategy::Step, 1, 8, 0, true, 0},
    {"step 1: 1 -> 0 with flag keeps", Strategy::Step, 1, 1, 0, true, 1},
    {"step 0: 3 -> 4 grows to the request", Strategy::Step, 0, 3, 4, false, 4},
    {"step 0: 3 -> 2 shrinks", Strategy::Step, 0, 3, 2, true, 2},
};

template <class TStrategy>
void CheckCapacityCase(const CapacityCase& c, const TStrategy& strategy)
{
    SCOPED_TRACE(c.what);
    // Count equals capacity, so each row starts with a full buffer and any request above it forces
    // growth.
    PrimedVector<TStrategy> vector(strategy, c.capacity, c.capacity);
    const int32_t* before = vector.GetData();
    vector.SetCount(c.requested, c.shrink);
    EXPECT_EQ(vector.GetCount(), c.requested);
    EXPECT_EQ(vector.GetCapacity(), c.expectedCapacity);
    EXPECT_EQ(vector.GetData() == nullptr, c.expectedCapacity == 0);
    // The buffer address is checked only when the capacity is expected to stay the same; after a
    // change the buffer may be a new one.
    if (c.expectedCapacity == c.capacity)
    {
        EXPECT_EQ(vector.GetData(), before) << "an unchanged capacity must keep the buffer";
    }
}

TEST(GrowthStrategies, CapacityFollowsTheRuleTable)
{
    for (const CapacityCase& c : kCapacityCases)
    {
        // The exponential strategy is default-constructed, while the step strategy takes the row's
        // step.
        if (c.strategy == Strategy::Exp)
            CheckCapacityCase(c, CExpGrowthStrategy());
        else
            CheckCapacityCase(c, CStepGrowthStrategy(c.step));
    }
}

TEST(GrowthStrategies, RepeatedAppendsReallocateRarely)
{
    Core::TNCDynamicVector<char, CExpGrowthStrategy> text;
    int32_t reallocations = 0;
    int32_t capacity = 0;
    // Growth by about half each time means capacity goes from 4 past 10000 in roughly 20
    // reallocations, within the bound of 25.
    for (int32_t n = 1; n <= 10000; ++n)
    {
        text.SetCount(n);
        if (text.GetCapacity() != capacity)
            ++reallocations;
        capacity = text.GetCapacity();
    }
    EXPECT_LE(reallocations, 25);

    // A count moving across a boundary does not reallocate each time.
    Core::TNCDynamicVector<char, CExpGrowthStrategy> bouncing;
    // 12 is a multiple of 4, so capacity becomes exactly 12. Then 8 is two thirds of 12, which
    // keeps the buffer even with the shrink flag, so bouncing between 8 and 12 never reallocates.
    bouncing.SetCount(12);
    const char* buffer = bouncing.GetData();
    for (int32_t i = 0; i < 10; ++i)
    {
        bouncing.SetCount(8, true);
        bouncing.SetCount(12, true);
    }
    EXPECT_EQ(bouncing.GetData(), buffer);
}

TEST(GrowthStrategies, VectorsStartEmpty)
{
    // Building the vector allocates nothing; only the strategy and its step are stored.
    Core::TDynamicVector<float, CStepGrowthStrategy, Core::TMemoryCopier<float>> vector(CStepGrowthStrategy(3));
    EXPECT_EQ(vector.GetCount(), 0);
    EXPECT_EQ(vector.GetCapacity(), 0);
    EXPECT_EQ(vector.GetData(), nullptr);
    EXPECT_EQ(vector.GetGrowthStrategy().GetStep(), 3);
}

// ---------------------------------------------------------------------------------------------
// Carrying elements over

using StringExpVector = Core::TDynamicVector<std::string, CExpGrowthStrategy, Core::TEqualOperatorCopier<std::string>>;
using StringStepVector =
    Core::TDynamicVector<std::string, CStepGrowthStrategy, Core::TEqualOperatorCopier<std::string>>;
using IntExpVector = Core::TDynamicVector<int32_t, CExpGrowthStrategy, Core::TMemoryCopier<int32_t>>;

template <class TVector>
void FillWithNames(TVector& vector, int32_t count)
{
    // The count is set first so that indices 0 to count-1 are valid before assignment.
    vector.SetCount(count);
    for (int32_t i = 0; i < count; ++i)
        vector[i] = "item" + std::to_string(i);
}

TEST(DynamicVector, GrowingKeepsTheElementsInUse)
{
    StringExpVector exp;
    FillWithNames(exp, 3);
    // Exponential 0 -> 3 rounds up to 4; 4 -> 10 grows to only 6, so the request wins and 10
    // rounds up to 12.
    ASSERT_EQ(exp.GetCapacity(), 4);
    exp.SetCount(10);
    EXPECT_EQ(exp.GetCapacity(), 12);

    StringStepVector step{CStepGrowthStrategy(1)};
    // With step 1, reserving 4 and then setting 3 without the shrink flag keeps capacity 4; 4 ->
    // 10 grows to only 5, so the request of 10 wins.
    step.SetCount(4);
    FillWithNames(step, 3);
    ASSERT_EQ(step.GetCapacity(), 4);
    step.SetCount(10);
    EXPECT_EQ(step.GetCapacity(), 10);

    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(exp[i], "item" + std::to_string(i));
        EXPECT_EQ(step[i], "item" + std::to_string(i));
    }
    for (int32_t i = 3; i < 10; ++i)
        EXPECT_EQ(step[i], "") << "elements beyond the old count are default-constructed";
}

TEST(DynamicVector, MemoryCopierCarriesRawValues)
{
    IntExpVector vector;
    // Capacity becomes 8, so 1000 forces a reallocation in which the memory copier has to carry
    // the five raw values.
    vector.SetCount(5);
    for (int32_t i = 0; i < 5; ++i)
        vector[i] = 100 + i;
    vector.SetCount(1000);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(vector[i], 100 + i);
}

TEST(DynamicVector, CarriesOverOnlyTheCountBeforeTheCall)
{
    // Element 2 still sits in the old buffer after the count drops to 2, but it is no longer in
    // use: a reallocation must not carry it.
    StringStepVector vector{CStepGrowthStrategy(1)};
    FillWithNames(vector, 3);
    // Without the shrink flag capacity stays 3, so the later growth to 20 is a real reallocation
    // that carries only the two elements in use.
    vector.SetCount(2);
    vector.SetCount(20);
    EXPECT_EQ(vector[0], "item0");
    EXPECT_EQ(vector[1], "item1");
    EXPECT_EQ(vector[2], "");
}

TEST(DynamicVector, ShrinkingKeepsWhatTheNewBufferHolds)
{
    StringStepVector vector{CStepGrowthStrategy(1)};
    FillWithNames(vector, 8);
    // With step 1, 3 is below 8 - 1, so the buffer shrinks to exactly 3 and the first three names
    // are copied into it.
    vector.SetCount(3, true);
    ASSERT_EQ(vector.GetCapacity(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(vector[i], "item" + std::to_string(i));

    vector.SetCount(0, true);
    EXPECT_EQ(vector.GetCapacity(), 0);
    EXPECT_EQ(vector.GetData(), nullptr);
    // The buffer was freed at count 0, so this allocates a fresh one and no old names can
    // reappear.
    vector.SetCount(2);
    EXPECT_EQ(vector[0], "");
}

TEST(NCDynamicVector, ReallocationLosesTheContentButGrowthWithinCapacityKeepsIt)
{
    Core::TNCDynamicVector<std::string, CStepGrowthStrategy> vector{CStepGrowthStrategy(4)};
    // Step 4 from 0 gives capacity 4; growing to 4 stays in place, while 5 needs 4 + 4 = 8 and a
    // new buffer.
    vector.SetCount(2);
    ASSERT_EQ(vector.GetCapacity(), 4);
    vector[0] = "a";
    vector[1] = "b";

    vector.SetCount(4);
    EXPECT_EQ(vector.GetCapacity(), 4);
    EXPECT_EQ(vector[0], "a");
    EXPECT_EQ(vector[1], "b");

    vector.SetCount(5);
    EXPECT_EQ(vector.GetCapacity(), 8);
    EXPECT_EQ(vector[0], "") << "the content is not carried over";
    EXPECT_EQ(vector[1], "");
}

// Counts live instances, to show that every element is destroyed exactly once.
struct Tracked
{
    static int32_t s_live;
    // Both the default and copy constructors increment s_live and the destructor decrements it,
    // while assignment leaves it unchanged, so s_live counts live objects.
    Tracked() { ++s_live; }
    Tracked(const Tracked&) { ++s_live; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --s_live; }
};
int32_t Tracked::s_live = 0;

TEST(DynamicVector, DestructionAndReallocationDestroyEveryElement)
{
    Tracked::s_live = 0;
    {
        Core::TDynamicVector<Tracked, CExpGrowthStrategy, Core::TEqualOperatorCopier<Tracked>> vector;
        vector.SetCount(3);
        // Four live objects for a count of 3 shows the vector constructs every slot of its
        // capacity (4), not just the slots in use.
        EXPECT_EQ(Tracked::s_live, 4);
        vector.SetCount(50);
        // After growth and shrinking, the live count matches the capacity, so the old buffer's
        // objects were destroyed; from 50 the capacity is 52, and count 1 shrinks it to 4.
        EXPECT_EQ(Tracked::s_live, vector.GetCapacity());
        vector.SetCount(1, true);
        EXPECT_EQ(Tracked::s_live, vector.GetCapacity());
    }
    EXPECT_EQ(Tracked::s_live, 0);
}

// ---------------------------------------------------------------------------------------------
// Views, muxes and collections

class IItem
{
public:
    virtual int32_t GetValue() const = 0;
    virtual void SetValue(int32_t value) = 0;
    virtual ~IItem() {}
};

class CItem : public IItem
{
public:
    CItem() = default;
    // Value constructor used by the tests; the constructor from const IItem& below copies only the
    // value.
    explicit CItem(int32_t value) : m_value(value) {}
    // The form a collection fills itself from: a copy made from the interface.
    explicit CItem(const IItem& other) : m_value(other.GetValue()) {}

    int32_t GetValue() const override { return m_value; }
    void SetValue(int32_t value) override { m_value = value; }

private:
    int32_t m_value = 0;
};

using ItemCollection = CoreUtilities::TDynamicCollection<CItem, IItem>;

ItemCollection MakeItems(std::initializer_list<int32_t> values)
{
    // The collection is built with the final count, and each element is then set through GetAt.
    ItemCollection items(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (int32_t value : values)
        items.GetAt(i++).SetValue(value);
    return items;
}

// Reads only through the const interface, so the same helper works for collections, adapters and
// muxes.
std::vector<int32_t> ValuesOf(const Containers::TIConstVector<IItem>& vector)
{
    std::vector<int32_t> values;
    for (int32_t i = 0; i < vector.GetCount(); ++i)
        values.push_back(vector.GetAt(i).GetValue());
    return values;
}

// A vector whose elements derive from the exposed interface, to show the conversion.
class CSpecialItem : public CItem
{
public:
    using CItem::CItem;
};
using SpecialItems = CoreUtilities::TDynamicCollection<CSpecialItem, CSpecialItem>;
using ItemConverter = Containers::TIdentityConverter<CSpecialItem, IItem>;
using ConstAdapter =
    Containers::TConstVectorAdapter<CSpecialItem, IItem, Containers::TIConstVector<CSpecialItem>, ItemConverter>;
using Adapter = Containers::TVectorAdapter<CSpecialItem, IItem, Containers::TIVector<CSpecialItem>, ItemConverter>;

// A count of -1 means the view runs to the end of the source.
struct AdapterCase
{
    int32_t offset;
    int32_t count;
    std::vector<int32_t> expected;
};

TEST(VectorAdapter, ViewsTheRangeOfTheSource)
{
    // The source holds 0, 10, 20, 30, 40, so each expected value divided by 10 is its source
    // index.
    SpecialItems source(5);
    for (int32_t i = 0; i < 5; ++i)
        source.GetAt(i).SetValue(10 * i);

    const AdapterCase cases[] = {
        {0, -1, {0, 10, 20, 30, 40}},
        {0, 2, {0, 10}},
        {1, 3, {10, 20, 30}},
        {3, 0, {}},
        // Count -1 with an offset ends where the source ends.
        {2, -1, {20, 30, 40}},
        {5, -1, {}},
    };
    for (const AdapterCase& c : cases)
    {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + ", count " + std::to_string(c.count));
        // The read-only and writable adapters over the same range must agree on every row.
        ConstAdapter constView(&source, c.offset, c.count);
        Adapter view(&source, c.offset, c.count);
        EXPECT_EQ(ValuesOf(constView), c.expected);
        EXPECT_EQ(ValuesOf(view), c.expected);
    }
}

TEST(VectorAdapter, FollowsTheSourceAndWritesThroughToIt)
{
    SpecialItems source(4);
    // With no count given, the view starts at source index 1 and follows the source's length: 4 -
    // 1 = 3.
    Adapter view(&source, 1);
    EXPECT_EQ(view.GetCount(), 3);

    view.GetAt(0).SetValue(7);
    EXPECT_EQ(source.GetAt(1).GetValue(), 7);

    // Growing the source to 6 makes the view 6 - 1 = 5 long, and the value written through the
    // view survives the growth.
    source.GetVector().SetCount(6);
    EXPECT_EQ(view.GetCount(), 5) << "a count of -1 follows the source";
    EXPECT_EQ(source.GetAt(1).GetValue(), 7);
}

TEST(VectorMux, JoinsTwoVectorsAndSwapsThem)
{
    ItemCollection first = MakeItems({1, 2, 3});
    ItemCollection second = MakeItems({10, 20});
    Containers::TConstVectorMux<IItem, Containers::TIConstVector<IItem>> mux(&first, &second);

    EXPECT_EQ(mux.GetCount(), 5);
    EXPECT_EQ(ValuesOf(mux), (std::vector<int32_t>{1, 2, 3, 10, 20}));
    // The mux returns the source's own object, not a copy: mux index 3 is second index 0.
    EXPECT_EQ(&mux.GetAt(3), &second.GetAt(0));

    // After Swap the second vector comes first, so index 0 is the old index 3.
    mux.Swap();
    EXPECT_EQ(ValuesOf(mux), (std::vector<int32_t>{10, 20, 1, 2, 3}));
    EXPECT_EQ(&mux.GetAt(0), &second.GetAt(0));

    // An empty first vector sends every index to the second.
    ItemCollection empty;
    Containers::TConstVectorMux<IItem, Containers::TIConstVector<IItem>> tail(&empty, &second);
    EXPECT_EQ(ValuesOf(tail), (std::vector<int32_t>{10, 20}));
}

TEST(VectorMux, WritableFaceStaysInStepWithTheReadOnlyFaceAfterSwap)
{
    ItemCollection first = MakeItems({1, 2, 3});
    ItemCollection second = MakeItems({10, 20});
    // After the swap, second (2 items) comes first: index 1 maps to second[1] and index 2 to
    // first[0].
    Containers::TVectorMux<IItem, Containers::TIVector<IItem>> mux(&first, &second);
    mux.Swap();

    const Containers::TIConstVector<IItem>& readOnly = mux;
    Containers::TIVector<IItem>& writable = mux;
    for (int32_t i = 0; i < mux.GetCount(); ++i)
        EXPECT_EQ(&readOnly.GetAt(i), &writable.GetAt(i)) << "index " << i;

    writable.GetAt(1).SetValue(99);
    EXPECT_EQ(second.GetAt(1).GetValue(), 99);
    writable.GetAt(2).SetValue(42);
    EXPECT_EQ(first.GetAt(0).GetValue(), 42);
}

TEST(DynamicCollection, ConstructsEmptyWithACountOrAsACopy)
{
    ItemCollection empty;
    EXPECT_EQ(empty.GetCount(), 0);
    // A default collection uses a step strategy with step 1.
    EXPECT_EQ(empty.GetVector().GetGrowthStrategy().GetStep(), 1);

    ItemCollection three(3);
    EXPECT_EQ(ValuesOf(three), (std::vector<int32_t>{0, 0, 0}));

    ItemCollection original = MakeItems({4, 5, 6});
    // The copy holds separate elements, so writing to it leaves the original unchanged.
    ItemCollection copy(original);
    EXPECT_EQ(ValuesOf(copy), (std::vector<int32_t>{4, 5, 6}));
    copy.GetAt(0).SetValue(40);
    EXPECT_EQ(original.GetAt(0).GetValue(), 4) << "the copy owns its own elements";
}

TEST(DynamicCollection, FillsFromAnInterfaceVector)
{
    ItemCollection source = MakeItems({7, 8, 9});
    ItemCollection target = MakeItems({1, 2, 3, 4, 5});
    const Containers::TIConstVector<IItem>& sourceFace = source;

    // The target shrinks from 5 to 3, and each element becomes a separate object holding the
    // source's value.
    target.CopyFrom(sourceFace);
    EXPECT_EQ(ValuesOf(target), (std::vector<int32_t>{7, 8, 9}));
    EXPECT_NE(&target.GetAt(0), &source.GetAt(0));

    ItemCollection empty;
    // The interface type is given explicitly, because the argument is the collection rather than
    // an interface reference.
    target.CopyFrom<IItem>(empty);
    EXPECT_EQ(target.GetCount(), 0);
}

TEST(DynamicCollection, WorksOverANonCarryingVectorAndDestroysItsObjects)
{
    class ITracked
    {
    public:
        virtual ~ITracked() {}
    };
    // Local types that inherit Tracked, so every object the collection creates or destroys changes
    // s_live.
    class CTracked : public ITracked, public Tracked
    {
    };
    using Owned = Core::TNCDynamicVector<CTracked, CStepGrowthStrategy>;
    Tracked::s_live = 0;
    {
        CoreUtilities::TDynamicCollection<CTracked, ITracked, Containers::TIVector<ITracked>, Owned> collection(4);
        EXPECT_EQ(collection.GetCount(), 4);
        // Exactly four live objects shows the non-carrying vector with its step strategy allocates
        // only as many objects as were requested.
        EXPECT_EQ(Tracked::s_live, 4);
        const Containers::IConstCount& count = collection;
        EXPECT_EQ(count.GetCount(), 4);
    }
    EXPECT_EQ(Tracked::s_live, 0);
}

} // namespace
