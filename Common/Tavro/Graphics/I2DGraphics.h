#pragma once

#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/TIArgEventProvider.h"
#include "Tavro/Graphics/I2DDrawer.h"
#include "Tavro/Graphics/I2DSize.h"

namespace Tavro::Graphics {

// A drawable object with a size: what widgets host and repaint, and what an action description
// of the data model stores as its picture. GUI thread only.
class I2DGraphics : public virtual I2DDrawer, public virtual I2DSize
{
public:
    // Listeners receive the rectangle, in the object's coordinates, that must be repainted.
    virtual Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawEvent() = 0;
    // True when the object does not cover every pixel of its rectangle.
    virtual bool IsTransparent() = 0;
};

} // namespace Tavro::Graphics
