/*
 * Walks the ids of the source model's dictionary and removes from the target each entry that
 * resolves to the very object the source registered under that id.
 */
#include "Tavro/SkinEngine/Model/RemoveDictionaryObjects.h"

#include "Tavro/Containers/TIConstValueIterator.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"

namespace Tavro::SkinEngine::SkinModel {

void RemoveDictionaryObjects(ISkinModel& target, ISkinModel& source)
{
    ISkinDynamicObjectsDictionary& sourceObjects = source.GetObjects();
    ISkinDynamicObjectsDictionary& targetObjects = target.GetObjects();
    Containers::TIConstValueIterator<const char*>* ids = sourceObjects.NewIdIterator();
    for (ids->First(); !ids->IsEnd(); ids->Next())
    {
        const char* id = ids->GetValue();
        // An id that the source's own Find no longer resolves is skipped.
        Runtime::IDynamicObject* own = sourceObjects.Find(id);
        if (own != nullptr && targetObjects.Find(id) == own)
            target.RemoveObject(id);
    }
    // The id iterator comes from NewIdIterator on the heap and is deleted here once the walk ends.
    delete ids;
}

} // namespace Tavro::SkinEngine::SkinModel
