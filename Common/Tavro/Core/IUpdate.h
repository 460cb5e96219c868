#pragma once

namespace Tavro {
namespace Core {

// A request to bring an object up to date, typically after a watched value changed.
class IUpdate
{
public:
    virtual void Update() = 0;

    virtual ~IUpdate() = default;
};

} // namespace Core
} // namespace Tavro
