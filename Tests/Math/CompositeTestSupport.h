#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Math/MathTestSupport.h"
#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/IConstant.h"
#include "Tavro/Math/IFunction.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/CTypeSerializer.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

// Fixtures shared by the tests of the function objects that hold other function objects.
namespace CompositeTest {

// A GUID that no factory knows.
constexpr const char* kUnknownGUID = "{00000000-0000-0000-0000-00000000BEEF}";

// A function of one variable, a * x + b, that counts its live instances, so that a test sees
// exactly which holder deleted what. Its class is not registered: it can be written but not
// read back.
class CCountedFunction : public Tavro::Math::IFunction
{
public:
    explicit CCountedFunction(float a = 0.0f, float b = 0.0f) : m_a(a), m_b(b) { ++s_live; }
    ~CCountedFunction() override { --s_live; }

    bool Serialize(Tavro::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteFloat("a", m_a) && stream.WriteFloat("b", m_b);
    }
    const char* GetTypeId() const override { return kUnknownGUID; }
    float Evaluate(float x) const override { return m_a * x + m_b; }
    Tavro::Math::IFunction* Clone() const override { return new CCountedFunction(m_a, m_b); }
    bool DeSerialize(const Tavro::Serialization::IReadDataStream&) override { return false; }

    static int Live() { return s_live; }

private:
    float m_a;
    float m_b;
    static inline int s_live = 0;
};

// The same for two variables and constants: each counts its own live instances.
class CCountedBinaryFunction : public Tavro::Math::IBinaryFunction
{
public:
    explicit CCountedBinaryFunction(float value = 0.0f) : m_value(value) { ++s_live; }
    ~CCountedBinaryFunction() override { --s_live; }

    bool Serialize(Tavro::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteFloat("value", m_value);
    }
    const char* GetTypeId() const override { return kUnknownGUID; }
    float Evaluate(float, float) const override { return m_value; }
    Tavro::Math::IBinaryFunction* Clone() const override { return new CCountedBinaryFunction(m_value); }
    bool DeSerialize(const Tavro::Serialization::IReadDataStream&) override { return false; }

    static int Live() { return s_live; }

private:
    float m_value;
    static inline int s_live = 0;
};

class CCountedConstant : public Tavro::Math::IConstant
{
public:
    explicit CCountedConstant(float value = 0.0f) : m_value(value) { ++s_live; }
    ~CCountedConstant() override { --s_live; }

    bool Serialize(Tavro::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteFloat("value", m_value);
    }
    const char* GetTypeId() const override { return kUnknownGUID; }
    float GetValue() const override { return m_value; }
    Tavro::Math::IConstant* Clone() const override { return new CCountedConstant(m_value); }
    bool DeSerialize(const Tavro::Serialization::IReadDataStream&) override { return false; }

    static int Live() { return s_live; }

private:
    float m_value;
    static inline int s_live = 0;
};

// A function of one variable that notes its id in a shared log each time it is evaluated
// and returns x + id.
class CLoggingFunction : public Tavro::Math::IFunction
{
public:
    CLoggingFunction(int id, std::vector<int>& log) : m_id(id), m_log(log) {}

    bool Serialize(Tavro::Serialization::IWriteDataStream&) const override { return true; }
    const char* GetTypeId() const override { return kUnknownGUID; }
    float Evaluate(float x) const override
    {
        m_log.push_back(m_id);
        return x + static_cast<float>(m_id);
    }
    Tavro::Math::IFunction* Clone() const override { return new CLoggingFunction(m_id, m_log); }
    bool DeSerialize(const Tavro::Serialization::IReadDataStream&) override { return true; }

private:
    int m_id;
    std::vector<int>& m_log;
};

// A memory stream that refuses objects written under one name and notes every object name
// it was asked to write, in order.
class CRefusingOneObjectStream : public Tavro::Serialization::CMemDataObject
{
public:
    explicit CRefusingOneObjectStream(const char* refused) : m_refused(refused) {}

    bool WriteObject(const char* name, const Tavro::Serialization::ISerialize& object) override
    {
        m_attempted.push_back(name);
        if (m_refused == name)
            return false;
        return CMemDataObject::WriteObject(name, object);
    }

    const std::vector<std::string>& Attempted() const { return m_attempted; }

private:
    std::string m_refused;
    std::vector<std::string> m_attempted;
};

// Writes object as the polymorphic member name.
inline void WriteMember(Tavro::Serialization::IWriteDataStream& stream, const char* name,
                        const Tavro::Serialization::ITypeSerializable* object)
{
    stream.WriteObject(name, Tavro::Serialization::CTypeSerializer(object));
}

// Writes a polymorphic member naming the class guid with an empty content.
inline void WriteMemberOfType(Tavro::Serialization::IWriteDataStream& stream, const char* name, const char* guid)
{
    MathTest::CWriteWith content([](Tavro::Serialization::IWriteDataStream&) { return true; });
    MathTest::CWriteWith member([&](Tavro::Serialization::IWriteDataStream& values) {
        return values.WriteBool("isNull", false) && values.WriteString("type", guid) &&
               values.WriteObject("content", content);
    });
    stream.WriteObject(name, member);
}

// The int stored under name in the sub-object objectName of stream, or def when absent.
inline int ReadNestedInt(const Tavro::Serialization::IReadDataStream& stream, const char* objectName, const char* name,
                         int def = -12345)
{
    int value = def;
    MathTest::CReadWith reader(
        [&](const Tavro::Serialization::IReadDataStream& values) { return values.ReadInt(name, value); });
    stream.ReadObject(objectName, reader);
    return value;
}

// The class GUID of the polymorphic member name in stream ("" when null or unreadable), and
// whether it is stored as null.
struct StoredMember
{
    bool present = false;
    bool isNull = false;
    std::string type;
};

inline StoredMember ReadStoredMember(const Tavro::Serialization::IReadDataStream& stream, const char* name)
{
    StoredMember result;
    MathTest::CReadWith reader([&](const Tavro::Serialization::IReadDataStream& values) {
        result.present = values.ReadBool("isNull", result.isNull);
        char* type = nullptr;
        if (values.ReadString("type", type) && type != nullptr)
            result.type = type;
        delete[] type;
        return true;
    });
    stream.ReadObject(name, reader);
    return result;
}

} // namespace CompositeTest
