#include "Tavro/SkinEngine/Model/CSkinModelCollectionItem.h"

#include "Tavro/SkinEngine/Model/RemoveDictionaryObjects.h"

namespace Tavro::SkinEngine {

CSkinModelCollectionItem::CSkinModelCollectionItem(ISkinModel* parent)
    : m_parent(parent), m_model(parent->GetTimerProvider(), parent->GetThreadInvoker(), nullptr)
{
}

CSkinModelCollectionItem::~CSkinModelCollectionItem()
{
    Disconnect();
}

void CSkinModelCollectionItem::Disconnect()
{
    SkinModel::RemoveDictionaryObjects(*m_parent, m_model);
    m_model.Dispose();
}

} // namespace Tavro::SkinEngine
