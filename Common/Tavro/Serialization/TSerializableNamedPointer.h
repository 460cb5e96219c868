#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/ISerializable.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro::Serialization {

// An existing ISerializable object with a name of its own. Stored as "name" (string) and
// "value" (the object). Owns the name only; the object must outlive the wrapper and every
// copy of it. Copyable (copies point at the same object).
template <class T>
class TSerializableNamedPointer : public virtual ISerializable
{
public:
    TSerializableNamedPointer() {}
    TSerializableNamedPointer(const char* name, T* object) : m_name(name), m_object(object) {}
    TSerializableNamedPointer(const TSerializableNamedPointer&) = default;
    TSerializableNamedPointer& operator=(const TSerializableNamedPointer&) = default;
    ~TSerializableNamedPointer() override {}

    // Without an object only the name is written, and the result is false.
    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool nameOk = stream.WriteString("name", m_name.GetString());
        const bool valueOk = m_object != nullptr && stream.WriteObject("value", *m_object);
        return nameOk && valueOk;
    }

    // The name is replaced when it is read; the object reads "value" in place. Without an
    // object the result is false.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        char* text = nullptr;
        const bool nameOk = stream.ReadString("name", text);
        if (nameOk)
            m_name.Adopt(text);
        const bool valueOk = m_object != nullptr && stream.ReadObject("value", *m_object);
        return nameOk && valueOk;
    }

    const char* GetName() const { return m_name.GetString(); }
    T* GetObject() const { return m_object; }

private:
    Tavro::Core::CCharString m_name;
    T* m_object = nullptr;
};

} // namespace Tavro::Serialization
