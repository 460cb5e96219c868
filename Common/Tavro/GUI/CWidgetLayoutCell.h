#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DSize.h"
#include "Tavro/Layout/CGroupLayoutCell.h"

namespace Tavro::GUI {

class IWidget;
class IWidgetBase;

// The layout cell of a native widget: it moves, sizes and shows the widget and lays out child
// cells inside it, in the widget's own coordinates (children of a native widget are its
// subviews).
//
// Two groups. The cell itself (the outer group) is a column without margins whose fixed size
// is the widget's size; it holds one child, the content group (built with the caller's
// margins, spacing and orientation, not owned), at the origin of the widget's frame
// (ISystemObject::GetFrame), so the content starts where the widget's drawing area starts.
// AddCell, Clear, SetContentAlignment and RemoveContentCell act on the content group; every
// other group operation (RemoveCell, the insertion point, the per-axis content alignment,
// margins, automatic size, SetFixedSize) on the outer one. RemoveCell therefore never finds a
// child of the content: RemoveContentCell or the child's RemoveFromParent removes it.
//
// Size. Automatic sizing is off: at the first layout the cell takes the widget's size of that
// moment as its fixed size (or the size given earlier with SetFixedSize), and later resizes of
// the widget do not feed back into it. With automatic width (height) turned on the cell is the
// content's size plus the widget's border outside its frame: widget width - frame width -
// frame x + the outer group's content width (which already holds the frame x). A widget
// 100 x 30 with the frame (5, 5, 90, 20) is so 10 wider and 10 higher than its content group.
//
// Place. Arrange shows the widget when the cell is effectively visible and the widget-visible
// flag is set; puts it at the cell's position, plus the host position of the host container
// (SetHostContainer: the light widget whose host the native widget lives in, counted only
// once the widget has its view), minus the frame origin of the widget's parent widget; gives
// it the cell's size; gives the content group the widget's frame size and places it at the
// frame origin. SetWidgetVisible(false) hides the widget but keeps its place; SetVisible(false)
// (ILayoutCell) frees the place too and hides the widget at the next arrangement.
//
// Ownership: the widget and the host container are not owned and must outlive the cell (or
// the cell's last arrangement). Children added with ownership 1 are deleted with the content
// group. GUI thread only; no lock.
class CWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
    // orientation: Layout::ELayoutType of the content group. The widget-visible flag starts
    // as the widget's IsVisible().
    CWidgetLayoutCell(IWidget& widget, int marginX, int marginY, int spacing, int orientation);
    ~CWidgetLayoutCell() override;

    // ---- operations on the content group

    Layout::ILayoutOptions* AddCell(Layout::ILayoutCell* cell, const Layout::CLayoutOptions& options,
                                    int ownership) override;
    void Clear() override;
    // Both axes at once; the per-axis setters act on the outer group.
    void SetContentAlignment(const CContentAlignment& alignment) override;

    // ---- operations on the outer group

    // Also takes the place of the size the first layout would take from the widget.
    void SetFixedSize(const Core::C2DSize& size) override;
    // See Size above.
    void ComputeSize() override;
    // See Place above. The cell's stored position is pos, without the offsets.
    void Arrange(const Core::C2DPoint& pos) override;

    // ---- own operations

    // RemoveCell(cell, true) on the content group: an owned child is deleted.
    virtual void RemoveContentCell(Layout::ILayoutCell* cell);
    // Stores the flag and shows the widget when the flag is set and the cell is effectively
    // visible; the cell keeps its place in the layout.
    virtual void SetWidgetVisible(bool visible);
    virtual bool IsWidgetVisible() const;

    // The light widget whose host position offsets the native widget (null: none), not
    // owned. The skin UI builder passes the innermost enclosing light-widget container.
    void SetHostContainer(IWidgetBase* container);

private:
    IWidget& m_widget;
    IWidgetBase* m_hostContainer = nullptr;
    Layout::CGroupLayoutCell m_content;
    bool m_fixedSizeTaken = false;
    bool m_widgetVisible;
};

} // namespace Tavro::GUI
