/*
 * Adapts a named attribute set to ISerializable: writes go to a CNamedAttributesSerializer and
 * reads to a CNamedAttributesDeSerializer, both built over the same set.
 */
#include "Tavro/SkinEngine/Language/CSerializableNamedAttributes.h"

#include "Tavro/Containers/INamedAttributes.h"

namespace Tavro::Serialization {

// Both helpers get the same pointer, so a read fills the very set that a write emits.
CSerializableNamedAttributes::CSerializableNamedAttributes(Tavro::Containers::INamedAttributes* attributes)
    : m_serializer(attributes),
      m_deSerializer(attributes)
{
}

CSerializableNamedAttributes::~CSerializableNamedAttributes() = default;

bool CSerializableNamedAttributes::Serialize(IWriteDataStream& stream) const
{
    return m_serializer.Serialize(stream);
}

bool CSerializableNamedAttributes::DeSerialize(const IReadDataStream& stream)
{
    return m_deSerializer.DeSerialize(stream);
}

} // namespace Tavro::Serialization
