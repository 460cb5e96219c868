#pragma once

#include "Tavro/Serialization/IDeSerialize.h"

namespace Tavro::Containers {
class INamedAttributes;
}

namespace Tavro::Serialization {

// Reads an attribute map written by CNamedAttributesSerializer into a map it empties first.
// Owns nothing; the map must outlive it.
class CNamedAttributesDeSerializer : public IDeSerialize
{
public:
    explicit CNamedAttributesDeSerializer(Tavro::Containers::INamedAttributes* target);
    ~CNamedAttributesDeSerializer() override;

    // Empties the target first. Without "count", or with a negative one, the result is true.
    // A count above kMaxStoredCount (a damaged file) gives false. Otherwise every item is
    // read; an unreadable one sets the empty name to the empty value, and the result is
    // false.
    bool DeSerialize(const IReadDataStream& stream) override;

private:
    Tavro::Containers::INamedAttributes* m_target;
};

} // namespace Tavro::Serialization
