/*
 * Exercises four holder classes: the one- and two-variable function proxies, the composition of a
 * function with a binary function, and the composition of a function with a constant. Each holder
 * takes its members with an owned flag. The counted helpers from the composite test support report
 * through Live() how many instances exist, so the tests check by counts that owned members are
 * deleted exactly once and borrowed ones never. The reading tests store members into a memory
 * object by hand, read the holder from it and expect defaults for any member that fails. Writing,
 * reading back and cloning are checked last.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Math/CompositeTestSupport.h"
#include "Tavro/Math/CBinaryFunctionComposition.h"
#include "Tavro/Math/CBinaryFunctionProxy.h"
#include "Tavro/Math/CConstant.h"
#include "Tavro/Math/CConstantBinaryFunction.h"
#include "Tavro/Math/CConstantComposition.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Math/CFunctionProxy.h"
#include "Tavro/Math/TBinaryFunction.h"
#include "Tavro/Math/TFunction.h"
#include "Tavro/Serialization/CMemDataObject.h"

using namespace Tavro::Math;
using CompositeTest::CCountedBinaryFunction;
using CompositeTest::CCountedConstant;
using CompositeTest::CCountedFunction;
using Tavro::Serialization::CMemDataObject;
using Tavro::Serialization::IWriteDataStream;

namespace {

namespace FL = FunctionsLibrary;

// The shared identity instance that a null proxy falls back to; tests call it after the proxies
// are gone to show it was not deleted.
const IFunction* SharedIdentity()
{
    return TFunction<&FL::Identity>::GetInstance();
}

// The shared average instance, the two-variable counterpart of the identity fallback.
const IBinaryFunction* SharedAverage()
{
    return TBinaryFunction<&FL::Average>::GetInstance();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and evaluation

TEST(Proxies, NullTargetsFallBackToIdentityAndAverageBorrowed)
{
    // Passing "owned" with a null target must not make the proxy own the shared object:
    // destroying these proxies would otherwise delete a static (caught by the sanitizer).
    {
        // With no target the proxy acts as the identity: 0.25 comes back unchanged.
        CFunctionProxy proxy(nullptr, true);
        EXPECT_EQ(0.25f, proxy.Evaluate(0.25f));
        // Falls back to the average: (2 + 4) / 2 = 3.
        CBinaryFunctionProxy binaryProxy(nullptr, true);
        EXPECT_EQ(3.0f, binaryProxy.Evaluate(2.0f, 4.0f));
    }
    // These calls run after both proxies were destroyed, so they reach working shared objects only
    // if the proxies left them alone.
    EXPECT_EQ(-7.0f, SharedIdentity()->Evaluate(-7.0f));
    EXPECT_EQ(3.0f, SharedAverage()->Evaluate(2.0f, 4.0f));
}

TEST(Proxies, SetFunctionDeletesAnOwnedTargetOnceAndNeverABorrowedOne)
{
    // The expectations below (6, then 1 at x = 3, and 5 here) fit the two constructor arguments
    // acting as slope and offset.
    CCountedFunction borrowed(0.0f, 5.0f);
    // Live() counts the counted functions in existence; so far only this stack object.
    ASSERT_EQ(1, CCountedFunction::Live());
    {
        CFunctionProxy proxy(new CCountedFunction(2.0f, 0.0f), true);
        EXPECT_EQ(2, CCountedFunction::Live());
        EXPECT_EQ(6.0f, proxy.Evaluate(3.0f));

        // The count stays at 2: one new target was made and the old owned one was deleted.
        proxy.SetFunction(new CCountedFunction(0.0f, 1.0f), true);
        EXPECT_EQ(2, CCountedFunction::Live()); // the first target went, once
        EXPECT_EQ(1.0f, proxy.Evaluate(3.0f));

        // Rebinding to a borrowed target deletes the owned one, leaving only the stack object.
        proxy.SetFunction(&borrowed, false);
        EXPECT_EQ(1, CCountedFunction::Live());
        EXPECT_EQ(5.0f, proxy.Evaluate(3.0f));
    }
    // The borrowed target outlives the proxy.
    EXPECT_EQ(1, CCountedFunction::Live());
    // Still usable after the proxy was destroyed, so the proxy did not delete it.
    EXPECT_EQ(5.0f, borrowed.Evaluate(0.0f));
}

TEST(Proxies, SeveralProxiesShareOneTargetThatOnlyOneOwns)
{
    {
        // Owns its own target, apart from the object bound below.
        CBinaryFunctionProxy owner(new CCountedBinaryFunction(4.0f), true);
        CBinaryFunctionProxy first;
        CBinaryFunctionProxy second;
        // Rebinding: the first proxy of a name owns a clone, the others borrow it.
        auto* bound = new CCountedBinaryFunction(9.0f);
        // first owns the object and second only points at it; locals are destroyed in reverse
        // order, so second goes before first and never outlives the object.
        first.SetFunction(bound, true);
        second.SetFunction(bound, false);
        EXPECT_EQ(9.0f, first.Evaluate(0.0f, 0.0f));
        EXPECT_EQ(9.0f, second.Evaluate(1.0f, 1.0f));
        EXPECT_EQ(4.0f, owner.Evaluate(1.0f, 1.0f));
        // The owner's target plus the one bound object, so neither SetFunction made a counted
        // copy.
        EXPECT_EQ(2, CCountedBinaryFunction::Live());
    }
    // Every counted object was deleted: the bound one by first, the other by owner.
    EXPECT_EQ(0, CCountedBinaryFunction::Live());
}

TEST(Compositions, ApplyTheFunctionToTheInnerResult)
{
    // Borrowed shared instances; the result is -(2 + 3) = -5.
    CBinaryFunctionComposition negatedSum(TFunction<&FL::Negate>::GetInstance(),
                                          TBinaryFunction<&FL::Sum>::GetInstance(), false);
    EXPECT_EQ(-5.0f, negatedSum.Evaluate(2.0f, 3.0f));

    // Owned members: Square applied to the constant 3 gives 9.
    CConstantComposition squaredThree(new TFunction<&FL::Square>(), new CConstant(3.0f), true);
    EXPECT_EQ(9.0f, squaredThree.GetValue());

    // A default composition gives 3 at (2, 4), the average passed through unchanged.
    CBinaryFunctionComposition made;
    EXPECT_EQ(3.0f, made.Evaluate(2.0f, 4.0f));
    // A default constant composition yields 0.
    CConstantComposition madeConstant;
    EXPECT_EQ(0.0f, madeConstant.GetValue());
}

TEST(Compositions, OwnedMembersAreDeletedWithTheHolderBorrowedOnesAreNot)
{
    CCountedFunction borrowedFunction(1.0f, 0.0f);
    CCountedConstant borrowedConstant(2.0f);
    {
        // The owned pair gives 5 from the constant 4, while the borrowed pair passes its constant
        // 2 through.
        CConstantComposition owning(new CCountedFunction(1.0f, 1.0f), new CCountedConstant(4.0f), true);
        CConstantComposition borrowing(&borrowedFunction, &borrowedConstant, false);
        EXPECT_EQ(5.0f, owning.GetValue());
        EXPECT_EQ(2.0f, borrowing.GetValue());
        EXPECT_EQ(2, CCountedFunction::Live());
        EXPECT_EQ(2, CCountedConstant::Live());
    }
    // Leaving the scope deleted the owned pair; only the stack objects remain.
    EXPECT_EQ(1, CCountedFunction::Live());
    EXPECT_EQ(1, CCountedConstant::Live());
}

// ---------------------------------------------------------------------------------------------
// Reading: every failed member gets its default; a member stored as null counts as failed.

namespace {

// One holder class seen alike by the failed-read table.
struct HolderCase
{
    // Shown by SCOPED_TRACE, so a failure names its case.
    const char* name;
    // Makes the holder with owned counted members (so a test sees them deleted on reading).
    std::function<Tavro::Serialization::ITypeSerializable*()> make;
    // Writes the stored members of the case into the stream.
    std::function<void(IWriteDataStream&)> store;
    // The expected DeSerialize result; in the table only the cases where every stored member is
    // read expect true.
    bool expectedResult;
    // The holder's result at the probe arguments (x, y) = (3, 5) after the read.
    float expected;
};

// Evaluates a holder through whichever interface it implements, trying one and then two variables;
// the final reference cast throws std::bad_cast for any other type, which fails the test.
float Probe(const Tavro::Serialization::ITypeSerializable& object)
{
    if (auto* f = dynamic_cast<const IFunction*>(&object))
        return f->Evaluate(3.0f);
    if (auto* b = dynamic_cast<const IBinaryFunction*>(&object))
        return b->Evaluate(3.0f, 5.0f);
    return dynamic_cast<const IConstant&>(object).GetValue();
}

// Stores nothing, so the holder is read from an empty object.
void Nothing(IWriteDataStream&)
{
}

} // namespace

TEST(ProxiesAndCompositions, FailedOrNullMembersInstallTheirDefaults)
{
    using CompositeTest::WriteMember;
    using CompositeTest::WriteMemberOfType;
    // The makers return the base type so that all four fit the table's single make signature.
    auto makeProxy = [] {
        return static_cast<Tavro::Serialization::ITypeSerializable*>(
            new CFunctionProxy(new CCountedFunction(10.0f, 0.0f), true));
    };
    auto makeBinaryProxy = [] {
        return static_cast<Tavro::Serialization::ITypeSerializable*>(
            new CBinaryFunctionProxy(new CCountedBinaryFunction(10.0f), true));
    };
    auto makeBinaryComposition = [] {
        return static_cast<Tavro::Serialization::ITypeSerializable*>(
            new CBinaryFunctionComposition(new CCountedFunction(10.0f, 0.0f), new CCountedBinaryFunction(10.0f), true));
    };
    auto makeConstantComposition = [] {
        return static_cast<Tavro::Serialization::ITypeSerializable*>(
            new CConstantComposition(new CCountedFunction(10.0f, 0.0f), new CCountedConstant(10.0f), true));
    };
    // Plain, uncounted stored members: a constant function 2, a constant 7 and the product.
    const CConstantFunction two(2.0f);
    const CConstant seven(7.0f);
    const TBinaryFunction<&FL::Product> product;

    // Expected values at (3, 5): the identity gives 3, the average 4 and the product 15; the
    // constant function 2 gives 2 whatever it is applied to. For example, "only binaryFunction"
    // gives 15 because the product is installed while the missing function falls back to the
    // identity, so a failed member does not discard the members read beside it.
    const HolderCase cases[] = {
        {"proxy, empty object", makeProxy, Nothing, false, 3.0f},
        {"proxy, null member", makeProxy, [](IWriteDataStream& s) { WriteMember(s, "value", nullptr); }, false, 3.0f},
        {"proxy, unknown class", makeProxy,
         [](IWriteDataStream& s) { WriteMemberOfType(s, "value", CompositeTest::kUnknownGUID); }, false, 3.0f},
        {"proxy, read", makeProxy, [&](IWriteDataStream& s) { WriteMember(s, "value", &two); }, true, 2.0f},
        {"binary proxy, empty object", makeBinaryProxy, Nothing, false, 4.0f},
        {"binary proxy, null member", makeBinaryProxy, [](IWriteDataStream& s) { WriteMember(s, "value", nullptr); },
         false, 4.0f},
        {"binary proxy, one-variable class", makeBinaryProxy,
         [&](IWriteDataStream& s) { WriteMember(s, "value", &two); }, false, 4.0f},
        {"binary composition, only binaryFunction", makeBinaryComposition,
         [&](IWriteDataStream& s) { WriteMember(s, "binaryFunction", &product); }, false, 15.0f},
        {"binary composition, function of another interface", makeBinaryComposition,
         [&](IWriteDataStream& s) {
             // A two-variable class stored where a one-variable function is expected: the read of
             // "function" fails and it falls back to the identity.
             WriteMemberOfType(s, "function", CConstantBinaryFunction::GUID);
             WriteMember(s, "binaryFunction", &product);
         },
         false, 15.0f},
        {"binary composition, null binaryFunction", makeBinaryComposition,
         [&](IWriteDataStream& s) {
             // The constant function 2 is kept although binaryFunction fails, so the result is 2
             // rather than the default's 4.
             WriteMember(s, "function", &two);
             WriteMember(s, "binaryFunction", nullptr);
         },
         false, 2.0f},
        {"binary composition, empty object", makeBinaryComposition, Nothing, false, 4.0f},
        {"constant composition, empty object", makeConstantComposition, Nothing, false, 0.0f},
        {"constant composition, null function", makeConstantComposition,
         [&](IWriteDataStream& s) {
             // The null function falls back to the identity, so the constant 7 passes through.
             WriteMember(s, "function", nullptr);
             WriteMember(s, "constFunction", &seven);
         },
         false, 7.0f},
        {"constant composition, only function", makeConstantComposition,
         [&](IWriteDataStream& s) { WriteMember(s, "function", &two); }, false, 2.0f},
        {"constant composition, both", makeConstantComposition,
         [&](IWriteDataStream& s) {
             WriteMember(s, "function", &two);
             WriteMember(s, "constFunction", &seven);
         },
         true, 2.0f},
    };

    // Each case gets a fresh holder and a fresh stored object, so counts from one case cannot leak
    // into the next.
    for (const HolderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Tavro::Serialization::ITypeSerializable> holder(c.make());
        CMemDataObject stored;
        // The memory object is written as a stream here and read as one below.
        c.store(stored);
        EXPECT_EQ(c.expectedResult, holder->DeSerialize(stored));
        // Probed after the read, so the value shows which members were installed.
        EXPECT_EQ(c.expected, Probe(*holder));
        // The owned members held before the read are gone, whatever the outcome.
        EXPECT_EQ(0, CCountedFunction::Live());
        EXPECT_EQ(0, CCountedBinaryFunction::Live());
        EXPECT_EQ(0, CCountedConstant::Live());
        // A holder that fell back to defaults can still be written.
        CMemDataObject written;
        // The output is discarded; only the success of writing the defaults is checked.
        EXPECT_TRUE(holder->Serialize(written));
    }
}

// ---------------------------------------------------------------------------------------------
// Writing, reading back and cloning

TEST(ProxiesAndCompositions, StoredHoldersReadBackAsOwnedObjectsOfTheSameClasses)
{
    // Receives all four holders as nested objects; the holders themselves are destroyed at the end
    // of the block.
    CMemDataObject stored;
    {
        CFunctionProxy proxy(new CConstantFunction(2.0f), true);
        // Borrows the shared Max; reading back must still give a working object.
        CBinaryFunctionProxy binaryProxy(TBinaryFunction<&FL::Max>::GetInstance(), false);
        CBinaryFunctionComposition composition(TFunction<&FL::Negate>::GetInstance(),
                                               TBinaryFunction<&FL::Sum>::GetInstance(), false);
        CConstantComposition constant(new TFunction<&FL::Square>(), new CConstant(3.0f), true);
        ASSERT_TRUE(stored.WriteObject("proxy", proxy));
        ASSERT_TRUE(stored.WriteObject("binaryProxy", binaryProxy));
        ASSERT_TRUE(stored.WriteObject("composition", composition));
        ASSERT_TRUE(stored.WriteObject("constant", constant));
    }
    // The entries name the held classes.
    CMemDataObject written;
    // A temporary proxy written on its own, so that its "value" member can be inspected.
    CFunctionProxy(new CConstantFunction(2.0f), true).Serialize(written);
    // The stored type of the member is the held class's GUID.
    EXPECT_EQ(CConstantFunction::GUID, CompositeTest::ReadStoredMember(written, "value").type);

    // Everything written above is gone; what is read back stands alone.
    CFunctionProxy proxy;
    CBinaryFunctionProxy binaryProxy;
    CBinaryFunctionComposition composition;
    CConstantComposition constant;
    // Each default holder is replaced by what its stored entry describes.
    EXPECT_TRUE(stored.ReadObject("proxy", proxy));
    EXPECT_TRUE(stored.ReadObject("binaryProxy", binaryProxy));
    EXPECT_TRUE(stored.ReadObject("composition", composition));
    EXPECT_TRUE(stored.ReadObject("constant", constant));
    // The constant function 2 ignores its argument; Max(-1, 4) = 4; -(2 + 3) = -5; 3 squared is 9.
    EXPECT_EQ(2.0f, proxy.Evaluate(-1.0f));
    EXPECT_EQ(4.0f, binaryProxy.Evaluate(-1.0f, 4.0f));
    EXPECT_EQ(-5.0f, composition.Evaluate(2.0f, 3.0f));
    EXPECT_EQ(9.0f, constant.GetValue());
}

TEST(ProxiesAndCompositions, SerializeWritesEveryEntryEvenAfterARefusal)
{
    // Refuses only the object named "function" and records every name it is asked to write.
    CompositeTest::CRefusingOneObjectStream stream("function");
    CBinaryFunctionComposition composition;
    EXPECT_FALSE(composition.Serialize(stream));
    // The refusal does not stop the holder: it goes on to binaryFunction and still reports failure
    // overall.
    EXPECT_EQ((std::vector<std::string>{"function", "binaryFunction"}), stream.Attempted());
    EXPECT_TRUE(stream.HasValue("binaryFunction"));

    CompositeTest::CRefusingOneObjectStream constantStream("function");
    // The same for the constant composition: the refusal of function still lets constFunction
    // through.
    EXPECT_FALSE(CConstantComposition().Serialize(constantStream));
    EXPECT_TRUE(constantStream.HasValue("constFunction"));

    // Every write fails, so the single member of each proxy fails too.
    MathTest::CRefusingWriteStream refusing;
    EXPECT_FALSE(CFunctionProxy().Serialize(refusing));
    EXPECT_FALSE(CBinaryFunctionProxy().Serialize(refusing));
}

TEST(ProxiesAndCompositions, ClonesOwnSeparateCopiesOfEveryMember)
{
    // Clones of holders that borrow the shared objects own their own copies: deleting the
    // clones must leave the shared objects alone (a wrong delete is caught by the sanitizer).
    {
        // Clones of default holders, which hold the shared fallback objects.
        std::unique_ptr<IFunction> proxy(CFunctionProxy().Clone());
        std::unique_ptr<IBinaryFunction> binaryProxy(CBinaryFunctionProxy().Clone());
        std::unique_ptr<IBinaryFunction> composition(CBinaryFunctionComposition().Clone());
        EXPECT_EQ(0.5f, proxy->Evaluate(0.5f));
        EXPECT_EQ(3.0f, binaryProxy->Evaluate(2.0f, 4.0f));
        EXPECT_EQ(3.0f, composition->Evaluate(2.0f, 4.0f));
    }
    // Runs after the clones were deleted, so the shared identity survived them.
    EXPECT_EQ(0.5f, SharedIdentity()->Evaluate(0.5f));

    // A clone outlives its source's owned members.
    std::unique_ptr<IFunction> proxyClone;
    std::unique_ptr<IConstant> constantClone;
    {
        CFunctionProxy proxy(new CCountedFunction(2.0f, 1.0f), true);
        CConstantComposition constant(new CCountedFunction(3.0f, 0.0f), new CCountedConstant(2.0f), true);
        proxyClone.reset(proxy.Clone());
        constantClone.reset(constant.Clone());
        // Two in the sources plus one copy in each clone.
        EXPECT_EQ(4, CCountedFunction::Live());
    }
    // The sources' members are gone; the two left belong to the clones, as does the one constant.
    EXPECT_EQ(2, CCountedFunction::Live());
    EXPECT_EQ(1, CCountedConstant::Live());
    // The clones still give the sources' results, 7 at x = 3 and 6, from their own copies.
    EXPECT_EQ(7.0f, proxyClone->Evaluate(3.0f));
    EXPECT_EQ(6.0f, constantClone->GetValue());
    // Resetting deletes the clones, and with them their copies.
    proxyClone.reset();
    constantClone.reset();
    EXPECT_EQ(0, CCountedFunction::Live());
    EXPECT_EQ(0, CCountedConstant::Live());
}
