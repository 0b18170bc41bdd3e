/*
 * Checks the Excel export. Each test builds a SheetModel with daySheet or gridSheet from the
 * sample day or week, writes it with writeWorkbook, and reads the first sheet back as an
 * OfficeTable. The checks then compare the shown rows, merges, styles, row heights and print
 * settings. Parameterised suites cover class layout, shifts and the one-table choice for the day
 * and the grid, and hand-made sheets check wrapped row heights, escape-like text and printing.
 * Rows and columns are counted from 1.
 */
#include "ExportSamples.h"
#include "OfficeFiles.h"
#include "OfficePackage.h"
#include "TestFiles.h"

#include "output/DocumentFiles.h"
#include "output/ExcelLayout.h"
#include "output/XlsxFile.h"

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// The title every sample begins with, used in the expected rows.
const QString T = kSampleTitle;

// The sheet is written to a temporary workbook and read back, so each check covers both the write
// and the read.
OfficeTable writtenSheet(const SheetModel &sheet)
{
    return writtenAndRead(
        QStringLiteral("sheet.xlsx"), [&sheet](const QString &path) { return writeWorkbook(sheet, path); },
        [](const QString &path, QString *error) { return readFirstSheet(path, error); });
}

struct DayCase {
    const char *what;
    ClassLayout layout;
    bool secondShift;
    bool oneTable;
    // Judging by the expected values, each row's cells are joined by " | ", a cell's lines by "/",
    // trailing empty cells are left out, and an empty string stands for an empty row.
    QStringList rows;
};

// Shown by its description when a case fails.
void PrintTo(const DayCase &c, std::ostream *out)
{
    *out << c.what;
}

// Runs once per DayCase; the sheet is named after the sample day's weekday and date.
class ExcelDayLayouts : public ::testing::TestWithParam<DayCase> {};

TEST_P(ExcelDayLayouts, HoldTheCellsOfTheLayout)
{
    const DayCase &c = GetParam();
    const OfficeTable sheet = writtenSheet(daySheet(sampleDay(c.layout, c.secondShift, c.oneTable)));
    EXPECT_EQ(sheet.name, QStringLiteral("Среда 04.09.2024"));
    EXPECT_EQ(shownRows(sheet), c.rows);
}

// In these samples 9А belongs to the second shift, which starts at its second lesson, so its
// lessons are renumbered from 1. In one row-layout table that shift gets its own № column, a
// missing lesson shows as "/", and two tables are separated by empty rows.
INSTANTIATE_TEST_SUITE_P(
    Excel, ExcelDayLayouts,
    ::testing::Values(
        DayCase{"row layout, one shift", ClassLayout::InRow, false, true,
                {T, "№ | 5А | 5Б | 9А", "1 | А1/11 | Б1/12 | В1/13", "2 | А2/21 | Б2/22 | В2/23",
                 "3 | А3/31 | Б3/32 | В3/33"}},
        DayCase{"row layout, both shifts in one table", ClassLayout::InRow, true, true,
                {T, "№ | 5А | 5Б | № | 9А", "1 | А1/11 | Б1/12 | 1 | В2/23", "2 | А2/21 | Б2/22 | 2 | В3/33",
                 "3 | А3/31 | Б3/32 | 3 | /"}},
        DayCase{"row layout, two tables", ClassLayout::InRow, true, false,
                {T, "№ | 5А | 5Б", "1 | А1/11 | Б1/12", "2 | А2/21 | Б2/22", "3 | А3/31 | Б3/32", "", "", "", T,
                 "№ | 9А", "1 | В2/23", "2 | В3/33"}},
        DayCase{"column layout, one shift", ClassLayout::InColumn, false, true,
                {" | " + T + "/Первая смена", "№ | 1 | 2 | 3", "5А | А1/11 | А2/21 | А3/31", "5Б | Б1/12 | Б2/22 | Б3/32",
                 "9А | В1/13 | В2/23 | В3/33"}},
        DayCase{"column layout, both shifts in one table", ClassLayout::InColumn, true, true,
                {" | " + T + "/Первая смена", "№ | 1 | 2 | 3", "5А | А1/11 | А2/21 | А3/31", "5Б | Б1/12 | Б2/22 | Б3/32",
                 " | " + T + "/Вторая смена", "9А | В2/23 | В3/33 | /"}},
        DayCase{"column layout, two tables", ClassLayout::InColumn, true, false,
                {" | " + T + "/Первая смена", "№ | 1 | 2 | 3", "5А | А1/11 | А2/21 | А3/31", "5Б | Б1/12 | Б2/22 | Б3/32",
                 "", "", "", "", " | " + T + "/Вторая смена", "№ | 1 | 2", "9А | В2/23 | В3/33"}}),
    [](const ::testing::TestParamInfo<DayCase> &info) { return "case" + std::to_string(info.index); });

TEST(ExcelDay, TitlesAreMergedBoldCentredAndTheWholeBlockIsBordered)
{
    const OfficeTable sheet = writtenSheet(daySheet(sampleDay(ClassLayout::InRow, false, true)));
    const OfficeCell title = sheet.cell(1, 1);
    EXPECT_EQ(title.columnSpan, 4);
    EXPECT_TRUE(title.bold && title.centred && title.bordered);
    EXPECT_TRUE(sheet.cell(1, 4).covered);
    // The whole block is bordered: the title, the header row and three lesson rows, 5 rows by 4
    // columns. Row 6 below it is not.
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 4; ++c)
            EXPECT_TRUE(sheet.cell(r, c).bordered) << r << "," << c;
    }
    EXPECT_FALSE(sheet.cell(6, 1).bordered);
    EXPECT_TRUE(sheet.cell(2, 2).bold && sheet.cell(2, 2).centred);  // class header
    EXPECT_TRUE(sheet.cell(3, 1).bold && sheet.cell(3, 1).centred);  // lesson number
    const OfficeCell lesson = sheet.cell(3, 2);
    EXPECT_FALSE(lesson.bold);
    EXPECT_TRUE(lesson.centred && lesson.wrapped);
    // Subject and room share one wrapped cell, joined by "\r\n", and are read back unchanged.
    EXPECT_EQ(lesson.text, QStringLiteral("А1\r\n11"));
}

TEST(ExcelDay, ShiftTitlesOfOneTableInColumnsAreThirtyPointsHigh)
{
    const OfficeTable sheet = writtenSheet(daySheet(sampleDay(ClassLayout::InColumn, true, true)));
    // Both shift titles, in rows 1 and 5, are 30 points high, and the second one spans the three
    // lesson columns after the class column.
    EXPECT_EQ(sheet.rowHeights.value(1), 30);
    EXPECT_EQ(sheet.rowHeights.value(5), 30);
    EXPECT_EQ(sheet.cell(5, 2).columnSpan, 3);
    EXPECT_TRUE(sheet.cell(5, 2).bold);
}

TEST(ExcelDay, ATallFirstTableInColumnsPushesTheSecondBelowIt)
{
    DayExportData day = sampleDay(ClassLayout::InColumn, true, false);
    // Each pass inserts a class at index 2 with "Х" in every slot and no room, so the classes read
    // 5А, 5Б, 74, 73, 72, 71, 70, 9А, and the first seven make up the first shift.
    for (int extra = 0; extra < 5; ++extra) {
        day.classHeaders.insert(2, QStringLiteral("7") + QString::number(extra));
        for (QStringList &slot : day.subjects)
            slot.insert(2, QStringLiteral("Х"));
        for (QStringList &slot : day.rooms)
            slot.insert(2, QString());
    }
    day.boundary.firstShiftClasses = 7;
    day.firstShiftMaximum = 1;
    // The first table ends in row 9 (a title, the numbers, seven classes); the second would
    // start in row 7 and starts three empty rows below instead.
    const SheetModel sheet = daySheet(day);
    EXPECT_EQ(sheet.cell(9, 1).text, QStringLiteral("70"));
    EXPECT_TRUE(sheet.cell(10, 1).text.isEmpty());
    // Row 10 is empty and the second table's title sits in row 13, column 2, with the title and
    // shift name joined by "\r\n".
    EXPECT_EQ(sheet.cell(13, 2).text, T + QStringLiteral("\r\nВторая смена"));
}

struct GridCase {
    const char *what;
    ClassLayout layout;
    bool secondShift;
    bool oneTable;
    // With rooms, each lesson shows its subject and room; a slot without a lesson then shows as
    // "/" instead of being left out.
    bool rooms;
    QStringList rows;
};

// Shown by its description when a case fails.
void PrintTo(const GridCase &c, std::ostream *out)
{
    *out << c.what;
}

class ExcelGridLayouts : public ::testing::TestWithParam<GridCase> {};

// Runs once per GridCase; the grid sheet always has the same fixed name.
TEST_P(ExcelGridLayouts, HoldTheWeekdaysWithLessons)
{
    const GridCase &c = GetParam();
    const OfficeTable sheet = writtenSheet(gridSheet(sampleGrid(c.layout, c.secondShift, c.oneTable, c.rooms)));
    EXPECT_EQ(sheet.name, QStringLiteral("Сетка"));
    EXPECT_EQ(shownRows(sheet), c.rows);
}

// Lessons appear under the weekday whose name opens their group of rows, and row layouts list
// lesson numbers while column layouts list classes in the second column.
INSTANTIATE_TEST_SUITE_P(
    Excel, ExcelGridLayouts,
    ::testing::Values(
        GridCase{"row layout, one table", ClassLayout::InRow, false, true, false,
                 {" | № | 5А | 5Б | 9А", "Понедельник | 1 | Ал | Гео", " | 2 | Би | Ист", " | 3 | Хи",
                  "Среда | 1 | Муз", " | 2 |  |  | Физ", " | 3 |  |  | Лит"}},
        GridCase{"row layout with rooms", ClassLayout::InRow, false, true, true,
                 {" | № | 5А | 5Б | 9А", "Понедельник | 1 | Ал/11 | Гео/ | /", " | 2 | Би/ | Ист/ | /",
                  " | 3 | Хи/ | / | /", "Среда | 1 | Муз/ | / | /", " | 2 | / | / | Физ/", " | 3 | / | / | Лит/"}},
        GridCase{"column layout, one table", ClassLayout::InColumn, true, true, false,
                 {" | № | 1 | 2 | 3", "Понедельник | 5А | Ал | Би | Хи", " | 5Б | Гео | Ист", " | 9А",
                  "Среда | 5А | Муз", " | 5Б", " | 9А |  | Физ | Лит"}},
        GridCase{"row layout, two tables", ClassLayout::InRow, true, false, false,
                 {" | № | 5А | 5Б", "Понедельник | 1 | Ал | Гео", " | 2 | Би | Ист", " | 3 | Хи", "Среда | 1 | Муз",
                  "", "", "", "", " | № | 9А", "Среда | 1 | Физ", " | 2 | Лит"}},
        GridCase{"column layout, two tables", ClassLayout::InColumn, true, false, false,
                 {" | № | 1 | 2 | 3", "Понедельник | 5А | Ал | Би | Хи", " | 5Б | Гео | Ист", "Среда | 5А | Муз", " | 5Б",
                  "", "", "", "", " | № | 1 | 2", "Среда | 9А | Физ | Лит"}}),
    [](const ::testing::TestParamInfo<GridCase> &info) { return "case" + std::to_string(info.index); });

TEST(ExcelGrid, WeekdayNamesAreMergedDownBoldAndReadUpward)
{
    const OfficeTable sheet = writtenSheet(gridSheet(sampleGrid(ClassLayout::InRow, false, true)));
    // Monday's name covers its three lesson rows, is turned 90 degrees and is bold.
    const OfficeCell monday = sheet.cell(2, 1);
    EXPECT_EQ(monday.rowSpan, 3);
    EXPECT_EQ(monday.rotation, 90);
    EXPECT_TRUE(monday.bold);
    EXPECT_TRUE(sheet.cell(4, 1).covered);
    EXPECT_TRUE(sheet.cell(1, 2).bold && sheet.cell(1, 2).centred);  // "№"
    EXPECT_TRUE(sheet.cell(7, 5).bordered);
    // Row 7, column 5 is the table's last cell, Wednesday's third lesson for 9А, and it is
    // bordered; row 8 lies outside the table.
    EXPECT_FALSE(sheet.cell(8, 1).bordered);
}

TEST(ExcelGrid, AWeekdayOfOneLessonRowIsNotMerged)
{
    // In the first of two row-layout tables, Wednesday has a single lesson row, row 5, so it gets
    // no merge but still carries its name.
    const SheetModel sheet = gridSheet(sampleGrid(ClassLayout::InRow, true, false));
    for (const CellRange &range : sheet.merges())
        EXPECT_FALSE(range.firstRow == 5 && range.firstColumn == 1);
    EXPECT_EQ(sheet.cell(5, 1).text, QStringLiteral("Среда"));
}

}  // namespace
}  // namespace timetable::test

namespace timetable::test {
namespace {

TEST(ExcelDay, ASchoolWithoutClassesStillGivesAWorkbook)
{
    DayExportData day = sampleDay(ClassLayout::InRow, false, true);
    // With no classes and a first-shift maximum of 0, a workbook is still written, holding only
    // the title and the "№" header.
    day.classHeaders.clear();
    for (QStringList &slot : day.subjects)
        slot.clear();
    for (QStringList &slot : day.rooms)
        slot.clear();
    day.firstShiftMaximum = 0;
    const OfficeTable sheet = writtenSheet(daySheet(day));
    EXPECT_EQ(shownRows(sheet), (QStringList{T, QStringLiteral("№")}));
}

}  // namespace
}  // namespace timetable::test

namespace timetable::test {
namespace {

TEST(ExcelSheet, RowsOfWrappedTextsAreAsTallAsTheirLinesInADefaultColumn)
{
    // Judging by the expected values, a wrapped row is 15 points high per line (30 for two lines,
    // 45 for three). Long words are cut to fit the default column width, and a merged cell counts
    // the width of all its columns.
    SheetModel sheet(QStringLiteral("Лист"));
    sheet.write(1, 1, QStringLiteral("Алгебра\r\n12"));             // two lines
    sheet.write(2, 1, QStringLiteral("Математика\r\n102"));         // the long word is cut: three
    sheet.write(3, 1, QStringLiteral("Английский язык\r\n106/107")); // "Английск", "ий язык", the room
    sheet.write(4, 1, QStringLiteral("один"));                       // not wrapped: left alone
    sheet.merge({5, 1, 5, 6});
    sheet.write(5, 1, QStringLiteral("Понедельник 7 сентября 2026 года\r\nПервая смена"));  // as wide as six columns
    sheet.write(6, 1, QStringLiteral("Ф\r\n1"));
    // Row 6 is given a height of 30 by hand, the same as its two lines would give.
    sheet.setRowHeight(6, 30);
    const OfficeTable read = writtenSheet(sheet);
    EXPECT_EQ(read.rowHeights.value(1), 30);
    EXPECT_EQ(read.rowHeights.value(2), 45);
    EXPECT_EQ(read.rowHeights.value(3), 45);
    EXPECT_FALSE(read.rowHeights.contains(4));
    EXPECT_EQ(read.rowHeights.value(5), 30);
    EXPECT_EQ(read.rowHeights.value(6), 30);
}

}  // namespace
}  // namespace timetable::test

namespace timetable::test {
namespace {

TEST(ExcelSheet, TextsKeepWhatLooksLikeAnEscapedCharacter)
{
    SheetModel sheet(QStringLiteral("Лист"));
    // Texts shaped like the _xHHHH_ escapes of the xlsx format must come back exactly as written,
    // not turned into the characters they name.
    const QStringList texts{QStringLiteral("a_x000D_b"), QStringLiteral("_x0041_"), QStringLiteral("x_y"),
                            QStringLiteral("Физика\r\n12")};
    for (int i = 0; i < texts.size(); ++i)
        sheet.write(i + 1, 1, texts.at(i));
    const OfficeTable read = writtenSheet(sheet);
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(read.text(i + 1, 1), texts.at(i));
}

}  // namespace
}  // namespace timetable::test

namespace timetable::test {
namespace {

// Print settings read straight from the written package's XML; an absent attribute reads as an
// empty string.
struct PrintedSheet {
    QString fitToPage;     // sheetPr/pageSetUpPr
    QString fitToWidth;    // pageSetup
    QString fitToHeight;
    QString printTitles;   // the workbook's defined name for the sheet's repeated rows
};

// fitToPage comes from sheet1's sheetPr/pageSetUpPr, fitToWidth and fitToHeight come from
// pageSetup, and the repeated rows come from the workbook's _xlnm.Print_Titles defined name. A
// part that cannot be read leaves its fields empty, and the checks on them then fail.
PrintedSheet printedSheet(const SheetModel &sheet)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("печать.xlsx"));
    EXPECT_TRUE(writeWorkbook(sheet, path).ok());
    Package package;
    QString problem;
    EXPECT_TRUE(package.open(path, problem)) << problem.toStdString();
    // The SpreadsheetML main namespace, which every child lookup below needs.
    const QString main = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    PrintedSheet printed;
    if (const std::optional<XmlElement> ws = package.xml(QStringLiteral("xl/worksheets/sheet1.xml"), problem)) {
        printed.fitToPage = ws->child(main, u"sheetPr").child(main, u"pageSetUpPr").attributes.value("fitToPage").toString();
        const XmlElement &setup = ws->child(main, u"pageSetup");
        printed.fitToWidth = setup.attributes.value("fitToWidth").toString();
        printed.fitToHeight = setup.attributes.value("fitToHeight").toString();
    }
    if (const std::optional<XmlElement> book = package.xml(QStringLiteral("xl/workbook.xml"), problem)) {
        for (const XmlElement *name : book->child(main, u"definedNames").all(main, u"definedName")) {
            if (name->attributes.value("name") == QLatin1String("_xlnm.Print_Titles"))
                printed.printTitles = name->text;
        }
    }
    return printed;
}

}  // namespace

TEST(ExcelPrinting, SheetsFitOnePageWideAndRepeatTheirTitleRows)
{
    const struct {
        const char *what;
        SheetModel sheet;
        QString titles;
    } cases[] = {
        {"the day, classes in a row", daySheet(sampleDay(ClassLayout::InRow, false, false)), QStringLiteral("$1:$2")},
        {"the day, classes in a column, two shifts", daySheet(sampleDay(ClassLayout::InColumn, true, false)),
         QStringLiteral("$1:$2")},
        {"the grid", gridSheet(sampleGrid(ClassLayout::InRow, false, false)), QStringLiteral("$1:$1")},
    };
    // Day sheets repeat their first two rows on each printed page and the grid its first row; only
    // the end of the defined name is compared.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const PrintedSheet printed = printedSheet(c.sheet);
        EXPECT_EQ(printed.fitToPage, QStringLiteral("1"));
        // A missing fitToWidth means one page; fitToHeight 0 means as many pages down as needed.
        EXPECT_TRUE(printed.fitToWidth.isEmpty() || printed.fitToWidth == QStringLiteral("1"));
        EXPECT_EQ(printed.fitToHeight, QStringLiteral("0"));
        EXPECT_TRUE(printed.printTitles.endsWith(c.titles)) << printed.printTitles.toStdString();
    }
}

}  // namespace timetable::test
