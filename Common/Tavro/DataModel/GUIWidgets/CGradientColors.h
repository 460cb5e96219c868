#pragma once

#include "Tavro/DataModel/Controls/CHSVColorGradient.h"
#include "Tavro/Graphics/CRGBColor.h"

namespace Tavro::DataModel::GUIWidgets {

// The low and high colours of a drawer that owns them, with the gradient kept equal to them:
// black to white at first. The setters report whether the colour changed, so that their owner
// redraws only then. A plain value; any thread, one at a time.
class CGradientColors
{
public:
    CGradientColors();

    bool SetLowColor(const Graphics::CRGBColor& color);
    bool SetHighColor(const Graphics::CRGBColor& color);
    const Controls::CHSVColorGradient& GetGradient() const { return m_gradient; }

private:
    Graphics::CRGBColor m_low{0, 0, 0};
    Graphics::CRGBColor m_high{255, 255, 255};
    Controls::CHSVColorGradient m_gradient;
};

} // namespace Tavro::DataModel::GUIWidgets
