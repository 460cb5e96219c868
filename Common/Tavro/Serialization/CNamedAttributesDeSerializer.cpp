#include "Tavro/Serialization/CNamedAttributesDeSerializer.h"

#include "Tavro/Containers/INamedAttributes.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IntToText.h"
#include "Tavro/Serialization/StoredCount.h"
#include "Tavro/Serialization/TSerializableNamedValue.h"

namespace Tavro::Serialization {

CNamedAttributesDeSerializer::CNamedAttributesDeSerializer(Tavro::Containers::INamedAttributes* target)
    : m_target(target)
{
}

CNamedAttributesDeSerializer::~CNamedAttributesDeSerializer() = default;

bool CNamedAttributesDeSerializer::DeSerialize(const IReadDataStream& stream)
{
    if (m_target == nullptr)
        return false;

    int count = 0;
    const bool hasCount = stream.ReadInt("count", count);
    // The count comes from a file: a damaged one must neither loop for billions of items nor
    // throw away the pairs the map holds.
    if (hasCount && !IsValidStoredCount(count))
        return false;

    m_target->Clear();
    if (!hasCount)
        return true;

    bool result = true;
    Tavro::Core::CCharString index;
    for (int i = 0; i < count; ++i) {
        IntToText(i, index);
        TSerializableNamedValue<char*> pair;
        result = stream.ReadObject(index.GetString(), pair) && result;
        m_target->SetAttribute(pair.GetName(), pair.GetValue());
    }
    return result;
}

} // namespace Tavro::Serialization
