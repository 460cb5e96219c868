#pragma once

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::DataModel {

// The reverse option of parameter links and connections: the mapped value runs the other way
// through its range. The skin model can expose it as a two-state parameter labelled
// "normal;reverse".
class IReverse
{
public:
    // Notifies the reverse-changed event only on a real change.
    virtual void SetReverse(bool reverse) = 0;
    virtual bool IsReversed() const = 0;
    // Fired after the flag changed. Listeners may be added through a const object.
    virtual Core::IEventProvider& GetReverseChangedEvent() const = 0;

    virtual ~IReverse() = default;
};

} // namespace Tavro::DataModel
