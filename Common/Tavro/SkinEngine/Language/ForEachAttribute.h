#pragma once

#include "Tavro/Containers/IConstNamedAttributes.h"

#include <memory>

namespace Tavro::SkinEngine {

// Calls visit(name, value) for every attribute of the set, in its iteration order. The set
// must not gain or lose names during the walk; visit may change another set.
template <class F>
void ForEachAttribute(const Tavro::Containers::IConstNamedAttributes& attributes, F visit)
{
    using TIterator = Tavro::Containers::TIConstValueIterator<const char*>;
    const std::unique_ptr<TIterator> names(attributes.CreateNamesIterator());
    const std::unique_ptr<TIterator> values(attributes.CreateValuesIterator());
    if (!names || !values)
        return;
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
        visit(names->GetValue(), values->GetValue());
}

} // namespace Tavro::SkinEngine
