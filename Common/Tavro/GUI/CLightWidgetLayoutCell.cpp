/*
 * Keeps a light widget and its layout cell in step: the drawer's size feeds the cell once, and
 * each arrangement pushes position, size and visibility back to the widget. m_fixedSizeTaken is
 * shared by SetFixedSize and ComputeSize. m_widgetVisible is combined with the cell's effective
 * visibility wherever the widget is shown.
 */
#include "Tavro/GUI/CLightWidgetLayoutCell.h"

#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/Graphics/I2DGraphics.h"

namespace Tavro::GUI {

using Core::C2DPoint;
using Core::C2DSize;

namespace {

// A widget whose GetGraphics answers null counts as 0 x 0, so no missing drawer is dereferenced.
C2DSize DrawerSizeOf(ILightWidget& widget)
{
    Graphics::I2DGraphics* drawer = widget.GetGraphics();
    return drawer != nullptr ? drawer->GetSize() : C2DSize(0, 0);
}

} // namespace

CLightWidgetLayoutCell::CLightWidgetLayoutCell(ILightWidget& widget, int marginX, int marginY, int spacing,
                                               int orientation)
    : Layout::CGroupLayoutCell(DrawerSizeOf(widget).cx, DrawerSizeOf(widget).cy, marginX, marginY, spacing,
                               orientation),
      m_widget(widget),
      m_widgetVisible(widget.IsVisible())
{
    // The cell is inactive: this only marks it dirty.
    SetAutoSize(false);
}

CLightWidgetLayoutCell::~CLightWidgetLayoutCell() = default;

C2DSize CLightWidgetLayoutCell::GetDrawerSize() const
{
    return DrawerSizeOf(m_widget);
}

void CLightWidgetLayoutCell::SetFixedSize(const C2DSize& size)
{
    // Before the update that the group may start, so that ComputeSize does not take the
    // drawer's size over the given one.
    m_fixedSizeTaken = true;
    Layout::CGroupLayoutCell::SetFixedSize(size);
}

void CLightWidgetLayoutCell::ComputeSize()
{
    // Only the first layout takes the drawer's size. A drawer of 80 x 20 at that moment keeps the
    // cell at 80 x 20 after it later grows to 100 x 20.
    if (!m_fixedSizeTaken)
    {
        m_fixedSizeTaken = true;
        StoreFixedSize(GetDrawerSize());
    }
    Layout::CGroupLayoutCell::ComputeSize();
}

void CLightWidgetLayoutCell::Arrange(const C2DPoint& pos)
{
    // A cell hidden with SetVisible(false) hides its widget here even when the flag is set.
    m_widget.Show(IsEffectivelyVisible() && m_widgetVisible);
    m_widget.SetPosition(pos);
    if (Graphics::I2DGraphics* drawer = m_widget.GetGraphics())
    {
        drawer->SetSize(GetSize());
    }
    // Children are placed from (0, 0) because their coordinates are the widget's own; the widget
    // itself was moved to pos above.
    Layout::CGroupLayoutCell::Arrange(C2DPoint(0, 0));
    // Set after the base call, so the stored position ends as pos whatever the arrangement from
    // (0, 0) recorded.
    m_position = pos;
}

void CLightWidgetLayoutCell::SetWidgetVisible(bool visible)
{
    m_widgetVisible = visible;
    // Unlike Arrange, this neither moves nor resizes the widget.
    m_widget.Show(visible && IsEffectivelyVisible());
}

bool CLightWidgetLayoutCell::IsWidgetVisible() const
{
    return m_widgetVisible;
}

} // namespace Tavro::GUI
