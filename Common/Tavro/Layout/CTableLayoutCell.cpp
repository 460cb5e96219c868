/*
 * Arranges cells in a table of rows, each row a heap CRow held by pointer in the m_rows list. The
 * current row is the one just before the row insertion point. AddRow makes the new row current,
 * and AddCell inserts into the current row at m_cellPosition, an iterator into that row's cell
 * list that every row and cell operation moves whenever it could be left dangling. The column
 * count is the largest number of cells in any row, counting hidden ones. ComputeContentSize fills
 * the column widths and row heights from the visible cells. Arrange gives ratio rows and ratio
 * cells their share of the inner size, then PlaceCells puts each cell in its column and row box.
 */
#include "Tavro/Layout/CTableLayoutCell.h"

#include <algorithm>

#include "Tavro/Core/CIntSaturation.h"

namespace Tavro::Layout {

using Core::C2DPoint;
using Core::C2DSize;
using Core::CIntSaturation;

// A row: its cells, its height rule and the number of its cells, visible or not. Deleting it
// deletes its owned cells.
class CTableLayoutCell::CRow : public virtual ITableLayoutRow
{
public:
    // A negative fixed height means "none" (HasFixedHeight); the ratio then applies if it is 0 or
    // more.
    CRow(CTableLayoutCell& table, const CRowHeight& height)
        : m_heightRatio(height.heightRatio),
          m_fixedHeight(height.fixedHeight),
          m_table(table)
    {
    }

    ~CRow() override
    {
        for (CLayoutChild& cell : m_cells)
        {
            // Owned cells are deleted, and every cell's options copy is detached from the table's
            // update command.
            cell.Release(m_table.m_updateCommand, true);
        }
    }

    // RemoveRow deletes this row, so the object is gone when Remove returns and the caller must
    // not touch it again.
    void Remove() override { m_table.RemoveRow(this); }

    bool HasFixedHeight() const { return m_fixedHeight >= 0; }
    // A fixed height wins over a ratio; a NaN ratio counts as none.
    bool HasRatio() const { return !HasFixedHeight() && m_heightRatio >= 0.0f; }

    std::list<CLayoutChild> m_cells;
    float m_heightRatio;
    int m_fixedHeight;
    // Counts hidden cells too, so it can differ from the number of columns the row actually fills.
    int m_cellCount = 0;

private:
    // The destructor uses the table's update command, so a row is deleted only while its table
    // still exists, as RemoveRow and DeleteRows do.
    CTableLayoutCell& m_table;
};

CTableLayoutCell::CTableLayoutCell(int fixedWidth, int fixedHeight, int marginX, int marginY, int columnSpacing,
                                   int rowSpacing)
    : CBaseGroupLayoutCell(fixedWidth, fixedHeight, marginX, marginY),
      m_columnSpacing(columnSpacing),
      m_rowSpacing(rowSpacing),
      m_rowInsertionPoint(m_rows.end())
{
}

CTableLayoutCell::~CTableLayoutCell()
{
    // Deletes every row and its owned cells; no update runs.
    DeleteRows();
}

// ---- rows -------------------------------------------------------------------------------

void CTableLayoutCell::AddRow(const CRowHeight& height)
{
    CRow* row = new CRow(*this, height);
    // Inserting before the insertion point makes the new row the one just before it, which is the
    // current row.
    m_rows.insert(m_rowInsertionPoint, row);
    // Cells added next go to the end of the new row.
    m_cellPosition = row->m_cells.end();
    ++m_rowCount;
    Update();
}

void CTableLayoutCell::RemoveRow(ITableLayoutRow* row)
{
    const CRows::iterator found = std::find_if(m_rows.begin(), m_rows.end(), [row](CRow* candidate) {
        return static_cast<ITableLayoutRow*>(candidate) == row;
    });
    if (found == m_rows.end())
    {
        // An unknown row changes nothing but makes the last row current.
        MakeLastRowCurrent();
        return;
    }
    CRow* removed = *found;
    m_rows.erase(found);
    --m_rowCount;
    // Only a row holding the most cells can lower the column count, so other rows skip the
    // recount.
    if (removed->m_cellCount >= m_columnCount)
    {
        RecountColumns();
    }
    // The positions may point into the removed row: move them before anything runs.
    MakeLastRowCurrent();
    // Deleted only after it is unlinked and the positions are moved, so nothing reached while its
    // cells are deleted can find it in m_rows.
    delete removed;
    Update();
}

void CTableLayoutCell::SetCurrentRow(ITableLayoutRow* row)
{
    if (row == GetCurrentRow())
    {
        return;
    }
    const CRows::iterator found = std::find_if(m_rows.begin(), m_rows.end(), [row](CRow* candidate) {
        return static_cast<ITableLayoutRow*>(candidate) == row;
    });
    // Null or an unknown row leaves no current row: AddCell then returns null until AddRow or
    // another call makes a row current, and AddRow would insert at the front.
    if (row == nullptr || found == m_rows.end())
    {
        m_rowInsertionPoint = m_rows.begin();
        return;
    }
    // The found row becomes current, and new cells go to its end.
    m_rowInsertionPoint = std::next(found);
    m_cellPosition = (*found)->m_cells.end();
}

ITableLayoutRow* CTableLayoutCell::GetCurrentRow() const
{
    if (m_rowInsertionPoint == m_rows.begin())
    {
        return nullptr;
    }
    return *std::prev(CRows::const_iterator(m_rowInsertionPoint));
}

// ---- cells ------------------------------------------------------------------------------

ILayoutOptions* CTableLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options, int ownership)
{
    // Without a current row there is nowhere to put the cell, so null is returned and the caller
    // keeps the cell.
    if (cell == nullptr || m_rowInsertionPoint == m_rows.begin())
    {
        return nullptr;
    }
    CRow* row = *std::prev(m_rowInsertionPoint);
    // Inserted before m_cellPosition, which stays just after the new cell, so consecutive adds
    // keep their order within the row.
    const auto added = row->m_cells.emplace(m_cellPosition, cell, options, ownership);
    cell->SetParentCell(this);
    ++row->m_cellCount;
    // The column count only grows here; removals lower it through RecountColumns.
    m_columnCount = std::max(m_columnCount, row->m_cellCount);
    Update();
    // Attached after the update, in the same order as in the group.
    added->GetOptions().GetChangedEvent().AttachListener(&m_updateCommand);
    return &added->GetOptions();
}

void CTableLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteIfOwned)
{
    if (cell == nullptr)
    {
        return;
    }
    for (CRow* row : m_rows)
    {
        const auto found = std::find_if(row->m_cells.begin(), row->m_cells.end(),
                                        [cell](const CLayoutChild& child) { return child.GetCell() == cell; });
        if (found == row->m_cells.end())
        {
            continue;
        }
        found->Release(m_updateCommand, deleteIfOwned);
        row->m_cells.erase(found);
        // Checked before the decrement. Example: if two rows hold 3 cells each and one loses a
        // cell, the recount still finds 3; if only one row held 3 and the other held 2, the
        // recount gives 2.
        const bool heldTheMost = row->m_cellCount == m_columnCount;
        --row->m_cellCount;
        if (heldTheMost)
        {
            RecountColumns();
        }
        // The erased cell may have been m_cellPosition. In any other row the position cannot point
        // at it, so only the current row resets to its end.
        if (row == GetCurrentRow())
        {
            m_cellPosition = row->m_cells.end();
        }
        Update();
        return;
    }
}

void CTableLayoutCell::SetInsertionPoint(ILayoutCell* after)
{
    if (after == GetInsertionPoint())
    {
        return;
    }
    if (after == nullptr)
    {
        // Null puts new cells at the start of the current row. With no current row there is
        // nothing to point into, so nothing changes.
        if (m_rowInsertionPoint != m_rows.begin())
        {
            m_cellPosition = (*std::prev(m_rowInsertionPoint))->m_cells.begin();
        }
        return;
    }
    for (CRows::iterator row = m_rows.begin(); row != m_rows.end(); ++row)
    {
        std::list<CLayoutChild>& cells = (*row)->m_cells;
        const auto found = std::find_if(cells.begin(), cells.end(),
                                        [after](const CLayoutChild& child) { return child.GetCell() == after; });
        if (found != cells.end())
        {
            // The row holding `after` becomes current, and the next cell goes right after it.
            m_rowInsertionPoint = std::next(row);
            m_cellPosition = std::next(found);
            return;
        }
    }
    // An unknown cell makes the last row current, with the position at its end.
    MakeLastRowCurrent();
}

ILayoutCell* CTableLayoutCell::GetInsertionPoint() const
{
    if (m_rowInsertionPoint == m_rows.begin())
    {
        return nullptr;
    }
    const CRow* row = *std::prev(CRows::const_iterator(m_rowInsertionPoint));
    if (m_cellPosition == row->m_cells.begin())
    {
        return nullptr;
    }
    // The cell just before the position within the current row, or null at the row's start or when
    // there is no current row.
    return std::prev(std::list<CLayoutChild>::const_iterator(m_cellPosition))->GetCell();
}

void CTableLayoutCell::Clear()
{
    // The rows' cells are only released, owned ones deleted; their own Clear is not called here.
    DeleteRows();
    m_columnCount = 0;
    m_rowCount = 0;
    // Emptying the arrays makes their counts match the zero row and column counts, so the next
    // ComputeContentSize rebuilds every entry.
    m_columnWidths.SetCount(0);
    m_rowHeights.SetCount(0);
    Update();
}

void CTableLayoutCell::DeleteRows()
{
    // Unlinked first, so that nothing reached while the cells are deleted sees a row that is
    // half gone.
    CRows removed;
    // After the splice m_rows is empty, so end() below is also begin() and no row is current.
    removed.splice(removed.end(), m_rows);
    m_rowInsertionPoint = m_rows.end();
    for (CRow* row : removed)
    {
        delete row;
    }
}

void CTableLayoutCell::RecountColumns()
{
    m_columnCount = 0;
    for (const CRow* row : m_rows)
    {
        // Every row counts, empty ones included; with no rows the count is 0.
        m_columnCount = std::max(m_columnCount, row->m_cellCount);
    }
}

void CTableLayoutCell::MakeLastRowCurrent()
{
    // With no rows the insertion point is begin() as well, so AddCell refuses until AddRow runs.
    m_rowInsertionPoint = m_rows.end();
    if (!m_rows.empty())
    {
        m_cellPosition = m_rows.back()->m_cells.end();
    }
}

// ---- layout -----------------------------------------------------------------------------

void CTableLayoutCell::SetActive(bool active)
{
    // Here the table's own state is set before its cells, the reverse of the group's order.
    CLayoutCell::SetActive(active);
    for (CRow* row : m_rows)
    {
        for (CLayoutChild& cell : row->m_cells)
        {
            cell.GetCell()->SetActive(active);
        }
    }
}

void CTableLayoutCell::ComputeContentSize(bool recompute)
{
    if (m_columnCount == 0)
    {
        // Also after the last cell went: the table then collapses instead of keeping the
        // size of content it no longer has.
        m_contentSize = C2DSize(0, 0);
        m_columnWidths.SetCount(0);
        m_rowHeights.SetCount(0);
        return;
    }
    m_columnWidths.SetCount(m_columnCount);
    // Column widths are rebuilt from zero on every pass.
    for (int32_t c = 0; c < m_columnCount; ++c)
    {
        m_columnWidths[c] = 0;
    }
    // Heights of rows already known are kept, so a ratio row's height set by Arrange survives a
    // pass without recompute; new rows start at 0.
    const int32_t knownRows = m_rowHeights.GetCount();
    m_rowHeights.SetCount(m_rowCount);
    for (int32_t i = knownRows; i < m_rowCount; ++i)
    {
        m_rowHeights[i] = 0;
    }

    int32_t i = 0;
    for (const CRow* row : m_rows)
    {
        const bool automatic = !row->HasFixedHeight() && !row->HasRatio();
        if (automatic)
        {
            m_rowHeights[i] = 0;
        }
        int32_t c = 0;
        for (const CLayoutChild& cell : row->m_cells)
        {
            // A hidden cell does not advance c, so the visible cells after it move one column to
            // the left.
            if (!cell.IsVisible())
            {
                continue;
            }
            const C2DSize size = cell.ReadSize(recompute);
            m_columnWidths[c] = std::max(m_columnWidths[c], size.cx);
            if (automatic)
            {
                m_rowHeights[i] = std::max(m_rowHeights[i], size.cy);
            }
            ++c;
        }
        // A fixed height overrides whatever the cells measured.
        if (row->HasFixedHeight())
        {
            m_rowHeights[i] = row->m_fixedHeight;
        }
        else if (row->HasRatio() && recompute)
        {
            // Its height comes from Arrange.
            m_rowHeights[i] = 0;
        }
        ++i;
    }

    // Example: 3 columns of widths 10, 20 and 30, spacing 4 and margin x 2 give 2 * 4 + 2 * 2 + 60
    // = 72.
    int64_t width = int64_t(m_columnCount - 1) * m_columnSpacing + 2 * int64_t(GetMarginX());
    for (int32_t c = 0; c < m_columnCount; ++c)
    {
        width += m_columnWidths[c];
    }
    int64_t height = int64_t(m_rowCount - 1) * m_rowSpacing + 2 * int64_t(GetMarginY());
    i = 0;
    for (const CRow* row : m_rows)
    {
        // A fixed row always counts. With recompute, ratio rows are left out so that a ratio never
        // enlarges the natural size. Without recompute, every row counts except one whose ratio is
        // exactly 0; automatic rows still hold the default ratio of -1, so they count. Spacing is
        // added between all rows, empty or not.
        if (row->HasFixedHeight() || (recompute ? !row->HasRatio() : row->m_heightRatio != 0.0f))
        {
            height += m_rowHeights[i];
        }
        ++i;
    }
    m_contentSize = C2DSize(CIntSaturation::Clamp(width), CIntSaturation::Clamp(height));
}

void CTableLayoutCell::Arrange(const C2DPoint& position)
{
    m_position = position;
    if (m_columnWidths.GetCount() != m_columnCount || m_rowHeights.GetCount() != m_rowCount)
    {
        // The content size was not computed for the current rows.
        return;
    }

    const C2DSize size = GetSize();
    const int64_t innerWidth = int64_t(size.cx) - 2 * int64_t(GetMarginX());
    const int64_t innerHeight = int64_t(size.cy) - 2 * int64_t(GetMarginY());
    bool changed = false;
    int32_t i = 0;
    for (CRow* row : m_rows)
    {
        if (row->HasRatio())
        {
            // Recomputed from the inner height on every arrange. Example: an inner height of 200
            // and a ratio of 0.25 give 50. The flag is set even when the value did not change.
            m_rowHeights[i] = CLayoutChild::ShareOf(innerHeight, row->m_heightRatio);
            changed = true;
        }
        for (CLayoutChild& cell : row->m_cells)
        {
            // A ratio cell takes its width share from the table's whole inner width, not from its
            // column, and its height share from its row's height.
            if (cell.IsVisible() && cell.ApplyRatios(innerWidth, m_rowHeights[i]))
            {
                changed = true;
            }
        }
        ++i;
    }
    if (changed)
    {
        ComputeContentSize(false);
    }
    // Placement uses the widths and heights just recomputed.
    PlaceCells(position);
}

void CTableLayoutCell::PlaceCells(const C2DPoint& position)
{
    const C2DSize size = GetSize();
    // The block starts after the margins, at the origin AlignContent returns for the content size
    // on each axis.
    int64_t y =
        AlignContent(int64_t(position.y) + GetMarginY(), GetVerticalContentAlignment(), size.cy, m_contentSize.cy);
    const int64_t x0 =
        AlignContent(int64_t(position.x) + GetMarginX(), GetHorizontalContentAlignment(), size.cx, m_contentSize.cx);
    int32_t i = 0;
    for (CRow* row : m_rows)
    {
        int64_t x = x0;
        int32_t c = 0;
        for (CLayoutChild& child : row->m_cells)
        {
            ILayoutCell* cell = child.GetCell();
            if (!child.IsVisible())
            {
                // Hidden cells take no column, matching how ComputeContentSize skipped them.
                cell->Arrange(C2DPoint(0, 0));
                continue;
            }
            const C2DSize cellSize = cell->GetSize();
            const CLayoutOptions& options = child.GetOptions();
            const int64_t cellX =
                CLayoutChild::PlaceByAlignment(options.GetHorizontalAlignment(), x, 0, m_columnWidths[c], cellSize.cx);
            const int64_t cellY =
                CLayoutChild::PlaceByAlignment(options.GetVerticalAlignment(), y, 0, m_rowHeights[i], cellSize.cy);
            cell->Arrange(C2DPoint(CIntSaturation::Clamp(cellX), CIntSaturation::Clamp(cellY)));
            x += int64_t(m_columnWidths[c]) + m_columnSpacing;
            ++c;
        }
        // Every row advances y by its height plus the row spacing, including rows with no visible
        // cell.
        y += int64_t(m_rowHeights[i]) + m_rowSpacing;
        ++i;
    }
}

} // namespace Tavro::Layout
