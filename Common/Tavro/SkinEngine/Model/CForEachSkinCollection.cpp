/*
 * Keeps a FOREACH collection's count equal to the smallest count among its live sources, and tells
 * each item which source item it pairs with. AddSource and ReleaseSource edit m_sources and then
 * recount. The two listeners catch each live source's count events: OnSourceCountChanging
 * disconnects the doomed items before the source shrinks, and OnSourceCountChanged recounts
 * afterwards through the base's StoreCount and UpdateItems.
 */
#include "Tavro/SkinEngine/Model/CForEachSkinCollection.h"

#include "Tavro/Containers/INamedAttributes.h"
#include "Tavro/SkinEngine/Model/ISkinCollectionItem.h"
#include "Tavro/SkinEngine/Model/ISkinCollectionItemFactory.h"
#include "Tavro/SkinEngine/Model/SkinCollectionLimits.h"

namespace Tavro::SkinEngine {

CForEachSkinCollection::CForEachSkinCollection(const char* name)
    : CSkinCollectionBase(name),
      m_sourceChangingListener(this, &CForEachSkinCollection::OnSourceCountChanging),
      m_sourceChangedListener(this, &CForEachSkinCollection::OnSourceCountChanged)
{
}

CForEachSkinCollection::~CForEachSkinCollection()
{
    // The qualified call runs this class's Disconnect, so the listeners leave the sources before
    // the base destructor destroys the items.
    CForEachSkinCollection::Disconnect();
}

void CForEachSkinCollection::Disconnect()
{
    CSkinCollectionBase::Disconnect();
    for (const SSource& entry : m_sources)
    {
        if (entry.source != nullptr)
            StopListening(*entry.source);
    }
    m_sources.clear();
}

void CForEachSkinCollection::Listen(DataModel::IConstCollection& source)
{
    source.GetCountChangedEvent().AddListener(&m_sourceChangedListener);
    source.GetCountChangingEvent().AddListener(&m_sourceChangingListener);
}

void CForEachSkinCollection::StopListening(DataModel::IConstCollection& source)
{
    source.GetCountChangedEvent().DetachListener(&m_sourceChangedListener);
    source.GetCountChangingEvent().DetachListener(&m_sourceChangingListener);
}

void CForEachSkinCollection::AddSource(const char* id, DataModel::IConstCollection* source)
{
    // A null id is stored as "", the same form the matching in ReleaseSource and the reference
    // AddSource compare against.
    m_sources.push_back(SSource{Core::CCharString(id == nullptr ? "" : id), source, false});
    if (source != nullptr)
        Listen(*source);
    OnSourceCountChanged();
}

void CForEachSkinCollection::AddSource(const char* id, DataModel::IConstCollection& source)
{
    for (SSource& entry : m_sources)
    {
        // Only a released slot with the same id is reused. This keeps the source's position, and
        // with it the order of the attributes on new items.
        if (entry.released && entry.id.Equals(id == nullptr ? "" : id))
        {
            entry.released = false;
            entry.source = &source;
            Listen(source);
            OnSourceCountChanged();
            return;
        }
    }
    AddSource(id, &source);
}

void CForEachSkinCollection::ReleaseSource(const char* id, DataModel::IConstCollection& source)
{
    for (SSource& entry : m_sources)
    {
        if (entry.source == &source && entry.id.Equals(id == nullptr ? "" : id))
        {
            StopListening(source);
            entry.source = nullptr;
            entry.released = true;
            OnSourceCountChanged();
            return;
        }
    }
}

void CForEachSkinCollection::OnSourceCountChanging(int newSourceCount)
{
    ISkinCollectionItemFactory* factory = GetItemFactory();
    // There is nothing to do without a factory or when the source stays at or above this count.
    // Example: with count 5 and a source going to 3, items 3 and 4 are disconnected.
    if (factory == nullptr || GetCount() <= newSourceCount)
        return;
    // A negative announced count is treated as 0, which disconnects every item.
    const int first = newSourceCount < 0 ? 0 : newSourceCount;
    for (int i = first; i < GetCount(); ++i)
    {
        if (ISkinCollectionItem* item = factory->GetItem(i))
            item->Disconnect();
    }
}

void CForEachSkinCollection::OnSourceCountChanged()
{
    // -1 means no live source seen yet; the first live count replaces it and later ones can only
    // lower it. Example: sources of 4, null and 7 give 4, while only nulls leave -1 and so a count
    // of 0.
    int smallest = -1;
    for (const SSource& entry : m_sources)
    {
        if (entry.source == nullptr)
            continue;
        const int count = entry.source->GetCount();
        smallest = smallest == -1 ? count : (count < smallest ? count : smallest);
    }
    const int32_t count = ClampSkinCollectionCount(smallest > 0 ? smallest : 0);
    if (count == GetCount())
        return;
    StoreCount(count);
    UpdateItems();
}

void CForEachSkinCollection::AddItemAttributes(Containers::INamedAttributes& attributes, int index)
{
    Core::CCharString name;
    Core::CCharString value;
    for (const SSource& entry : m_sources)
    {
        if (entry.source == nullptr)
            continue;
        // Example: source id "list" with item name "item_id" gives "list_item_id" = "list[2]" for
        // index 2.
        name.Assign(entry.id);
        name.Append("_");
        name.Append(GetItemName());
        MakeItemId(entry.id.GetString(), index, value);
        attributes.SetAttribute(name.GetString(), value.GetString());
    }
}

} // namespace Tavro::SkinEngine
