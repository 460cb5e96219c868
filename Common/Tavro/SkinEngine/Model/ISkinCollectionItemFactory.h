#pragma once

#include "Tavro/Containers/IConstCount.h"

namespace Tavro::Containers {
class IConstNamedAttributes;
}

namespace Tavro::SkinEngine {

class ISkinCollectionItem;

// Builds and tears down the items of one skin collection on the collection's request; owns
// the items. GetCount is the number of item slots it holds. The collection keeps the slots
// without gaps: items 0 to count - 1.
//
// For every count change the collection calls, in this order: Grow (new - old), then either
// CreateItem for the indices old to new - 1 or DestroyItem for new to old - 1 (ascending),
// then Shrink (new - old). Grow and Shrink receive the same signed difference: Grow makes
// room for a positive one, Shrink gives back the room of a negative one. When CreateItem
// refuses an item, the collection stops growing there: its count becomes the number of
// items made and it calls Shrink (made - slots) to give back the empty slots, before the
// Shrink (new - old) of a growth, which gives nothing back.
//
// Threads: the thread of the skin model that holds the collection.
class ISkinCollectionItemFactory : public virtual Containers::IConstCount
{
public:
    ~ISkinCollectionItemFactory() override = default;

    virtual void Grow(int delta) = 0;
    // Builds item index from the collection's body; attributes are the item's parameters
    // (its id and, for a FOREACH, the ids of the matching source items), valid during the
    // call only. False: the item was not made (a limit refused it) and the slot stays empty.
    virtual bool CreateItem(int index, const Containers::IConstNamedAttributes& attributes) = 0;
    virtual void DestroyItem(int index) = 0;
    // The item in slot index (0 to count - 1; no range check), or null when the slot is empty.
    virtual ISkinCollectionItem* GetItem(int index) = 0;
    virtual void Shrink(int delta) = 0;
};

} // namespace Tavro::SkinEngine
