#pragma once

#include "Tavro/DataModel/IObjectInfo.h"
#include "Tavro/DataModel/Objects/IConstActionInfo.h"

namespace Tavro::DataModel::Objects {

// The writable face of an action description.
class IActionInfo : public virtual IConstActionInfo, public virtual IObjectInfo
{
public:
    ~IActionInfo() override = default;

    // Replaces the picture (an owned old one is destroyed, unless it is the one given) and
    // keeps the new one, owned when owned is true. Does not fire the changed event.
    virtual void SetGraphics(const Graphics::I2DGraphics* graphics, bool owned) = 0;
};

} // namespace Tavro::DataModel::Objects
