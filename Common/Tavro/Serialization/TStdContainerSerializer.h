#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/ISerialize.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/Serialization/IntToText.h"

namespace Tavro::Serialization {

// Writes a standard list C (of ISerialize elements) as a list: prefix + "Count", then each
// element in list order as an object named prefix + index. Owns neither the list nor the
// prefix.
template <class C>
class TStdContainerSerializer : public virtual ISerialize
{
public:
    TStdContainerSerializer(C* container, const char* prefix) : m_container(container), m_prefix(prefix) {}
    ~TStdContainerSerializer() override {}

    // A failed element does not stop the loop; the result is false if any write failed.
    bool Serialize(IWriteDataStream& stream) const override
    {
        Tavro::Core::CCharString name;
        name.Assign(m_prefix, false);
        name.Append("Count", false);
        bool ok = stream.WriteInt(name.GetString(), static_cast<int>(m_container->size()));
        int i = 0;
        for (const auto& element : *m_container)
        {
            MakeIndexedName(m_prefix, i++, name);
            ok = stream.WriteObject(name.GetString(), element) && ok;
        }
        return ok;
    }

private:
    C* m_container;
    const char* m_prefix;
};

} // namespace Tavro::Serialization
