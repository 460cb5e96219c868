#pragma once

#include <type_traits>

#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/ISerialize.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/Serialization/IntToText.h"

namespace Tavro::Serialization {

// Writes a framework vector V (anything with GetCount() and GetAt(i)) as a list:
// prefix + "Count" (int), then one value per element named prefix + index. Elements are
// written as objects (they must be ISerialize), float elements as floats. Owns neither the
// vector nor the prefix; both must outlive the serializer.
template <class V>
class TVectorSerializer : public virtual ISerialize
{
public:
    TVectorSerializer(V* vector, const char* prefix) : m_vector(vector), m_prefix(prefix) {}
    ~TVectorSerializer() override {}

    // A failed element does not stop the loop; the result is false if any write failed.
    bool Serialize(IWriteDataStream& stream) const override
    {
        using Element = std::decay_t<decltype(m_vector->GetAt(0))>;
        const int count = m_vector->GetCount();
        Tavro::Core::CCharString name;
        name.Assign(m_prefix, false);
        name.Append("Count", false);
        bool ok = stream.WriteInt(name.GetString(), count);
        for (int i = 0; i < count; ++i)
        {
            MakeIndexedName(m_prefix, i, name);
            if constexpr (std::is_same_v<Element, float>)
                ok = stream.WriteFloat(name.GetString(), m_vector->GetAt(i)) && ok;
            else
                ok = stream.WriteObject(name.GetString(), m_vector->GetAt(i)) && ok;
        }
        return ok;
    }

private:
    V* m_vector;
    const char* m_prefix;
};

} // namespace Tavro::Serialization
