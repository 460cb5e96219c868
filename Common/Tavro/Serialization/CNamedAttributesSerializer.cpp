/*
 * Writes an attribute map as a count followed by name/value pairs keyed "0", "1", ..., using two
 * iterators from the source, one over names and one over values, that are advanced together. The
 * count comes from a first pass over the names, taken before any pair is written, so a reader
 * knows how many keys to ask for.
 */
#include "Tavro/Serialization/CNamedAttributesSerializer.h"

#include "Tavro/Containers/IConstNamedAttributes.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/Serialization/IntToText.h"
#include "Tavro/Serialization/TSerializableNamedValue.h"

#include <memory>

namespace Tavro::Serialization {

using Tavro::Containers::TIConstValueIterator;

CNamedAttributesSerializer::CNamedAttributesSerializer(const Tavro::Containers::IConstNamedAttributes* source)
    : m_source(source)
{
}

CNamedAttributesSerializer::~CNamedAttributesSerializer() = default;

bool CNamedAttributesSerializer::Serialize(IWriteDataStream& stream) const
{
    if (m_source == nullptr)
        return true;
    // Both iterators are owned here and released on return; if either cannot be created, nothing
    // is written, not even "count".
    std::unique_ptr<TIConstValueIterator<const char*>> names(m_source->CreateNamesIterator());
    std::unique_ptr<TIConstValueIterator<const char*>> values(m_source->CreateValuesIterator());
    if (!names || !values)
        return true;

    int count = 0;
    // This pass only counts. The loop below restarts both iterators with First().
    for (names->First(); !names->IsEnd(); names->Next())
        ++count;
    stream.WriteInt("count", count);

    Tavro::Core::CCharString index;
    int i = 0;
    // Names and values are paired by position, and the loop ends as soon as either iterator is
    // exhausted.
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next(), ++i)
    {
        // Index 2 gives the key "2", the same key the deserializer rebuilds from its own loop
        // counter.
        IntToText(i, index);
        const TSerializableNamedValue<char*> pair(names->GetValue(), values->GetValue());
        stream.WriteObject(index.GetString(), pair);
    }
    return true;
}

} // namespace Tavro::Serialization
