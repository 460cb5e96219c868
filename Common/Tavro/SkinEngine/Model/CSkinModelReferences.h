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

// The references by id that a skin model keeps after its link phase, so that none dangles when
// the object it names goes away: a collection item destroyed (its objects leave the
// dictionary they were exposed into), an object removed from the dictionary by id.
//
// Each reference is kept with the dictionary it looks its id up in and follows that
// dictionary's events:
// - removed: every reference bound under the removed id lets go of its object before the
//   object can be destroyed (ISkinModelReference::Release: the target receives the model's
//   placeholder of the kind), and one information line naming the id goes to the
//   dictionary's log, when it has one;
// - added: every reference under the added id that is not bound looks the id up again and
//   binds what it finds. An item's objects enter the parent's dictionary in the item's link
//   phase, which is where a reference into the item is bound again.
// Removals nest (a released link may write a collection count, which destroys other items):
// each id is followed by a listener of its own, since an event does not re-enter a listener
// that is still running.
//
// Owns the references; each dictionary must outlive their keeping here (until Clear). The
// placeholders' model outlives the registry. One thread: the model's; no lock.
class CSkinModelReferences
{
public:
    // placeholders: the model whose placeholders released references receive; not owned.
    explicit CSkinModelReferences(ISkinModel& placeholders);
    // Clear.
    ~CSkinModelReferences();

    CSkinModelReferences(const CSkinModelReferences&) = delete;
    CSkinModelReferences& operator=(const CSkinModelReferences&) = delete;

    // Takes reference over (null: nothing; without an id it is deleted at once) and follows
    // dictionary for it.
    void Keep(ISkinModelReference* reference, ISkinDynamicObjectsDictionary& dictionary);
    // Stops following every dictionary and deletes every reference; the targets keep what
    // they hold. A running release or rebind stops after its current reference.
    void Clear();

    int GetCount() const;

private:
    using TEntry = ISkinDynamicObjectsDictionary::Entry;

    // The references under one id of one dictionary.
    struct SGroup
    {
        SGroup(CSkinModelReferences* owner, ISkinDynamicObjectsDictionary* dictionary, const char* id);
        void OnRemoved(TEntry& entry);

        CSkinModelReferences* owner;
        ISkinDynamicObjectsDictionary* dictionary;
        Core::CCharString id;
        std::vector<std::unique_ptr<ISkinModelReference>> references;
        Core::TArgCommand<SGroup, TEntry&> removedListener;
    };

    struct SDictionary
    {
        SDictionary(CSkinModelReferences* owner, ISkinDynamicObjectsDictionary* dictionary);
        void OnAdded(TEntry& entry);

        CSkinModelReferences* owner;
        ISkinDynamicObjectsDictionary* dictionary;
        Core::TArgCommand<SDictionary, TEntry&> addedListener;
        std::unordered_map<Core::CCharString, std::unique_ptr<SGroup>, Core::CCharStringHash,
                           Core::CCharStringEquals>
            groups;
    };

    SDictionary& Follow(ISkinDynamicObjectsDictionary& dictionary);

    ISkinModel& m_placeholders;
    std::vector<std::unique_ptr<SDictionary>> m_dictionaries;
    // Replaced by Clear: a release or rebind running when the registry is cleared (a link's
    // write destroyed the item holding it) sees its token go false and stops.
    std::shared_ptr<bool> m_alive;
};

} // namespace Tavro::SkinEngine
