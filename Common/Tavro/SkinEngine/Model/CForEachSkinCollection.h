#pragma once

#include <vector>

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/TArgCommand.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/SkinEngine/Model/CSkinCollectionBase.h"

namespace Tavro::SkinEngine {

// A skin's FOREACH: a collection whose count is the smallest count of its sources (0 without
// a usable source). Each item also receives, per source in source order, the attribute
// "<source id>_<item name>" = "<source id>[i]", which names the matching source item.
//
// The FOREACH listens to each source's two count events. Before a source changes its count
// the FOREACH disconnects its own items at and above the source's new count; after the
// change it recounts, which destroys or creates its items. A FOREACH's items that refer to a
// source item are therefore disconnected before that source item, and its new items are
// built after the source items they refer to.
//
// Sources are not owned and must stay until Disconnect (which the destructor also runs).
// Threads: the thread of the skin model that holds the collection; no lock.
class CForEachSkinCollection : public CSkinCollectionBase
{
public:
    explicit CForEachSkinCollection(const char* name);
    // Disconnect (leaving the sources), then the base's teardown of the items.
    ~CForEachSkinCollection() override;

    // Disconnects the items, then detaches from every source's events and forgets the
    // sources. The count and the items stay.
    void Disconnect() override;

    // Appends the source (id: its id as the skin lists it), listens to its two count events
    // and recounts. A null source is remembered but takes no part: no events, no minimum,
    // no attribute.
    void AddSource(const char* id, DataModel::IConstCollection* source);
    // The same for a source found by its id (the skin's connect command). A source of that id
    // released earlier takes its place again instead of being appended.
    void AddSource(const char* id, DataModel::IConstCollection& source);
    // Lets go of the source of that id (it is going away): it takes no part from now on, as a
    // null source, and the FOREACH recounts.
    void ReleaseSource(const char* id, DataModel::IConstCollection& source);

    // A source is about to change its count to newSourceCount: the own items from
    // newSourceCount up are disconnected (they are destroyed by the recount that follows).
    void OnSourceCountChanging(int newSourceCount);
    // Recount: the smallest count among the non-null sources, 0 when there is none or it is
    // negative, at most kMaxSkinCollectionCount; when it differs, stored and the items updated.
    void OnSourceCountChanged();

protected:
    void AddItemAttributes(Containers::INamedAttributes& attributes, int index) override;

private:
    struct SSource
    {
        Core::CCharString id;
        DataModel::IConstCollection* source; // not owned
        bool released;                       // source let go of by ReleaseSource
    };

    void Listen(DataModel::IConstCollection& source);
    void StopListening(DataModel::IConstCollection& source);

    std::vector<SSource> m_sources;
    Core::TArgCommand<CForEachSkinCollection, int> m_sourceChangingListener;
    Core::TCommand<CForEachSkinCollection> m_sourceChangedListener;
};

} // namespace Tavro::SkinEngine
