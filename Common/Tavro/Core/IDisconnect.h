#pragma once

namespace Tavro {
namespace Core {

// A request to unbind: forget the connected target and stop listening to it. Called by an
// owner before it destroys the objects the implementation is bound to.
class IDisconnect
{
public:
    virtual void Disconnect() = 0;

    virtual ~IDisconnect() = default;
};

} // namespace Core
} // namespace Tavro
