#pragma once

namespace Tavro {
namespace Core {

class IEventProvider;

// The read-only face of an enabled flag and its change event.
class IConstEnable
{
public:
    virtual bool IsEnabled() const = 0;
    // Fired after the flag changed.
    virtual IEventProvider& GetEnabledChangedEvent() const = 0;

    virtual ~IConstEnable() = default;
};

} // namespace Core
} // namespace Tavro
