#pragma once

#include <type_traits>

#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/ISerializable.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro::Serialization {

// A value with a name of its own, so that lists of named values can be stored. Stored as
// "name" (string) and "value" (float or int for T = float or int; see the char*
// specialisation for texts). Owns its name and value; copyable.
template <class T>
class TSerializableNamedValue : public virtual ISerializable
{
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int>,
                  "named values hold a float, an int or a text (char*)");

public:
    TSerializableNamedValue() : m_value() {}
    TSerializableNamedValue(const char* name, const T& value) : m_name(name), m_value(value) {}
    TSerializableNamedValue(const TSerializableNamedValue&) = default;
    TSerializableNamedValue& operator=(const TSerializableNamedValue&) = default;
    ~TSerializableNamedValue() override {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool nameOk = stream.WriteString("name", m_name.GetString());
        bool valueOk;
        if constexpr (std::is_same_v<T, float>)
            valueOk = stream.WriteFloat("value", m_value);
        else
            valueOk = stream.WriteInt("value", m_value);
        return nameOk && valueOk;
    }

    // The name is replaced only when "name" is read, the value only when "value" is read;
    // both are attempted. True when both were read.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        char* text = nullptr;
        const bool nameOk = stream.ReadString("name", text);
        if (nameOk)
            m_name.Adopt(text);
        bool valueOk;
        if constexpr (std::is_same_v<T, float>)
            valueOk = stream.ReadFloat("value", m_value);
        else
            valueOk = stream.ReadInt("value", m_value);
        return nameOk && valueOk;
    }

    const char* GetName() const { return m_name.GetString(); }
    const T& GetValue() const { return m_value; }

private:
    Tavro::Core::CCharString m_name;
    T m_value;
};

// A named text, held as a string. Stored as "name" and "value" (both strings).
template <>
class TSerializableNamedValue<char*> : public virtual ISerializable
{
public:
    TSerializableNamedValue() {}
    TSerializableNamedValue(const char* name, const char* value) : m_name(name), m_value(value) {}
    TSerializableNamedValue(const TSerializableNamedValue&) = default;
    TSerializableNamedValue& operator=(const TSerializableNamedValue&) = default;
    ~TSerializableNamedValue() override {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool nameOk = stream.WriteString("name", m_name.GetString());
        const bool valueOk = stream.WriteString("value", m_value.GetString());
        return nameOk && valueOk;
    }

    // Without a readable "name" nothing changes. Otherwise the name is replaced and the value
    // becomes the stored "value", or empty when it cannot be read.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        char* text = nullptr;
        if (!stream.ReadString("name", text))
            return false;
        m_name.Adopt(text);
        text = nullptr;
        const bool valueOk = stream.ReadString("value", text);
        m_value.Adopt(valueOk ? text : nullptr);
        return valueOk;
    }

    const char* GetName() const { return m_name.GetString(); }
    const char* GetValue() const { return m_value.GetString(); }

private:
    Tavro::Core::CCharString m_name;
    Tavro::Core::CCharString m_value;
};

} // namespace Tavro::Serialization
