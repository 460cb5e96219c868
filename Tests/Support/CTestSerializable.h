/*
 * Keeps an ordered list of named values, each tagged with its kind, and writes them to a stream or
 * reads them back. Every setter goes through Slot, which reuses a value of the same name or
 * appends a new one. Serialize and DeSerialize walk the list in order and call the stream method
 * that matches each kind. Reading fills only the names and kinds this object already holds, so the
 * reader must have the writer's layout. Copies also copy child objects, and equality compares the
 * list entry by entry.
 */
#pragma once

// A persistent object with a settable list of named values of every kind, for the tests of
// streams and of anything that stores objects. It writes its values in the order they were
// set and reads back the same names with the same kinds, so a copy with its values reset
// whose values all differ (WithOtherValues) is the reader that a round trip needs:
//
//   CTestSerializable written;
//   written.Set("gain", 0.5f).Set("name", "a").SetObject("child", CTestSerializable().Set("x", 1));
//   stream.WriteObject("state", written);
//   CTestSerializable read = written.WithOtherValues();
//   EXPECT_TRUE(stream.ReadObject("state", read));
//   EXPECT_EQ(read, written);

#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/ISerializable.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro {
namespace Tests {

class CTestSerializable : public virtual Tavro::Serialization::ISerializable
{
public:
    enum class EKind
    {
        Bool,
        Int,
        Float,
        Double,
        String,
        Data,
        Object
    };

    // Only the field that matches kind carries meaning. The other fields keep their defaults, and
    // equality and streaming never look at them.
    struct CValue
    {
        std::string name;
        EKind kind = EKind::Int;
        bool b = false;
        int i = 0;
        float f = 0.0f;
        double d = 0.0;
        std::optional<std::string> text; // nullopt: a null string
        std::vector<unsigned char> bytes;
        // Copies of the owner hold copies of the child, not shared children. An Object entry
        // always has one here, because SetObject and WithOtherValues always set it.
        std::shared_ptr<CTestSerializable> object;
    };

    CTestSerializable() = default;
    // Delegates to assignment so the child objects are copied in one place.
    CTestSerializable(const CTestSerializable& other) { *this = other; }
    CTestSerializable& operator=(const CTestSerializable& other)
    {
        if (this == &other)
            return *this;
        m_values = other.m_values;
        // After the vector copy, each pointer still refers to the other object's child. Replacing
        // it with a fresh copy keeps a DeSerialize into this copy from changing the original.
        for (CValue& value : m_values)
        {
            if (value.object)
                value.object = std::make_shared<CTestSerializable>(*value.object);
        }
        m_failSerialize = other.m_failSerialize;
        m_failDeSerialize = other.m_failDeSerialize;
        return *this;
    }
    ~CTestSerializable() override {}

    // ---- set-up (each replaces a value of the same name, or appends a new one)

    CTestSerializable& Set(const char* name, bool v)
    {
        Slot(name, EKind::Bool).b = v;
        return *this;
    }
    CTestSerializable& Set(const char* name, int v)
    {
        Slot(name, EKind::Int).i = v;
        return *this;
    }
    CTestSerializable& Set(const char* name, float v)
    {
        Slot(name, EKind::Float).f = v;
        return *this;
    }
    CTestSerializable& Set(const char* name, double v)
    {
        Slot(name, EKind::Double).d = v;
        return *this;
    }
    // A null text is stored as a null string.
    CTestSerializable& Set(const char* name, const char* v)
    {
        CValue& slot = Slot(name, EKind::String);
        slot.text = v != nullptr ? std::optional<std::string>(v) : std::nullopt;
        return *this;
    }
    CTestSerializable& SetData(const char* name, std::vector<unsigned char> bytes)
    {
        Slot(name, EKind::Data).bytes = std::move(bytes);
        return *this;
    }
    CTestSerializable& SetObject(const char* name, const CTestSerializable& object)
    {
        // Stores a copy, so later changes to the argument do not reach this object.
        Slot(name, EKind::Object).object = std::make_shared<CTestSerializable>(object);
        return *this;
    }

    // Serialize or DeSerialize report failure after doing their work.
    CTestSerializable& FailSerialize(bool fail = true)
    {
        m_failSerialize = fail;
        return *this;
    }
    CTestSerializable& FailDeSerialize(bool fail = true)
    {
        m_failDeSerialize = fail;
        return *this;
    }

    // The same names and kinds, every value different from this one's (recursively): the
    // reader of a round trip, which then equals the writer only when every value was read.
    CTestSerializable WithOtherValues() const
    {
        // A default object, so the reader carries no failure flags even when this one has them.
        CTestSerializable other;
        for (const CValue& value : m_values)
        {
            CValue& slot = other.Slot(value.name.c_str(), value.kind);
            slot.b = !value.b;
            // Flips the lowest bit, so 5 becomes 4 and 0 becomes 1.
            slot.i = value.i ^ 1;
            // Checks the bit pattern against 1.0f: 1.0f gives 2.0f, and any other value (also
            // -0.0f or NaN) gives 1.0f.
            slot.f = std::memcmp(&value.f, &kOne, sizeof kOne) == 0 ? 2.0f : 1.0f;
            slot.d = std::memcmp(&value.d, &kOneDouble, sizeof kOneDouble) == 0 ? 2.0 : 1.0;
            // A null becomes "<other>" and any text becomes null. Data that isn't empty is left
            // empty; empty data gets one byte.
            slot.text = value.text ? std::nullopt : std::optional<std::string>("<other>");
            if (value.bytes.empty())
                slot.bytes = {0xEE};
            if (value.object)
                slot.object = std::make_shared<CTestSerializable>(value.object->WithOtherValues());
        }
        return other;
    }

    // Read-only view in the order the names were first set.
    const std::vector<CValue>& GetValues() const { return m_values; }

    // ---- persistence

    bool Serialize(Tavro::Serialization::IWriteDataStream& stream) const override
    {
        // A failed write does not stop the loop, so every value is still attempted, and any
        // failure makes the result false.
        bool ok = true;
        for (const CValue& value : m_values)
        {
            const char* name = value.name.c_str();
            bool written = false;
            switch (value.kind)
            {
            case EKind::Bool:
                written = stream.WriteBool(name, value.b);
                break;
            case EKind::Int:
                written = stream.WriteInt(name, value.i);
                break;
            case EKind::Float:
                written = stream.WriteFloat(name, value.f);
                break;
            case EKind::Double:
                written = stream.WriteDouble(name, value.d);
                break;
            case EKind::String:
                written = stream.WriteString(name, value.text ? value.text->c_str() : nullptr);
                break;
            case EKind::Data:
                // Empty data goes out as a null pointer with size 0.
                written = stream.WriteData(name, value.bytes.empty() ? nullptr : value.bytes.data(),
                                           static_cast<int>(value.bytes.size()));
                break;
            case EKind::Object:
                written = stream.WriteObject(name, *value.object);
                break;
            }
            ok = written && ok;
        }
        return ok && !m_failSerialize;
    }

    bool DeSerialize(const Tavro::Serialization::IReadDataStream& stream) override
    {
        bool ok = true;
        // Only names already listed here are read, each with its own kind. A value the stream
        // lacks keeps what it held before, so comparing against the writer shows it.
        for (CValue& value : m_values)
        {
            const char* name = value.name.c_str();
            bool read = false;
            switch (value.kind)
            {
            case EKind::Bool:
                read = stream.ReadBool(name, value.b);
                break;
            case EKind::Int:
                read = stream.ReadInt(name, value.i);
                break;
            case EKind::Float:
                read = stream.ReadFloat(name, value.f);
                break;
            case EKind::Double:
                read = stream.ReadDouble(name, value.d);
                break;
            case EKind::String: {
                char* text = nullptr;
                // The stream hands back a new[] buffer, or leaves it null for a null string. The
                // value changes only on success, and the buffer is freed either way.
                read = stream.ReadString(name, text);
                if (read)
                    value.text = text != nullptr ? std::optional<std::string>(text) : std::nullopt;
                delete[] text;
                break;
            }
            case EKind::Data: {
                void* bytes = nullptr;
                int size = 0;
                read = stream.ReadData(name, bytes, size);
                if (read)
                {
                    const unsigned char* first = static_cast<const unsigned char*>(bytes);
                    // A null buffer yields empty data whatever size was reported.
                    value.bytes.assign(first, first + (bytes != nullptr ? size : 0));
                }
                // Freed as a char array whether or not the read succeeded.
                delete[] static_cast<char*>(bytes);
                break;
            }
            case EKind::Object:
                read = stream.ReadObject(name, *value.object);
                break;
            }
            ok = read && ok;
        }
        return ok && !m_failDeSerialize;
    }

    // ---- comparison (names, kinds and values, in order; floats compared exactly)

    friend bool operator==(const CTestSerializable& a, const CTestSerializable& b)
    {
        // Lists of different lengths are unequal before any entry is looked at.
        if (a.m_values.size() != b.m_values.size())
            return false;
        for (size_t k = 0; k < a.m_values.size(); ++k)
        {
            const CValue& x = a.m_values[k];
            const CValue& y = b.m_values[k];
            if (x.name != y.name || x.kind != y.kind)
                return false;
            switch (x.kind)
            {
            case EKind::Bool:
                if (x.b != y.b)
                    return false;
                break;
            case EKind::Int:
                if (x.i != y.i)
                    return false;
                break;
            case EKind::Float:
                // Bitwise comparison: 0.0f and -0.0f differ, while a NaN equals a NaN with the
                // same bits.
                if (std::memcmp(&x.f, &y.f, sizeof x.f) != 0)
                    return false;
                break;
            case EKind::Double:
                if (std::memcmp(&x.d, &y.d, sizeof x.d) != 0)
                    return false;
                break;
            case EKind::String:
                // A null string equals only another null, never the empty text.
                if (x.text != y.text)
                    return false;
                break;
            case EKind::Data:
                if (x.bytes != y.bytes)
                    return false;
                break;
            case EKind::Object:
                // Compares child objects recursively, by the same rules.
                if (!(*x.object == *y.object))
                    return false;
                break;
            }
        }
        return true;
    }
    friend bool operator!=(const CTestSerializable& a, const CTestSerializable& b) { return !(a == b); }

    // Set("gain", 0.5f).Set("name", "a") with child { x=1 } prints as { gain=0.5f name="a" child={
    // x=1 } }.
    friend std::ostream& operator<<(std::ostream& out, const CTestSerializable& object)
    {
        out << "{";
        for (const CValue& v : object.m_values)
        {
            out << " " << v.name << "=";
            switch (v.kind)
            {
            case EKind::Bool:
                out << (v.b ? "true" : "false");
                break;
            case EKind::Int:
                out << v.i;
                break;
            case EKind::Float:
                out << v.f << "f";
                break;
            case EKind::Double:
                out << v.d;
                break;
            case EKind::String:
                // A null string prints unquoted as null, so it is told apart from the text "null",
                // which prints quoted.
                out << (v.text ? "\"" + *v.text + "\"" : std::string("null"));
                break;
            case EKind::Data:
                // Only the size is shown, so two data values of the same length print alike.
                out << "[" << v.bytes.size() << " bytes]";
                break;
            case EKind::Object:
                out << *v.object;
                break;
            }
        }
        return out << " }";
    }

private:
    // Matches the exact name. A match keeps its place in the list, is reset and takes the new
    // kind. Otherwise a value is appended. Set("a", 1).Set("b", 2).Set("a", true) leaves a as Bool
    // true, then b: names stay unique and order follows the first set.
    CValue& Slot(const char* name, EKind kind)
    {
        for (CValue& value : m_values)
        {
            if (value.name == name)
            {
                // Reset so no text, bytes or child left from the former kind stays behind.
                value = CValue();
                value.name = name;
                value.kind = kind;
                return value;
            }
        }
        m_values.emplace_back();
        m_values.back().name = name;
        m_values.back().kind = kind;
        // The reference holds only until the next append, since the vector may reallocate.
        return m_values.back();
    }

    // Bit patterns that WithOtherValues compares with memcmp, so -0.0 does not count as one.
    static constexpr float kOne = 1.0f;
    static constexpr double kOneDouble = 1.0;

    std::vector<CValue> m_values;
    bool m_failSerialize = false;
    bool m_failDeSerialize = false;
};

} // namespace Tests
} // namespace Tavro
