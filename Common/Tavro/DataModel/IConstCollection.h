#pragma once

#include "Tavro/Containers/IConstCount.h"
#include "Tavro/Core/IDisconnect.h"

namespace Tavro::Core {
class CEventProvider;
template <class A>
class TArgEventProvider;
} // namespace Tavro::Core

namespace Tavro::DataModel {

// A collection of a skin (a variable number of like items) as its readers see it: its count
// of items, two events around a change of that count, and Disconnect, which disconnects its
// items (they stay) and unbinds the collection from the collections it follows.
//
// Threads: the thread of the skin model that holds the collection (the GUI thread for a skin
// window, the message-loop thread for the plug-in's models); the events fire there.
class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect
{
public:
    // The interface id under which dynamic objects offer this face.
    static constexpr const char* GUID = "{678763D0-382C-4946-A1B9-5F13ACD72127}";

    ~IConstCollection() override = default;

    // Fired before the count changes, with the new count. Listeners may be added through a
    // const collection.
    virtual Core::TArgEventProvider<int>& GetCountChangingEvent() const = 0;
    // Fired after the count changed.
    virtual Core::CEventProvider& GetCountChangedEvent() const = 0;
};

} // namespace Tavro::DataModel
