#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/TArgCommand.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"

namespace Tavro::SkinEngine {

class ISkinModel;
class ISkinModelReference;

// The references by id that were looked up in one skin model's objects dictionary, kept after
// the link phase so that none dangles when the object it names goes away: a collection item
// destroyed (its objects leave the dictionary they were exposed into), an object removed from
// the dictionary by id. The model owning the dictionary owns its registry; each reference
// is tagged with the model that owns its target (the model itself, or a collection item's
// model), which drops its references when it is disposed.
//
// The registry follows the dictionary's events:
// - removed: every reference bound under the removed id lets go of its object before the
//   object can be destroyed (ISkinModelReference::Release: the target receives the model's
//   placeholder of the kind), and one information line naming the id goes to the
//   dictionary's log, when it has one;
// - added: every reference under the added id that is not bound looks the id up again and
//   binds what it finds. An item's objects enter the parent's dictionary in the item's link
//   phase, which is where a reference into the item is bound again.
// Events nest (a released link may write a collection count, which destroys other items, whose
// objects leave the dictionary in turn). An event does not re-enter a listener that is still
// running, so each handler subscribes a fresh listener for the nested events while it runs.
//
// Owns the references. The dictionary and the placeholders' model outlive the registry. One
// thread: the model's; no lock.
class CSkinModelReferences
{
public:
    // dictionary: followed from now on; placeholders: the model whose placeholders released
    // references receive. Neither is owned.
    CSkinModelReferences(ISkinDynamicObjectsDictionary& dictionary, ISkinModel& placeholders);
    // Clear, then stops following the dictionary.
    ~CSkinModelReferences();

    CSkinModelReferences(const CSkinModelReferences&) = delete;
    CSkinModelReferences& operator=(const CSkinModelReferences&) = delete;

    // Takes reference over (null: nothing; without an id it is deleted at once); owner is the
    // model whose object receives what the reference binds.
    void Keep(ISkinModelReference* reference, const void* owner);
    // Deletes the references of owner; their targets keep what they hold.
    void Drop(const void* owner);
    // Deletes every reference. A running release or rebind stops after its current reference.
    void Clear();

    int GetCount() const;

private:
    using TEntry = ISkinDynamicObjectsDictionary::Entry;
    using TListener = Core::TArgCommand<CSkinModelReferences, TEntry&>;

    struct SKept
    {
        const void* owner;
        std::unique_ptr<ISkinModelReference> reference;
    };

    // The listeners of one event: the first is subscribed all along; while a handler at depth
    // d runs, the one at d + 1 is subscribed for the nested events.
    struct SListeners
    {
        std::vector<std::unique_ptr<TListener>> pool;
        int depth = 0;
    };

    void OnRemoved(TEntry& entry);
    void OnAdded(TEntry& entry);
    // Runs handle for entry with the next listener of listeners subscribed to event meanwhile.
    template <class THandle>
    void Nest(SListeners& listeners, Core::TIArgEventProvider<TEntry&>& event,
              void (CSkinModelReferences::*member)(TEntry&), THandle handle);

    ISkinDynamicObjectsDictionary& m_dictionary;
    ISkinModel& m_placeholders;
    std::unordered_map<Core::CCharString, std::vector<SKept>, Core::CCharStringHash, Core::CCharStringEquals> m_kept;
    std::unordered_map<const void*, std::vector<Core::CCharString>> m_idsByOwner;
    SListeners m_removedListeners;
    SListeners m_addedListeners;
    // Replaced whenever references are deleted: a release or rebind running meanwhile sees its
    // token go false and stops.
    std::shared_ptr<bool> m_alive;
};

} // namespace Tavro::SkinEngine
