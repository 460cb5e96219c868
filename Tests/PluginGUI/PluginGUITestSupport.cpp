/*
 * Gathers the ids of a skin model's objects dictionary through its id iterator and sorts them, so
 * tests can compare them in a fixed order whatever order the dictionary keeps.
 */
#include "PluginGUITestSupport.h"

#include <algorithm>

namespace Tavro::Tests {

std::vector<std::string> ObjectIds(const SkinEngine::ISkinModel& model)
{
    std::vector<std::string> ids;
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> it(model.GetObjects().NewIdIterator());
    for (it->First(); !it->IsEnd(); it->Next())
        ids.emplace_back(it->GetValue());
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace Tavro::Tests
