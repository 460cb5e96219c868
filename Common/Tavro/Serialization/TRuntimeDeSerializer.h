#pragma once

#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Serialization/IDeSerialize.h"
#include "Tavro/Serialization/IReadDataStream.h"

namespace Tavro::Serialization {

// Reads a polymorphic member written by CTypeSerializer: recreates the object through the
// object factory from the stored class GUID, seen as I (I::GUID is the interface id), and
// lets it read "content". The created object (or null) stays in the deserializer until the
// caller takes it with GetObject; the deserializer never deletes what it handed out.
//
// Outcomes of DeSerialize:
// - "isNull" true: true, no object.
// - "isNull" or "type" missing, unknown class GUID, class not registered for I: false,
//   no object.
// - "content" fails: the half-read object is destroyed; false, no object.
// Copyable (vectors of deserializers are read element by element); copies share the pointer.
template <class I>
class TRuntimeDeSerializer : public virtual IDeSerialize
{
public:
    TRuntimeDeSerializer() {}
    TRuntimeDeSerializer(const TRuntimeDeSerializer&) = default;
    TRuntimeDeSerializer& operator=(const TRuntimeDeSerializer&) = default;
    ~TRuntimeDeSerializer() override {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        // What a previous read made belongs to whoever took it.
        m_object = nullptr;
        bool isNull = false;
        if (!stream.ReadBool("isNull", isNull))
            return false;
        if (isNull)
            return true;
        char* type = nullptr;
        if (!stream.ReadString("type", type))
            return false;
        bool result = false;
        if (type != nullptr)
            m_object = static_cast<I*>(Tavro::Runtime::CreateObject(type, I::GUID));
        if (m_object != nullptr)
        {
            result = stream.ReadObject("content", *m_object);
            if (!result)
            {
                delete m_object;
                m_object = nullptr;
            }
        }
        delete[] type;
        return result;
    }

    // The object made by the last read, or null. The caller owns it.
    I* GetObject() const { return m_object; }

private:
    I* m_object = nullptr;
};

} // namespace Tavro::Serialization
