#include "Tavro/SkinEngine/Model/CSkinCollectionBase.h"

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/SkinEngine/Model/ISkinCollectionItem.h"
#include "Tavro/SkinEngine/Model/ISkinCollectionItemFactory.h"

namespace Tavro::SkinEngine {

CSkinCollectionBase::CSkinCollectionBase(const char* name)
    : m_count(0),
      m_name(name == nullptr ? "" : name),
      m_itemName("item_id"),
      m_itemFactory(nullptr)
{
}

CSkinCollectionBase::~CSkinCollectionBase()
{
    if (m_count != 0)
    {
        m_count = 0;
        UpdateItems();
    }
    delete m_itemFactory;
}

void CSkinCollectionBase::Disconnect()
{
    if (m_itemFactory == nullptr)
        return;
    const int count = m_itemFactory->GetCount();
    for (int i = 0; i < count; ++i)
    {
        if (ISkinCollectionItem* item = m_itemFactory->GetItem(i))
            item->Disconnect();
    }
}

void CSkinCollectionBase::SetItemName(const char* name)
{
    m_itemName = name == nullptr ? "" : name;
}

void CSkinCollectionBase::SetItemFactory(ISkinCollectionItemFactory* factory)
{
    if (factory != m_itemFactory)
        delete m_itemFactory;
    m_itemFactory = factory;
    UpdateItems();
}

void CSkinCollectionBase::MakeItemId(const char* collectionId, int index, Core::CCharString& out)
{
    out.Format("%s[%d]", collectionId, index);
}

void CSkinCollectionBase::AddItemAttributes(Containers::INamedAttributes&, int)
{
}

void CSkinCollectionBase::UpdateItems()
{
    if (m_itemFactory == nullptr)
        return;
    // A count changed while items are being made or taken apart (a link of an item, or one
    // letting go of an item's object, writes the count) is applied once the running pass is
    // over: the passes never interleave.
    if (m_updating)
    {
        m_updatePending = true;
        return;
    }
    m_updating = true;
    do
    {
        m_updatePending = false;
        UpdateItemsOnce();
    } while (m_updatePending && m_itemFactory != nullptr);
    m_updating = false;
}

void CSkinCollectionBase::UpdateItemsOnce()
{
    const int old = m_itemFactory->GetCount();
    const int count = m_count;
    if (old == count)
        return;

    m_countChangingEvent.Notify(count);
    m_itemFactory->Grow(count - old);
    if (old < count)
    {
        // The count is read again before each item: building an item may change it. A count
        // raised meanwhile gets its further items in the next pass, since only the slots of
        // this one were grown. The first item the factory refuses ends the growth: the count
        // becomes the number of items made and the empty slots are given back.
        for (int i = old; i < m_count && i < count; ++i)
        {
            Containers::CNamedAttributes attributes;
            Core::CCharString id;
            MakeItemId(m_name.GetString(), i, id);
            attributes.SetAttribute(m_itemName.GetString(), id.GetString());
            AddItemAttributes(attributes, i);
            if (!m_itemFactory->CreateItem(i, attributes))
            {
                m_count = i;
                const int slots = m_itemFactory->GetCount();
                if (slots > i)
                    m_itemFactory->Shrink(i - slots);
                break;
            }
        }
    }
    else
    {
        // Every item to remove lets go of what it follows before the first one is destroyed,
        // so that no remaining item refers to a destroyed one.
        for (int i = count; i < old; ++i)
        {
            if (ISkinCollectionItem* item = m_itemFactory->GetItem(i))
                item->Disconnect();
        }
        for (int i = count; i < old; ++i)
            m_itemFactory->DestroyItem(i);
    }
    m_itemFactory->Shrink(count - old);
    m_countChangedEvent.Notify();
}

} // namespace Tavro::SkinEngine
