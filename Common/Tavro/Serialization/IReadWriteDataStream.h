#pragma once

#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

namespace Tavro::Serialization {

// A stream that can be both written and read: the memory, XML and snapshot data objects.
class IReadWriteDataStream : public virtual IReadDataStream, public virtual IWriteDataStream
{
public:
    ~IReadWriteDataStream() override {}
};

} // namespace Tavro::Serialization
