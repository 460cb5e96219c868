#pragma once

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::DataModel {

// The read-only description of a model object (a parameter, a curve, a string, an action, an
// input or output of a filter, the product): a name, a comment and an event fired whenever
// the description changes. Widgets show the texts, skins find objects by name, observers
// redraw on the event.
//
// Every interface of the data model inherits its bases virtually, so that one object can
// offer several faces that share one description.
//
// Main thread as a rule: a description is used on one thread at a time and fires its event
// synchronously on the thread of the setter.
class IConstObjectInfo
{
public:
    // The name. Whether an empty name reads as "" or as null depends on the implementation
    // (see each class).
    virtual const char* GetName() const = 0;
    virtual const char* GetComment() const = 0;

    // Fired after every change of the description; listeners may be added through a const
    // description.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;

    virtual ~IConstObjectInfo() = default;
};

} // namespace Tavro::DataModel
