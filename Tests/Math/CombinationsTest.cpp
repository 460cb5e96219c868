/*
 * Checks how the combination classes and the list aggregates evaluate, read, write and clone the
 * function objects they hold. Combinations join two members with a binary function. The tests read
 * each one from hand-built stored data and check that every failed or null member is replaced by a
 * default. Aggregates fold or compose a list of entries, skipping null ones. Counted members from
 * the support header show which holder deleted what, so several tests check the live counts after
 * each step.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Math/CompositeTestSupport.h"
#include "Tavro/Math/CBinaryFunctionsCombination.h"
#include "Tavro/Math/CConstant.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Math/CConstantsCombination.h"
#include "Tavro/Math/CFunctionsCombination.h"
#include "Tavro/Math/CFunctionsComposition.h"
#include "Tavro/Math/TBinaryFunction.h"
#include "Tavro/Math/TFunction.h"
#include "Tavro/Math/TFunctionsOperation.h"
#include "Tavro/Serialization/CMemDataObject.h"

using namespace Tavro::Math;
using CompositeTest::CCountedBinaryFunction;
using CompositeTest::CCountedConstant;
using CompositeTest::CCountedFunction;
using CompositeTest::WriteMember;
using CompositeTest::WriteMemberOfType;
using Tavro::Serialization::CMemDataObject;
using Tavro::Serialization::ITypeSerializable;
using Tavro::Serialization::IWriteDataStream;

namespace {

namespace FL = FunctionsLibrary;

using SumOperation = TFunctionsOperation<&FL::Sum>;
using DifferenceOperation = TFunctionsOperation<&FL::Difference>;
using ProductOperation = TFunctionsOperation<&FL::Product>;
using DivisionOperation = TFunctionsOperation<&FL::Division>;

// Expected result where a division fold divides 0 by 0; EXPECT_EQ could never match it, because
// NaN compares unequal to everything under ==, so the fold test compares through SameFloat.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// An owning aggregate of class A holding the given entries (null allowed), as one.
template <class A>
TNFunctionsAggregate<IFunction>* Make(std::vector<const IFunction*> entries)
{
    // The second constructor argument sets the aggregate to own its entries, so the aggregate
    // deletes every object passed in here and the caller only has to delete the aggregate. An
    // empty vector gives an aggregate with no entries.
    auto* aggregate = new A(static_cast<int32_t>(entries.size()), true);
    for (size_t i = 0; i < entries.size(); ++i)
        aggregate->SetFunction(static_cast<int32_t>(i), entries[i]);
    return aggregate;
}

// Allocates a new object each call; the caller, normally Make, takes ownership.
const IFunction* Constant(float value)
{
    return new CConstantFunction(value);
}

template <float (*F)(float)>
const IFunction* Library()
{
    return new TFunction<F>();
}

// Picks the probe by the interface the object has. The reference cast in the last branch throws
// std::bad_cast if the object is neither a function nor a constant. For example, a binary
// combination of X, Y and Difference gives 3 - 5 = -2.
float Probe(const ITypeSerializable& object)
{
    if (auto* f = dynamic_cast<const IFunction*>(&object))
        return f->Evaluate(3.0f);
    if (auto* b = dynamic_cast<const IBinaryFunction*>(&object))
        return b->Evaluate(3.0f, 5.0f);
    return dynamic_cast<const IConstant&>(object).GetValue();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Combinations

TEST(Combinations, JoinTheOperandsInOrderFirstOperandFirst)
{
    // Each logging function appends its id when evaluated, so the log records the order in which
    // the combination calls its members.
    std::vector<int> log;
    CFunctionsCombination combination(new CompositeTest::CLoggingFunction(1, log),
                                      new CompositeTest::CLoggingFunction(2, log),
                                      new TBinaryFunction<&FL::Difference>(), true);
    // (x + 1) - (x + 2), func1 evaluated before func2.
    EXPECT_EQ(-1.0f, combination.Evaluate(10.0f));
    // Only one entry per member, so each operand is evaluated exactly once per call.
    EXPECT_EQ((std::vector<int>{1, 2}), log);

    // The members are shared singleton instances, so the ownership flag is false and the
    // combination must not delete them; X / Y at (1, 4) is 1 / 4 = 0.25.
    CBinaryFunctionsCombination binary(TBinaryFunction<&FL::X>::GetInstance(), TBinaryFunction<&FL::Y>::GetInstance(),
                                       TBinaryFunction<&FL::Division>::GetInstance(), false);
    EXPECT_EQ(0.25f, binary.Evaluate(1.0f, 4.0f));

    // Power of the first constant to the second: 6 to the power 2 is 36.
    CConstantsCombination constants(new CConstant(6.0f), new CConstant(2.0f), new TBinaryFunction<&FL::Power>(), true);
    EXPECT_EQ(36.0f, constants.GetValue());

    // Default-built combinations use Identity, Identity and Average for one variable, giving (7 +
    // 7) / 2 = 7. They use Average three times for two variables, giving Average(3, 3) = 3 at (2,
    // 4). They use 0, 0 and Average for constants, giving 0.
    EXPECT_EQ(7.0f, CFunctionsCombination().Evaluate(7.0f));
    EXPECT_EQ(3.0f, CBinaryFunctionsCombination().Evaluate(2.0f, 4.0f));
    EXPECT_EQ(0.0f, CConstantsCombination().GetValue());
}

namespace {

// One way of reading a combination from stored data, with the expected return value and probe
// result.
struct CombinationReadCase
{
    // Shown by SCOPED_TRACE, so a failing expectation names its case.
    const char* name;
    // A combination holding owned counted members, so the test sees them deleted.
    std::function<ITypeSerializable*()> make;
    // Fills the stored object that the combination then reads.
    std::function<void(IWriteDataStream&)> store;
    // What DeSerialize must return: true only when all three members were read as the right kind
    // of object.
    bool expectedResult;
    // Probe: x = 3 for functions of one variable, (3, 5) for two, the value for constants.
    float expected;
};

// All three members count as live objects and are owned, so a read must delete each one it
// replaces.
ITypeSerializable* CountedFunctions()
{
    return new CFunctionsCombination(new CCountedFunction(1.0f, 1.0f), new CCountedFunction(1.0f, 1.0f),
                                     new CCountedBinaryFunction(1.0f), true);
}

// The two-variable counterpart: every member, combiner included, is a counted binary function.
ITypeSerializable* CountedBinaryFunctions()
{
    return new CBinaryFunctionsCombination(new CCountedBinaryFunction(1.0f), new CCountedBinaryFunction(1.0f),
                                           new CCountedBinaryFunction(1.0f), true);
}

// Counted constants plus a counted binary combiner; three separate counters cover the three member
// kinds.
ITypeSerializable* CountedConstants()
{
    return new CConstantsCombination(new CCountedConstant(1.0f), new CCountedConstant(1.0f),
                                     new CCountedBinaryFunction(1.0f), true);
}

} // namespace

TEST(Combinations, FailedOrNullMembersAreReplacedByTheirDefaults)
{
    const CConstantFunction two(2.0f);
    const CConstantFunction four(4.0f);
    const CConstant six(6.0f);
    const CConstant twoConstant(2.0f);
    const TFunction<&FL::Square> square;
    const TBinaryFunction<&FL::X> first;
    const TBinaryFunction<&FL::Y> second;
    const TBinaryFunction<&FL::Sum> sum;
    const TBinaryFunction<&FL::Difference> difference;
    const TBinaryFunction<&FL::Product> product;
    const TBinaryFunction<&FL::Division> division;

    // Builds a store step that writes the three members under their stored names; a null pointer
    // is written as a null member.
    auto members = [](const ITypeSerializable* f1, const ITypeSerializable* f2, const ITypeSerializable* combine) {
        return [=](IWriteDataStream& s) {
            WriteMember(s, "func1", f1);
            WriteMember(s, "func2", f2);
            WriteMember(s, "combineFunction", combine);
        };
    };
    // Writes no members at all, so every member falls back to its default.
    auto nothing = [](IWriteDataStream&) {};

    // Worked cases: all read gives 2 * Square(3) = 18; a null func2 defaults to Identity, so 2 + 3
    // = 5; a null combiner defaults to Average, so (3 + 9) / 2 = 6. For two variables, an empty
    // object gives Average(4, 4) = 4 and a one-variable func2 defaults to Average, so 3 + 4 = 7.
    // For constants, a null combiner averages 6 and 2 to 4.
    const CombinationReadCase cases[] = {
        // Functions of one variable: defaults Identity, Identity, Average.
        {"functions, empty object", CountedFunctions, nothing, false, 3.0f},
        {"functions, all read", CountedFunctions, members(&two, &square, &product), true, 18.0f},
        {"functions, null func2", CountedFunctions, members(&two, nullptr, &sum), false, 5.0f},
        {"functions, unknown func1 and null combine", CountedFunctions,
         [&](IWriteDataStream& s) {
             // A member whose class GUID no factory knows, so func1 cannot be created and takes
             // its default.
             WriteMemberOfType(s, "func1", CompositeTest::kUnknownGUID);
             WriteMember(s, "func2", &square);
             WriteMember(s, "combineFunction", nullptr);
         },
         false, 6.0f},
        {"functions, combine of another interface", CountedFunctions,
         [&](IWriteDataStream& s) {
             WriteMember(s, "func1", &two);
             WriteMember(s, "func2", &four);
             // A class of one variable stored where a binary function is required; it is rejected
             // and Average joins 2 and 4 into 3.
             WriteMemberOfType(s, "combineFunction", CConstantFunction::GUID);
         },
         false, 3.0f},
        // Functions of two variables: defaults Average three times.
        {"binary, empty object", CountedBinaryFunctions, nothing, false, 4.0f},
        {"binary, all read", CountedBinaryFunctions, members(&first, &second, &difference), true, -2.0f},
        {"binary, null func1", CountedBinaryFunctions, members(nullptr, &second, &product), false, 20.0f},
        {"binary, func2 of one variable", CountedBinaryFunctions, members(&first, &two, &sum), false, 7.0f},
        // Constants: defaults 0, 0, Average.
        {"constants, empty object", CountedConstants, nothing, false, 0.0f},
        {"constants, all read", CountedConstants, members(&six, &twoConstant, &division), true, 3.0f},
        {"constants, unknown func2", CountedConstants,
         [&](IWriteDataStream& s) {
             WriteMember(s, "func1", &six);
             // The unknown func2 becomes the default 0, so Sum gives 6 + 0 = 6.
             WriteMemberOfType(s, "func2", CompositeTest::kUnknownGUID);
             WriteMember(s, "combineFunction", &sum);
         },
         false, 6.0f},
        {"constants, null combine", CountedConstants, members(&six, &twoConstant, nullptr), false, 4.0f},
    };

    for (const CombinationReadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh stored object and a fresh combination per case, so no case sees state left by
        // another.
        CMemDataObject stored;
        c.store(stored);
        std::unique_ptr<ITypeSerializable> combination(c.make());
        // Even a failed read leaves the combination usable; the following checks rely on that.
        EXPECT_EQ(c.expectedResult, combination->DeSerialize(stored));
        // All counted members are gone after the read, whether a read object or a default took
        // their place.
        EXPECT_EQ(0, CCountedFunction::Live());
        EXPECT_EQ(0, CCountedBinaryFunction::Live());
        EXPECT_EQ(0, CCountedConstant::Live());
        EXPECT_EQ(c.expected, Probe(*combination));
        // Every member is a real, owned object afterwards: the combination can be written,
        // read back and evaluated alike.
        CMemDataObject written;
        EXPECT_TRUE(combination->Serialize(written));
        std::unique_ptr<ITypeSerializable> again(c.make());
        // The re-read succeeds even where the first read failed, because the defaults put in place
        // of failed members are written out as readable members.
        EXPECT_TRUE(again->DeSerialize(written));
        EXPECT_EQ(c.expected, Probe(*again));
    }
}

// Clones of combinations must own independent copies of every member, including members the source
// only borrows.
TEST(Combinations, ClonesOwnCopiesOfBorrowedMembers)
{
    // The factory-made combinations borrow the shared library objects; their clones own
    // copies, so deleting the clones leaves the shared objects alone.
    {
        std::unique_ptr<IFunction> function(CFunctionsCombination().Clone());
        std::unique_ptr<IBinaryFunction> binary(CBinaryFunctionsCombination().Clone());
        std::unique_ptr<IConstant> constant(CConstantsCombination().Clone());
        EXPECT_EQ(-2.0f, function->Evaluate(-2.0f));
        // Average(-2, 4) = 1 for both operands, then Average(1, 1) = 1.
        EXPECT_EQ(1.0f, binary->Evaluate(-2.0f, 4.0f));
        EXPECT_EQ(0.0f, constant->GetValue());
    }
    // The shared Average instance still evaluates after the clones were deleted, showing they did
    // not delete it.
    EXPECT_EQ(3.0f, TBinaryFunction<&FL::Average>::GetInstance()->Evaluate(2.0f, 4.0f));

    std::unique_ptr<IFunction> clone;
    {
        // Members 2x and 1 joined by Sum give 2 * 3 + 1 = 7 at x = 3.
        CFunctionsCombination source(new CCountedFunction(2.0f, 0.0f), new CCountedFunction(0.0f, 1.0f),
                                     new TBinaryFunction<&FL::Sum>(), true);
        clone.reset(source.Clone());
        // Two originals plus the two copies made by Clone.
        EXPECT_EQ(4, CCountedFunction::Live());
    }
    // Deleting the source removed its own two members; the clone's copies survive.
    EXPECT_EQ(2, CCountedFunction::Live());
    EXPECT_EQ(7.0f, clone->Evaluate(3.0f));
}

// A refused member makes Serialize report failure but does not stop the remaining members from
// being written.
TEST(Combinations, SerializeWritesTheThreeMembersEvenAfterARefusal)
{
    // Only the write of the object named func2 fails; every other write goes to memory as usual.
    CompositeTest::CRefusingOneObjectStream stream("func2");
    EXPECT_FALSE(CFunctionsCombination().Serialize(stream));
    EXPECT_EQ((std::vector<std::string>{"func1", "func2", "combineFunction"}), stream.Attempted());
    // The default members are stored with the class GUIDs of Identity and Average, so they can be
    // recreated on reading.
    EXPECT_EQ(TFunction<&FL::Identity>::GUID, CompositeTest::ReadStoredMember(stream, "func1").type);
    EXPECT_EQ(TBinaryFunction<&FL::Average>::GUID, CompositeTest::ReadStoredMember(stream, "combineFunction").type);
}

// ---------------------------------------------------------------------------------------------
// Aggregates

namespace {

// One fold expectation: the aggregate to build, the point and the result.
struct FoldCase
{
    const char* name;
    std::function<TNFunctionsAggregate<IFunction>*()> make;
    float x;
    float expected;
};

} // namespace

// Worked folds at x = 3: a difference gives 3 - 9 - 1 = -7. A null first entry starts the fold at
// 0, so 0 / 3 = 0, 0 / 0 = NaN and 0 - 2 = -2. A null middle entry is skipped, so 9 * 2 = 18, not
// 0. A composition applies entries in list order, so negate then 2x + 1 gives 2 * (-3) + 1 = -5.
// Empty operations give 0 and an empty composition returns x.
TEST(Aggregates, FoldAndComposeInListOrderSkippingNullEntries)
{
    const FoldCase cases[] = {
        {"empty sum", [] { return Make<SumOperation>({}); }, 3.0f, 0.0f},
        {"empty difference", [] { return Make<DifferenceOperation>({}); }, 3.0f, 0.0f},
        {"empty product", [] { return Make<ProductOperation>({}); }, 3.0f, 0.0f},
        {"empty division", [] { return Make<DivisionOperation>({}); }, 3.0f, 0.0f},
        {"empty composition", [] { return Make<CFunctionsComposition>({}); }, 3.0f, 3.0f},
        {"composition of nulls",
         [] {
             return Make<CFunctionsComposition>({nullptr, nullptr});
         },
         3.0f, 3.0f},
        {"operation of nulls",
         [] {
             return Make<SumOperation>({nullptr, nullptr});
         },
         3.0f, 0.0f},
        {"difference left to right",
         [] {
             return Make<DifferenceOperation>({Library<&FL::Identity>(), Library<&FL::Square>(), Constant(1.0f)});
         },
         3.0f, -7.0f},
        {"division of two",
         [] {
             return Make<DivisionOperation>({Constant(1.0f), Constant(4.0f)});
         },
         3.0f, 0.25f},
        {"null first entry starts at 0",
         [] {
             return Make<DivisionOperation>({nullptr, Library<&FL::Identity>()});
         },
         3.0f, 0.0f},
        {"null first entry, zero divisor",
         [] {
             return Make<DivisionOperation>({nullptr, Constant(0.0f)});
         },
         3.0f, kNaN},
        {"null first entry of a difference",
         [] {
             return Make<DifferenceOperation>({nullptr, Constant(2.0f)});
         },
         3.0f, -2.0f},
        {"null middle entry skipped",
         [] {
             return Make<ProductOperation>({Library<&FL::Square>(), nullptr, Constant(2.0f)});
         },
         3.0f, 18.0f},
        {"sum with a null last entry",
         [] {
             return Make<SumOperation>({Constant(2.0f), Library<&FL::Identity>(), nullptr});
         },
         3.0f, 5.0f},
        {"square then negate",
         [] {
             return Make<CFunctionsComposition>({Library<&FL::Square>(), Library<&FL::Negate>()});
         },
         3.0f, -9.0f},
        {"negate then square",
         [] {
             return Make<CFunctionsComposition>({Library<&FL::Negate>(), Library<&FL::Square>()});
         },
         3.0f, 9.0f},
        {"composition skips a null entry",
         [] {
             return Make<CFunctionsComposition>({Library<&FL::Negate>(), nullptr, new CCountedFunction(2.0f, 1.0f)});
         },
         3.0f, -5.0f},
    };

    for (const FoldCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Make returns a raw owning pointer; wrapping it here deletes the aggregate and its owned
        // entries after each case.
        std::unique_ptr<TNFunctionsAggregate<IFunction>> aggregate(c.make());
        EXPECT_TRUE(MathTest::SameFloat(c.expected, aggregate->Evaluate(c.x))) << aggregate->Evaluate(c.x);
        // A clone folds alike and stands alone.
        std::unique_ptr<TNFunctionsAggregate<IFunction>> clone(aggregate->Clone());
        // The original is deleted before the clone is evaluated, so the clone must not share
        // entries with it.
        aggregate.reset();
        EXPECT_TRUE(MathTest::SameFloat(c.expected, clone->Evaluate(c.x)));
    }
    // The only counted entry, in the last case, was deleted by both the original and its clone.
    EXPECT_EQ(0, CCountedFunction::Live());
}

TEST(Aggregates, SetCountDropsOwnedEntriesFromTheEndAndAddsNulls)
{
    // An owning sum with no entries; growing it adds null entries, which fold to 0.
    SumOperation sum(0, true);
    sum.SetCount(3);
    EXPECT_EQ(3, sum.GetCount());
    EXPECT_EQ(0.0f, sum.Evaluate(5.0f));

    sum.SetFunction(0, new CCountedFunction(1.0f, 0.0f));
    sum.SetFunction(1, new CCountedFunction(0.0f, 10.0f));
    sum.SetFunction(2, new CCountedFunction(0.0f, 100.0f));
    // Entries x, 10 and 100 at x = 5 give 5 + 10 + 100 = 115.
    EXPECT_EQ(115.0f, sum.Evaluate(5.0f));

    sum.SetCount(3); // the same count changes nothing
    EXPECT_EQ(3, CCountedFunction::Live());
    EXPECT_EQ(115.0f, sum.Evaluate(5.0f));

    // Shrinking deletes the owned entries at positions 1 and 2 and keeps the first.
    sum.SetCount(1);
    EXPECT_EQ(1, CCountedFunction::Live());
    EXPECT_EQ(5.0f, sum.Evaluate(5.0f));

    // Growing back does not restore the entry dropped before, so the sum stays 5.
    sum.SetCount(2); // the new position is null, not the object dropped before
    EXPECT_EQ(5.0f, sum.Evaluate(5.0f));
    EXPECT_EQ(1, CCountedFunction::Live());
}

TEST(Aggregates, SetFunctionReplacesInsideTheListOnlyAndHonoursTheFlag)
{
    // Declared outside the block so that it outlives the composition, which must leave it alone
    // once ownership is off.
    CCountedFunction borrowed(0.0f, 1.0f);
    {
        CFunctionsComposition composition(2, true);
        composition.SetFunction(0, new CCountedFunction(2.0f, 0.0f));
        // Replacing an owned entry deletes the one it replaces; borrowed plus the new entry makes
        // two live.
        composition.SetFunction(0, new CCountedFunction(3.0f, 0.0f)); // deletes the first
        EXPECT_EQ(2, CCountedFunction::Live());

        CCountedFunction outside(0.0f, 0.0f);
        // Valid indices run from 0 to count - 1; both calls are ignored, and the stack object is
        // neither stored nor deleted.
        composition.SetFunction(2, &outside); // index == count: nothing changes
        composition.SetFunction(-1, &outside);
        EXPECT_EQ(2, composition.GetCount());
        // Entry 0 is 3x and entry 1 is null and skipped, so 3 * 2 = 6.
        EXPECT_EQ(6.0f, composition.Evaluate(2.0f));

        // Borrowed entries are left alone once the flag is cleared.
        composition.SetFunction(0, nullptr);
        // Setting the owned entry to null deleted it; borrowed and outside remain.
        EXPECT_EQ(2, CCountedFunction::Live());
        composition.SetOwned(false);
        composition.SetFunction(1, &borrowed);
        // Entry 0 is null and skipped, so the result is the borrowed 0x + 1, which is 1.
        EXPECT_EQ(1.0f, composition.Evaluate(2.0f));
    }
    // Only borrowed is left: outside went out of scope, and the non-owning composition did not
    // delete borrowed.
    EXPECT_EQ(1, CCountedFunction::Live());
}

// The stored list keeps every position, nulls included, and a read replaces whatever the aggregate
// held by entries it owns.
TEST(Aggregates, StoredListKeepsNullEntriesAndReadsBackOwned)
{
    CMemDataObject stored;
    {
        std::unique_ptr<TNFunctionsAggregate<IFunction>> sum(
            Make<SumOperation>({Library<&FL::Square>(), nullptr, Constant(1.0f)}));
        ASSERT_TRUE(sum->Serialize(stored));
    }
    // The stored form is a single functions object, so a composition can read the list a sum
    // wrote.
    EXPECT_EQ(1, MathTest::CountOf(stored));
    EXPECT_EQ(3, CompositeTest::ReadNestedInt(stored, "functions", "itemCount"));
    MathTest::CReadWith inspect([](const Tavro::Serialization::IReadDataStream& list) {
        // itemCount plus the three items item0 to item2.
        EXPECT_EQ(4, MathTest::CountOf(list));
        EXPECT_EQ(TFunction<&FL::Square>::GUID, CompositeTest::ReadStoredMember(list, "item0").type);
        const CompositeTest::StoredMember second = CompositeTest::ReadStoredMember(list, "item1");
        EXPECT_TRUE(second.present);
        // A null entry is stored as a present member marked null rather than left out, which keeps
        // the indices of later items.
        EXPECT_TRUE(second.isNull);
        EXPECT_EQ(CConstantFunction::GUID, CompositeTest::ReadStoredMember(list, "item2").type);
        return true;
    });
    EXPECT_TRUE(stored.ReadObject("functions", inspect));

    // Read into a non-owning operation: afterwards it owns what it read.
    CCountedFunction borrowed(1.0f, 0.0f);
    SumOperation sum(1, false);
    sum.SetFunction(0, &borrowed);
    // The borrowed entry is dropped without being deleted, because the sum did not own it; the
    // live count stays 1.
    EXPECT_TRUE(sum.DeSerialize(stored));
    EXPECT_EQ(1, CCountedFunction::Live());
    EXPECT_EQ(3, sum.GetCount());
    // Square(3) + 1 = 10, the null entry skipped.
    EXPECT_EQ(10.0f, sum.Evaluate(3.0f));
    std::unique_ptr<CFunctionsComposition> composition(new CFunctionsComposition());
    EXPECT_TRUE(composition->DeSerialize(stored));
    EXPECT_EQ(3, composition->GetCount());
    // Square(3) = 9 is passed to the constant function 1, which ignores it.
    EXPECT_EQ(1.0f, composition->Evaluate(3.0f)); // the constant comes last
}

namespace {

// Stored data that an aggregate read must reject.
struct DamagedListCase
{
    const char* name;
    std::function<void(IWriteDataStream&)> store;
};

// Writes the functions object with the given count and items; a count of -999 leaves itemCount
// out.
void WriteList(IWriteDataStream& stream, int count, std::function<void(IWriteDataStream&)> items)
{
    MathTest::CWriteWith list([=](IWriteDataStream& values) {
        if (count != -999)
            values.WriteInt("itemCount", count);
        items(values);
        return true;
    });
    stream.WriteObject("functions", list);
}

} // namespace

TEST(Aggregates, DamagedStoredListsLeaveTheAggregateEmpty)
{
    const CConstantFunction two(2.0f);
    auto twoItems = [&](IWriteDataStream& s) {
        WriteMember(s, "item0", &two);
        WriteMember(s, "item1", &two);
    };
    const DamagedListCase cases[] = {
        {"no functions object", [](IWriteDataStream&) {}},
        {"no itemCount", [&](IWriteDataStream& s) { WriteList(s, -999, twoItems); }},
        {"unregistered item1",
         [&](IWriteDataStream& s) {
             WriteList(s, 2, [&](IWriteDataStream& l) {
                 WriteMember(l, "item0", &two);
                 WriteMemberOfType(l, "item1", CompositeTest::kUnknownGUID);
             });
         }},
        {"missing item2", [&](IWriteDataStream& s) { WriteList(s, 3, twoItems); }},
        {"count over a million", [&](IWriteDataStream& s) { WriteList(s, 1000001, twoItems); }},
    };

    for (const DamagedListCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stored;
        c.store(stored);
        // Both aggregates start with owned counted entries, so the live count shows that a failed
        // read deletes them.
        DifferenceOperation difference(2, true);
        difference.SetFunction(0, new CCountedFunction(0.0f, 5.0f));
        CFunctionsComposition composition(1, true);
        composition.SetFunction(0, new CCountedFunction(0.0f, 5.0f));

        EXPECT_FALSE(difference.DeSerialize(stored));
        EXPECT_FALSE(composition.DeSerialize(stored));
        EXPECT_EQ(0, CCountedFunction::Live());
        EXPECT_EQ(0, difference.GetCount());
        EXPECT_EQ(0, composition.GetCount());
        EXPECT_EQ(0.0f, difference.Evaluate(4.0f));
        // Emptied aggregates fall back to their empty results: 0 for the difference and x for the
        // composition.
        EXPECT_EQ(4.0f, composition.Evaluate(4.0f));
    }

    // A negative count is an empty list: the aggregate ends empty and the read succeeds.
    CMemDataObject stored;
    // Items stored under a negative count are not read; the list counts as empty.
    WriteList(stored, -1, twoItems);
    CFunctionsComposition composition(1, true);
    composition.SetFunction(0, new CCountedFunction(0.0f, 5.0f));
    EXPECT_TRUE(composition.DeSerialize(stored));
    EXPECT_EQ(0, CCountedFunction::Live());
    EXPECT_EQ(0, composition.GetCount());
    EXPECT_EQ(4.0f, composition.Evaluate(4.0f));
}
