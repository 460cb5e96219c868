#pragma once

#include <type_traits>

#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/IDeSerialize.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IntToText.h"

namespace Tavro::Serialization {

// Reads the elements of a list into a framework vector V that the caller has already sized:
// the stored count is not read; every element the vector has is read from prefix + index
// (as an object, or as a float for float elements). Owns neither the vector nor the prefix.
template <class V>
class TVectorDeSerializer : public virtual IDeSerialize
{
public:
    TVectorDeSerializer(V* vector, const char* prefix) : m_vector(vector), m_prefix(prefix) {}
    ~TVectorDeSerializer() override {}

    // True when every element was read (so true for an empty vector). A failed element does
    // not stop the loop: the others are still read.
    bool DeSerialize(const IReadDataStream& stream) override { return ReadElements(stream); }

protected:
    bool ReadElements(const IReadDataStream& stream)
    {
        using Element = std::decay_t<decltype(m_vector->GetAt(0))>;
        const int count = m_vector->GetCount();
        Tavro::Core::CCharString name;
        bool ok = true;
        for (int i = 0; i < count; ++i)
        {
            MakeIndexedName(m_prefix, i, name);
            if constexpr (std::is_same_v<Element, float>)
                ok = stream.ReadFloat(name.GetString(), m_vector->GetAt(i)) && ok;
            else
                ok = stream.ReadObject(name.GetString(), m_vector->GetAt(i)) && ok;
        }
        return ok;
    }

    V* m_vector;
    const char* m_prefix;
};

} // namespace Tavro::Serialization
