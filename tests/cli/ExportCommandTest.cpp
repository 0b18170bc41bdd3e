// "timetable-cli export" on a generated school.

#include "CommandRun.h"
#include "Commands.h"
#include "SchoolGenerator.h"

#include "OfficeFiles.h"
#include "TestFiles.h"

#include "analysis/BoardSession.h"
#include "storage/SchoolLoader.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// The school is generated from Monday 7 September 2026 (see SetUp), so this day has a day file.
const QDate kDay(2026, 9, 8);  // a Tuesday of the generated week

CommandRun runExport(const QStringList &args)
{
    return runCommand(exportCommand, args);
}

class ExportCommandTest : public ::testing::Test {
protected:
    // The sizes keep generation quick. The fixed seed builds the same school on every run, and the
    // first day fixes the dates the tests ask for.
    void SetUp() override
    {
        SchoolGeneratorOptions options;
        options.classes = 6;
        options.slots = 6;
        options.seed = 3;
        options.firstDay = QDate(2026, 9, 7);
        ASSERT_TRUE(generateSchool(folder.path(), options).ok());
    }
    // Puts the generated folder first, so each test passes only the export's own options.
    QStringList with(QStringList args) const { return QStringList{QStringLiteral("--folder"), folder.path()} + args; }

    TempFolder folder;
};

TEST_F(ExportCommandTest, TheDayGoesIntoRaspisanieAsTheBoardShowsIt)
{
    // Without --out the day file goes under raspisanie, named by its date, and its native path is
    // the only output.
    const CommandRun r = runExport(with({"--date", "08.09.2026", "--format", "xlsx"}));
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    const QString path = QDir(folder.path()).filePath(QStringLiteral("raspisanie/08.09.2026.xlsx"));
    EXPECT_EQ(r.out.trimmed(), QDir::toNativeSeparators(path));
    const std::optional<OfficeTable> sheet = readFirstSheet(path);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->name, QStringLiteral("Вторник 08.09.2026"));

    // The expected text comes from showing the same day on a board. Sheet cell (2,2) must hold the
    // first header, and (3,2) the first slot of the first class as subject and room joined by
    // CRLF.
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok());
    SilentDialog dialog;
    BoardSession session(*school, dialog);
    ASSERT_TRUE(session.showDate(kDay).ok());
    const Board &board = session.board();
    EXPECT_EQ(sheet->text(2, 2), board.header(1));
    EXPECT_EQ(sheet->text(3, 2), board.cell(1, 1).subject + QStringLiteral("\r\n") + board.cell(1, 1).room);
}

TEST_F(ExportCommandTest, TheGridGoesWhereOutSays)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("grid.docx"));
    const CommandRun r = runExport(with({"--grid", "--format", "docx", "--out", path}));
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_EQ(packageProblem(path), QString());
    const std::optional<OfficeDocument> document = readDocument(path);
    ASSERT_TRUE(document.has_value());
    ASSERT_FALSE(document->tables.isEmpty());
    EXPECT_EQ(document->tables.first().text(1, 1), QStringLiteral("День"));
    // With --out given, the default grid file under setka must not be written.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("setka/Сетка.docx"))));
}

TEST_F(ExportCommandTest, WrongArgumentsAndMissingDaysAreRefused)
{
    // The refused cases are --date with --grid, neither of them, the pdf format, 31 February, and
    // 8 October, a real date with no day file.
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{"--date", "08.09.2026", "--grid", "--format", "xlsx"}, kExitUnreadable},
        {{"--format", "xlsx"}, kExitUnreadable},
        {{"--grid", "--format", "pdf"}, kExitUnreadable},
        {{"--date", "31.02.2026", "--format", "docx"}, kExitUnreadable},
        {{"--date", "08.10.2026", "--format", "docx"}, kExitUnreadable},  // no day file
    };
    for (const auto &c : cases) {
        const CommandRun r = runExport(with(c.args));
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(hasCyrillic(r.err)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(ExportCommandTest, AFileThatCannotBeWrittenFails)
{
    // A plain file sits where the output's folder should be. The arguments are accepted but the
    // write fails, which gives kExitFailure rather than kExitUnreadable.
    const QString blocker = QDir(folder.path()).filePath(QStringLiteral("blocker"));
    writeBytes(blocker, "a file, not a folder");
    const CommandRun r = runExport(with({"--grid", "--format", "xlsx", "--out", blocker + QStringLiteral("/grid.xlsx")}));
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(QStringLiteral("grid.xlsx"))) << r.err.toStdString();
}

}  // namespace
}  // namespace timetable::test
