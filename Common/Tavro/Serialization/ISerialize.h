#pragma once

namespace Tavro::Serialization {

class IWriteDataStream;

// Something that can write itself into a named-value stream. Writes only its own values,
// never its class: a holder that needs the class back stores it as a polymorphic member
// (CTypeSerializer).
class ISerialize
{
public:
    // True only when every value it wrote was accepted by the stream.
    virtual bool Serialize(IWriteDataStream& stream) const = 0;

    virtual ~ISerialize() {}
};

} // namespace Tavro::Serialization
