#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/StoredCount.h"
#include "Tavro/Serialization/TVectorDeSerializer.h"

namespace Tavro::Serialization {

// Reads a whole list into a resizable framework vector V (one with SetCount(count, shrink)):
// the vector takes the stored prefix + "Count" (growing or shrinking; kept elements keep
// their values), then every element is read as TVectorDeSerializer does.
template <class V>
class TDynamicVectorDeSerializer : public TVectorDeSerializer<V>
{
public:
    TDynamicVectorDeSerializer(V* vector, const char* prefix) : TVectorDeSerializer<V>(vector, prefix) {}
    ~TDynamicVectorDeSerializer() override {}

    // A missing count gives false and leaves the vector untouched. A negative count empties
    // the vector and succeeds; one above kMaxStoredCount (a damaged file) empties it and
    // fails.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        Tavro::Core::CCharString name;
        name.Assign(this->m_prefix, false);
        name.Append("Count", false);
        int count = 0;
        if (!stream.ReadInt(name.GetString(), count))
            return false;
        if (IsStoredCountTooLarge(count))
        {
            this->m_vector->SetCount(0, true);
            return false;
        }
        this->m_vector->SetCount(count < 0 ? 0 : count, true);
        return this->ReadElements(stream);
    }
};

} // namespace Tavro::Serialization
