/*
 * Maps string ids to ownership records of dynamic objects and announces additions and removals to
 * listeners. Add inserts the record and then notifies the added event. Remove and Detach both go
 * through TakeOut, which notifies the removed event before erasing. Detach clears the record's
 * owned flag so the object survives and goes to the caller, while Remove lets the record die with
 * it. Clear and the destructor drop everything without events; the iterators read the map through
 * the converter structs.
 */
#include "Tavro/SkinEngine/Language/CDynamicObjectsDictionary.h"

#include "Tavro/Containers/TStdConstIterator.h"
#include "Tavro/Containers/TStdConstValueIterator.h"
#include "Tavro/Containers/TStdIterator.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/Runtime/IDynamicObject.h"

namespace Tavro::SkinEngine {

using Tavro::Core::CCharString;
using Tavro::Runtime::IDynamicObject;

CDynamicObjectsDictionary::CDynamicObjectsDictionary(Tavro::Core::IMessageLog* log) : m_log(log)
{
}

CDynamicObjectsDictionary::~CDynamicObjectsDictionary()
{
    Clear();
}

void CDynamicObjectsDictionary::Clear()
{
    // The map is emptied before any object dies, so an object whose destructor looks into
    // the dictionary finds a consistent (empty) one.
    CMap entries;
    // Swapping leaves m_entries empty before any record is destroyed.
    entries.swap(m_entries);
    // The records die here, deleting the objects they own; no removed event is sent.
    entries.clear();
}

bool CDynamicObjectsDictionary::Add(const char* id, IDynamicObject* object, int32_t owned)
{
    auto record = std::make_unique<CRecord>(object, owned);
    if (id == nullptr || object == nullptr)
        return false;

    // A null placeholder reserves the key; for an existing id the insert fails and the old entry
    // is left untouched.
    const auto inserted = m_entries.emplace(CCharString(id), nullptr);
    if (!inserted.second)
    {
        if (m_log != nullptr)
        {
            CCharString text("'");
            text.Append(id);
            text.Append("' : this object identifier already exists, use another identifier.");
            m_log->Log(Tavro::Core::IMessageLog::eError, text.GetString(), 0);
        }
        return false;
    }
    // The record goes into the map only once the key is known to be new.
    inserted.first->second = std::move(record);

    // Listeners run with the entry already in the map, so Find(id) inside a listener finds the
    // object.
    Entry entry{inserted.first->first.GetString(), object};
    m_addedEvent.Notify(entry);
    return true;
}

std::unique_ptr<CDynamicObjectsDictionary::CRecord> CDynamicObjectsDictionary::TakeOut(const char* id)
{
    if (id == nullptr)
        return nullptr;
    auto found = m_entries.find(CCharString(id));
    if (found == m_entries.end())
        return nullptr;

    // Kept only to recognise the same entry after the listeners have run.
    const CRecord* record = found->second.get();
    Entry entry{found->first.GetString(), found->second->Get()};
    // Listeners still see the object registered under id while they are notified.
    m_removedEvent.Notify(entry);

    // A listener may have changed the dictionary; erase only the entry that was announced.
    found = m_entries.find(CCharString(id));
    if (found == m_entries.end() || found->second.get() != record)
        return nullptr;
    // The record leaves the map before the erase, so its destruction happens outside the map.
    std::unique_ptr<CRecord> taken = std::move(found->second);
    m_entries.erase(found);
    return taken;
}

IDynamicObject* CDynamicObjectsDictionary::Detach(const char* id, int32_t* ownedOut)
{
    std::unique_ptr<CRecord> record = TakeOut(id);
    if (!record)
        return nullptr;
    if (ownedOut != nullptr)
        *ownedOut = record->GetOwned();
    IDynamicObject* object = record->Get();
    // With the flag cleared, the record dropped at return leaves the object alive. For owned 1,
    // *ownedOut is 1 and deleting the object is now the caller's job.
    record->SetOwned(0);
    return object;
}

void CDynamicObjectsDictionary::Remove(const char* id)
{
    // The record, and with it an owned object, dies here, after the map no longer holds it.
    TakeOut(id);
}

IDynamicObject* CDynamicObjectsDictionary::Find(const char* id) const
{
    if (id == nullptr)
        return nullptr;
    const auto found = m_entries.find(CCharString(id));
    // Null for a null or unknown id.
    return found == m_entries.end() ? nullptr : found->second->Get();
}

Tavro::Containers::TIIterator<IDynamicObject>* CDynamicObjectsDictionary::NewObjectIterator()
{
    // Allocated with new over m_entries; each element is the record's object, through
    // CDicoConverter.
    return new Tavro::Containers::TStdIterator<IDynamicObject, CMap, CDicoConverter>(m_entries);
}

Tavro::Containers::TIConstIterator<IDynamicObject>* CDynamicObjectsDictionary::NewConstObjectIterator() const
{
    return new Tavro::Containers::TStdConstIterator<IDynamicObject, CMap, CDicoConstConverter>(m_entries);
}

Tavro::Containers::TIConstValueIterator<const char*>* CDynamicObjectsDictionary::NewIdIterator() const
{
    return new Tavro::Containers::TStdConstValueIterator<const char*, CMap, CIdAccess>(m_entries);
}

Tavro::Core::IMessageLog* CDynamicObjectsDictionary::SetMessageLog(Tavro::Core::IMessageLog* log)
{
    // The previous log is returned so a caller can put it back.
    Tavro::Core::IMessageLog* previous = m_log;
    m_log = log;
    return previous;
}

Tavro::Core::IMessageLog* CDynamicObjectsDictionary::GetMessageLog() const
{
    return m_log;
}

// The same provider is returned on every call, so subscriptions persist.
Tavro::Core::TIArgEventProvider<ISkinDynamicObjectsDictionary::Entry&>& CDynamicObjectsDictionary::GetAddedEvent()
{
    return m_addedEvent;
}

Tavro::Core::TIArgEventProvider<ISkinDynamicObjectsDictionary::Entry&>& CDynamicObjectsDictionary::GetRemovedEvent()
{
    return m_removedEvent;
}

} // namespace Tavro::SkinEngine
