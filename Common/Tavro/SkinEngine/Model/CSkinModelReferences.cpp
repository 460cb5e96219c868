/*
 * Owns references by id under two indexes: m_kept groups them by the id they name, and
 * m_idsByOwner lists the ids each owner kept, so that Drop can find an owner's references without
 * scanning every group. The dictionary's removed and added events feed OnRemoved and OnAdded,
 * which walk the group for the event's id by index, releasing or rebinding each reference. Any
 * call that deletes references swaps in a fresh m_alive token, and a walk that sees its copied
 * token go false returns at once. Nest lends each nesting level its own pooled listener.
 */
#include "Tavro/SkinEngine/Model/CSkinModelReferences.h"

#include "Tavro/Core/IMessageLog.h"
#include "Tavro/SkinEngine/Model/ISkinModelReference.h"

namespace Tavro::SkinEngine {

CSkinModelReferences::CSkinModelReferences(ISkinDynamicObjectsDictionary& dictionary, ISkinModel& placeholders)
    : m_dictionary(dictionary),
      m_placeholders(placeholders),
      m_alive(std::make_shared<bool>(true))
{
    // Pool slot 0 is the listener that stays subscribed for the registry's lifetime; deeper slots
    // are created by Nest on demand.
    m_removedListeners.pool.push_back(std::make_unique<TListener>(this, &CSkinModelReferences::OnRemoved));
    m_addedListeners.pool.push_back(std::make_unique<TListener>(this, &CSkinModelReferences::OnAdded));
    m_dictionary.GetRemovedEvent().AddListener(m_removedListeners.pool[0].get());
    m_dictionary.GetAddedEvent().AddListener(m_addedListeners.pool[0].get());
}

CSkinModelReferences::~CSkinModelReferences()
{
    // References are deleted before the listeners are detached.
    Clear();
    for (const std::unique_ptr<TListener>& listener : m_removedListeners.pool)
        m_dictionary.GetRemovedEvent().DetachListener(listener.get());
    for (const std::unique_ptr<TListener>& listener : m_addedListeners.pool)
        m_dictionary.GetAddedEvent().DetachListener(listener.get());
}

void CSkinModelReferences::Keep(ISkinModelReference* reference, const void* owner)
{
    // Owning the pointer from the start means both early returns delete the reference.
    std::unique_ptr<ISkinModelReference> owned(reference);
    if (!owned || owned->GetId() == nullptr)
        return;
    // The id is copied before owned is moved into the group.
    const Core::CCharString id(owned->GetId());
    // An id may be listed twice for one owner: Drop finds nothing the second time.
    m_idsByOwner[owner].push_back(id);
    m_kept[id].push_back(SKept{owner, std::move(owned)});
}

void CSkinModelReferences::Drop(const void* owner)
{
    const auto owned = m_idsByOwner.find(owner);
    if (owned == m_idsByOwner.end())
        return;
    // The owner's entry is erased before any group is edited, and the deleted references are
    // gathered into gone rather than destroyed inside the loop.
    const std::vector<Core::CCharString> ids = std::move(owned->second);
    m_idsByOwner.erase(owned);
    // Deleted once no group holds them any more.
    std::vector<std::unique_ptr<ISkinModelReference>> gone;
    for (const Core::CCharString& id : ids)
    {
        const auto group = m_kept.find(id);
        if (group == m_kept.end())
            continue;
        std::vector<SKept>& kept = group->second;
        size_t staying = 0;
        // Stable compaction: with kept = [A1, B, A2] and owner A, B moves to index 0, staying ends
        // at 1, and the tail [1, 3) is erased, so the survivors keep their order.
        for (size_t i = 0; i < kept.size(); ++i)
        {
            if (kept[i].owner == owner)
                gone.push_back(std::move(kept[i].reference));
            else
                kept[staying++] = std::move(kept[i]);
        }
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(staying), kept.end());
        if (kept.empty())
            m_kept.erase(group);
    }
    // The token is replaced only when something was deleted; if nothing was removed, a running
    // walk's indices are still valid.
    if (!gone.empty())
    {
        *m_alive = false;
        m_alive = std::make_shared<bool>(true);
    }
}

void CSkinModelReferences::Clear()
{
    *m_alive = false;
    m_alive = std::make_shared<bool>(true);
    // The swap empties m_kept at once, while the references themselves are destroyed when the
    // local map goes out of scope, after m_idsByOwner is cleared too.
    decltype(m_kept) kept;
    kept.swap(m_kept);
    m_idsByOwner.clear();
}

int CSkinModelReferences::GetCount() const
{
    int count = 0;
    // Counts one entry per successful Keep, so an id kept twice by one owner counts twice.
    for (const auto& group : m_kept)
        count += static_cast<int>(group.second.size());
    return count;
}

template <class THandle>
void CSkinModelReferences::Nest(SListeners& listeners, Core::TIArgEventProvider<TEntry&>& event,
                                void (CSkinModelReferences::*member)(TEntry&), THandle handle)
{
    // Example: the first nested event raises depth to 1; with only slot 0 in the pool, slot 1 is
    // created, and later nestings at that depth reuse it.
    const size_t next = static_cast<size_t>(++listeners.depth);
    if (listeners.pool.size() <= next)
        listeners.pool.push_back(std::make_unique<TListener>(this, member));
    TListener* nested = listeners.pool[next].get();
    event.AddListener(nested);
    handle();
    // Taken away before the running walk reaches it: it is skipped there.
    event.DetachListener(nested);
    --listeners.depth;
}

void CSkinModelReferences::OnRemoved(TEntry& entry)
{
    Nest(m_removedListeners, m_dictionary.GetRemovedEvent(), &CSkinModelReferences::OnRemoved, [this, &entry]() {
        // The copy keeps the current token alive even if a release replaces m_alive.
        const std::shared_ptr<bool> alive = m_alive;
        const Core::CCharString id(entry.id);
        bool released = false;
        for (size_t i = 0;; ++i)
        {
            // Looked up again each time: a release may keep, drop or clear references.
            const auto group = m_kept.find(id);
            if (group == m_kept.end() || i >= group->second.size())
                break;
            ISkinModelReference& reference = *group->second[i].reference;
            // Unbound references hold nothing to release and are skipped.
            if (!reference.IsBound())
                continue;
            released = true;
            reference.Release(m_placeholders);
            if (!*alive)
                return;
        }
        // Nothing is logged when no reference under the id was bound.
        if (!released)
            return;
        if (Core::IMessageLog* log = m_dictionary.GetMessageLog())
        {
            Core::CCharString text;
            text.Format("'%s' : object removed, the references to it fall back to the placeholder.", id.GetString());
            log->Log(Core::IMessageLog::eInformation, text.GetString(), 0);
        }
    });
}

void CSkinModelReferences::OnAdded(TEntry& entry)
{
    // An id with no kept references returns before any listener is nested.
    if (m_kept.count(Core::CCharString(entry.id)) == 0)
        return;
    Nest(m_addedListeners, m_dictionary.GetAddedEvent(), &CSkinModelReferences::OnAdded, [this, &entry]() {
        const std::shared_ptr<bool> alive = m_alive;
        const Core::CCharString id(entry.id);
        for (size_t i = 0;; ++i)
        {
            const auto group = m_kept.find(id);
            if (group == m_kept.end() || i >= group->second.size())
                break;
            ISkinModelReference& reference = *group->second[i].reference;
            if (!reference.IsBound())
                reference.Rebind();
            if (!*alive)
                return;
        }
    });
}

} // namespace Tavro::SkinEngine
