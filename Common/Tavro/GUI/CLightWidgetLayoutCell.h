#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DSize.h"
#include "Tavro/Layout/CGroupLayoutCell.h"

namespace Tavro::GUI {

class ILightWidget;

// The layout cell of a light widget: it moves, sizes (through the widget's drawer,
// GetGraphics) and shows the widget, and is itself the group of the widget's children, which
// it places in the widget's own coordinates.
//
// Size. Automatic sizing is off: at the first layout the cell takes the drawer's size of that
// moment as its fixed size (or the size given earlier with SetFixedSize), and later resizes
// of the drawer do not feed back into it. With automatic sizing turned on the cell is its
// content's size, as any group.
//
// Place. Arrange shows the widget when the cell is effectively visible and the widget-visible
// flag is set, moves the widget to the cell's position (in its parent's coordinates), gives
// the drawer the cell's size and places the children from (0, 0). SetWidgetVisible(false)
// hides the widget but keeps its place; SetVisible(false) (ILayoutCell) frees the place too
// and hides the widget at the next arrangement.
//
// Ownership: the widget is not owned and must outlive the cell (or its last arrangement). A
// widget without a drawer counts as 0 x 0 and is not resized. GUI thread only; no lock.
class CLightWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
    // orientation: Layout::ELayoutType. The widget-visible flag starts as the widget's
    // IsVisible().
    CLightWidgetLayoutCell(ILightWidget& widget, int marginX, int marginY, int spacing, int orientation);
    ~CLightWidgetLayoutCell() override;

    // Also takes the place of the size the first layout would take from the drawer.
    void SetFixedSize(const Core::C2DSize& size) override;
    // See Size above.
    void ComputeSize() override;
    // See Place above. The cell's stored position is pos.
    void Arrange(const Core::C2DPoint& pos) override;

    // ---- own operations

    // Stores the flag and shows the widget when the flag is set and the cell is effectively
    // visible; the cell keeps its place in the layout.
    virtual void SetWidgetVisible(bool visible);
    virtual bool IsWidgetVisible() const;

private:
    Core::C2DSize GetDrawerSize() const;

    ILightWidget& m_widget;
    bool m_fixedSizeTaken = false;
    bool m_widgetVisible;
};

} // namespace Tavro::GUI
