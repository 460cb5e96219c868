#pragma once

#include "Tavro/Serialization/ISerializable.h"

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::SkinEngine {

// A skin model as the plug-in core sees it: a named registry of model objects whose
// persistent values travel inside the plug-in state, and two events that announce changes of
// those values. The full model (object registration, lookups, exposure) extends this face.
//
// Serialize writes the model's persistent values; DeSerialize reads them back, and reading
// from an empty data object resets every persistent value to its default. Deleting the
// model through this interface frees it.
//
// Threads: a plug-in's models are created, loaded, read, written and deleted on the
// message-loop thread; the events fire on the thread that changes a value.
class ISkinModel : public virtual Serialization::ISerializable
{
public:
    ~ISkinModel() override {}

    // The model's id (the MODEL element's "id"); never null, may be empty.
    virtual const char* GetName() const = 0;

    // Fired when a persistent value changes.
    virtual Core::IEventProvider& GetStateChangedEvent() = 0;
    // Fired when a persistent value changes in a way that the plug-in GUI should be told of
    // (an undo step).
    virtual Core::IEventProvider& GetNotifiedStateChangedEvent() = 0;
};

} // namespace Tavro::SkinEngine
