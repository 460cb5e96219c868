#include "Tavro/GUI/CWidgetLayoutCell.h"

#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/Layout/CLayoutOptions.h"
#include "Tavro/Layout/ELayoutType.h"

#include <cstdint>

namespace Tavro::GUI {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Core::CIntSaturation;

CWidgetLayoutCell::CWidgetLayoutCell(IWidget& widget, int marginX, int marginY, int spacing, int orientation)
    : Layout::CGroupLayoutCell(widget.GetSize().cx, widget.GetSize().cy, 0, 0, 0, Layout::eLayoutColumn),
      m_widget(widget),
      m_content(0, 0, marginX, marginY, spacing, orientation),
      m_widgetVisible(widget.IsVisible())
{
    // The cell is inactive: these only mark it dirty.
    SetAutoSize(false);
    const C2DRectangle frame = widget.GetFrame();
    Layout::CLayoutOptions options;
    options.SetX(frame.x);
    options.SetY(frame.y);
    Layout::CGroupLayoutCell::AddCell(&m_content, options, 0);
}

CWidgetLayoutCell::~CWidgetLayoutCell() = default;

// ---- operations on the content group -----------------------------------------------------

Layout::ILayoutOptions* CWidgetLayoutCell::AddCell(Layout::ILayoutCell* cell, const Layout::CLayoutOptions& options,
                                                   int ownership)
{
    return m_content.AddCell(cell, options, ownership);
}

void CWidgetLayoutCell::Clear()
{
    m_content.Clear();
}

void CWidgetLayoutCell::SetContentAlignment(const CContentAlignment& alignment)
{
    m_content.SetContentAlignment(alignment);
}

void CWidgetLayoutCell::RemoveContentCell(Layout::ILayoutCell* cell)
{
    m_content.RemoveCell(cell, true);
}

// ---- operations on the outer group -------------------------------------------------------

void CWidgetLayoutCell::SetFixedSize(const C2DSize& size)
{
    // Before the update that the group may start, so that ComputeSize does not take the
    // widget's size over the given one.
    m_fixedSizeTaken = true;
    Layout::CGroupLayoutCell::SetFixedSize(size);
}

void CWidgetLayoutCell::ComputeSize()
{
    if (!m_fixedSizeTaken)
    {
        m_fixedSizeTaken = true;
        StoreFixedSize(m_widget.GetSize());
    }
    if (!m_dirty.IsDirty())
    {
        return;
    }
    Layout::CGroupLayoutCell::ComputeSize();
    if (!IsAutoWidth() && !IsAutoHeight())
    {
        return;
    }
    // The border outside the frame is added to the content's size once, on the size just
    // computed; a clean cell keeps what it has.
    const C2DRectangle frame = m_widget.GetFrame();
    const C2DSize widgetSize = m_widget.GetSize();
    C2DSize size = GetSize();
    if (IsAutoWidth())
    {
        size.cx = CIntSaturation::Clamp(int64_t(widgetSize.cx) - frame.cx - frame.x + size.cx);
    }
    if (IsAutoHeight())
    {
        size.cy = CIntSaturation::Clamp(int64_t(widgetSize.cy) - frame.cy - frame.y + size.cy);
    }
    SetSize(size);
    m_dirty.ClearDirty();
}

void CWidgetLayoutCell::Arrange(const C2DPoint& pos)
{
    m_widget.Show(IsEffectivelyVisible() && m_widgetVisible);
    C2DPoint position = pos;
    if (m_widget.GetNativeHandle() != nullptr && m_hostContainer != nullptr)
    {
        position.Offset(m_hostContainer->GetHostPosition());
    }
    if (IWidget* parent = m_widget.GetParent())
    {
        const C2DRectangle parentFrame = parent->GetFrame();
        position.x -= parentFrame.x;
        position.y -= parentFrame.y;
    }
    m_widget.SetPosition(position);
    m_widget.SetSize(GetSize());
    // The content group's size is the frame's; a size given from outside starts no layout.
    m_content.SetSize(m_widget.GetFrameSize());
    Layout::CGroupLayoutCell::Arrange(C2DPoint(0, 0));
    m_position = pos;
}

// ---- own operations ------------------------------------------------------------------------

void CWidgetLayoutCell::SetWidgetVisible(bool visible)
{
    m_widgetVisible = visible;
    m_widget.Show(visible && IsEffectivelyVisible());
}

bool CWidgetLayoutCell::IsWidgetVisible() const
{
    return m_widgetVisible;
}

void CWidgetLayoutCell::SetHostContainer(IWidgetBase* container)
{
    m_hostContainer = container;
}

} // namespace Tavro::GUI
