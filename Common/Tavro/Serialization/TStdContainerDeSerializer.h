#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/IDeSerialize.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IntToText.h"
#include "Tavro/Serialization/StoredCount.h"

namespace Tavro::Serialization {

// Releases what an element read from a list holds when the element is not kept. Elements
// that own nothing beyond their own members need nothing; an element type that holds an
// object it does not free itself (TSerializableNamedTypedPointer) provides a more specific
// overload in its own header, found by argument-dependent lookup.
template <class T>
void DiscardUnkeptElement(T&)
{
}

// Appends the elements of a stored list to a standard list C of T (T default-constructible,
// copyable, IDeSerialize). The list is not cleared first. Owns neither the list nor the
// prefix.
template <class T, class C>
class TStdContainerDeSerializer : public virtual IDeSerialize
{
public:
    TStdContainerDeSerializer(C* container, const char* prefix) : m_container(container), m_prefix(prefix) {}
    ~TStdContainerDeSerializer() override {}

    // Reads prefix + "Count" elements. Elements are appended while every read so far has
    // succeeded; after the first failure the remaining elements are still read (so their
    // reads are made) but not kept. False when the count is missing or any element fails.
    // A negative count appends nothing and succeeds; one above kMaxStoredCount (a damaged
    // file) appends nothing and fails.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        Tavro::Core::CCharString name;
        name.Assign(m_prefix, false);
        name.Append("Count", false);
        int count = 0;
        bool ok = stream.ReadInt(name.GetString(), count);
        if (ok && IsStoredCountTooLarge(count))
            return false;
        for (int i = 0; i < count; ++i)
        {
            T element;
            MakeIndexedName(m_prefix, i, name);
            ok = stream.ReadObject(name.GetString(), element) && ok;
            if (ok)
                m_container->push_back(element);
            else
                DiscardUnkeptElement(element);
        }
        return ok;
    }

private:
    C* m_container;
    const char* m_prefix;
};

} // namespace Tavro::Serialization
