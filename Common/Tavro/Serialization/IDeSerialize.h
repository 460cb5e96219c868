#pragma once

namespace Tavro::Serialization {

class IReadDataStream;

// Something that can read itself back from a named-value stream.
class IDeSerialize
{
public:
    // True only when every value it needed was present and of the right kind. A false result
    // may leave the object partly read; each class documents what it keeps.
    virtual bool DeSerialize(const IReadDataStream& stream) = 0;

    virtual ~IDeSerialize() {}
};

} // namespace Tavro::Serialization
