#pragma once

#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/TRuntimeDeSerializer.h"

namespace Tavro::Math::FunctionMember {

// Reads the polymorphic member name, written by CTypeSerializer, as an I (IFunction,
// IBinaryFunction or IConstant): the object read, owned by the caller, or null when the
// member cannot be read. A member stored as null reads successfully, but a formula cannot
// evaluate it, so proxies, compositions and combinations all count it as a failed read.
// Any thread; may allocate.
template <class I>
I* Read(const Serialization::IReadDataStream& stream, const char* name)
{
    Serialization::TRuntimeDeSerializer<I> reader;
    const bool read = stream.ReadObject(name, reader);
    I* object = reader.GetObject();
    if (read)
        return object;
    delete object;
    return nullptr;
}

} // namespace Tavro::Math::FunctionMember
