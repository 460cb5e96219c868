#include "Tavro/SkinEngine/Model/CSkinModelCollectionItem.h"

#include "Tavro/SkinEngine/Model/RemoveDictionaryObjects.h"

namespace Tavro::SkinEngine {

CSkinModelCollectionItem::CSkinModelCollectionItem(ISkinModel* parent)
    : m_parent(parent),
      m_model(parent->GetTimerProvider(), parent->GetThreadInvoker(), nullptr)
{
}

CSkinModelCollectionItem::~CSkinModelCollectionItem()
{
    Disconnect();
}

void CSkinModelCollectionItem::Disconnect()
{
    // The item's own links let go first, so that only references from outside the item
    // fall back to placeholders when its objects leave the parent.
    m_model.Dispose();
    SkinModel::RemoveDictionaryObjects(*m_parent, m_model);
}

} // namespace Tavro::SkinEngine
