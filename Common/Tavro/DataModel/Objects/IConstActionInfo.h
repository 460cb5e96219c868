#pragma once

#include "Tavro/DataModel/IConstObjectInfo.h"

namespace Tavro::Graphics {
class I2DGraphics;
}

namespace Tavro::DataModel::Objects {

// The description of an action (a command that a menu entry or a button triggers): name,
// comment and an optional picture.
class IConstActionInfo : public virtual IConstObjectInfo
{
public:
    ~IConstActionInfo() override = default;

    // The picture, or null. Owned by the description or borrowed, as it was set.
    virtual const Graphics::I2DGraphics* GetGraphics() const = 0;
};

} // namespace Tavro::DataModel::Objects
