#pragma once

namespace Tavro {
namespace Core {

class IEventProvider;

// An object whose value can change and that says so through an event.
class IValueChangedEventProvider
{
public:
    // The interface id under which dynamic objects offer this face.
    static constexpr const char* GUID = "{DC3A7CEB-F679-4717-9E05-43AA308C0208}";

    // Fired after the value changed. Listeners may be added through a const object.
    virtual IEventProvider& GetValueChangedEvent() const = 0;

    virtual ~IValueChangedEventProvider() = default;
};

} // namespace Core
} // namespace Tavro
