/*
 * Writes Word documents for a day and for a week grid, reads the files back, and compares what
 * they show and how they are formatted. writtenDocument runs writeDocument and readDocument
 * through writtenAndRead. shownTables reduces each read-back table to rows of text, with cells
 * joined by " | " and the lines inside a cell joined by "/". Two parameterised suites cover every
 * combination of layout, shift and one-or-two-table options. The plain tests check fonts, sizes,
 * merges, margins and page orientation.
 */
#include "ExportSamples.h"
#include "OfficeFiles.h"
#include "TestFiles.h"

#include "output/DocxFile.h"
#include "output/WordLayout.h"

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// Every day table's first shown row is this title, and its last row is the memo.
const QString T = kSampleTitle;
// In the shown form the slash marks the memo's line break; the cell itself holds "\r\n" between
// the lines.
const QString kMemo = QStringLiteral("Дежурный: 5А/Линейка");

OfficeDocument writtenDocument(const WordDocumentModel &model)
{
    return writtenAndRead(
        QStringLiteral("document.docx"), [&model](const QString &path) { return writeDocument(model, path); },
        [](const QString &path, QString *error) { return readDocument(path, error); });
}

// Keeps one list of shown rows per table, so the number and order of tables is checked along with
// their contents.
QList<QStringList> shownTables(const OfficeDocument &document)
{
    QList<QStringList> tables;
    for (const OfficeTable &table : document.tables)
        tables << shownRows(table);
    return tables;
}

// One day export case: the class layout, whether the sample day has a second shift, and whether
// both shifts share one table, with the expected shown tables.
struct DayCase {
    const char *what;
    ClassLayout layout;
    bool secondShift;
    bool oneTable;
    QList<QStringList> tables;
};

// Shown by its description when a case fails.
void PrintTo(const DayCase &c, std::ostream *out)
{
    *out << c.what;
}

class WordDayLayouts : public ::testing::TestWithParam<DayCase> {};

TEST_P(WordDayLayouts, HoldTheCellsOfTheLayout)
{
    const DayCase &c = GetParam();
    const OfficeDocument document = writtenDocument(dayDocument(sampleDay(c.layout, c.secondShift, c.oneTable)));
    EXPECT_EQ(shownTables(document), c.tables);
}

INSTANTIATE_TEST_SUITE_P(
    Word, WordDayLayouts,
    ::testing::Values(
        DayCase{"row layout, one shift", ClassLayout::InRow, false, true,
                {{T, "№ | 5А | 5Б | 9А", "1 | А1/11 | Б1/12 | В1/13", "2 | А2/21 | Б2/22 | В2/23",
                  "3 | А3/31 | Б3/32 | В3/33", kMemo}}},
        DayCase{"row layout, both shifts in one table", ClassLayout::InRow, true, true,
                {{T, "№ | 5А | 5Б | № | 9А", "1 | А1/11 | Б1/12 | 1 | В2/23", "2 | А2/21 | Б2/22 | 2 | В3/33",
                  "3 | А3/31 | Б3/32 | 3 | /", kMemo}}},
        DayCase{"row layout, two tables", ClassLayout::InRow, true, false,
                {{T, "№ | 5А | 5Б", "1 | А1/11 | Б1/12", "2 | А2/21 | Б2/22", "3 | А3/31 | Б3/32", kMemo},
                 {T, "№ | 9А", "1 | В2/23", "2 | В3/33", kMemo}}},
        DayCase{"column layout, one shift", ClassLayout::InColumn, false, true,
                {{T, "№ | 1 | 2 | 3", "5А | А1/11 | А2/21 | А3/31", "5Б | Б1/12 | Б2/22 | Б3/32",
                  "9А | В1/13 | В2/23 | В3/33", kMemo}}},
        DayCase{"column layout, both shifts in one table", ClassLayout::InColumn, true, true,
                {{T + "/Первая смена", "№ | 1 | 2 | 3", "5А | А1/11 | А2/21 | А3/31", "5Б | Б1/12 | Б2/22 | Б3/32",
                  T + "/Вторая смена", "9А | В2/23 | В3/33 | /", kMemo}}},
        DayCase{"column layout, two tables", ClassLayout::InColumn, true, false,
                {{T, "№ | 1 | 2 | 3", "5А | А1/11 | А2/21 | А3/31", "5Б | Б1/12 | Б2/22 | Б3/32", kMemo},
                 {T, "№ | 1 | 2", "9А | В2/23 | В3/33", kMemo}}}),
    [](const ::testing::TestParamInfo<DayCase> &info) { return "case" + std::to_string(info.index); });

TEST(WordDay, TheTableIsSetInTimesNewRomanWithItsSizesBoldTypeAndMergedRows)
{
    const OfficeDocument document = writtenDocument(dayDocument(sampleDay(ClassLayout::InRow, false, true)));
    ASSERT_EQ(document.tables.size(), 1);
    const OfficeTable &table = document.tables.first();
    // Six rows are the title, the class header, three lessons and the memo. Four columns are the
    // number column and three classes.
    EXPECT_EQ(table.rows, 6);
    EXPECT_EQ(table.columns, 4);
    EXPECT_EQ(document.fontName, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(document.singleLineSpacing);
    // Cells are addressed 1-based as (row, column). The title spans the whole width.
    const OfficeCell title = table.cell(1, 1);
    EXPECT_EQ(title.columnSpan, 4);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.fontSize, 14);
    EXPECT_TRUE(title.centred);
    EXPECT_TRUE(table.cell(2, 2).bold);        // class header
    EXPECT_TRUE(table.cell(3, 1).bold);        // lesson number
    EXPECT_FALSE(table.cell(3, 2).bold);       // lesson
    EXPECT_EQ(table.cell(3, 2).fontSize, 11);
    const OfficeCell memo = table.cell(6, 1);
    EXPECT_EQ(memo.columnSpan, 4);
    EXPECT_FALSE(memo.bold);
    // The memo's lines are kept as separate lines within one cell.
    EXPECT_EQ(memo.text, QStringLiteral("Дежурный: 5А\r\nЛинейка"));
    EXPECT_TRUE(table.cell(4, 3).bordered);
}

TEST(WordDay, AnEmptyMemoLeavesTheLastRowEmpty)
{
    DayExportData day = sampleDay(ClassLayout::InRow, false, true);
    day.memo.clear();
    const OfficeDocument document = writtenDocument(dayDocument(day));
    ASSERT_EQ(document.tables.size(), 1);
    // The memo row stays even when the memo is empty, so the table keeps its six rows.
    EXPECT_EQ(document.tables.first().rows, 6);
    EXPECT_EQ(document.tables.first().text(6, 1), QString());
}

TEST(WordDay, PageOrientationFollowsTheOptionWithTwentyPointSideMargins)
{
    // Runs the same two-table day in both orientations. Only the landscape flag may change;
    // margins and spacing paragraphs must stay the same.
    for (const bool portrait : {true, false}) {
        DayExportData day = sampleDay(ClassLayout::InRow, true, false);
        day.options.portrait = portrait;
        const OfficeDocument document = writtenDocument(dayDocument(day));
        EXPECT_EQ(document.landscape, !portrait);
        EXPECT_EQ(document.leftMargin, 20);
        EXPECT_EQ(document.rightMargin, 20);
        // Two tables with two empty paragraphs between them, and the closing paragraph.
        EXPECT_EQ(document.tables.size(), 2);
        EXPECT_EQ(document.paragraphsBetweenTables, (QStringList{QString(), QString(), QString()}));
    }
}

// Like DayCase, plus whether lesson cells also show their rooms.
struct GridCase {
    const char *what;
    ClassLayout layout;
    bool secondShift;
    bool oneTable;
    bool rooms;
    QList<QStringList> tables;
};

// Shown by its description when a case fails.
void PrintTo(const GridCase &c, std::ostream *out)
{
    *out << c.what;
}

class WordGridLayouts : public ::testing::TestWithParam<GridCase> {};

TEST_P(WordGridLayouts, HoldTheWeekdaysWithLessons)
{
    const GridCase &c = GetParam();
    const OfficeDocument document = writtenDocument(gridDocument(sampleGrid(c.layout, c.secondShift, c.oneTable, c.rooms)));
    EXPECT_EQ(shownTables(document), c.tables);
}

INSTANTIATE_TEST_SUITE_P(
    Word, WordGridLayouts,
    ::testing::Values(
        GridCase{"row layout, one table", ClassLayout::InRow, false, true, false,
                 {{"День | № | 5А | 5Б | 9А", "Понедельник | 1 | Ал | Гео", " | 2 | Би | Ист", " | 3 | Хи",
                   "Среда | 1 | Муз", " | 2 |  |  | Физ", " | 3 |  |  | Лит"}}},
        GridCase{"row layout with rooms", ClassLayout::InRow, false, true, true,
                 {{"День | № | 5А | 5Б | 9А", "Понедельник | 1 | Ал/11 | Гео/ | /", " | 2 | Би/ | Ист/ | /",
                   " | 3 | Хи/ | / | /", "Среда | 1 | Муз/ | / | /", " | 2 | / | / | Физ/", " | 3 | / | / | Лит/"}}},
        GridCase{"column layout, one table", ClassLayout::InColumn, false, true, false,
                 {{"День | № | 1 | 2 | 3", "Понедельник | 5А | Ал | Би | Хи", " | 5Б | Гео | Ист", " | 9А",
                   "Среда | 5А | Муз", " | 5Б", " | 9А |  | Физ | Лит"}}},
        GridCase{"row layout, two tables", ClassLayout::InRow, true, false, false,
                 {{"День | № | 5А | 5Б", "Понедельник | 1 | Ал | Гео", " | 2 | Би | Ист", " | 3 | Хи", "Среда | 1 | Муз"},
                  {"День | № | 9А", "Среда | 1 | Физ", " | 2 | Лит"}}},
        GridCase{"column layout, two tables", ClassLayout::InColumn, true, false, false,
                 {{"День | № | 1 | 2 | 3", "Понедельник | 5А | Ал | Би | Хи", " | 5Б | Гео | Ист", "Среда | 5А | Муз",
                   " | 5Б"},
                  {"День | № | 1 | 2", "Среда | 9А | Физ | Лит"}}}),
    [](const ::testing::TestParamInfo<GridCase> &info) { return "case" + std::to_string(info.index); });

TEST(WordGrid, WeekdaysAreMergedDownInTwelvePointsReadingUpwardAndTheRestInEight)
{
    const OfficeDocument document = writtenDocument(gridDocument(sampleGrid(ClassLayout::InRow, false, true)));
    ASSERT_EQ(document.tables.size(), 1);
    const OfficeTable &table = document.tables.first();
    // Cell (2, 1) is Monday's weekday cell. It is merged down over its three slot rows, and the
    // cell beneath it is reported as covered.
    const OfficeCell monday = table.cell(2, 1);
    EXPECT_EQ(monday.rowSpan, 3);
    EXPECT_EQ(monday.rotation, 90);
    EXPECT_EQ(monday.fontSize, 12);
    EXPECT_TRUE(monday.bold);
    EXPECT_TRUE(table.cell(3, 1).covered);
    EXPECT_EQ(table.cell(2, 3).fontSize, 8);
    EXPECT_FALSE(table.cell(2, 3).bold);
    EXPECT_TRUE(table.cell(1, 3).bold);
    // Row 7, column 5 is the table's last cell, so the borders reach the far corner.
    EXPECT_TRUE(table.cell(7, 5).bordered);
}

}  // namespace
}  // namespace timetable::test
