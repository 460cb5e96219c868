#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/Serialization/IntToText.h"
#include "Tavro/Serialization/StoredCount.h"

namespace Tavro::SkinEngine {

// The serialised form the skin language uses for its maps (definitions, templates): the int
// "itemsCount", then one object per entry named "item0", "item1" ...

// Writes the count, then calls writeItem(key, entry) for every entry in the map's order; stops
// and returns false at the first item that fails, else returns whether the count was written.
template <class TMap, class F>
bool WriteNamedItems(Tavro::Serialization::IWriteDataStream& stream, const TMap& map, F writeItem)
{
    const bool countWritten = stream.WriteInt("itemsCount", static_cast<int>(map.size()));
    Tavro::Core::CCharString key;
    int index = 0;
    for (const auto& entry : map)
    {
        Tavro::Serialization::MakeIndexedName("item", index++, key);
        if (!writeItem(key.GetString(), entry))
            return false;
    }
    return countWritten;
}

// Reads the count and calls readItem(key) for every item; false without the count, for one
// above the stored-count bound, or at the first item that fails (those read before it stay).
// A negative count reads as no item, like every stored list.
template <class F>
bool ReadNamedItems(const Tavro::Serialization::IReadDataStream& stream, F readItem)
{
    int count = 0;
    if (!stream.ReadInt("itemsCount", count) || Tavro::Serialization::IsStoredCountTooLarge(count))
        return false;
    Tavro::Core::CCharString key;
    for (int i = 0; i < count; ++i)
    {
        Tavro::Serialization::MakeIndexedName("item", i, key);
        if (!readItem(key.GetString()))
            return false;
    }
    return true;
}

} // namespace Tavro::SkinEngine
