/*
 * Rebuilds an attribute map from the layout CNamedAttributesSerializer writes: an int "count",
 * then one name/value object per index, keyed by the index's text. The target is emptied before
 * anything is read and is then filled through SetAttribute in index order.
 */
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

    // The target is emptied before "count" is looked at, so a stream without a count still leaves
    // it empty.
    m_target->Clear();
    int count = 0;
    if (!stream.ReadInt("count", count))
        return true;
    // The count comes from a file: a damaged one must not loop for billions of items; a
    // negative one reads nothing.
    if (IsStoredCountTooLarge(count))
        return false;

    bool result = true;
    Tavro::Core::CCharString index;
    for (int i = 0; i < count; ++i)
    {
        IntToText(i, index);
        TSerializableNamedValue<char*> pair;
        // The read comes first in the && so every item is still read after an earlier failure;
        // result only remembers that one failed. The pair is then set whether or not its read
        // succeeded.
        result = stream.ReadObject(index.GetString(), pair) && result;
        m_target->SetAttribute(pair.GetName(), pair.GetValue());
    }
    return result;
}

} // namespace Tavro::Serialization
