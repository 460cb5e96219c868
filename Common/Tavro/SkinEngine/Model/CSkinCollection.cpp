#include "Tavro/SkinEngine/Model/CSkinCollection.h"

#include "Tavro/SkinEngine/Model/SkinCollectionLimits.h"

namespace Tavro::SkinEngine {

CSkinCollection::CSkinCollection(const char* name) : CSkinCollectionBase(name)
{
}

CSkinCollection::~CSkinCollection() = default;

void CSkinCollection::SetCount(int32_t count)
{
    // A negative count would have items destroyed at negative indices, and an absurd one
    // would replay the body millions of times.
    count = ClampSkinCollectionCount(count);
    if (count == GetCount())
        return;
    StoreCount(count);
    UpdateItems();
}

} // namespace Tavro::SkinEngine
