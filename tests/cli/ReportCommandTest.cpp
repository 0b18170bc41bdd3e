// "timetable-cli report" on a generated school.

#include "CommandRun.h"
#include "Commands.h"

#include "GeneratedSchool.h"

#include "model/DateText.h"
#include "model/TextRules.h"
#include "output/HoursReport.h"
#include "output/TeacherWeek.h"
#include "storage/DayFile.h"
#include "storage/SchoolLoader.h"

#include <QDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

CommandRun runReport(const QStringList &args)
{
    return runCommand(reportCommand, args);
}

class ReportCommandTest : public ::testing::Test {
protected:
    // The school is loaded once here, so the tests can build the expected reports from the same
    // data the command reads. SchoolData is moved out of the Result into the pointer.
    void SetUp() override
    {
        generated(folder);
        Result<SchoolData> loaded = loadSchool(folder.path());
        ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
        school = std::make_unique<SchoolData>(std::move(*loaded));
    }

    CommandRun run(const QString &report, const QStringList &args) const
    {
        // The report name comes first, then the folder, then the test's own arguments.
        return runReport(QStringList{report, QStringLiteral("--folder"), folder.path()} + args);
    }

    // The class headers as the report writes them, following classNameCapitals. Their count is the
    // number of class columns.
    QStringList headers() const { return reportClassHeaders(school->reference, school->settings.classNameCapitals); }
    int slots() const { return school->counters.lessonSlots; }

    TempFolder folder;
    std::unique_ptr<SchoolData> school;
};

// Where each cell of a line starts: the first character, and every character after two blanks.
QList<qsizetype> cellStarts(const QString &line)
{
    // "Предмет  5а  6б" gives 0, 9 and 13. A single blank inside a cell starts nothing, and
    // position 1 can never start a cell.
    QList<qsizetype> starts;
    for (qsizetype p = 0; p < line.size(); ++p) {
        if (line.at(p) != QLatin1Char(' ') && (p == 0 || (p >= 2 && line.mid(p - 2, 2) == QLatin1String("  "))))
            starts << p;
    }
    return starts;
}

TEST_F(ReportCommandTest, TheWeekReportCountsEveryLessonOfTheGrid)
{
    // The expected table is built with the report's own counting code. Its counts must add up to
    // the filled grid cells of all seven weekdays, so each lesson is counted exactly once.
    HoursTable expected(headers());
    countWeekGrid(expected, school->grid, slots());
    expected.sortBySubject();
    int counted = 0;
    for (int r = 0; r < expected.rowCount(); ++r) {
        for (int c = 1; c <= headers().size(); ++c)
            counted += expected.count(r, c);
    }
    int lessons = 0;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        for (int slot = 1; slot <= slots(); ++slot) {
            for (int c = 1; c <= headers().size(); ++c)
                lessons += school->grid.day(weekday).subjects.cell(slot, c).isEmpty() ? 0 : 1;
        }
    }
    ASSERT_GT(lessons, 0);
    EXPECT_EQ(counted, lessons);

    // The output must be the copiedHours HTML of the week table followed by a single newline.
    const CommandRun html = run(QStringLiteral("hours"), {"--week", "--html"});
    ASSERT_EQ(html.code, kExitOk) << html.err.toStdString();
    EXPECT_TRUE(html.out.startsWith(QStringLiteral("<b>")));
    EXPECT_EQ(html.out, copiedHours(expected, std::nullopt).html + QLatin1Char('\n'));
}

TEST_F(ReportCommandTest, TheTextReportPutsEveryCountUnderItsClass)
{
    HoursTable expected(headers());
    countWeekGrid(expected, school->grid, slots());
    expected.sortBySubject();

    const CommandRun r = run(QStringLiteral("hours"), {"--week"});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    // With empty lines dropped, the output is the title, the header and then one line for each
    // table row.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2 + expected.rowCount());
    EXPECT_EQ(lines.at(0), QStringLiteral("Соответствие часов учебному плану"));
    const QList<qsizetype> starts = cellStarts(lines.at(1));
    // The header has a subject column plus one column per class.
    ASSERT_EQ(starts.size(), 1 + headers().size()) << lines.at(1).toStdString();
    const QList<QStringList> rows = expected.rows();
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < starts.size(); ++c) {
            // A column runs from its start to the next column's start, and the last one, with
            // width -1, runs to the end of the line. The trimmed slice must equal the row's cell,
            // so every count sits under its class header.
            const qsizetype width = c + 1 < starts.size() ? starts.at(c + 1) - starts.at(c) : -1;
            EXPECT_EQ(lines.at(1 + r).mid(starts.at(c), width).trimmed(), rows.at(r).at(c)) << "row " << r << ", column " << c;
        }
    }
}

TEST_F(ReportCommandTest, ThePeriodReportCountsTheSavedDaysInIt)
{
    HoursTable expected(headers());
    // The expected table counts the five saved days of the generated week, read through
    // countDayFile.
    for (int d = 0; d < 5; ++d) {
        const QString path = QDir(folder.path()).filePath(dayFileName(generatedMonday().addDays(d)));
        const Result<DayFileBuffer> day = readDayFile(path, slots(), school->reference.classCount());
        ASSERT_TRUE(day.ok()) << day.message().toStdString();
        countDayFile(expected, *day, school->settings.classNameCapitals);
    }
    expected.sortBySubject();
    ASSERT_GT(expected.rowCount(), 0);

    // The whole of September holds all five generated days.
    const QDate from(2026, 9, 1);
    const QDate to(2026, 9, 30);
    const CommandRun r = run(QStringLiteral("hours"), {"--from", dateText(from), "--to", dateText(to), "--html"});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_EQ(r.out, copiedHours(expected, QPair<QDate, QDate>(from, to)).html + QLatin1Char('\n'));
    // An empty error stream means no day in the period was unreadable.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    const CommandRun text = run(QStringLiteral("hours"), {"--from", dateText(from), "--to", dateText(to)});
    ASSERT_EQ(text.code, kExitOk) << text.err.toStdString();
    // The text begins with the period title in dd.MM.yyyy form and a header line starting with the
    // subject column.
    EXPECT_TRUE(text.out.startsWith(QStringLiteral("Выполнение программы в период с 01.09.2026 по 30.09.2026\nПредмет ")))
        << text.out.toStdString();
}

TEST_F(ReportCommandTest, AnUnreadableDayIsToldAndLeftOut)
{
    // Monday + 5 is the Saturday after the generated week, and it gets a short file in the day
    // format. The report must still succeed, name that date on the error stream and print the
    // HTML.
    const QDate damaged = generatedMonday().addDays(5);
    writeWindows1251(QDir(folder.path()).filePath(dayFileName(damaged)), {"ver.2.0", "x#y#"});
    const CommandRun r =
        run(QStringLiteral("hours"), {"--from", dateText(generatedMonday()), "--to", dateText(damaged), "--html"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_TRUE(r.err.contains(dateText(damaged))) << r.err.toStdString();
    EXPECT_TRUE(hasCyrillic(r.err));
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("<b>")));
}

TEST_F(ReportCommandTest, TheTeacherReportListsTheTeachersLessonsOfTheGrid)
{
    // The first lesson of the grid and the first teacher whose load has it in that class.
    const ReferenceData &reference = school->reference;
    QString teacher;
    QString entry;
    int lessonSlot = 0;
    // Weekday 1 is searched slot by slot and class by class. The break leaves only the teacher
    // loop; the teacher.isEmpty() conditions stop the outer loops. The entry is the subject, then
    // the class header inside " ( " and " )".
    for (int slot = 1; slot <= slots() && teacher.isEmpty(); ++slot) {
        for (int c = 1; c <= reference.classCount() && teacher.isEmpty(); ++c) {
            const QString subject = school->grid.day(1).subjects.cell(slot, c);
            for (int row = 0; row < reference.teacherCount() && !subject.isEmpty(); ++row) {
                if (splitLoadEntry(reference.loadEntry(row, c - 1)).contains(subject)) {
                    teacher = reference.teacherName(row);
                    entry = subject + QStringLiteral(" ( ") + headers().at(c - 1) + QStringLiteral(" )");
                    lessonSlot = slot;
                    break;
                }
            }
        }
    }
    ASSERT_FALSE(teacher.isEmpty());

    const CommandRun html = run(QStringLiteral("teacher"), {"--teacher", teacher, "--html"});
    ASSERT_EQ(html.code, kExitOk) << html.err.toStdString();
    // The HTML must open with the bold title and the teacher's name escaped for HTML.
    EXPECT_TRUE(html.out.startsWith(QStringLiteral("<b>Учитель ") + escapedHtml(teacher) + QStringLiteral("<br>")));
    EXPECT_TRUE(html.out.contains(escapedHtml(entry))) << entry.toStdString();

    const CommandRun text = run(QStringLiteral("teacher"), {"--teacher", teacher});
    ASSERT_EQ(text.code, kExitOk) << text.err.toStdString();
    const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2 + slots());
    EXPECT_EQ(lines.at(0), QStringLiteral("Учитель ") + teacher);
    const QList<qsizetype> starts = cellStarts(lines.at(1));
    // The header has eight cells, the slot number and seven weekdays, so Monday's column is the
    // second.
    ASSERT_EQ(starts.size(), 8) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("№  Понедельник"))) << lines.at(1).toStdString();
    // The lines of the lesson's row: the one with its number and those continuing it.
    auto line = std::find_if(lines.begin() + 2, lines.end(), [&](const QString &l) {
        return l.startsWith(QString::number(lessonSlot) + QLatin1Char(' '));
    });
    ASSERT_NE(line, lines.end()) << text.out.toStdString();
    QStringList monday;
    do {
        monday << line->mid(starts.at(1), starts.at(2) - starts.at(1)).trimmed();
    } while (++line != lines.end() && line->startsWith(QLatin1Char(' ')));
    EXPECT_TRUE(monday.contains(entry)) << text.out.toStdString();
}

TEST_F(ReportCommandTest, WrongArgumentsAreRefused)
{
    const QString f = folder.path();
    const QString missing = folder.file(QStringLiteral("нет такой"));
    // Each case must fail as unreadable input, with a Cyrillic message and nothing printed. The
    // cases are: no report at all, an unknown report name, hours with no mode or with two modes, a
    // period missing one end, 31 February, a period that ends before it starts, a missing folder
    // or no --folder, and teacher with no name or an unknown one.
    const QStringList cases[] = {
        {},
        {"weekly", "--folder", f},
        {"hours", "--folder", f},
        {"hours", "--folder", f, "--week", "--from", "07.09.2026", "--to", "11.09.2026"},
        {"hours", "--folder", f, "--from", "07.09.2026"},
        {"hours", "--folder", f, "--to", "11.09.2026"},
        {"hours", "--folder", f, "--from", "31.02.2026", "--to", "11.09.2026"},
        {"hours", "--folder", f, "--from", "11.09.2026", "--to", "07.09.2026"},
        {"hours", "--folder", f, "--week", "--grid"},
        {"hours", "--folder", missing, "--week"},
        {"hours", "--week"},
        {"teacher", "--folder", f},
        {"teacher", "--folder", f, "--teacher", "Нет Такого Учителя"},
        {"teacher", "--folder", missing, "--teacher", "Иванов"},
    };
    for (const QStringList &args : cases) {
        const CommandRun r = runReport(args);
        EXPECT_EQ(r.code, kExitUnreadable) << args.join(' ').toStdString();
        EXPECT_TRUE(hasCyrillic(r.err)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

}  // namespace
}  // namespace timetable::test
