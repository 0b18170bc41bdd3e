/*
 * Tests the day-file buffer: a table of 2 * lessonSlots + 2 rows by visibleClasses + 1 columns.
 * Class names sit in row 0, subjects in rows 1 to lessonSlots, rooms in the next lessonSlots rows,
 * and the memo line in column 1 of the last row. Also tests how memoLinesFromFileLine splits that
 * memo line at '#'.
 */
#include "model/DayFileBuffer.h"

#include <gtest/gtest.h>

using namespace timetable;

TEST(DayFileBuffer, HasTwoRowsPerSlotAndTwoMore)
{
    const struct {
        int lessonSlots;
        int visibleClasses;
        int rows;
        int columns;
    } cases[] = {{6, 3, 14, 4}, {16, 200, 34, 201}, {8, 0, 18, 1}, {6, -1, 14, 1}};
    for (const auto &c : cases) {
        // Every row has the full column count and every cell starts empty.
        const DayFileBuffer buffer(c.lessonSlots, c.visibleClasses);
        EXPECT_EQ(buffer.cells.rowCount(), c.rows) << c.lessonSlots << "x" << c.visibleClasses;
        for (int r = 0; r < c.rows; ++r) {
            EXPECT_EQ(buffer.cells.columnCount(r), c.columns);
            for (int col = 0; col < c.columns; ++col)
                EXPECT_TRUE(buffer.cells.cell(r, col).isEmpty());
        }
    }
}

TEST(DayFileBuffer, PlacesNamesSubjectsRoomsAndMemoInTheirRows)
{
    DayFileBuffer buffer(6, 2);
    buffer.setClassName(2, QStringLiteral("5Б"));
    buffer.setSubject(1, 2, QStringLiteral("Алгебра"));
    buffer.setSubject(6, 1, QStringLiteral("Химия"));
    buffer.setRoom(1, 2, QStringLiteral("12/14"));
    buffer.setRoom(6, 1, QStringLiteral("30"));
    buffer.setMemoLine(QStringLiteral("Экскурсия#"));

    const StringTable &t = buffer.cells;
    EXPECT_EQ(t.cell(0, 2), QStringLiteral("5Б"));
    EXPECT_EQ(t.cell(1, 2), QStringLiteral("Алгебра"));
    EXPECT_EQ(t.cell(6, 1), QStringLiteral("Химия"));
    EXPECT_EQ(t.cell(7, 2), QStringLiteral("12/14"));  // room of slot 1: row lessonSlots + 1
    EXPECT_EQ(t.cell(12, 1), QStringLiteral("30"));    // room of slot 6: row 2 * lessonSlots
    // The memo sits in column 1 of the last row, 2 * 6 + 1 = 13.
    EXPECT_EQ(t.cell(13, 1), QStringLiteral("Экскурсия#"));
    EXPECT_EQ(t.rowCount(), 14);

    EXPECT_EQ(buffer.className(2), QStringLiteral("5Б"));
    EXPECT_EQ(buffer.subject(6, 1), QStringLiteral("Химия"));
    EXPECT_EQ(buffer.room(1, 2), QStringLiteral("12/14"));
    EXPECT_EQ(buffer.memoLine(), QStringLiteral("Экскурсия#"));
    // Cells never set read back as empty through the accessors.
    EXPECT_TRUE(buffer.subject(1, 1).isEmpty());
    EXPECT_TRUE(buffer.room(6, 2).isEmpty());
}

TEST(MemoLinesFromFileLine, SplitsAtHashAndDropsTheRest)
{
    const struct {
        QString line;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("Собрание в 15:00"), {QStringLiteral("Собрание в 15:00")}},
        {QStringLiteral("Первая#Вторая#Третья#"),
         {QStringLiteral("Первая"), QStringLiteral("Вторая"), QStringLiteral("Третья")}},
        {QStringLiteral("Первая#Вторая#хвост"), {QStringLiteral("Первая"), QStringLiteral("Вторая")}},
        {QStringLiteral("#"), {QString()}},
        {QStringLiteral("Первая##"), {QStringLiteral("Первая"), QString()}},
        {QStringLiteral("#Вторая#"), {QString(), QStringLiteral("Вторая")}},
    };
    // Each '#' ends a line and text after the last '#' is dropped. A line with no '#' becomes one
    // line, and an empty line gives no lines at all.
    for (const auto &c : cases)
        EXPECT_EQ(memoLinesFromFileLine(c.line), c.lines) << c.line.toStdString();
}
