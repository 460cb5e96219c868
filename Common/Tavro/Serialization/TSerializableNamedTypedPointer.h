#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/CTypeSerializer.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/ISerializable.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/Serialization/TRuntimeDeSerializer.h"

namespace Tavro::Serialization {

// A polymorphic object (I is an ITypeSerializable interface with a GUID) with a name of its
// own. Stored as "name" (string) and "value" (a polymorphic member: "isNull", "type",
// "content").
//
// Ownership: the wrapper does not free the object in its destructor, and copies share it
// (so standard lists can hold wrappers); the owner of the list deletes the objects. A read
// destroys the object the wrapper held before and makes a new one.
template <class I>
class TSerializableNamedTypedPointer : public virtual ISerializable
{
public:
    TSerializableNamedTypedPointer() {}
    TSerializableNamedTypedPointer(const char* name, I* object) : m_name(name), m_object(object) {}
    TSerializableNamedTypedPointer(const TSerializableNamedTypedPointer&) = default;
    TSerializableNamedTypedPointer& operator=(const TSerializableNamedTypedPointer&) = default;
    ~TSerializableNamedTypedPointer() override {}

    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool nameOk = stream.WriteString("name", m_name.GetString());
        const bool valueOk = stream.WriteObject("value", CTypeSerializer(m_object));
        return nameOk && valueOk;
    }

    // True only when the name and the value were read and an object was made; the held object
    // is whatever the read made (possibly null).
    bool DeSerialize(const IReadDataStream& stream) override
    {
        DestroyObject();
        char* text = nullptr;
        const bool nameOk = stream.ReadString("name", text);
        if (nameOk)
            m_name.Adopt(text);
        TRuntimeDeSerializer<I> reader;
        const bool valueOk = stream.ReadObject("value", reader);
        m_object = reader.GetObject();
        return nameOk && valueOk && m_object != nullptr;
    }

    const char* GetName() const { return m_name.GetString(); }
    I* GetObject() const { return m_object; }

    // Deletes the held object (no copy may use it afterwards) and holds null.
    void DestroyObject()
    {
        delete m_object;
        m_object = nullptr;
    }

private:
    Tavro::Core::CCharString m_name;
    I* m_object = nullptr;
};

// A wrapper read from a list but not kept there would leave its object without an owner.
template <class I>
void DiscardUnkeptElement(TSerializableNamedTypedPointer<I>& element)
{
    element.DestroyObject();
}

} // namespace Tavro::Serialization
