// Where a table cell puts its cells: one table of (margins, spacings, table size, content
// alignment, rows with their height rule and cells) -> the table's size and every cell's
// rectangle; then the row bookkeeping (current row, column count, the emptied table).

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Layout/LayoutTestSupport.h"
#include "Tavro/Layout/CTableLayoutCell.h"

namespace Tavro::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Layout::CLayoutOptions;
using Layout::CTableLayoutCell;

// A negative width makes Configure leave the table automatically sized; only cx is checked.
const C2DSize kAuto(-1, -1);

// One table row. heightRatio and fixedHeight go to AddRow as given, with -1 meaning neither.
struct CTestRow
{
    // In RatioFixedAndAutomaticRows a 0.25 ratio of the inner height 100 - 2 * 10 = 80 gives 20,
    // putting the 4-high cell at 10 + 8 = 18. In RatioRowsDoNotCountInTheNaturalHeight the ratio
    // row adds no height, so the natural height is 10 + 5 + 6 + 10 = 31. The ratio row then gets
    // 0.25 of 11, which is 2, centring its 4-high cell at 9 and starting the next row at 10 + 2 +
    // 5 = 17.
    float heightRatio;
    // A fixed height wins over a ratio in the same row. The row with 0.5 and 30 starts at 10 + 20
    // + 5 = 35 and is 30 high, centring its cell at 48 rather than inside 0.5 of 80.
    int fixedHeight;
    std::vector<CTestChild> cells;
};

// One layout case. The margins and spacings go to the table constructor after two zero arguments,
// and expected holds one rectangle per child in the order added, hidden children included.
struct CTableCase
{
    // Also the generated test name. RowsWithoutCellsGiveAnEmptyTable expects 0 x 0 despite its
    // margins, spacings and fixed 20 row, since no row holds a cell.
    const char* name;
    // In CellRatiosOfTheInnerWidthAndTheRowHeight the 0.5 width ratio is taken of the inner width
    // 100 - 2 * 10 = 80, giving 40. The 0.5 height ratio is taken of the fixed 40 row, giving 20,
    // centred at y 10.
    int marginX, marginY, columnSpacing, rowSpacing;
    C2DSize fixedSize; // kAuto: automatic size
    // In ContentAlignmentMovesTheBlockOwnAlignmentPlacesInTheBox, (1, 2) moves the 16 x 10 block
    // of cells to x (100 - 16) / 2 = 42 and to the bottom, y 100 - 10 = 90.
    int contentH, contentV;
    C2DPoint position;
    // In InfiniteRowRatioSaturates the infinite ratio gives the row the int32 maximum as its
    // height, so the bottom-aligned 4-high cell is expected at kIntMax - 4.
    std::vector<CTestRow> rows;
    C2DSize expectedSize;
    std::vector<CPlaced> expected; // row by row
};

// GoogleTest calls this to print a case parameter; printing the name keeps failure output readable
// instead of dumping the struct's bytes.
void PrintTo(const CTableCase& c, std::ostream* out)
{
    *out << c.name;
}

class TableLayout : public ::testing::TestWithParam<CTableCase>
{
};

// Each AddRow makes the new row current, so the children that follow go into it. The position is
// set before activation, and the activation pass places the cells relative to it.
TEST_P(TableLayout, PlacesEveryCell)
{
    const CTableCase& c = GetParam();
    CTableLayoutCell table(0, 0, c.marginX, c.marginY, c.columnSpacing, c.rowSpacing);
    Configure(table, c.fixedSize, c.contentH, c.contentV);
    std::vector<std::unique_ptr<CRecordingLeaf>> leaves;
    for (const CTestRow& row : c.rows)
    {
        table.AddRow({row.heightRatio, row.fixedHeight});
        for (const CTestChild& child : row.cells)
        {
            child.AddTo(table, leaves);
        }
    }

    table.SetPosition(c.position);
    table.SetActive(true);

    ExpectPlaced(table, c.expectedSize, leaves, c.expected);
}

const C2DPoint kOrigin(0, 0);
// kAway lets HiddenCellTakesNoColumn check absolute positions. The hidden 10-wide cell takes no
// column and stays at (0, 0), so column 0 is 20 wide from the visible cells, and the 5-wide cell
// below is centred at 100 + 15 / 2 = 107.
const C2DPoint kAway(100, 200);

// In the first case the columns are max(10, 15) = 15 and 20 wide, so the width is 1 + 15 + 3 + 20
// + 1 = 40. The rows are 8 and 4 high, so the height is 1 + 8 + 2 + 4 + 1 = 16. With the default
// alignment the 10 x 5 cell is centred in its 15 x 8 box at (1, 1): x 1 + 5 / 2 = 3 and y 1 + 3 /
// 2 = 2 in integer arithmetic. Each case's name becomes its test name, which GoogleTest requires
// to hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableLayout,
    ::testing::Values(
        CTableCase{"ColumnsAsWideAsTheirWidestCellRowsAsHighAsTheirHighest",
                   1,
                   1,
                   3,
                   2,
                   kAuto,
                   0,
                   0,
                   kOrigin,
                   {{-1.0f, -1, {CTestChild(10, 5), CTestChild(20, 8)}}, {-1.0f, -1, {CTestChild(15, 4)}}},
                   C2DSize(40, 16),
                   {{3, 2, 10, 5}, {19, 1, 20, 8}, {1, 11, 15, 4}}},
        CTableCase{"HiddenCellTakesNoColumn",
                   0,
                   0,
                   0,
                   0,
                   kAuto,
                   0,
                   0,
                   kAway,
                   {{-1.0f, -1, {CTestChild(10, 4).Hidden(), CTestChild(20, 4)}},
                    {-1.0f, -1, {CTestChild(5, 4), CTestChild(7, 4)}}},
                   C2DSize(27, 8),
                   {{0, 0, 10, 4}, {100, 200, 20, 4}, {107, 204, 5, 4}, {120, 204, 7, 4}}},
        CTableCase{
            "RatioFixedAndAutomaticRows",
            0,
            10,
            0,
            5,
            C2DSize(50, 100),
            0,
            0,
            kOrigin,
            {{0.25f, -1, {CTestChild(10, 4)}}, {0.5f, 30, {CTestChild(10, 4)}}, {-1.0f, -1, {CTestChild(10, 6)}}},
            C2DSize(50, 100),
            {{0, 18, 10, 4}, {0, 48, 10, 4}, {0, 70, 10, 6}}},
        CTableCase{"RatioRowsDoNotCountInTheNaturalHeight",
                   0,
                   10,
                   0,
                   5,
                   kAuto,
                   0,
                   0,
                   kOrigin,
                   {{0.25f, -1, {CTestChild(10, 4)}}, {-1.0f, -1, {CTestChild(10, 6)}}},
                   C2DSize(10, 31),
                   {{0, 9, 10, 4}, {0, 17, 10, 6}}},
        CTableCase{"CellRatiosOfTheInnerWidthAndTheRowHeight",
                   10,
                   0,
                   0,
                   0,
                   C2DSize(100, 50),
                   0,
                   0,
                   kOrigin,
                   {{-1.0f, 40, {CTestChild(5, 5).WidthRatio(0.5f).HeightRatio(0.5f)}}},
                   C2DSize(100, 50),
                   {{10, 10, 40, 20}}},
        CTableCase{"ContentAlignmentMovesTheBlockOwnAlignmentPlacesInTheBox",
                   0,
                   0,
                   0,
                   0,
                   C2DSize(100, 100),
                   1,
                   2,
                   kOrigin,
                   {{-1.0f, -1, {CTestChild(10, 10), CTestChild(6, 6).Align(7, 0)}}},
                   C2DSize(100, 100),
                   {{42, 90, 10, 10}, {0, 90, 6, 6}}},
        CTableCase{"RowsWithoutCellsGiveAnEmptyTable",
                   5,
                   5,
                   3,
                   3,
                   kAuto,
                   0,
                   0,
                   kOrigin,
                   {{-1.0f, -1, {}}, {-1.0f, 20, {}}},
                   C2DSize(0, 0),
                   {}},
        CTableCase{"InfiniteRowRatioSaturates",
                   0,
                   0,
                   0,
                   0,
                   C2DSize(10, 10),
                   0,
                   0,
                   kOrigin,
                   {{kInf, -1, {CTestChild(4, 4).Align(0, 2)}}},
                   C2DSize(10, 10),
                   {{0, kIntMax - 4, 4, 4}}}),
    [](const ::testing::TestParamInfo<CTableCase>& info) { return info.param.name; });

// ---- bookkeeping -------------------------------------------------------------------------

class TableRows : public ::testing::Test
{
protected:
    // Alignment 0 on both axes puts every cell at the top-left of its box, so the position checks
    // below read box corners directly.
    TableRows()
    {
        m_options.SetHorizontalAlignment(0);
        m_options.SetVerticalAlignment(0);
    }

    // Leaves stay owned by m_leaves; the table borrows them, since every AddCell here passes 0.
    CRecordingLeaf* Leaf(int width, int height)
    {
        m_leaves.push_back(std::make_unique<CRecordingLeaf>(C2DSize(width, height)));
        return m_leaves.back().get();
    }

    CTableLayoutCell m_table{0, 0, 0, 0, 0, 0};
    std::vector<std::unique_ptr<CRecordingLeaf>> m_leaves;
    CLayoutOptions m_options;
};

// AddCell returns null and adopts nothing when there is no current row, whether no row exists yet
// or the current row was set to null. It does the same for a null cell, so the first leaf has no
// parent.
TEST_F(TableRows, AddCellNeedsACurrentRow)
{
    EXPECT_EQ(m_table.AddCell(Leaf(1, 1), m_options, 0), nullptr);
    m_table.AddRow({-1.0f, -1});
    m_table.SetCurrentRow(nullptr);
    EXPECT_EQ(m_table.GetCurrentRow(), nullptr);
    EXPECT_EQ(m_table.AddCell(Leaf(1, 1), m_options, 0), nullptr);
    EXPECT_EQ(m_table.AddCell(nullptr, m_options, 0), nullptr);
    EXPECT_FALSE(m_leaves[0]->HasParent());
}

// AddRow makes the new row current, so a goes to the second row, and SetCurrentRow(first) sends b
// to the first. With no spacing and 10-high rows, b lands at y 0 and a at y 10.
TEST_F(TableRows, CellsGoToTheCurrentRow)
{
    m_table.AddRow({-1.0f, -1});
    Layout::ITableLayoutRow* first = m_table.GetCurrentRow();
    m_table.AddRow({-1.0f, -1});
    CRecordingLeaf* a = Leaf(10, 10);
    m_table.AddCell(a, m_options, 0);
    m_table.SetCurrentRow(first);
    CRecordingLeaf* b = Leaf(10, 10);
    m_table.AddCell(b, m_options, 0);
    m_table.SetActive(true);
    // b went to the first row, above a.
    EXPECT_EQ(b->GetPosition().y, 0);
    EXPECT_EQ(a->GetPosition().y, 10);
}

// Three 10-wide cells in the longest row give width 30. Removing one of them leaves both rows two
// cells long, so the width becomes 20.
TEST_F(TableRows, ColumnCountFollowsTheLongestRow)
{
    m_table.AddRow({-1.0f, -1});
    CRecordingLeaf* first = Leaf(10, 10);
    m_table.AddCell(first, m_options, 0);
    m_table.AddCell(Leaf(10, 10), m_options, 0);
    m_table.AddCell(Leaf(10, 10), m_options, 0);
    m_table.AddRow({-1.0f, -1});
    m_table.AddCell(Leaf(10, 10), m_options, 0);
    m_table.AddCell(Leaf(10, 10), m_options, 0);
    m_table.SetActive(true);
    EXPECT_EQ(m_table.GetSize().cx, 30);
    m_table.RemoveCell(first, false);
    EXPECT_EQ(m_table.GetSize().cx, 20);
}

// With one 10-wide cell and margin 3 the width is 3 + 10 + 3 = 16. Once the last cell is gone the
// size drops to 0 x 0, margins included. The row survives that removal, so the same leaf can be
// added again without AddRow, whereas Clear also drops the rows and leaves no current row.
TEST_F(TableRows, AnEmptiedTableCollapses)
{
    m_table.SetMarginX(3);
    m_table.AddRow({-1.0f, -1});
    CRecordingLeaf* only = Leaf(10, 10);
    m_table.AddCell(only, m_options, 0);
    m_table.SetActive(true);
    EXPECT_EQ(m_table.GetSize().cx, 16);

    m_table.RemoveCell(only, false);
    EXPECT_EQ(m_table.GetSize().cx, 0);
    EXPECT_EQ(m_table.GetSize().cy, 0);

    m_table.AddCell(only, m_options, 0);
    EXPECT_EQ(m_table.GetSize().cx, 16);
    m_table.Clear();
    EXPECT_EQ(m_table.GetSize().cx, 0);
    EXPECT_EQ(m_table.GetSize().cy, 0);
    EXPECT_EQ(m_table.GetCurrentRow(), nullptr);
}

TEST_F(TableRows, RemoveRowRecountsAndMakesTheLastRowCurrent)
{
    // Row spacing 5 with rows of 1, 2 and 1 ten-by-ten cells gives width 2 * 10 = 20 and height 3
    // * 10 + 2 * 5 = 40. A row removes itself through Remove.
    CTableLayoutCell table(0, 0, 0, 0, 0, 5);
    table.AddRow({-1.0f, -1});
    Layout::ITableLayoutRow* first = table.GetCurrentRow();
    table.AddCell(Leaf(10, 10), m_options, 0);
    table.AddRow({-1.0f, -1});
    Layout::ITableLayoutRow* middle = table.GetCurrentRow();
    table.AddCell(Leaf(10, 10), m_options, 0);
    table.AddCell(Leaf(10, 10), m_options, 0);
    table.AddRow({-1.0f, -1});
    Layout::ITableLayoutRow* last = table.GetCurrentRow();
    CRecordingLeaf* lastCell = Leaf(10, 10);
    table.AddCell(lastCell, m_options, 0);
    table.SetActive(true);
    EXPECT_EQ(table.GetSize().cx, 20);
    EXPECT_EQ(table.GetSize().cy, 40);

    table.SetCurrentRow(first);
    middle->Remove();
    // One column and two rows (one spacing) are left.
    EXPECT_EQ(table.GetSize().cx, 10);
    // The height is 10 + 5 + 10 = 25.
    EXPECT_EQ(table.GetSize().cy, 25);
    // Although the first row was current, the removal makes the last row current and its last cell
    // the insertion point.
    EXPECT_EQ(table.GetCurrentRow(), last);
    EXPECT_EQ(table.GetInsertionPoint(), lastCell);

    // A row of another table changes nothing but the current row.
    table.SetCurrentRow(first);
    // This row belongs to m_table, not to table.
    m_table.AddRow({-1.0f, -1});
    table.RemoveRow(m_table.GetCurrentRow());
    EXPECT_EQ(table.GetCurrentRow(), last);
    EXPECT_EQ(table.GetSize().cy, 25);
}

// An empty table and an empty row both give a null insertion point. Otherwise the point is the
// last added cell, or null for the front of the current row.
TEST_F(TableRows, InsertionPoints)
{
    EXPECT_EQ(m_table.GetInsertionPoint(), nullptr);
    m_table.AddRow({-1.0f, -1});
    EXPECT_EQ(m_table.GetInsertionPoint(), nullptr); // empty row
    CRecordingLeaf* a = Leaf(1, 1);
    CRecordingLeaf* b = Leaf(2, 1);
    m_table.AddCell(a, m_options, 0);
    m_table.AddCell(b, m_options, 0);
    EXPECT_EQ(m_table.GetInsertionPoint(), b);

    m_table.SetInsertionPoint(nullptr);
    EXPECT_EQ(m_table.GetInsertionPoint(), nullptr); // front
    CRecordingLeaf* front = Leaf(4, 1);
    m_table.AddCell(front, m_options, 0);
    EXPECT_EQ(m_table.GetInsertionPoint(), front);

    m_table.AddRow({-1.0f, -1});
    CRecordingLeaf* below = Leaf(8, 1);
    m_table.AddCell(below, m_options, 0);
    // A cell of the first row makes that row current again, new cells right after it.
    m_table.SetInsertionPoint(front);
    CRecordingLeaf* afterFront = Leaf(16, 1);
    m_table.AddCell(afterFront, m_options, 0);
    m_table.SetActive(true);
    // First row: front, afterFront, a, b.
    EXPECT_EQ(front->GetPosition().x, 0);
    EXPECT_EQ(afterFront->GetPosition().x, 8);
    EXPECT_EQ(a->GetPosition().x, 24);
    EXPECT_EQ(b->GetPosition().x, 25);

    // An unknown cell: the last row, at its end.
    CRecordingLeaf stranger;
    m_table.SetInsertionPoint(&stranger);
    EXPECT_EQ(m_table.GetInsertionPoint(), below);

    m_table.Clear();
    EXPECT_EQ(m_table.GetInsertionPoint(), nullptr);
}

// Owned cells (last argument 1) die when their row removes itself, when the table is cleared, and
// when the table is deleted, while the borrowed cell survives all three. Unlike the group's Clear,
// the table's Clear makes no Clear call on the borrowed cell.
TEST_F(TableRows, OwnedCellsGoWithTheirRowOrTable)
{
    bool ownedGone = false;
    bool borrowedGone = false;
    bool inClearedGone = false;
    CRecordingLeaf borrowed(C2DSize(1, 1), &borrowedGone);
    {
        CTableLayoutCell table(0, 0, 0, 0, 0, 0);
        table.AddRow({-1.0f, -1});
        table.AddCell(new CRecordingLeaf(C2DSize(1, 1), &ownedGone), m_options, 1);
        table.AddCell(&borrowed, m_options, 0);
        table.GetCurrentRow()->Remove();
        EXPECT_TRUE(ownedGone);
        EXPECT_FALSE(borrowedGone);

        table.AddRow({-1.0f, -1});
        table.AddCell(new CRecordingLeaf(C2DSize(1, 1), &inClearedGone), m_options, 1);
        table.AddCell(&borrowed, m_options, 0);
        table.Clear();
        EXPECT_TRUE(inClearedGone);
        EXPECT_EQ(borrowed.GetClears(), 0);

        bool withTableGone = false;
        table.AddRow({-1.0f, -1});
        table.AddCell(new CRecordingLeaf(C2DSize(1, 1), &withTableGone), m_options, 1);
        // A second table, deleted explicitly, so the flag shows that its owned cell went with it.
        CTableLayoutCell* dying = new CTableLayoutCell(0, 0, 0, 0, 0, 0);
        dying->AddRow({-1.0f, -1});
        dying->AddCell(new CRecordingLeaf(C2DSize(1, 1), &withTableGone), m_options, 1);
        delete dying;
        EXPECT_TRUE(withTableGone);
    }
    // borrowed is declared outside the scope and survives the table's destruction.
    EXPECT_FALSE(borrowedGone);
}

} // namespace
} // namespace Tavro::Tests
