#pragma once

namespace Tavro::Graphics {

// A drawable 2-D graphic. The graphics subsystem gives it its drawing operations; the data
// model only stores pointers to one (an action's picture) and destroys an owned one through
// this virtual destructor.
class I2DGraphics
{
public:
    virtual ~I2DGraphics() = default;
};

} // namespace Tavro::Graphics
