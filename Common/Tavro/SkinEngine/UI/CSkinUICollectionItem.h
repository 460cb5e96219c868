#pragma once

#include "Tavro/SkinEngine/Model/ISkinCollectionItem.h"
#include "Tavro/SkinEngine/UI/CGUISkinData.h"

namespace Tavro::SkinEngine {

class ISkinUI;

// One item of a collection written in the SKIN part: the skin UI data its replay built (its
// widgets, cells, disconnect commands and its own skin model, made with the timer provider
// and thread invoker of the parent's model and no message log). From construction to
// Disconnect the item's record is a capture source of the parent, so that a gesture on any
// of the item's controls counts as a gesture of the whole skin.
//
// Disconnect: the item stops being a capture source of the parent (a capture it still holds
// ends there), its record lets go of the model (the item model disposed, so its own links
// let go first; its root cells and light widgets detached from the enclosing layout and
// containers; its widgets bound back to placeholders), then the item's objects leave the
// parent's model (SkinModel::RemoveDictionaryObjects: only the entries that are the item's
// own), where references from outside the item fall back to placeholders. The destructor
// does the same again, then the record destroys the item's cells and widgets.
//
// GUI thread only (the item makes and destroys widgets).
class CSkinUICollectionItem : public virtual ISkinCollectionItem
{
public:
    // parent: not owned, outlives the item.
    explicit CSkinUICollectionItem(ISkinUI* parent);
    ~CSkinUICollectionItem() override;

    CSkinUICollectionItem(const CSkinUICollectionItem&) = delete;
    CSkinUICollectionItem& operator=(const CSkinUICollectionItem&) = delete;

    void Disconnect() override;

    CGUISkinData& GetSkinUI() { return m_skinUI; }

private:
    CGUISkinData m_skinUI;
    ISkinUI* m_parent;
};

} // namespace Tavro::SkinEngine
