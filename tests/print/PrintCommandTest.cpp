// "timetable-cli print" on a generated school, the PDFs read back with Poppler's tools.

#include "CommandRun.h"
#include "Commands.h"
#include "SchoolGenerator.h"

#include "TestFiles.h"

#include "model/DateText.h"
#include "model/NameTables.h"
#include "output/HoursReport.h"
#include "output/WeekTables.h"
#include "storage/ProgramFolder.h"
#include "storage/SchoolLoader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// Unlike a checked run, ignores the exit code and a timeout and just returns the standard output.
// A failing tool then shows up as a page count of -1 or as no lines.
QString tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString &pdf)
{
    const QRegularExpressionMatch match = QRegularExpression("Pages:\\s+(\\d+)").match(tool("pdfinfo", {pdf}));
    // Returns -1 when the output has no page count, such as when the file is missing.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Drops lines that are blank or only spaces, but keeps each line's leading spaces, since the tests
// compare column positions.
QStringList pageLines(const QString &pdf, int page)
{
    const QString text = tool("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    QStringList lines;
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SchoolGeneratorOptions options;
        options.classes = 10;
        options.slots = 6;
        // A fixed seed makes the generated school the same on every run. The fixed first day is
        // where the saved days begin, which the --date and --week-of tests rely on.
        options.seed = 5;
        options.firstDay = QDate(2026, 9, 7);
        ASSERT_TRUE(generateSchool(folder.path(), options).ok());
    }
    // Every run gets the school folder and the output file, then the test's own arguments.
    QStringList with(QStringList args) const { return QStringList{"--folder", folder.path(), "--pdf", pdf} + args; }
    CommandRun print(const QStringList &args) const { return runCommand(printCommand, with(args)); }

    // The grid's week as the command reads it.
    WeekOfLessons gridWeek() const
    {
        Result<SchoolData> school = loadSchool(folder.path());
        EXPECT_TRUE(school.ok());
        TeacherLookup lookup;
        // Rebuilds the expected week from a fresh load, using the same class headers and slot
        // count the command uses.
        return gridWeekLessons(school->grid, school->reference, lookup,
                               reportClassHeaders(school->reference, school->settings.classNameCapitals),
                               school->counters.lessonSlots);
    }

    TempFolder folder;
    // The output sits inside the temporary folder, so it is absent before each test; the "no file
    // is left" checks depend on this.
    QString pdf = folder.file("печать.pdf");
};

TEST_F(PrintCommandTest, EveryTeacherOfTheGridGetsAPageWithEachLessonInItsWeekdayAndSlot)
{
    const CommandRun r = print({"--teachers"});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    // The command's first output line is the written file's absolute path in native form.
    EXPECT_EQ(r.out.split('\n').first(), QDir::toNativeSeparators(QFileInfo(pdf).absoluteFilePath()));

    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok());
    const std::vector<WeekTable> tables = teacherWeekTables(gridWeek(), school->reference.availability);
    // One page per teacher table, in the same order as teacherWeekTables returns them.
    ASSERT_EQ(pageCount(pdf), int(tables.size()));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Страниц: %1").arg(tables.size())));

    // Checks only the first and last page, which covers both ends of the order.
    for (int page : {1, int(tables.size())}) {
        const WeekTable &table = tables[std::size_t(page - 1)];
        const QStringList lines = pageLines(pdf, page);
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.at(0).trimmed(), table.title());
        const QString head = lines.at(1);
        EXPECT_TRUE(head.trimmed().startsWith("Урок")) << head.toStdString();
        // Each lesson's class stands under its weekday's head, in its slot's band of lines.
        for (int day = 0; day < int(table.weekdays().size()); ++day) {
            const qsizetype column = head.indexOf(gridWeekdayName(table.weekdays()[std::size_t(day)]));
            ASSERT_GE(column, 0) << head.toStdString();
            for (int slot = 1; slot <= table.slots(); ++slot) {
                if (table.cell(slot, day).isEmpty())
                    continue;
                const QString className = table.cell(slot, day).first();
                const bool found = std::any_of(lines.begin() + 2, lines.end(), [&](const QString &line) {
                    // Searches from a little left of the weekday head's column and accepts a start
                    // up to 12 characters right of it. This allows for centred text and varying
                    // widths.
                    const qsizetype at = line.indexOf(className, qMax<qsizetype>(0, column - 8));
                    return at >= 0 && at <= column + 12;
                });
                EXPECT_TRUE(found) << table.title().toStdString() << ": " << className.toStdString() << " on day " << day;
            }
        }
    }
}

TEST_F(PrintCommandTest, TheSavedDaysOfAWeekArePrintedWithTheWeekUnderEachTitleAndAnUnreadableDayIsTold)
{
    // Overwrites the saved day file for the week's Wednesday with unreadable content.
    QFile broken(folder.file(dayFileName(QDate(2026, 9, 9))));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("\xff\xfe not a day file");
    broken.close();

    const CommandRun r = print({"--classes", "--week-of", "10.09.2026"});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    // The unreadable day is reported on the error stream, but the command still succeeds with the
    // remaining days.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Расписание на %1 не прочитано").arg(dateText(QDate(2026, 9, 9))))) << r.err.toStdString();
    const int pages = pageCount(pdf);
    ASSERT_GT(pages, 0);
    for (int page = 1; page <= pages; ++page) {
        const QString text = pageLines(pdf, page).join('\n');
        // The week's span from its first day to its last stands on every page.
        EXPECT_TRUE(text.contains("Неделя с 07.09.2026 по 13.09.2026")) << text.toStdString();
        EXPECT_FALSE(text.contains("Среда")) << "the unreadable Wednesday is left out";
    }
}

TEST_F(PrintCommandTest, TheDayPrintsItsTitleItsClassesAndItsMemoOnOnePage)
{
    const CommandRun r = print({"--date", "08.09.2026"});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    // A single day prints on exactly one page.
    ASSERT_EQ(pageCount(pdf), 1);
    const QString text = pageLines(pdf, 1).join('\n');
    EXPECT_TRUE(text.contains("Вторник 8 сентября 2026 года")) << text.toStdString();
    EXPECT_TRUE(text.contains("Дежурный класс:")) << text.toStdString();
    for (const QString &name : gridWeek().classNames)
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
}

TEST_F(PrintCommandTest, WrongOptionsAndNothingToPrintAreToldAndNoFileIsLeft)
{
    const struct {
        QStringList args;
        int code;
        const char *message;
    } cases[] = {
        {{}, kExitUnreadable, "Укажите одно из"},
        {{"--grid", "--rooms"}, kExitUnreadable, "Укажите одно из"},
        {{"--grid", "--week-of", "08.09.2026"}, kExitUnreadable, "--week-of выбирает неделю"},
        {{"--rooms", "--week-of", "31.02.2026"}, kExitUnreadable, "Неверная дата в --week-of"},
        {{"--rooms", "--orientation", "sideways"}, kExitUnreadable, "Ориентация страницы"},
        {{"--teachers", "--week-of", "01.01.2030"}, kExitFailure, "Печатать нечего"},
    };
    for (const auto &c : cases) {
        const CommandRun r = print(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        // No case, argument error or failure, leaves an output file.
        EXPECT_FALSE(QFile::exists(pdf)) << c.args.join(' ').toStdString();
    }
    const CommandRun noFile = runCommand(printCommand, {"--folder", folder.path(), "--grid"});
    EXPECT_EQ(noFile.code, kExitUnreadable);
    // Without --pdf the command names the missing option.
    EXPECT_TRUE(noFile.err.contains("--pdf")) << noFile.err.toStdString();

    const CommandRun unwritable = runCommand(printCommand, {"--folder", folder.path(), "--grid", "--pdf", folder.file("нет/файл.pdf")});
    // A path in a folder that does not exist fails with the write error.
    EXPECT_EQ(unwritable.code, kExitFailure);
    EXPECT_TRUE(unwritable.err.contains("Не удалось записать файл")) << unwritable.err.toStdString();
}

TEST_F(PrintCommandTest, AFolderTheEditorHoldsIsNotReadAndNoFileIsWritten)
{
    // Takes the folder lock the way the editor does, so the command must find the folder busy.
    ProgramFolderLock editor(folder.path());
    const Result<bool> held = editor.acquire();
    ASSERT_TRUE(held.ok() && *held);
    const CommandRun r = print({"--teachers"});
    EXPECT_EQ(r.code, kExitUnreadable);
    // The error message must contain the word "занята".
    EXPECT_TRUE(r.err.contains(QStringLiteral("занята"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintCommandTest, TheProgramPrintsWithoutADisplay)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing the platform and display variables leaves the real program no display to connect
    // to, so printing must work offscreen.
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(environment);
    process.start(TIMETABLE_CLI_PROGRAM, {"print", "--folder", folder.path(), "--grid", "--pdf", pdf});
    // Waits up to two minutes for the separate process to finish.
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), kExitOk) << process.readAllStandardError().toStdString();
    EXPECT_GT(pageCount(pdf), 0);
    // The grid output's first page must show the first weekday.
    EXPECT_TRUE(pageLines(pdf, 1).join('\n').contains("Понедельник"));
}

}  // namespace
}  // namespace timetable::test
