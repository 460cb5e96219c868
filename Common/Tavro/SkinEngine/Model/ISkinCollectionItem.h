#pragma once

#include "Tavro/Core/IDisconnect.h"

namespace Tavro::SkinEngine {

// One instantiated item of a skin collection: what a replay of the collection's body built.
// Disconnect unbinds it from the objects it follows (the collection disconnects every item it
// is about to remove before it destroys the first of them); deleting it destroys everything
// the item built. Owned by its item factory.
//
// Threads: the thread of the skin model that holds the collection.
class ISkinCollectionItem : public virtual Core::IDisconnect
{
public:
    ~ISkinCollectionItem() override = default;
};

} // namespace Tavro::SkinEngine
