/*
 * Runs the same checks over the three constant classes, CConstant, CConstantFunction and
 * CConstantBinaryFunction, through a table of ConstantClass rows that Describe builds for each
 * class and its interface. Each row binds making, reading, setting and cloning through the right
 * type, so one loop body covers all three classes. The tests cover results that ignore the
 * arguments, and factory creation under exact, case-sensitive GUID pairs only. They also cover
 * DeSerialize needing a float "value", Serialize writing that one entry, and independent clones.
 * Last come the stored layout of a polymorphic member and reading it back through CTypeSerializer
 * and TRuntimeDeSerializer.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "Math/MathTestSupport.h"
#include "Tavro/Math/CConstant.h"
#include "Tavro/Math/CConstantBinaryFunction.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/CTypeSerializer.h"
#include "Tavro/Serialization/TRuntimeDeSerializer.h"

using namespace Tavro::Math;
using Tavro::Runtime::CreateObject;
using Tavro::Serialization::CMemDataObject;
using Tavro::Serialization::CTypeSerializer;
using Tavro::Serialization::ITypeSerializable;
using Tavro::Serialization::TRuntimeDeSerializer;

namespace {

// Infinities and NaN are passed as arguments to show that a constant never lets them through.
const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The three constant classes seen alike: what each holds, however it is asked.
struct ConstantClass
{
    const char* name;
    const char* guid;
    const char* interfaceGuid;
    // A new object of the class holding value, seen through its serialisable face.
    ITypeSerializable* (*make)(float value);
    // The value that the object (seen through its interface) returns.
    float (*valueOf)(const ITypeSerializable& object);
    // Asks the factory for (class id, interface id); null when it makes nothing.
    ITypeSerializable* (*create)(const char* classId, const char* interfaceId);
    // Goes through the concrete class, because SetValue is called on C and not on the interface.
    void (*setValue)(ITypeSerializable& object, float value);
    // Returns a new object that the caller owns; the tests hold it in a unique_ptr.
    ITypeSerializable* (*clone)(const ITypeSerializable& object);
};

// The value that the object returns through its interface I, whatever the arguments.
template <class I>
float ValueThrough(const ITypeSerializable& object)
{
    // The reference form of dynamic_cast throws std::bad_cast instead of returning null, so a row
    // paired with the wrong interface fails loudly.
    const I& face = dynamic_cast<const I&>(object);
    // The branch is picked at compile time, so each instantiation calls only the method its
    // interface has. The arguments 12, -3 and 4 are arbitrary: a constant must return its value
    // whatever they are.
    if constexpr (std::is_same_v<I, IConstant>)
        return face.GetValue();
    else if constexpr (std::is_same_v<I, IFunction>)
        return face.Evaluate(12.0f);
    else
        return face.Evaluate(-3.0f, 4.0f);
}

template <class C, class I>
ConstantClass Describe(const char* name, const char* guid)
{
    // Value-initialisation starts every field as null, so a field that is not set below stays null
    // rather than holding garbage.
    ConstantClass c{};
    c.name = name;
    c.guid = guid;
    c.interfaceGuid = I::GUID;
    c.make = [](float value) -> ITypeSerializable* { return new C(value); };
    c.valueOf = &ValueThrough<I>;
    // CreateObject returns void*, so the pointer must first be cast back to the exact type the
    // factory produced for that interface id. Only then can the implicit conversion to
    // ITypeSerializable* apply the right base-class offset.
    c.create = [](const char* classId, const char* interfaceId) -> ITypeSerializable* {
        void* made = CreateObject(classId, interfaceId);
        if (made == nullptr)
            return nullptr;
        // The factory hands the object out as the interface asked for.
        if (std::string(interfaceId) == C::GUID)
            return static_cast<C*>(made);
        // Any interface id other than the class GUID is taken to be I, because the factory returns
        // null for every other interface.
        return static_cast<I*>(made);
    };
    // Throws std::bad_cast if the object is not a C.
    c.setValue = [](ITypeSerializable& object, float value) { dynamic_cast<C&>(object).SetValue(value); };
    c.clone = [](const ITypeSerializable& object) -> ITypeSerializable* {
        // Clone is reached through the interface, so the row tests the virtual call a model would
        // make.
        return dynamic_cast<const I&>(object).Clone();
    };
    return c;
}

// The GUIDs are written out here, independently of the headers: stored models depend on
// the exact text.
std::vector<ConstantClass> ConstantClasses()
{
    // The order of the rows fixes the order of the SCOPED_TRACE names in the failure output.
    return {
        Describe<CConstant, IConstant>("CConstant", "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}"),
        Describe<CConstantFunction, IFunction>("CConstantFunction", "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}"),
        Describe<CConstantBinaryFunction, IBinaryFunction>("CConstantBinaryFunction",
                                                           "{D21815E0-885C-4996-B493-90E08E953055}"),
    };
}

} // namespace

// NaN and both infinities are included, and every pair of arguments is tried for the binary class.
// This adds up to 6 single and 36 pair evaluations, each of which must give exactly 2.5.
TEST(Constants, EvaluateToTheirValueForEveryArgument)
{
    const CConstantFunction function(2.5f);
    const CConstantBinaryFunction binary(2.5f);
    const float arguments[] = {-1000.0f, 0.0f, 1000.0f, kInf, -kInf, kNaN};
    for (float x : arguments)
    {
        EXPECT_EQ(2.5f, function.Evaluate(x)) << x;
        for (float y : arguments)
            EXPECT_EQ(2.5f, binary.Evaluate(x, y)) << x << ", " << y;
    }
    EXPECT_EQ(2.5f, CConstant(2.5f).GetValue());
    // A default-constructed CConstant holds 0.
    EXPECT_EQ(0.0f, CConstant().GetValue());
}

// For each class, the class GUID paired with itself or with its interface GUID yields an object of
// that type holding 0. Pairing it with any other constant interface yields nothing. A lowercased
// class or interface GUID also yields nothing, so the match is case-sensitive.
TEST(Constants, FactoryMakesValueZeroThroughBothPairsOnly)
{
    for (const ConstantClass& c : ConstantClasses())
    {
        SCOPED_TRACE(c.name);
        for (const char* interfaceId : {c.guid, c.interfaceGuid})
        {
            std::unique_ptr<ITypeSerializable> made(c.create(c.guid, interfaceId));
            ASSERT_NE(nullptr, made) << interfaceId;
            EXPECT_STREQ(c.guid, made->GetTypeId());
            EXPECT_EQ(0.0f, c.valueOf(*made));
        }
        // The class's own interface is skipped here because the loop above has already shown that
        // it succeeds.
        for (const char* otherInterface : {IConstant::GUID, IFunction::GUID, IBinaryFunction::GUID})
        {
            if (std::string(otherInterface) != c.interfaceGuid)
            {
                EXPECT_EQ(nullptr, CreateObject(c.guid, otherInterface)) << otherInterface;
            }
        }
        const std::string lower = MathTest::LowerCase(c.guid);
        EXPECT_EQ(nullptr, CreateObject(lower.c_str(), lower.c_str()));
        EXPECT_EQ(nullptr, CreateObject(lower.c_str(), c.interfaceGuid));
        const std::string lowerInterface = MathTest::LowerCase(c.interfaceGuid);
        EXPECT_EQ(nullptr, CreateObject(c.guid, lowerInterface.c_str()));
    }
}

// The value is checked after each failed DeSerialize to show that a failure leaves the object
// unchanged. An empty stream fails, and so does an int stored under "value": only a float is
// accepted.
TEST(Constants, DeSerializeNeedsTheValue)
{
    for (const ConstantClass& c : ConstantClasses())
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ITypeSerializable> object(c.make(5.0f));

        CMemDataObject empty;
        EXPECT_FALSE(object->DeSerialize(empty));
        EXPECT_EQ(5.0f, c.valueOf(*object));

        CMemDataObject wrongKind;
        wrongKind.WriteInt("value", 3);
        EXPECT_FALSE(object->DeSerialize(wrongKind));
        EXPECT_EQ(5.0f, c.valueOf(*object));

        CMemDataObject stored;
        stored.WriteFloat("value", 3.0f);
        EXPECT_TRUE(object->DeSerialize(stored));
        EXPECT_EQ(3.0f, c.valueOf(*object));
    }
}

// Serialize must write exactly one entry, the float "value". When the stream refuses the write,
// Serialize must return false.
TEST(Constants, SerializeWritesTheValueAndReportsARefusal)
{
    for (const ConstantClass& c : ConstantClasses())
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ITypeSerializable> object(c.make(-0.75f));
        CMemDataObject stream;
        EXPECT_TRUE(object->Serialize(stream));
        EXPECT_EQ(1, stream.GetCount());
        float value = 0.0f;
        EXPECT_TRUE(stream.ReadFloat("value", value));
        EXPECT_EQ(-0.75f, value);

        MathTest::CRefusingWriteStream refusing;
        EXPECT_FALSE(object->Serialize(refusing));
    }
}

// The original is changed after cloning, so the clone's 1.5 shows that it holds its own copy of
// the value.
TEST(Constants, CloneKeepsTheValueAtTheTimeOfCloning)
{
    for (const ConstantClass& c : ConstantClasses())
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ITypeSerializable> object(c.make(1.5f));
        std::unique_ptr<ITypeSerializable> clone(c.clone(*object));
        ASSERT_NE(nullptr, clone);
        EXPECT_NE(object.get(), clone.get());
        EXPECT_STREQ(c.guid, clone->GetTypeId());
        c.setValue(*object, 9.0f);
        EXPECT_EQ(9.0f, c.valueOf(*object));
        EXPECT_EQ(1.5f, c.valueOf(*clone));
    }
}

// Written through CTypeSerializer, a member holds exactly three entries: "isNull" false, "type"
// set to the class GUID, and a "content" object holding the single float "value".
TEST(Constants, ConstantFunctionAsAMemberHasTheStoredLayout)
{
    const CConstantFunction function(2.0f);
    CMemDataObject stream;
    CTypeSerializer writer(&function);
    ASSERT_TRUE(stream.WriteObject("curve", writer));

    // The flag proves that the innermost callback ran; without it, a ReadObject that skipped the
    // content would let every EXPECT inside go untested.
    bool checked = false;
    MathTest::CReadWith inspect([&](const Tavro::Serialization::IReadDataStream& member) {
        EXPECT_EQ(3, MathTest::CountOf(member));
        bool isNull = true;
        EXPECT_TRUE(member.ReadBool("isNull", isNull));
        EXPECT_FALSE(isNull);
        char* type = nullptr;
        EXPECT_TRUE(member.ReadString("type", type));
        EXPECT_STREQ("{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}", type);
        // ReadString hands back a char array that the caller frees with delete[].
        delete[] type;
        MathTest::CReadWith content([&](const Tavro::Serialization::IReadDataStream& values) {
            EXPECT_EQ(1, MathTest::CountOf(values));
            float value = 0.0f;
            EXPECT_TRUE(values.ReadFloat("value", value));
            EXPECT_EQ(2.0f, value);
            checked = true;
            return true;
        });
        return member.ReadObject("content", content);
    });
    EXPECT_TRUE(stream.ReadObject("curve", inspect));
    EXPECT_TRUE(checked);
}

// Each kind is written with CTypeSerializer and read back by a TRuntimeDeSerializer of its
// interface, which creates the object from the stored type. GetObject hands the new object to the
// unique_ptr.
TEST(Constants, EveryKindReadsBackAsAPolymorphicMember)
{
    const CConstant constant(0.5f);
    const CConstantFunction function(2.0f);
    const CConstantBinaryFunction binary(-1.0f);
    CMemDataObject stream;
    CTypeSerializer constantWriter(&constant);
    CTypeSerializer functionWriter(&function);
    CTypeSerializer binaryWriter(&binary);
    ASSERT_TRUE(stream.WriteObject("constant", constantWriter));
    ASSERT_TRUE(stream.WriteObject("function", functionWriter));
    ASSERT_TRUE(stream.WriteObject("binary", binaryWriter));

    TRuntimeDeSerializer<IConstant> constantReader;
    TRuntimeDeSerializer<IFunction> functionReader;
    TRuntimeDeSerializer<IBinaryFunction> binaryReader;
    ASSERT_TRUE(stream.ReadObject("constant", constantReader));
    ASSERT_TRUE(stream.ReadObject("function", functionReader));
    ASSERT_TRUE(stream.ReadObject("binary", binaryReader));
    std::unique_ptr<IConstant> readConstant(constantReader.GetObject());
    std::unique_ptr<IFunction> readFunction(functionReader.GetObject());
    std::unique_ptr<IBinaryFunction> readBinary(binaryReader.GetObject());
    ASSERT_NE(nullptr, readConstant);
    ASSERT_NE(nullptr, readFunction);
    ASSERT_NE(nullptr, readBinary);

    // Shows that the concrete class is restored, not merely some object that implements the
    // interface.
    EXPECT_NE(nullptr, dynamic_cast<CConstant*>(readConstant.get()));
    EXPECT_NE(nullptr, dynamic_cast<CConstantFunction*>(readFunction.get()));
    EXPECT_NE(nullptr, dynamic_cast<CConstantBinaryFunction*>(readBinary.get()));
    EXPECT_EQ(0.5f, readConstant->GetValue());
    EXPECT_EQ(2.0f, readFunction->Evaluate(-7.0f));
    for (float x : {-1000.0f, 0.0f, 3.0f, kInf})
        for (float y : {-1.0f, 0.0f, 1e30f, kNaN})
            EXPECT_EQ(-1.0f, readBinary->Evaluate(x, y));
}

// A CConstant stored as a member cannot be read as an IFunction: ReadObject returns false and no
// object is left behind.
TEST(Constants, AMemberReadThroughTheWrongInterfaceMakesNothing)
{
    const CConstant constant(4.0f);
    CMemDataObject stream;
    CTypeSerializer writer(&constant);
    ASSERT_TRUE(stream.WriteObject("m", writer));
    TRuntimeDeSerializer<IFunction> reader;
    EXPECT_FALSE(stream.ReadObject("m", reader));
    EXPECT_EQ(nullptr, reader.GetObject());
}

// The member is built by hand with a valid CConstantFunction type but empty content. Because
// DeSerialize needs "value", the read fails and yields no object.
TEST(Constants, AMemberWithoutItsValueMakesNothing)
{
    MathTest::CWriteWith emptyContent([](Tavro::Serialization::IWriteDataStream&) { return true; });
    MathTest::CWriteWith member([&](Tavro::Serialization::IWriteDataStream& values) {
        return values.WriteBool("isNull", false) && values.WriteString("type", CConstantFunction::GUID) &&
               values.WriteObject("content", emptyContent);
    });
    CMemDataObject stream;
    ASSERT_TRUE(stream.WriteObject("m", member));
    TRuntimeDeSerializer<IFunction> reader;
    EXPECT_FALSE(stream.ReadObject("m", reader));
    EXPECT_EQ(nullptr, reader.GetObject());
}
