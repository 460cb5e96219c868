#pragma once

#include <cstdint>

#include "Tavro/Containers/ICount.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TEqualOperatorCopier.h"
#include "Tavro/Serialization/CTypeSerializer.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/Serialization/TDynamicVectorDeSerializer.h"
#include "Tavro/Serialization/TRuntimeDeSerializer.h"
#include "Tavro/Serialization/TVectorSerializer.h"

namespace Tavro::Math {

// An ordered list of function objects of interface I (IFunction in this system) of any
// length; an entry may be null. CFunctionsComposition applies the entries one after the
// other, TFunctionsOperation folds their values with one library operator.
//
// Stored as the object "functions": "itemCount" and "item0" ... as polymorphic members (a
// null entry as "isNull" true).
//
// Ownership: one flag for all entries; when it is set the aggregate deletes every entry it
// drops (SetCount, SetFunction, DeSerialize) and every entry when it is destroyed. After
// DeSerialize it always owns its entries.
// No lock: SetCount, SetFunction, SetOwned and DeSerialize must not overlap an evaluation on
// another thread.
template <class I>
class TNFunctionsAggregate : public virtual I, public virtual Containers::ICount
{
public:
    // count null entries (none for a negative count), with the given flag.
    TNFunctionsAggregate(int32_t count, bool owned) : m_functions(Core::CStepGrowthStrategy(1)), m_owned(owned)
    {
        SetCount(count);
    }

    TNFunctionsAggregate(const TNFunctionsAggregate&) = delete;
    TNFunctionsAggregate& operator=(const TNFunctionsAggregate&) = delete;

    // Writes the object "functions"; the stream's result. Allocates the list's writers.
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        const int32_t count = m_functions.GetCount();
        CSerializers serializers;
        serializers.SetCount(count);
        for (int32_t i = 0; i < count; ++i)
            serializers.GetAt(i).SetObject(m_functions.GetAt(i));
        Serialization::TVectorSerializer<CSerializers> list(&serializers, kItemPrefix);
        return stream.WriteObject("functions", list);
    }

    ~TNFunctionsAggregate() override { DeleteOwnedFrom(0); }

    // Empties the list, then reads "functions": "itemCount" and every item, all attempted.
    // On success the list is the items read, in order (nulls included), owned; a negative
    // "itemCount" reads as an empty list. On failure (no "functions", no "itemCount" or one
    // above the stored-count bound, any unreadable item) every object the read made is
    // deleted and the list stays empty. Afterwards the aggregate owns its entries.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        DeleteOwnedFrom(0);
        m_functions.SetCount(0, true);
        m_owned = true;

        CReaders readers;
        Serialization::TDynamicVectorDeSerializer<CReaders> list(&readers, kItemPrefix);
        const bool read = stream.ReadObject("functions", list);
        const int32_t count = readers.GetCount();
        if (!read)
        {
            for (int32_t i = 0; i < count; ++i)
                delete readers.GetAt(i).GetObject();
            return false;
        }
        m_functions.SetCount(count);
        for (int32_t i = 0; i < count; ++i)
            m_functions.GetAt(i) = readers.GetAt(i).GetObject();
        return true;
    }

    // ----- list --------------------------------------------------------------------------

    // Number of entries, null ones included.
    int32_t GetCount() const override { return m_functions.GetCount(); }

    // Resizes to count keeping the first entries in order; the dropped entries are deleted
    // when owned, the new ones are null. The same count changes nothing; a negative count is
    // taken as 0. May allocate.
    void SetCount(int32_t count) override
    {
        if (count < 0)
            count = 0;
        const int32_t oldCount = m_functions.GetCount();
        if (count == oldCount)
            return;
        DeleteOwnedFrom(count);
        m_functions.SetCount(count);
        for (int32_t i = oldCount; i < count; ++i)
            m_functions.GetAt(i) = nullptr;
    }

    // A new aggregate of the same class with a clone of every entry (null stays null),
    // owned. The caller owns it.
    TNFunctionsAggregate* Clone() const override = 0;

    // Replaces the entry at index (the old one deleted when owned); an index outside the
    // list changes nothing. function may be null.
    void SetFunction(int32_t index, const I* function)
    {
        if (index < 0 || index >= m_functions.GetCount())
            return;
        const I*& entry = m_functions.GetAt(index);
        if (m_owned && entry != nullptr)
            delete entry;
        entry = function;
    }

    // Sets the one ownership flag of all entries.
    void SetOwned(bool owned) { m_owned = owned; }

protected:
    // Fills target (of the same count) with clones of this aggregate's entries, owned.
    void CloneEntriesInto(TNFunctionsAggregate& target) const
    {
        const int32_t count = m_functions.GetCount();
        for (int32_t i = 0; i < count; ++i)
        {
            const I* entry = m_functions.GetAt(i);
            target.m_functions.GetAt(i) = entry != nullptr ? entry->Clone() : nullptr;
        }
        target.m_owned = true;
    }

    using CFunctions = Core::TDynamicVector<const I*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<const I*>>;

    CFunctions m_functions;
    bool m_owned;

private:
    static constexpr const char* kItemPrefix = "item";

    using CSerializers = Core::TDynamicVector<Serialization::CTypeSerializer, Core::CStepGrowthStrategy,
                                              Core::TEqualOperatorCopier<Serialization::CTypeSerializer>>;
    using CReaders = Core::TDynamicVector<Serialization::TRuntimeDeSerializer<I>, Core::CStepGrowthStrategy,
                                          Core::TEqualOperatorCopier<Serialization::TRuntimeDeSerializer<I>>>;

    // Deletes (when owned) and clears the entries from position first to the end.
    void DeleteOwnedFrom(int32_t first)
    {
        const int32_t count = m_functions.GetCount();
        for (int32_t i = first < 0 ? 0 : first; i < count; ++i)
        {
            const I*& entry = m_functions.GetAt(i);
            if (m_owned && entry != nullptr)
                delete entry;
            entry = nullptr;
        }
    }
};

} // namespace Tavro::Math
