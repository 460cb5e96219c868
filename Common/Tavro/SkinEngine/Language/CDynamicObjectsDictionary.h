#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/TArgEventProvider.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"

#include <memory>
#include <unordered_map>

namespace Tavro::SkinEngine {

// The id-to-object registry of a skin model (it keeps three: all objects, persistent objects,
// exposed objects). Each entry is an ownership record: the object and a flag, 1 when the
// dictionary deletes the object with the entry.
//
// A duplicate identifier is reported to the message log, when one is set, as the error
// "'<id>' : this object identifier already exists, use another identifier.".
//
// Events are notified synchronously on the calling thread, listeners in subscription order;
// a listener that is being notified is not called again by a nested notification.
// Thread: the one that builds and uses the skin model; no lock.
class CDynamicObjectsDictionary : public ISkinDynamicObjectsDictionary
{
public:
    // log: may be null; not owned.
    explicit CDynamicObjectsDictionary(Tavro::Core::IMessageLog* log);
    // Clears (deleting the owned objects, no event), then the events.
    ~CDynamicObjectsDictionary() override;

    CDynamicObjectsDictionary(const CDynamicObjectsDictionary&) = delete;
    CDynamicObjectsDictionary& operator=(const CDynamicObjectsDictionary&) = delete;

    // ---- registry ------------------------------------------------------------------------
    void Clear() override;
    bool Add(const char* id, Tavro::Runtime::IDynamicObject* object, int32_t owned) override;
    Tavro::Runtime::IDynamicObject* Detach(const char* id, int32_t* ownedOut) override;
    void Remove(const char* id) override;
    Tavro::Runtime::IDynamicObject* Find(const char* id) const override;

    Tavro::Containers::TIIterator<Tavro::Runtime::IDynamicObject>* NewObjectIterator() override;
    Tavro::Containers::TIConstIterator<Tavro::Runtime::IDynamicObject>* NewConstObjectIterator() const override;
    Tavro::Containers::TIConstValueIterator<const char*>* NewIdIterator() const override;

    // ---- log and events ------------------------------------------------------------------
    Tavro::Core::IMessageLog* SetMessageLog(Tavro::Core::IMessageLog* log) override;
    Tavro::Core::IMessageLog* GetMessageLog() const override;
    Tavro::Core::TIArgEventProvider<Entry&>& GetAddedEvent() override;
    Tavro::Core::TIArgEventProvider<Entry&>& GetRemovedEvent() override;

private:
    using CRecord = Tavro::Core::TOwnership<Tavro::Runtime::IDynamicObject>;
    // Node-based: a key's text keeps its address while the entry exists, so events can hand
    // it out.
    using CMap = std::unordered_map<Tavro::Core::CCharString, std::unique_ptr<CRecord>, Tavro::Core::CCharStringHash,
                                    Tavro::Core::CCharStringEquals>;

public:
    // Entry to its object, for the object iterators. Stored objects are never null.
    struct CDicoConverter
    {
        static Tavro::Runtime::IDynamicObject& Get(CMap::value_type& entry) { return *entry.second->Get(); }
    };
    struct CDicoConstConverter
    {
        static const Tavro::Runtime::IDynamicObject& Get(const CMap::value_type& entry) { return *entry.second->Get(); }
    };

private:
    struct CIdAccess
    {
        static const char* Get(const CMap::value_type& entry) { return entry.first.GetString(); }
    };

    // Announces the removal of the entry under id, then takes its record out of the map. Null
    // when id is null or absent, or when a listener took the entry away meanwhile.
    std::unique_ptr<CRecord> TakeOut(const char* id);

    CMap m_entries;
    Tavro::Core::IMessageLog* m_log;
    Tavro::Core::TArgEventProvider<Entry&> m_addedEvent;
    Tavro::Core::TArgEventProvider<Entry&> m_removedEvent;
};

} // namespace Tavro::SkinEngine
