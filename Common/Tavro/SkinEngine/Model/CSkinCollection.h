#pragma once

#include "Tavro/DataModel/ICollection.h"
#include "Tavro/SkinEngine/Model/CSkinCollectionBase.h"

namespace Tavro::SkinEngine {

// A skin's COLLECTION: a collection whose count is set, through its ".count" parameter or
// a stored model state. See CSkinCollectionBase for how items follow the count.
//
// Threads: the thread of the skin model that holds the collection; no lock.
class CSkinCollection : public CSkinCollectionBase, public virtual DataModel::ICollection
{
public:
    explicit CSkinCollection(const char* name);
    ~CSkinCollection() override;

    // The count is first brought into [0, kMaxSkinCollectionCount] (SkinCollectionLimits.h):
    // a negative count means 0 and a larger one the cap, silently. The skin's "min_count"
    // and "max_count" are not applied here. When the result equals the count nothing
    // happens; otherwise it is stored and the items are updated.
    void SetCount(int32_t count) override;
};

} // namespace Tavro::SkinEngine
