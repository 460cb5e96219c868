#pragma once

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::DataModel {

// An observable flag without capture (a check box's "use global" state, for instance).
class IConstBool
{
public:
    virtual bool GetValue() const = 0;
    // Fired after the value changed; listeners may be added through a const object.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;

    virtual ~IConstBool() = default;
};

} // namespace Tavro::DataModel
