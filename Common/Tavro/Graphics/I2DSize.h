#pragma once

#include "Tavro/Graphics/IConst2DSize.h"

namespace Tavro::Graphics {

// A size that can be set as well as read and observed.
class I2DSize : public virtual IConst2DSize
{
public:
    virtual void SetSize(const Core::C2DSize& size) = 0;
};

} // namespace Tavro::Graphics
