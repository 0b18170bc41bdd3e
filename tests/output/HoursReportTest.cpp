/*
 * Tests the hours report: counting lessons per subject and class from a single day file, from a
 * week grid and from a period of saved day files, then sorting and copying the table. Each
 * expected row is a subject followed by one count cell per header, and an empty cell means no
 * lessons. The period tests write day files in Windows-1251 into a temporary folder before calling
 * countPeriod. countPeriod returns the dates it could not use and reports each date to an optional
 * callback, which can stop the count.
 */
#include "TestFiles.h"

#include "model/DateText.h"
#include "output/HoursReport.h"
#include "storage/DayFile.h"


#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// The subject rows of the table as texts: the subject, then the cell of every class.
QList<QStringList> subjectRows(const HoursTable &table)
{
    // rows() begins with the header row ("Предмет" and the headers), so mid(1) keeps only the
    // subject rows.
    return table.rows().mid(1);
}

// A day of the given classes; every cell has room "101", so counting past the lessons would
// count rooms.
DayFileBuffer dayOf(const QStringList &classes, const QList<QStringList> &subjects)
{
    // The buffer is sized slots first, then classes, and all of its setters are 1-based.
    DayFileBuffer day(int(subjects.size()), int(classes.size()));
    for (int c = 0; c < classes.size(); ++c)
        day.setClassName(c + 1, classes.at(c));
    for (int s = 0; s < subjects.size(); ++s) {
        for (int c = 0; c < classes.size(); ++c) {
            // value(c) gives an empty subject when a slot's list is shorter than the number of
            // classes.
            day.setSubject(s + 1, c + 1, subjects.at(s).value(c));
            day.setRoom(s + 1, c + 1, QStringLiteral("101"));
        }
    }
    return day;
}

// Fills only the class table, numbering the classes from 1 in the given order.
ReferenceData classes(const QStringList &names)
{
    ReferenceData reference;
    for (int i = 0; i < names.size(); ++i)
        reference.classTable.appendRow({QString::number(i + 1), names.at(i)});
    return reference;
}

// One day-file case: headers are the report columns, capitals picks the display case, fileClasses
// are the class names stored in the file, and rows are the expected subject rows.
struct DayCase {
    const char *what;
    QStringList headers;
    bool capitals;
    QStringList fileClasses;
    QList<QStringList> subjects;  // [slot - 1][file class - 1]
    QList<QStringList> rows;
};

// Lets gtest name a failing case by its description instead of dumping its bytes.
void PrintTo(const DayCase &c, std::ostream *out)
{
    *out << c.what;
}

class HoursOfADay : public ::testing::TestWithParam<DayCase> {};

TEST_P(HoursOfADay, CountsEachColumnFromItsFileClass)
{
    const DayCase &c = GetParam();
    HoursTable table(c.headers);
    countDayFile(table, dayOf(c.fileClasses, c.subjects), c.capitals);
    EXPECT_EQ(table.rows().first(), QStringList{"Предмет"} + c.headers);
    EXPECT_EQ(subjectRows(table), c.rows);
}

// The columns are counted in header order. In the second case, header 5А takes file class "5а"
// (Физика) and 6Б takes "6б" (Химия), so Физика is the first row. Texts that differ only in case
// or in a trailing space are counted apart.
INSTANTIATE_TEST_SUITE_P(
    HoursReport, HoursOfADay,
    ::testing::Values(
        DayCase{"exact texts are subjects of their own, empty ones none",
                {"5А"}, true, {"5А"}, {{"Алгебра"}, {"алгебра"}, {"Алгебра"}, {""}, {"Алгебра "}},
                {{"Алгебра", "2"}, {"алгебра", "1"}, {"Алгебра ", "1"}}},
        DayCase{"file classes match in the display case, in the order of the columns",
                {"5А", "6Б"}, true, {"6б", "5а"}, {{"Химия", "Физика"}},
                {{"Физика", "1", ""}, {"Химия", "", "1"}}},
        DayCase{"small letters when capitals are off", {"5а"}, false, {"5А"}, {{"Музыка"}}, {{"Музыка", "1"}}},
        DayCase{"a header in the other case matches nothing", {"5А"}, false, {"5А"}, {{"Музыка"}}, {}},
        DayCase{"a renamed class is not counted", {"5А", "5В"}, true, {"5А", "5Б"}, {{"Алгебра", "Алгебра"}},
                {{"Алгебра", "1", ""}}},
        DayCase{"only the first file class of a header counts", {"5А"}, true, {"5а", "5А"}, {{"Алгебра", "Физика"}},
                {{"Алгебра", "1"}}},
        DayCase{"columns without a file class stay empty", {"5А", "6Б", "7В"}, true, {"7В"}, {{"Музыка"}, {"Музыка"}},
                {{"Музыка", "", "", "2"}}},
        DayCase{"a day without lessons gives no rows", {"5А"}, true, {"5А"}, {{""}, {""}}, {}}));

// countWeekGrid reads only the first 2 slots and the table's 2 classes. Химия in slot 3 and Музыка
// in class 3 are therefore skipped, while day 7 still counts. Алгебра gets 2 for 5А (slots 1 and
// 2) and 1 for 6Б (day 7).
TEST(HoursReport, TheWeekGridCountsEveryWeekdayUpToTheLessonSlots)
{
    WeekGrid grid;
    grid.resizeAll(4, 4);
    grid.day(1).subjects.setCell(1, 1, QStringLiteral("Алгебра"));
    grid.day(1).subjects.setCell(2, 1, QStringLiteral("Алгебра"));
    grid.day(1).subjects.setCell(1, 2, QStringLiteral("Физика"));
    grid.day(1).subjects.setCell(3, 1, QStringLiteral("Химия"));   // past the lesson slots
    grid.day(1).subjects.setCell(1, 3, QStringLiteral("Музыка"));  // past the classes
    grid.day(7).subjects.setCell(2, 2, QStringLiteral("Алгебра"));

    HoursTable table({QStringLiteral("5А"), QStringLiteral("6Б")});
    countWeekGrid(table, grid, 2);
    EXPECT_EQ(subjectRows(table), (QList<QStringList>{{"Алгебра", "2", "1"}, {"Физика", "", "1"}}));
}

TEST(HoursReport, ClassHeadersAreTheNamesInTheDisplayCase)
{
    const ReferenceData reference = classes({QStringLiteral("5а"), QStringLiteral("10Б")});
    // With capitals the names are upper-cased, and without them lower-cased, so "10Б" becomes
    // "10б".
    EXPECT_EQ(reportClassHeaders(reference, true), (QStringList{"5А", "10Б"}));
    EXPECT_EQ(reportClassHeaders(reference, false), (QStringList{"5а", "10б"}));
}

// ---- a period of saved days ----

struct SavedDay {
    QDate date;
    // These are the exact lines of the file, which the test writes with writeWindows1251.
    QStringList lines;  // as written, in Windows-1251
};

// Turns class names and slot-by-class subjects into file lines through dayFileLines.
SavedDay saved(const QDate &date, const QStringList &classNames, const QList<QStringList> &subjects)
{
    DayFileContent content;
    content.classNames = classNames;
    content.subjects = subjects;
    return {date, dayFileLines(content)};
}

// Three consecutive days; the cases rely only on them being one day apart.
const QDate kMonday(2024, 9, 2);
const QDate kTuesday = kMonday.addDays(1);
const QDate kWednesday = kMonday.addDays(2);

// One period case: classes are the school's, lessonSlots caps the slots read per day, and refused
// lists the dates countPeriod is expected to return.
struct PeriodCase {
    const char *what;
    QStringList classes;  // of the school, shown in capitals
    int lessonSlots;
    QList<SavedDay> days;
    QDate from;
    QDate to;
    QList<QStringList> rows;
    QList<QDate> refused;
};

void PrintTo(const PeriodCase &c, std::ostream *out)
{
    *out << c.what;
}

class HoursOfAPeriod : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(HoursOfAPeriod, CountsTheSavedDaysOfThePeriod)
{
    const PeriodCase &c = GetParam();
    TempFolder folder;
    for (const SavedDay &day : c.days)
        writeWindows1251(folder.file(dayFileName(day.date)), day.lines);
    const ReferenceData reference = classes(c.classes);
    HoursTable table(reportClassHeaders(reference, true));

    // Counting uses the school's headers in capitals; refused holds the dates whose files could
    // not be used.
    const QList<QDate> refused = countPeriod(table, folder.path(), c.from, c.to, reference, c.lessonSlots, true);
    EXPECT_EQ(subjectRows(table), c.rows);
    EXPECT_EQ(refused, c.refused);
}

// In the old-format case, class 5а reads Алгебра and Химия and class 5б reads Физика, and the
// blank cell counts nothing. New rows follow the order in which they are first counted, column
// after column. In the case with classes 7В and 5А, the file's 6Б has no column and is ignored.
INSTANTIATE_TEST_SUITE_P(
    HoursReport, HoursOfAPeriod,
    ::testing::Values(
        PeriodCase{"a period of one day",
                   {"5А"}, 6,
                   {saved(kMonday, {"5А"}, {{"Алгебра"}}), saved(kTuesday, {"5А"}, {{"Физика"}})},
                   kMonday, kMonday, {{"Алгебра", "1"}}, {}},
        PeriodCase{"dates without a file are skipped",
                   {"5А"}, 6,
                   {saved(kMonday, {"5А"}, {{"Алгебра"}}), saved(kWednesday, {"5А"}, {{"Алгебра"}})},
                   kMonday.addDays(-1), kMonday.addDays(4), {{"Алгебра", "2"}}, {}},
        PeriodCase{"an end before the start is an empty period",
                   {"5А"}, 6, {saved(kMonday, {"5А"}, {{"Алгебра"}})}, kTuesday, kMonday, {}, {}},
        PeriodCase{"a day none of whose classes the school has is not counted and is told",
                   {"5В"}, 6,
                   {saved(kMonday, {"5Б"}, {{"Алгебра"}}), saved(kTuesday, {"5В"}, {{"Физика"}})},
                   kMonday, kTuesday, {{"Физика", "1"}}, {kMonday}},
        PeriodCase{"days saved before a class was renamed do not count for it",
                   {"5А", "5В"}, 6,
                   {saved(kMonday, {"5А", "5Б"}, {{"Химия", "Алгебра"}}), saved(kTuesday, {"5А", "5В"}, {{"", "Физика"}})},
                   kMonday, kTuesday, {{"Химия", "1", ""}, {"Физика", "", "1"}}, {}},
        PeriodCase{"every class of the file is read, a class after the school's number of classes too",
                   {"7В", "5А"}, 6,
                   {saved(kMonday, {"5А", "6Б", "7В"}, {{"Алгебра", "Химия", "Музыка"}})},
                   kMonday, kMonday, {{"Музыка", "1", ""}, {"Алгебра", "", "1"}}, {}},
        PeriodCase{"slots past the school's lessons are not read",
                   {"5А"}, 2,
                   {saved(kMonday, {"5А"}, {{"Алгебра"}, {"Алгебра"}, {"Физика"}})},
                   kMonday, kMonday, {{"Алгебра", "2"}}, {}},
        PeriodCase{"an old-format file is converted for the school's classes",
                   {"5а", "5б"}, 2,
                   {{kMonday, {"1|Алгебра|Физика|", "2|Химия| |", "101|102|", "201|202|", "", "~end~"}}},
                   kMonday, kMonday, {{"Алгебра", "1", ""}, {"Химия", "1", ""}, {"Физика", "", "1"}}, {}},
        PeriodCase{"unreadable files are skipped and returned",
                   {"5А"}, 6,
                   {{kMonday, {"ver.2.0", "x#y#"}}, saved(kTuesday, {"5А"}, {{"Алгебра"}}), {kWednesday, {"garbage"}}},
                   kMonday, kWednesday, {{"Алгебра", "1"}}, {kMonday, kWednesday}}));

// The callback runs once for each date from start to end inclusive, dates without a file included,
// with a 1-based running count. Returning false stops the count after that date.
TEST(HoursReport, ThePeriodTellsEveryDateAndStopsWhenTold)
{
    TempFolder folder;
    for (const QDate &date : {kMonday, kWednesday})
        writeWindows1251(folder.file(dayFileName(date)), saved(date, {"5А"}, {{"Алгебра"}}).lines);
    const ReferenceData reference = classes({QStringLiteral("5А")});
    const QDate sunday = kMonday.addDays(-1);

    QList<QPair<QDate, int>> told;
    HoursTable whole(reportClassHeaders(reference, true));
    countPeriod(whole, folder.path(), sunday, kWednesday, reference, 6, true, [&](const QDate &date, int done) {
        told.append({date, done});
        return true;
    });
    EXPECT_EQ(told, (QList<QPair<QDate, int>>{{sunday, 1}, {kMonday, 2}, {kTuesday, 3}, {kWednesday, 4}}));
    EXPECT_EQ(subjectRows(whole), (QList<QStringList>{{"Алгебра", "2"}}));

    told.clear();
    HoursTable stopped(reportClassHeaders(reference, true));
    countPeriod(stopped, folder.path(), sunday, kWednesday, reference, 6, true, [&](const QDate &date, int done) {
        told.append({date, done});
        // The callback returns false on its third call (the Tuesday), so the Wednesday file is
        // never read and Алгебра keeps only the Monday's 1.
        return done < 3;
    });
    EXPECT_EQ(told.size(), 3);
    EXPECT_EQ(subjectRows(stopped), (QList<QStringList>{{"Алгебра", "1"}}));
}

// ---- order and copy ----

TEST(HoursReport, SubjectsSortByCodeUnitsWithTheirCounts)
{
    // Subject i is added i + 1 times, so each count tells where the subject sat in the list:
    // "ёлка" 1, "ель" 8.
    HoursTable table({QStringLiteral("5А")});
    const QStringList added{"ёлка", "Яблоко", "Ёж", "алгебра", "Ель", "Алгебра углубл.", "Алгебра", "ель"};
    for (int i = 0; i < added.size(); ++i) {
        for (int n = 0; n <= i; ++n)
            table.add(added.at(i), 1);
    }
    table.sortBySubject();
    // Sorting by UTF-16 code units puts Ё (U+0401) before the capitals А–Я (U+0410–042F). These
    // come before the small letters а–я (U+0430–044F), and ё (U+0451) comes last. A prefix sorts
    // before the longer text, so "Алгебра" comes before "Алгебра углубл.".
    EXPECT_EQ(subjectRows(table), (QList<QStringList>{{"Ёж", "3"},
                                                      {"Алгебра", "7"},
                                                      {"Алгебра углубл.", "6"},
                                                      {"Ель", "5"},
                                                      {"Яблоко", "2"},
                                                      {"алгебра", "4"},
                                                      {"ель", "8"},
                                                      {"ёлка", "1"}}));
}

HoursTable copiedSample()
{
    // The header "5&6" and the subject "<углубл.>" exercise the escaping in the copied HTML.
    HoursTable table({QStringLiteral("5А"), QStringLiteral("5&6")});
    // The second argument selects the column, from 1: Алгебра twice in 5А gives 2, and Физика once
    // in the second column gives 1.
    table.add(QStringLiteral("Алгебра"), 1);
    table.add(QStringLiteral("Алгебра"), 1);
    table.add(QStringLiteral("Физика <углубл.>"), 2);
    return table;
}

TEST(HoursReport, ThePeriodCopiesAsABorderedTableUnderItsTitle)
{
    // Given a date pair, the title names the period in dd.MM.yyyy form. In the HTML the title, the
    // header row and the subject cells are bold, and &, < and > become entities. The plain text
    // uses tabs and CR LF with no line end after the last row.
    const CopiedTable copied = copiedHours(copiedSample(), QPair<QDate, QDate>(kMonday, QDate(2024, 10, 31)));
    EXPECT_EQ(copied.html,
              QStringLiteral("<b>Выполнение программы в период с 02.09.2024 по 31.10.2024</b><br><br>"
                             "<table border=\"1\" style=\"border-collapse: collapse;\">"
                             "<tr><td><b>Предмет</b></td><td><b>5А</b></td><td><b>5&amp;6</b></td></tr>"
                             "<tr><td><b>Алгебра</b></td><td>2</td><td></td></tr>"
                             "<tr><td><b>Физика &lt;углубл.&gt;</b></td><td></td><td>1</td></tr>"
                             "</table>"));
    EXPECT_EQ(copied.plainText,
              QStringLiteral("Выполнение программы в период с 02.09.2024 по 31.10.2024\r\n"
                             "Предмет\t5А\t5&6\r\n"
                             "Алгебра\t2\t\r\n"
                             "Физика <углубл.>\t\t1"));
}

TEST(HoursReport, TheWeekCopiesUnderItsOwnTitle)
{
    // Without a period the title is the week's.
    EXPECT_EQ(hoursTitle(std::nullopt), QStringLiteral("Соответствие часов учебному плану"));
    const CopiedTable copied = copiedHours(copiedSample(), std::nullopt);
    EXPECT_TRUE(copied.html.startsWith(QStringLiteral("<b>Соответствие часов учебному плану</b><br><br><table ")))
        << copied.html.toStdString();
    EXPECT_TRUE(copied.plainText.startsWith(QStringLiteral("Соответствие часов учебному плану\r\nПредмет\t")));
}

}  // namespace
}  // namespace timetable::test
