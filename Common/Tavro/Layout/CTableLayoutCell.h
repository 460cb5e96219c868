#pragma once

#include <cstdint>
#include <list>

#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TMemoryCopier.h"
#include "Tavro/Layout/CBaseGroupLayoutCell.h"
#include "Tavro/Layout/CLayoutChild.h"
#include "Tavro/Layout/ITableLayoutRow.h"

namespace Tavro::Layout {

// Child cells in rows and columns. Cells are added to the current row (the last row added or
// chosen with SetCurrentRow); the n-th visible cell of a row lies in column n; every column is
// as wide as its widest cell and every row as high as its highest cell, unless the row has a
// fixed height (which wins) or a height ratio (a share of the inner height, float product
// truncated toward zero). Each cell is placed in its box (column width x row height) by its
// own alignment; the fixed offsets of the options are not used in a table. A hidden cell is
// arranged at (0, 0) and takes no column, but still counts in the column count.
//
// A table without columns (no cells, or all removed) has the content size (0, 0) and places
// nothing. GUI thread only.
class CTableLayoutCell : public CBaseGroupLayoutCell
{
public:
    // The height of a new row: a ratio of the inner height (negative: none) and a fixed
    // height (negative: none); with neither the row is as high as its highest cell.
    struct CRowHeight
    {
        float heightRatio;
        int fixedHeight;
    };

    CTableLayoutCell(int fixedWidth, int fixedHeight, int marginX, int marginY, int columnSpacing, int rowSpacing);
    // Deletes every row and with them the owned cells.
    ~CTableLayoutCell() override;

    // ---- rows

    // Inserts a row at the row insertion point and makes it the current row.
    void AddRow(const CRowHeight& height);
    // Deletes the row (and its owned cells) when it belongs to this table. Found or not, the
    // last row becomes current with new cells going to its end.
    virtual void RemoveRow(ITableLayoutRow* row);
    // Null: no current row, so AddCell adds nothing until a row is chosen or added. A row of
    // another table also leaves no current row.
    virtual void SetCurrentRow(ITableLayoutRow* row);
    virtual ITableLayoutRow* GetCurrentRow() const;

    // ---- cells (in the current row)

    // Null, and nothing added, for a null cell or without a current row.
    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, int ownership) override;
    // Searches every row; an unknown cell changes nothing.
    void RemoveCell(ILayoutCell* cell, bool deleteIfOwned) override;
    // Makes the row that holds the child current; an unknown child makes the last row current
    // with new cells going to its end. Null: the front of the current row.
    void SetInsertionPoint(ILayoutCell* after) override;
    ILayoutCell* GetInsertionPoint() const override;
    // Deletes every row with its owned cells (the cells are not cleared) and updates.
    void Clear() override;

    // ---- layout

    void Arrange(const Core::C2DPoint& position) override;
    // The table first, then every cell of every row.
    void SetActive(bool active) override;
    void ComputeContentSize(bool recompute) override;

private:
    class CRow;
    using CRows = std::list<CRow*>;
    using CExtents = Core::TDynamicVector<int32_t, Core::CStepGrowthStrategy, Core::TMemoryCopier<int32_t>>;

    void DeleteRows();
    void RecountColumns();
    // The last row current, new cells at its end.
    void MakeLastRowCurrent();
    void PlaceCells(const Core::C2DPoint& position);

    int m_columnSpacing;
    int m_rowSpacing;
    int m_columnCount = 0;
    int m_rowCount = 0;
    CExtents m_columnWidths;
    CExtents m_rowHeights;
    CRows m_rows;
    // In the current row's cell list; meaningful only while there is a current row.
    std::list<CLayoutChild>::iterator m_cellPosition;
    // The current row is the one just before it.
    CRows::iterator m_rowInsertionPoint;
};

} // namespace Tavro::Layout
