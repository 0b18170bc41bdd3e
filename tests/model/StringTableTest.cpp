/*
 * Checks StringTable as a grid of text cells that is sized by rows and columns. New cells are
 * empty, and reads outside the grid give empty text and zero column counts. Resize keeps the
 * overlap with the old size and drops the rest, while a write past the end grows the table. Tests
 * build their tables with numbered, so each cell's text shows which cell it came from.
 */
#include "model/StringTable.h"

#include <gtest/gtest.h>

#include <utility>

using namespace timetable;

namespace {
// A table whose cell (r, c) holds "r:c".
StringTable numbered(int rows, int columns)
{
    StringTable t(rows, columns);
    // Every cell is filled so that a later read of "r:c" proves the cell stayed at (r, c); for 2
    // rows and 3 columns the last cell reads "1:2".
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            t.setCell(r, c, QStringLiteral("%1:%2").arg(r).arg(c));
    }
    return t;
}
}  // namespace

TEST(StringTable, NewTableHoldsEmptyCells)
{
    const StringTable t(3, 2);
    EXPECT_EQ(t.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(t.columnCount(r), 2);
        for (int c = 0; c < 2; ++c)
            EXPECT_TRUE(t.cell(r, c).isEmpty());
    }
    // A default-constructed table has no rows.
    EXPECT_EQ(StringTable().rowCount(), 0);
}

TEST(StringTable, ReadsOutsideGiveEmptyText)
{
    const StringTable t = numbered(2, 3);
    // Each pair lies just past one edge of a 2 by 3 table: an index of -1, the row count 2 or the
    // column count 3. None of them may throw or return text.
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 3}, {100, 100}};
    for (const auto &[r, c] : outside)
        EXPECT_TRUE(t.cell(r, c).isEmpty()) << r << "," << c;
    // columnCount takes a row index and gives 0 for rows that do not exist, on either side.
    EXPECT_EQ(t.columnCount(5), 0);
    EXPECT_EQ(t.columnCount(-1), 0);
}

TEST(StringTable, ResizeKeepsEveryCellInsideBothSizes)
{
    const struct {
        int rows;
        int columns;
    } sizes[] = {{5, 6}, {2, 2}, {4, 1}, {1, 7}, {0, 0}, {3, 4}};
    // Each size is applied to a fresh 3 by 4 table, which covers growing both ways, shrinking both
    // ways, growing one way while shrinking the other, going to zero, and keeping the same size.
    for (const auto &s : sizes) {
        StringTable t = numbered(3, 4);
        t.resize(s.rows, s.columns);
        EXPECT_EQ(t.rowCount(), s.rows);
        for (int r = 0; r < s.rows; ++r) {
            EXPECT_EQ(t.columnCount(r), s.columns);
            for (int c = 0; c < s.columns; ++c) {
                // Cells inside the old 3 by 4 keep their "r:c" text and new cells are empty; for
                // 5x6, (2,3) expects "2:3" and (4,5) expects empty text.
                const QString expected = r < 3 && c < 4 ? QStringLiteral("%1:%2").arg(r).arg(c) : QString();
                EXPECT_EQ(t.cell(r, c), expected) << s.rows << "x" << s.columns << " at " << r << "," << c;
            }
        }
    }
}

TEST(StringTable, ShrinkingAndGrowingAgainLeavesTheDroppedCellsEmpty)
{
    StringTable t = numbered(3, 3);
    // Shrinking drops row 2 and column 2 for good, so growing back brings empty cells, not the old
    // "2:2" or "0:2".
    t.resize(2, 2);
    t.resize(3, 3);
    EXPECT_EQ(t.cell(1, 1), QStringLiteral("1:1"));
    EXPECT_TRUE(t.cell(2, 2).isEmpty());
    EXPECT_TRUE(t.cell(0, 2).isEmpty());
}

TEST(StringTable, NegativeSizeGivesAnEmptyTable)
{
    StringTable t = numbered(2, 2);
    // A negative row count gives zero rows whatever the column count.
    t.resize(-1, 5);
    EXPECT_EQ(t.rowCount(), 0);
}

TEST(StringTable, WritingBeyondTheEndGrowsOnlyThatRow)
{
    StringTable t(1, 1);
    // A write to (3, 2) in a 1 by 1 table adds rows up to 3 and widens only row 3, so row 0 keeps
    // one column.
    t.setCell(3, 2, QStringLiteral("Химия"));
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.cell(3, 2), QStringLiteral("Химия"));
    EXPECT_EQ(t.columnCount(0), 1);
    EXPECT_TRUE(t.cell(2, 0).isEmpty());
    // Negative indexes are ignored: no row is added and cell (0, 0) keeps its empty text.
    t.setCell(-1, 0, QStringLiteral("x"));
    t.setCell(0, -1, QStringLiteral("x"));
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_TRUE(t.cell(0, 0).isEmpty());
}
