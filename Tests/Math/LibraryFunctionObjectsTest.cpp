/*
 * Tests the object wrappers TFunction<F> and TBinaryFunction<F> around the FunctionsLibrary
 * functions, driven by tables that pair each function with its GUID. For each class, the factory
 * must create it both as its own GUID and as its interface, and must refuse other interfaces and
 * lowercased GUIDs. Evaluation must match the free function on every sample, as judged by
 * MathTest::SameFloat. The tests also check that GetInstance returns one distinct shared object
 * per class, including under concurrent first requests, and that clones are separate. Finally, a
 * stored member must hold only the type and an empty content, read back through
 * TRuntimeDeSerializer, ignore foreign content, and refuse the wrong interface.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Math/MathTestSupport.h"
#include "Tavro/Math/IConstant.h"
#include "Tavro/Math/TBinaryFunction.h"
#include "Tavro/Math/TFunction.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/CTypeSerializer.h"
#include "Tavro/Serialization/TRuntimeDeSerializer.h"

using namespace Tavro::Math;
using MathTest::LowerCase;
using MathTest::SameFloat;
using Tavro::Runtime::CreateObject;
using Tavro::Serialization::CMemDataObject;
using Tavro::Serialization::CTypeSerializer;
using Tavro::Serialization::TRuntimeDeSerializer;
namespace FL = FunctionsLibrary;

namespace {

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// The samples include -0, both ends of the float range and NaN. A function of two variables is
// checked on all 12 × 12 = 144 pairs.
const float kSamples[] = {-1000.0f, -2.5f, -1.0f, -0.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.5f, 10.0f, kInf, kNaN};

// ---------------------------------------------------------------------------------------------
// One row per class of one variable: the GUID is written out here, independently of the
// header, because stored models depend on the exact text.

struct OneVariableClass
{
    const char* name;
    const char* guid;
    float (*function)(float);
    // CreateObject(guid, guid) seen as the concrete class.
    IFunction* (*createAsClass)(const char* guid);
    // Returns the class's shared object, which the tests never delete.
    const IFunction* (*instance)();
};

// The factory, asked with (guid, guid), returns the concrete class, so the void* is cast back to
// TFunction<F>* before converting to IFunction*. The table rows keep each guid paired with its own
// F.
template <float (*F)(float)>
IFunction* CreateFunctionAsClass(const char* guid)
{
    return static_cast<TFunction<F>*>(CreateObject(guid, guid));
}

// Builds one table row: the function's name as a string, the GUID, the library function, the
// matching creation helper, and the class's GetInstance.
#define ONE(function, guid)                                                                                            \
    {                                                                                                                  \
#function, guid, &FL::function, &CreateFunctionAsClass < &FL::function>,                                       \
            &TFunction < &FL::function> ::GetInstance                                                                  \
    }

const OneVariableClass kOneVariableClasses[] = {
    ONE(Identity, "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}"), ONE(Negate, "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}"),
    ONE(Square, "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}"),   ONE(SquareRoot, "{9BA5267D-D300-4315-8C25-BDF46423F139}"),
    ONE(Exp, "{40211AEA-B310-4254-BE94-B7E5B99CE707}"),      ONE(Log, "{7367BBAB-A156-48b9-A512-4F1912C56839}"),
    ONE(NormExp, "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}"),  ONE(NormLog, "{94E073D9-BACD-49be-B08C-A70980F5E84E}"),
    ONE(NormExp1, "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}"), ONE(NormLog1, "{10DF14BD-357A-4458-905B-369AD2FD8B21}"),
    ONE(NormExp2, "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}"), ONE(NormLog2, "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}"),
    ONE(NormExp3, "{F9CA1474-22AE-400b-AFC8-D9A077738A81}"), ONE(NormLog3, "{7F4CF089-3DF2-40e4-83F3-736603B40160}"),
    ONE(TodB, "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}"),     ONE(FromdB, "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}"),
    ONE(Not, "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}"),      ONE(Cos, "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}"),
    ONE(Sin, "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}"),      ONE(Tan, "{4E0F4888-B561-4e5a-9563-315B667D1E18}"),
    ONE(Cosh, "{83C7C189-D7BB-4b92-899F-892D82545E44}"),     ONE(Sinh, "{07429AE8-D018-4df8-B2F3-C9534773818F}"),
    ONE(Tanh, "{37350F24-0D6A-43ac-BAF2-EC78838DA237}"),     ONE(Floor, "{D40F8690-718C-4618-8C0F-0557C0DE4093}"),
    ONE(Ceil, "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}"),     ONE(Round, "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}"),
    ONE(Abs, "{7D162F87-5903-4052-9DE6-1A40211A5812}"),
};

#undef ONE

struct TwoVariableClass
{
    const char* name;
    const char* guid;
    float (*function)(float, float);
    // There is no shared-instance field here, because Module and Distance have no shared instance;
    // those that exist are listed separately below.
    IBinaryFunction* (*createAsClass)(const char* guid);
};

template <float (*F)(float, float)>
IBinaryFunction* CreateBinaryFunctionAsClass(const char* guid)
{
    // Casts back in the same way as CreateFunctionAsClass, with the binary class as the concrete
    // type.
    return static_cast<TBinaryFunction<F>*>(CreateObject(guid, guid));
}

#define TWO(function, guid)                                                                                            \
    {                                                                                                                  \
#function, guid, &FL::function, &CreateBinaryFunctionAsClass < &FL::function>                                  \
    }

const TwoVariableClass kTwoVariableClasses[] = {
    TWO(Average, "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}"),
    TWO(Max, "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}"),
    TWO(Min, "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}"),
    TWO(Sum, "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}"),
    TWO(Difference, "{B32E9916-D75D-4a9f-B240-C07B49A87E16}"),
    TWO(Product, "{6CD1764A-CCA1-4872-B522-E5D286388A08}"),
    TWO(Power, "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}"),
    TWO(Division, "{B5669294-5F80-4c67-B405-5D4B61363532}"),
    TWO(Module, "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}"),
    TWO(Distance, "{9704DD1D-629D-45ea-AB62-D54657D47EC9}"),
    TWO(Equality, "{63B8D979-D152-438a-87B6-B48231AA2B6E}"),
    TWO(NotEqual, "{BA4B3571-18B4-41af-90BE-C43889CFB186}"),
    TWO(LowerThan, "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}"),
    TWO(LowerThanEqual, "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}"),
    TWO(GreaterThan, "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}"),
    TWO(GreaterThanEqual, "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}"),
    TWO(And, "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}"),
    TWO(Or, "{31547569-62DE-4f2d-817B-E272ACD7E188}"),
    TWO(X, "{665E9CCB-3130-40d1-A010-CF45501EF826}"),
    TWO(Y, "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}"),
};

#undef TWO

// The 18 shared instances of two variables (Module and Distance have none).
const IBinaryFunction* const kSharedBinaryInstances[] = {
    TBinaryFunction<&FL::Average>::GetInstance(),     TBinaryFunction<&FL::Max>::GetInstance(),
    TBinaryFunction<&FL::Min>::GetInstance(),         TBinaryFunction<&FL::Sum>::GetInstance(),
    TBinaryFunction<&FL::Difference>::GetInstance(),  TBinaryFunction<&FL::Product>::GetInstance(),
    TBinaryFunction<&FL::Power>::GetInstance(),       TBinaryFunction<&FL::Division>::GetInstance(),
    TBinaryFunction<&FL::Equality>::GetInstance(),    TBinaryFunction<&FL::NotEqual>::GetInstance(),
    TBinaryFunction<&FL::LowerThan>::GetInstance(),   TBinaryFunction<&FL::LowerThanEqual>::GetInstance(),
    TBinaryFunction<&FL::GreaterThan>::GetInstance(), TBinaryFunction<&FL::GreaterThanEqual>::GetInstance(),
    TBinaryFunction<&FL::And>::GetInstance(),         TBinaryFunction<&FL::Or>::GetInstance(),
    TBinaryFunction<&FL::X>::GetInstance(),           TBinaryFunction<&FL::Y>::GetInstance(),
};

// Evaluation is compared sample by sample against the free function through SameFloat, so special
// results such as NaN or -0 are judged the same way for both.
void ExpectEvaluatesLike(const IFunction& object, float (*function)(float))
{
    for (float x : kSamples)
        EXPECT_TRUE(SameFloat(function(x), object.Evaluate(x))) << "x = " << x;
}

void ExpectEvaluatesLike(const IBinaryFunction& object, float (*function)(float, float))
{
    for (float x : kSamples)
        for (float y : kSamples)
            EXPECT_TRUE(SameFloat(function(x, y), object.Evaluate(x, y))) << "(" << x << ", " << y << ")";
}

// Writes the object as a polymorphic member "f" and reads it back as I.
template <class I>
std::unique_ptr<I> StoreAndReadBack(const Tavro::Serialization::ITypeSerializable& object, CMemDataObject& stream)
{
    // The checks are EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in
    // functions returning void. On failure, the result may be null, and each caller asserts on it.
    // The caller passes in the stream so that it can inspect what was written.
    CTypeSerializer writer(&object);
    EXPECT_TRUE(stream.WriteObject("f", writer));
    TRuntimeDeSerializer<I> reader;
    EXPECT_TRUE(stream.ReadObject("f", reader));
    return std::unique_ptr<I>(reader.GetObject());
}

// A member whose content holds values written by some other version.
void WriteMemberWithForeignContent(const char* guid, CMemDataObject& stream)
{
    // The content holds a float and a string that no library function object reads; reading it
    // back must still succeed.
    MathTest::CWriteWith content([](Tavro::Serialization::IWriteDataStream& values) {
        return values.WriteFloat("value", 7.0f) && values.WriteString("note", "another version");
    });
    // The member has the same three entries that CTypeSerializer writes: "isNull", "type" and
    // "content".
    MathTest::CWriteWith member([&](Tavro::Serialization::IWriteDataStream& values) {
        return values.WriteBool("isNull", false) && values.WriteString("type", guid) &&
               values.WriteObject("content", content);
    });
    ASSERT_TRUE(stream.WriteObject("f", member));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Functions of one variable

TEST(LibraryFunctionObjects, EveryOneVariableClassIsCreatableByClassAndByIFunction)
{
    // Each class is created along two routes, as its own class and through IFunction. Both objects
    // must report the GUID and evaluate like the library function.
    for (const OneVariableClass& c : kOneVariableClasses)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IFunction> asClass(c.createAsClass(c.guid));
        ASSERT_NE(nullptr, asClass);
        EXPECT_STREQ(c.guid, asClass->GetTypeId());
        ExpectEvaluatesLike(*asClass, c.function);

        // Asked for IFunction::GUID, the factory hands the object out as IFunction, so the void*
        // is cast straight to that type.
        std::unique_ptr<IFunction> asInterface(static_cast<IFunction*>(CreateObject(c.guid, IFunction::GUID)));
        ASSERT_NE(nullptr, asInterface);
        EXPECT_STREQ(c.guid, asInterface->GetTypeId());
        ExpectEvaluatesLike(*asInterface, c.function);
    }
}

TEST(LibraryFunctionObjects, OneVariableClassesAnswerNoOtherInterfaceAndNoOtherLetterCase)
{
    for (const OneVariableClass& c : kOneVariableClasses)
    {
        SCOPED_TRACE(c.name);
        // Only the class GUID and IFunction::GUID may succeed; both binary and constant interfaces
        // must be refused, and so must the further id on the next lines.
        EXPECT_EQ(nullptr, CreateObject(c.guid, IBinaryFunction::GUID));
        EXPECT_EQ(nullptr, CreateObject(c.guid, IConstant::GUID));
        EXPECT_EQ(nullptr, CreateObject(c.guid, "{EC7456EE-AA8C-421C-B49E-3E5CA6519665}"));
        const std::string lower = LowerCase(c.guid);
        // Makes sure lowercasing changed the GUID; otherwise the checks below would be testing the
        // exact GUID, which is expected to succeed.
        ASSERT_STRNE(c.guid, lower.c_str());
        EXPECT_EQ(nullptr, CreateObject(lower.c_str(), lower.c_str()));
        EXPECT_EQ(nullptr, CreateObject(lower.c_str(), IFunction::GUID));
    }
}

// A second call must return the same pointer. Inserting into the set fails on a duplicate, so no
// two classes may share an instance.
TEST(LibraryFunctionObjects, SharedInstanceIsOnePerClass)
{
    std::set<const IFunction*> seen;
    for (const OneVariableClass& c : kOneVariableClasses)
    {
        SCOPED_TRACE(c.name);
        const IFunction* shared = c.instance();
        ASSERT_NE(nullptr, shared);
        EXPECT_EQ(shared, c.instance());
        EXPECT_STREQ(c.guid, shared->GetTypeId());
        ExpectEvaluatesLike(*shared, c.function);
        EXPECT_TRUE(seen.insert(shared).second);
    }
}

// Deleting the clone must leave the shared instance in place and working.
TEST(LibraryFunctionObjects, CloneOfTheSharedIdentityIsSeparateAndDeletable)
{
    const IFunction* shared = TFunction<&FL::Identity>::GetInstance();
    IFunction* clone = shared->Clone();
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(shared, clone);
    EXPECT_STREQ(shared->GetTypeId(), clone->GetTypeId());
    ExpectEvaluatesLike(*clone, &FL::Identity);
    delete clone;
    EXPECT_EQ(shared, TFunction<&FL::Identity>::GetInstance());
    EXPECT_EQ(3.5f, shared->Evaluate(3.5f));
}

TEST(LibraryFunctionObjects, ConcurrentFirstRequestsGetOneSharedInstance)
{
    // Tanh's shared object is asked for by no other test, so these are the first requests.
    std::vector<const IFunction*> results(8, nullptr);
    // Each thread writes only its own slot, and all threads are joined before the results are
    // read, so the vector itself is never written concurrently.
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, i] { results[i] = TFunction<&FL::Tanh>::GetInstance(); });
    for (std::thread& thread : threads)
        thread.join();
    for (const IFunction* result : results)
        EXPECT_EQ(results[0], result);
}

TEST(LibraryFunctionObjects, OneVariableObjectsStoreOnlyTheirClassAndReadBack)
{
    for (const OneVariableClass& c : kOneVariableClasses)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stream;
        // The read-back object must be a new one, not the shared instance that was written.
        std::unique_ptr<IFunction> read = StoreAndReadBack<IFunction>(*c.instance(), stream);
        ASSERT_NE(nullptr, read);
        EXPECT_NE(c.instance(), read.get());
        EXPECT_STREQ(c.guid, read->GetTypeId());
        ExpectEvaluatesLike(*read, c.function);

        // The stored member: isNull false, the GUID, and an empty content.
        bool checked = false;
        MathTest::CReadWith inspect([&](const Tavro::Serialization::IReadDataStream& member) {
            bool isNull = true;
            EXPECT_TRUE(member.ReadBool("isNull", isNull));
            EXPECT_FALSE(isNull);
            char* type = nullptr;
            EXPECT_TRUE(member.ReadString("type", type));
            EXPECT_STREQ(c.guid, type);
            delete[] type;
            MathTest::CReadWith content([&](const Tavro::Serialization::IReadDataStream& values) {
                // Content with zero entries shows that these objects store nothing but their type.
                EXPECT_EQ(0, MathTest::CountOf(values));
                checked = true;
                return true;
            });
            return member.ReadObject("content", content);
        });
        EXPECT_TRUE(stream.ReadObject("f", inspect));
        EXPECT_TRUE(checked);
    }
}

// Round's halves-away-from-zero behaviour must survive a store and read-back: 2.5 → 3 and -2.5 →
// -3.
TEST(LibraryFunctionObjects, RoundStillRoundsHalvesAwayFromZeroAfterAReadBack)
{
    CMemDataObject stream;
    const TFunction<&FL::Round> round;
    std::unique_ptr<IFunction> read = StoreAndReadBack<IFunction>(round, stream);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(3.0f, read->Evaluate(2.5f));
    EXPECT_EQ(-3.0f, read->Evaluate(-2.5f));
}

// Content written by another version, holding "value" and "note", must not stop a read of any
// library function object, whether of one or two variables. The object still evaluates like its
// function.
TEST(LibraryFunctionObjects, StoredContentWithValuesIsIgnored)
{
    for (const OneVariableClass& c : kOneVariableClasses)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stream;
        WriteMemberWithForeignContent(c.guid, stream);
        TRuntimeDeSerializer<IFunction> reader;
        EXPECT_TRUE(stream.ReadObject("f", reader));
        std::unique_ptr<IFunction> read(reader.GetObject());
        ASSERT_NE(nullptr, read);
        ExpectEvaluatesLike(*read, c.function);
    }
    for (const TwoVariableClass& c : kTwoVariableClasses)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stream;
        WriteMemberWithForeignContent(c.guid, stream);
        TRuntimeDeSerializer<IBinaryFunction> reader;
        EXPECT_TRUE(stream.ReadObject("f", reader));
        std::unique_ptr<IBinaryFunction> read(reader.GetObject());
        ASSERT_NE(nullptr, read);
        ExpectEvaluatesLike(*read, c.function);
    }
}

// Serialize writes nothing, so it succeeds even on a stream that refuses every write.
TEST(LibraryFunctionObjects, SerializeWritesNothingEvenToARefusingStream)
{
    MathTest::CRefusingWriteStream refusing;
    EXPECT_TRUE(TFunction<&FL::Abs>().Serialize(refusing));
    EXPECT_TRUE(TBinaryFunction<&FL::Sum>().Serialize(refusing));
}

// ---------------------------------------------------------------------------------------------
// Functions of two variables

TEST(LibraryFunctionObjects, EveryTwoVariableClassIsCreatableByClassAndByIBinaryFunction)
{
    // The same two-route creation as for one variable, with IBinaryFunction as the interface.
    for (const TwoVariableClass& c : kTwoVariableClasses)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IBinaryFunction> asClass(c.createAsClass(c.guid));
        ASSERT_NE(nullptr, asClass);
        EXPECT_STREQ(c.guid, asClass->GetTypeId());
        ExpectEvaluatesLike(*asClass, c.function);

        std::unique_ptr<IBinaryFunction> asInterface(
            static_cast<IBinaryFunction*>(CreateObject(c.guid, IBinaryFunction::GUID)));
        ASSERT_NE(nullptr, asInterface);
        EXPECT_STREQ(c.guid, asInterface->GetTypeId());
        ExpectEvaluatesLike(*asInterface, c.function);
    }
}

// Only the class GUID and IBinaryFunction::GUID may succeed. The lowercase check is guarded by
// ASSERT_STRNE for the same reason as above.
TEST(LibraryFunctionObjects, TwoVariableClassesAnswerNoOtherInterfaceAndNoOtherLetterCase)
{
    for (const TwoVariableClass& c : kTwoVariableClasses)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nullptr, CreateObject(c.guid, IFunction::GUID));
        EXPECT_EQ(nullptr, CreateObject(c.guid, IConstant::GUID));
        EXPECT_EQ(nullptr, CreateObject(c.guid, "{C3FE0CFA-7AAC-413B-B803-A9B885B86EE1}"));
        const std::string lower = LowerCase(c.guid);
        ASSERT_STRNE(c.guid, lower.c_str());
        EXPECT_EQ(nullptr, CreateObject(lower.c_str(), lower.c_str()));
        EXPECT_EQ(nullptr, CreateObject(lower.c_str(), IBinaryFunction::GUID));
    }
}

// The 18 shared instances must be non-null and pairwise distinct. The first entry must be the same
// object as a fresh request for Average's instance and must report Average's GUID.
TEST(LibraryFunctionObjects, SharedBinaryInstancesAreOnePerClass)
{
    std::set<const IBinaryFunction*> seen;
    for (const IBinaryFunction* shared : kSharedBinaryInstances)
    {
        ASSERT_NE(nullptr, shared);
        EXPECT_TRUE(seen.insert(shared).second) << shared->GetTypeId();
    }
    EXPECT_EQ(TBinaryFunction<&FL::Average>::GetInstance(), kSharedBinaryInstances[0]);
    EXPECT_STREQ("{9038848C-7E52-4f6e-AE4A-ED90434DA85A}", kSharedBinaryInstances[0]->GetTypeId());
}

// Deleting the clone must leave the shared Average in place: afterwards it still gives (1 + 2) / 2
// = 1.5.
TEST(LibraryFunctionObjects, CloneOfTheSharedAverageIsSeparateAndDeletable)
{
    const IBinaryFunction* shared = TBinaryFunction<&FL::Average>::GetInstance();
    IBinaryFunction* clone = shared->Clone();
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(shared, clone);
    EXPECT_STREQ(shared->GetTypeId(), clone->GetTypeId());
    ExpectEvaluatesLike(*clone, &FL::Average);
    delete clone;
    EXPECT_EQ(1.5f, shared->Evaluate(1.0f, 2.0f));
}

// Each case uses arguments that give a different result if swapped: Difference(5, 2) = 3 but
// Difference(2, 5) = -3, and Power(2, 3) = 8. Module and Distance are built locally because they
// have no shared instance.
TEST(LibraryFunctionObjects, TwoVariableObjectsKeepTheArgumentOrder)
{
    struct Case
    {
        const IBinaryFunction* object;
        float x, y, expected;
    };
    const TBinaryFunction<&FL::Module> module;
    const TBinaryFunction<&FL::Distance> distance;
    const Case cases[] = {
        {TBinaryFunction<&FL::Difference>::GetInstance(), 5.0f, 2.0f, 3.0f},
        {TBinaryFunction<&FL::Difference>::GetInstance(), 2.0f, 5.0f, -3.0f},
        {TBinaryFunction<&FL::X>::GetInstance(), 5.0f, 2.0f, 5.0f},
        {TBinaryFunction<&FL::Y>::GetInstance(), 5.0f, 2.0f, 2.0f},
        {TBinaryFunction<&FL::Division>::GetInstance(), 5.0f, 2.0f, 2.5f},
        {TBinaryFunction<&FL::Power>::GetInstance(), 2.0f, 3.0f, 8.0f},
        {TBinaryFunction<&FL::LowerThan>::GetInstance(), 1.0f, 2.0f, 1.0f},
        {&module, 3.0f, 4.0f, 5.0f},
        {&distance, 2.0f, 5.0f, 3.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.object->Evaluate(c.x, c.y))
            << c.object->GetTypeId() << "(" << c.x << ", " << c.y << ")";
}

// With no shared instance, Module and Distance are reached here only through the factory by GUID:
// Module(3, 4) = 5 and Distance(2, 5) = 3.
TEST(LibraryFunctionObjects, ModuleAndDistanceAreMadeByGUIDAlone)
{
    std::unique_ptr<IBinaryFunction> module(
        static_cast<IBinaryFunction*>(CreateObject("{5300A115-1DD0-4694-B21A-6D6E1232AF8A}", IBinaryFunction::GUID)));
    std::unique_ptr<IBinaryFunction> distance(
        static_cast<IBinaryFunction*>(CreateObject("{9704DD1D-629D-45ea-AB62-D54657D47EC9}", IBinaryFunction::GUID)));
    ASSERT_NE(nullptr, module);
    ASSERT_NE(nullptr, distance);
    EXPECT_EQ(5.0f, module->Evaluate(3.0f, 4.0f));
    EXPECT_EQ(3.0f, distance->Evaluate(2.0f, 5.0f));
}

// Each class is created as its own type and passed through a store and read-back, after which it
// must keep its GUID and evaluation. LowerThanEqual is checked on its boundary case 2 ≤ 2 and on 3
// ≤ 2.
TEST(LibraryFunctionObjects, TwoVariableObjectsStoreOnlyTheirClassAndReadBack)
{
    for (const TwoVariableClass& c : kTwoVariableClasses)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IBinaryFunction> original(c.createAsClass(c.guid));
        ASSERT_NE(nullptr, original);
        CMemDataObject stream;
        std::unique_ptr<IBinaryFunction> read = StoreAndReadBack<IBinaryFunction>(*original, stream);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ(c.guid, read->GetTypeId());
        ExpectEvaluatesLike(*read, c.function);
    }

    CMemDataObject stream;
    std::unique_ptr<IBinaryFunction> lowerThanEqual =
        StoreAndReadBack<IBinaryFunction>(*TBinaryFunction<&FL::LowerThanEqual>::GetInstance(), stream);
    ASSERT_NE(nullptr, lowerThanEqual);
    EXPECT_EQ(1.0f, lowerThanEqual->Evaluate(2.0f, 2.0f));
    EXPECT_EQ(0.0f, lowerThanEqual->Evaluate(3.0f, 2.0f));
}

// The stored type names a one-variable class, so a reader expecting IBinaryFunction fails and
// yields no object.
TEST(LibraryFunctionObjects, AFunctionOfOneVariableDoesNotReadBackAsTwoVariables)
{
    CMemDataObject stream;
    CTypeSerializer writer(TFunction<&FL::Identity>::GetInstance());
    ASSERT_TRUE(stream.WriteObject("f", writer));
    TRuntimeDeSerializer<IBinaryFunction> reader;
    EXPECT_FALSE(stream.ReadObject("f", reader));
    EXPECT_EQ(nullptr, reader.GetObject());
}
