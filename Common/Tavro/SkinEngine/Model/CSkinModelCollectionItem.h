#pragma once

#include "Tavro/SkinEngine/Model/CSkinModel.h"
#include "Tavro/SkinEngine/Model/ISkinCollectionItem.h"

namespace Tavro::SkinEngine {

// One item of a MODEL-language collection: the skin model its replay built (with the parent's
// timer provider and thread invoker, no message log). Disconnect disposes the item model (its
// own links let go) and takes the item's objects out of the parent
// (SkinModel::RemoveDictionaryObjects: only the entries that are the item's own), where
// references from outside the item fall back to placeholders; the destructor does the same
// again, then the model goes.
// Thread: the one of the parent model.
class CSkinModelCollectionItem : public virtual ISkinCollectionItem
{
public:
    // parent: not owned, outlives the item.
    explicit CSkinModelCollectionItem(ISkinModel* parent);
    ~CSkinModelCollectionItem() override;

    CSkinModelCollectionItem(const CSkinModelCollectionItem&) = delete;
    CSkinModelCollectionItem& operator=(const CSkinModelCollectionItem&) = delete;

    void Disconnect() override;

    CSkinModel& GetModel() { return m_model; }

private:
    ISkinModel* m_parent;
    CSkinModel m_model;
};

} // namespace Tavro::SkinEngine
