#include "Tavro/SkinEngine/UI/CSkinUICollectionItem.h"

#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/RemoveDictionaryObjects.h"

namespace Tavro::SkinEngine {

CSkinUICollectionItem::CSkinUICollectionItem(ISkinUI* parent)
    : m_skinUI(parent->GetModel()->GetTimerProvider(), parent->GetModel()->GetThreadInvoker(), nullptr),
      m_parent(parent)
{
    m_parent->AddCaptureSource(&m_skinUI);
}

CSkinUICollectionItem::~CSkinUICollectionItem()
{
    Disconnect();
}

void CSkinUICollectionItem::Disconnect()
{
    m_parent->RemoveCaptureSource(&m_skinUI);
    // As for a model item, the item's own links let go first, so that only references from
    // outside the item fall back to placeholders when its objects leave the parent.
    m_skinUI.Disconnect();
    SkinModel::RemoveDictionaryObjects(*m_parent->GetModel(), *m_skinUI.GetModel());
}

} // namespace Tavro::SkinEngine
