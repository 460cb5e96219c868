/*
 * Keeps the low and high colours and mirrors them into the gradient. The constructor pushes the
 * initial values. Each setter returns false and leaves the gradient alone when the colour is
 * unchanged.
 */
#include "Tavro/DataModel/GUIWidgets/CGradientColors.h"

namespace Tavro::DataModel::GUIWidgets {

CGradientColors::CGradientColors()
{
    m_gradient.SetHighColor(m_high);
    m_gradient.SetLowColor(m_low);
}

bool CGradientColors::SetLowColor(const Graphics::CRGBColor& color)
{
    if (color == m_low)
        return false;
    m_low = color;
    m_gradient.SetLowColor(color);
    return true;
}

bool CGradientColors::SetHighColor(const Graphics::CRGBColor& color)
{
    if (color == m_high)
        return false;
    m_high = color;
    m_gradient.SetHighColor(color);
    return true;
}

} // namespace Tavro::DataModel::GUIWidgets
