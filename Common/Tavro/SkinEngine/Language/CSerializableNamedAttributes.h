#pragma once

#include "Tavro/Serialization/CNamedAttributesDeSerializer.h"
#include "Tavro/Serialization/CNamedAttributesSerializer.h"
#include "Tavro/Serialization/ISerializable.h"

namespace Tavro::Containers {
class INamedAttributes;
}

namespace Tavro::Serialization {

// One attribute set seen as a serialisable object: written as the int "count" followed by one
// named-value item per attribute; reading empties the set first. The set is not owned and
// must outlive the adapter. A count that is negative or absurd fails the read and leaves the
// set as it was.
class CSerializableNamedAttributes : public virtual ISerializable
{
public:
    explicit CSerializableNamedAttributes(Tavro::Containers::INamedAttributes* attributes);
    ~CSerializableNamedAttributes() override;

    CSerializableNamedAttributes(const CSerializableNamedAttributes&) = delete;
    CSerializableNamedAttributes& operator=(const CSerializableNamedAttributes&) = delete;

    bool Serialize(IWriteDataStream& stream) const override;
    bool DeSerialize(const IReadDataStream& stream) override;

private:
    CNamedAttributesSerializer m_serializer;
    CNamedAttributesDeSerializer m_deSerializer;
};

} // namespace Tavro::Serialization
