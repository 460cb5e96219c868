#pragma once

#include "Tavro/Graphics/C2DGraphicsBase.h"

namespace Tavro::DataModel::GUIWidgets {

// The base of the drawers that only display (graphs, grids, rulers): transparent, with the
// store-and-redraw of their setters. GUI thread only.
class CDisplayGraphicsBase : public Graphics::C2DGraphicsBase
{
public:
    bool IsTransparent() override { return true; }

protected:
    // Stores value and redraws the whole drawer, only when it differs from field.
    template <class T>
    void Change(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        FireRedraw();
    }
};

} // namespace Tavro::DataModel::GUIWidgets
