#pragma once

#include "Tavro/Containers/ICount.h"
#include "Tavro/DataModel/IConstCollection.h"

namespace Tavro::DataModel {

// A collection whose count can be set (ICount::SetCount): a skin's COLLECTION, as opposed to
// a FOREACH, whose count follows other collections.
class ICollection : public virtual IConstCollection, public virtual Containers::ICount
{
public:
    // The interface id under which dynamic objects offer this face.
    static constexpr const char* GUID = "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}";

    ~ICollection() override = default;
};

} // namespace Tavro::DataModel
