#pragma once

#include <cstdint>

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TArgEventProvider.h"
#include "Tavro/DataModel/IConstCollection.h"

namespace Tavro::Containers {
class INamedAttributes;
}

namespace Tavro::SkinEngine {

class ISkinCollectionItemFactory;

// What the two kinds of skin collection share: the count, the collection's id, the name of
// the attribute that carries an item's id, the item factory and the two count events, and
// UpdateItems, which makes the factory's items match the count.
//
// UpdateItems, for a count that differs from the factory's count old (nothing happens
// without a factory):
//   1. the count-changing event fires with the new count (a listener already running is
//      skipped);
//   2. factory Grow (new - old);
//   3. growing: items old to new - 1 are created in ascending order, each with a fresh set
//      of attributes: <item name> = "<id>[i]" plus those of AddItemAttributes; the count is
//      read again before each item (lowered, the growth stops there; raised, the further
//      items come in the next pass); the first item the factory refuses ends the growth:
//      the count becomes that item's index and factory Shrink (index - slots) gives back
//      the empty slots;
//      shrinking: items new to old - 1 are all disconnected, ascending, and only then all
//      destroyed, ascending;
//   4. factory Shrink (new - old);
//   5. the count-changed event fires once.
// Items below min(old, new) are never touched. A count change made while a pass runs (by
// something the pass set off) is stored and applied by another pass right after it.
//
// Destruction: when the count is not 0 it becomes 0 and UpdateItems runs (the changing
// listeners receive 0, every item is disconnected, then destroyed); then the factory is
// deleted. A FOREACH leaves its sources before that.
//
// Threads: the thread of the skin model that holds the collection; no lock. The events fire
// synchronously on that thread.
class CSkinCollectionBase : public virtual DataModel::IConstCollection
{
public:
    // name: the collection's id (null or empty for a nameless collection). Count 0, item
    // name "item_id", no factory.
    explicit CSkinCollectionBase(const char* name);
    CSkinCollectionBase(const CSkinCollectionBase&) = delete;
    CSkinCollectionBase& operator=(const CSkinCollectionBase&) = delete;
    ~CSkinCollectionBase() override;

    int32_t GetCount() const override { return m_count; }
    Core::TArgEventProvider<int>& GetCountChangingEvent() const override { return m_countChangingEvent; }
    Core::CEventProvider& GetCountChangedEvent() const override { return m_countChangedEvent; }

    // Disconnects every existing item, index 0 upward; the items stay.
    void Disconnect() override;

    const char* GetName() const { return m_name.GetString(); }
    const char* GetItemName() const { return m_itemName.GetString(); }
    // Replaces the name of the attribute carrying an item's id (null reads as "").
    void SetItemName(const char* name);

    // Takes ownership of factory (null: none) and runs UpdateItems; normally called once,
    // while the count is still 0. A factory given earlier is deleted.
    void SetItemFactory(ISkinCollectionItemFactory* factory);
    ISkinCollectionItemFactory* GetItemFactory() const { return m_itemFactory; }

protected:
    // Adds the attributes of the collection's kind to the set made for item index. Nothing
    // here.
    virtual void AddItemAttributes(Containers::INamedAttributes& attributes, int index);

    // "<collectionId>[<index>]": how an item of a collection is named in item attributes.
    static void MakeItemId(const char* collectionId, int index, Core::CCharString& out);

    // Stores a count (already checked by the caller) without updating the items.
    void StoreCount(int32_t count) { m_count = count; }
    void UpdateItems();

private:
    // One pass of UpdateItems.
    void UpdateItemsOnce();

    int32_t m_count;
    Core::CCharString m_name;
    Core::CCharString m_itemName;
    ISkinCollectionItemFactory* m_itemFactory; // owned
    bool m_updating = false;                   // an UpdateItems pass is running
    bool m_updatePending = false;              // the count changed during it
    mutable Core::TArgEventProvider<int> m_countChangingEvent;
    mutable Core::CEventProvider m_countChangedEvent;
};

} // namespace Tavro::SkinEngine
