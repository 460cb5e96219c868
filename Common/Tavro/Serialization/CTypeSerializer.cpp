/*
 * Writes a possibly null polymorphic object as an "isNull" flag, then its type id and its own
 * values under "content", and stops at the first write that fails.
 */
#include "Tavro/Serialization/CTypeSerializer.h"

#include "Tavro/Serialization/ITypeSerializable.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro::Serialization {

bool CTypeSerializer::Serialize(IWriteDataStream& stream) const
{
    const bool isNull = m_object == nullptr;
    if (!stream.WriteBool("isNull", isNull))
        return false;
    if (isNull)
        return true;
    const char* id = m_object->GetTypeId();
    if (id == nullptr)
        return true;
    if (!stream.WriteString("type", id))
        return false;
    return stream.WriteObject("content", *m_object);
}

} // namespace Tavro::Serialization
