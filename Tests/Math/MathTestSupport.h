#pragma once

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/IDeSerialize.h"
#include "Tavro/Serialization/ISerialize.h"

#include "Tavro/Serialization/IWriteDataStream.h"

namespace MathTest {

// Bit-identical, or both NaN: the sign of zero and the exact rounding matter.
inline bool SameFloat(float a, float b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    std::uint32_t bitsA = 0;
    std::uint32_t bitsB = 0;
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    return bitsA == bitsB;
}

inline std::string LowerCase(const char* text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// A stream that refuses every value.
class CRefusingWriteStream : public Tavro::Serialization::IWriteDataStream
{
public:
    bool WriteBool(const char*, const bool&) override { return false; }
    bool WriteInt(const char*, const int&) override { return false; }
    bool WriteFloat(const char*, const float&) override { return false; }
    bool WriteDouble(const char*, const double&) override { return false; }
    bool WriteString(const char*, const char*) override { return false; }
    bool WriteData(const char*, const void*, int) override { return false; }
    bool WriteObject(const char*, const Tavro::Serialization::ISerialize&) override { return false; }
};

// Reads a nested object with a test's own code (a memory object cannot be read as a plain
// copy of a sub-stream: it reads its own stored layout).
class CReadWith : public Tavro::Serialization::IDeSerialize
{
public:
    using Reader = std::function<bool(const Tavro::Serialization::IReadDataStream&)>;
    explicit CReadWith(Reader reader) : m_reader(std::move(reader)) {}
    bool DeSerialize(const Tavro::Serialization::IReadDataStream& stream) override { return m_reader(stream); }

private:
    Reader m_reader;
};

// Writes a nested object with a test's own code.
class CWriteWith : public Tavro::Serialization::ISerialize
{
public:
    using Writer = std::function<bool(Tavro::Serialization::IWriteDataStream&)>;
    explicit CWriteWith(Writer writer) : m_writer(std::move(writer)) {}
    bool Serialize(Tavro::Serialization::IWriteDataStream& stream) const override { return m_writer(stream); }

private:
    Writer m_writer;
};

// The number of values in a sub-stream of a memory object (which is a memory object too).
inline int CountOf(const Tavro::Serialization::IReadDataStream& stream)
{
    return dynamic_cast<const Tavro::Serialization::CMemDataObject&>(stream).GetCount();
}

} // namespace MathTest
