#pragma once

#include "Tavro/Serialization/ISerialize.h"

namespace Tavro::Containers {
class IConstNamedAttributes;
}

namespace Tavro::Serialization {

// Writes an attribute map as the int "count" followed by one object per pair under "0", "1",
// ... ("name" and "value" strings, as TSerializableNamedValue<char*> writes them), in the
// map's iteration order. Owns nothing; the map must outlive it.
class CNamedAttributesSerializer : public ISerialize
{
public:
    // source: may be null (nothing is written).
    explicit CNamedAttributesSerializer(const Tavro::Containers::IConstNamedAttributes* source);
    ~CNamedAttributesSerializer() override;

    // True whatever the individual writes return.
    bool Serialize(IWriteDataStream& stream) const override;

private:
    const Tavro::Containers::IConstNamedAttributes* m_source;
};

} // namespace Tavro::Serialization
