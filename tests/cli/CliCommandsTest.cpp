#include "Commands.h"
#include "SchoolGenerator.h"

#include "storage/DayFile.h"
#include "storage/SchoolLoader.h"

#include "model/NameTables.h"

#include "StoredDay.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::readBytes;
using timetable::test::readWindows1251;
using timetable::test::storedDay;
using timetable::test::TempFolder;
using timetable::test::writeBytes;
using timetable::test::writeWindows1251;

namespace {

struct CommandRun {
    int code = -1;
    QString out;
    QString err;
};

using Command = int (*)(const QStringList &, QTextStream &, QTextStream &);

CommandRun run(Command command, const QStringList &args)
{
    CommandRun r;
    {
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        r.code = command(args, out, err);
    }
    return r;
}

// One small generated school shared by the tests that only read it.
class CliCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new TempFolder;
        s_school = s_folder->file(QStringLiteral("school"));
        const CommandRun r = run(generateSchoolCommand, {QStringLiteral("--out"), s_school, QStringLiteral("--classes"),
                                                  QStringLiteral("10"), QStringLiteral("--slots"), QStringLiteral("6"),
                                                  QStringLiteral("--seed"), QStringLiteral("3")});
        ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }

    static TempFolder *s_folder;
    static QString s_school;
};

TempFolder *CliCommands::s_folder = nullptr;
QString CliCommands::s_school;

// A copy of the shared school that a test may change.
QString copyOfSchool(const QString &from, const TempFolder &to)
{
    const QString target = to.file(QStringLiteral("copy"));
    for (const QString &sub : {QString(), QStringLiteral("r_data")}) {
        const QDir source(QDir(from).filePath(sub));
        QDir().mkpath(QDir(target).filePath(sub));
        for (const QString &name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), QDir(QDir(target).filePath(sub)).filePath(name));
    }
    return target;
}

TEST_F(CliCommands, GenerateSchoolReportsWhatItMade)
{
    TempFolder folder;
    const QString out = folder.file(QStringLiteral("new"));
    const CommandRun r = run(generateSchoolCommand, {QStringLiteral("--out"), out, QStringLiteral("--classes"), QStringLiteral("12"),
                                              QStringLiteral("--slots"), QStringLiteral("8")});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("классов 12"))) << r.out.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const Result<SchoolData> school = loadSchool(out);
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_EQ(school->reference.classCount(), 12);
    EXPECT_EQ(school->counters.lessonSlots, 8);
}

TEST_F(CliCommands, GenerateSchoolIntoAFolderWithADatabaseFails)
{
    const QByteArray before = readBytes(QDir(s_school).filePath(QStringLiteral("data.bcs")));
    const CommandRun r = run(generateSchoolCommand, {QStringLiteral("--out"), s_school, QStringLiteral("--classes"),
                                              QStringLiteral("10"), QStringLiteral("--slots"), QStringLiteral("6")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_EQ(readBytes(QDir(s_school).filePath(QStringLiteral("data.bcs"))), before);
}

TEST_F(CliCommands, ShowGridPrintsTheClassesAndTheSubjectsOfTheWeekday)
{
    const Result<SchoolData> school = loadSchool(s_school);
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    for (int weekday : {1, 3, 5}) {
        const CommandRun r = run(showGridCommand, {QStringLiteral("--folder"), s_school, QStringLiteral("--weekday"),
                                            QString::number(weekday)});
        ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
        const QStringList lines = r.out.split(QLatin1Char('\n'));
        ASSERT_GT(lines.size(), 3);
        EXPECT_TRUE(lines.first().contains(gridWeekdayName(weekday))) << lines.first().toStdString();
        // The header line holds every class name in order.
        qsizetype at = 0;
        for (int k = 0; k < school->reference.classCount(); ++k) {
            const qsizetype found = lines.at(1).indexOf(school->reference.className(k), at);
            EXPECT_GE(found, 0) << school->reference.className(k).toStdString();
            at = std::max(at, found);
        }
        // The first slot's line holds the subject of every class.
        const GridDay &grid = school->grid.day(weekday);
        const QString slotOne = lines.at(3);
        for (int c = 1; c <= school->reference.classCount(); ++c) {
            const QString subject = grid.subjects.cell(1, c);
            ASSERT_FALSE(subject.isEmpty());
            EXPECT_TRUE(slotOne.contains(subject)) << subject.toStdString() << " in " << slotOne.toStdString();
        }
    }
}

TEST_F(CliCommands, ShowGridOfAWeekendDayShowsEmptyCells)
{
    const CommandRun r = run(showGridCommand, {QStringLiteral("--folder"), s_school, QStringLiteral("--weekday"), QStringLiteral("7")});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Воскресенье")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("Алгебра")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("Русский язык")));
}

TEST_F(CliCommands, ShowDayPrintsTheSavedDayAndItsMemo)
{
    const QString path = QDir(s_school).filePath(QStringLiteral("r_data/07.09.2026.ini"));
    const Result<DayFileBuffer> buffer = readDayFile(path, 6, 10);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();

    const CommandRun r = run(showDayCommand, {QStringLiteral("--folder"), s_school, QStringLiteral("--date"), QStringLiteral("07.09.2026")});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("07.09.2026"))) << r.out.toStdString();
    for (int c = 1; c <= 10; ++c) {
        EXPECT_TRUE(r.out.contains(buffer->className(c)));
        EXPECT_TRUE(r.out.contains(buffer->subject(1, c)));
    }
    for (const QString &line : memoLinesFromFileLine(buffer->memoLine()))
        EXPECT_TRUE(r.out.contains(line)) << line.toStdString();
}

TEST_F(CliCommands, ShowDayAndCheckReadAnOldFormatFileWithoutWritingIt)
{
    TempFolder scratch;
    const QString school = copyOfSchool(s_school, scratch);
    const QString path = QDir(school).filePath(QStringLiteral("r_data/14.09.2026.ini"));
    // Old format: two slots, two classes; the school has ten classes and six slots.
    writeWindows1251(path, {QStringLiteral("1|Астрономия|Черчение|"), QStringLiteral("2| |Риторика|"),
                            QStringLiteral("301|302|"), QStringLiteral("401| |"), QStringLiteral("Субботник"),
                            QStringLiteral("~end~")});
    const QByteArray before = readBytes(path);

    const CommandRun r = run(showDayCommand, {QStringLiteral("--folder"), school, QStringLiteral("--date"), QStringLiteral("14.09.2026")});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    for (const QString &text : {QStringLiteral("Астрономия"), QStringLiteral("Черчение"), QStringLiteral("Риторика"),
                                QStringLiteral("301"), QStringLiteral("401"), QStringLiteral("Субботник")})
        EXPECT_TRUE(r.out.contains(text)) << text.toStdString();
    EXPECT_EQ(readBytes(path), before);

    const CommandRun checked = run(checkCommand, {QStringLiteral("--folder"), school, QStringLiteral("--date"), QStringLiteral("14.09.2026")});
    EXPECT_NE(checked.code, kExitUnreadable) << checked.err.toStdString();
    EXPECT_TRUE(checked.out.contains(QStringLiteral("Совпадения учителей"))) << checked.out.toStdString();
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(QDir(QDir(school).filePath(QStringLiteral("r_data"))).entryList({QStringLiteral("14.09.2026*")}, QDir::Files),
              QStringList{QStringLiteral("14.09.2026.ini")});
}

// After a refused import of the old version the school has no class: an old day file cannot be
// told apart then, and is refused without being rewritten empty.
TEST(CliCommandsFolder, AnOldDayFileOfASchoolWithoutClassesIsRefusedAndKept)
{
    TempFolder folder;
    ASSERT_TRUE(loadSchool(folder.path()).ok());
    const QString path = folder.file(QStringLiteral("r_data/14.09.2026.ini"));
    writeWindows1251(path, {QStringLiteral("1|Астрономия|Черчение|"), QStringLiteral("301|302|"), QString(),
                            QStringLiteral("~end~")});
    const QByteArray before = readBytes(path);
    for (const Command command : {showDayCommand, checkCommand}) {
        const CommandRun r = run(command, {QStringLiteral("--folder"), folder.path(), QStringLiteral("--date"),
                                           QStringLiteral("14.09.2026")});
        EXPECT_EQ(r.code, kExitUnreadable);
        EXPECT_TRUE(r.err.contains(QStringLiteral("14.09.2026.ini"))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty() || !r.out.contains(QStringLiteral("Астрономия"))) << r.out.toStdString();
        EXPECT_EQ(readBytes(path), before);
    }
}

// After every class is deleted a day file of the current format cannot be put anywhere either:
// it is refused, never shown as a day without classes or saved back without them.
TEST(CliCommandsFolder, ACurrentDayFileOfASchoolWithoutClassesIsRefusedAndKept)
{
    TempFolder folder;
    ASSERT_TRUE(loadSchool(folder.path()).ok());
    const QString path = folder.file(QStringLiteral("r_data/14.09.2026.ini"));
    DayFileContent day;
    day.classNames = {QStringLiteral("5а")};
    day.subjects = {{QStringLiteral("Астрономия")}};
    day.rooms = {{QStringLiteral("301")}};
    ASSERT_TRUE(writeDayFile(path, day));
    const QByteArray before = readBytes(path);
    const QStringList args{QStringLiteral("--folder"), folder.path(), QStringLiteral("--date"), QStringLiteral("14.09.2026")};
    for (const auto &[command, extra] : {std::pair<Command, QStringList>{showDayCommand, QStringList()}, std::pair<Command, QStringList>{checkCommand, QStringList()},
                                         std::pair<Command, QStringList>{arrangeCommand, QStringList{QStringLiteral("--save")}}}) {
        const CommandRun r = run(command, args + extra);
        EXPECT_EQ(r.code, kExitUnreadable);
        EXPECT_TRUE(r.err.contains(QStringLiteral("14.09.2026.ini"))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("в школе нет ни одного класса"))) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("Классов нет."))) << r.out.toStdString();
        EXPECT_EQ(readBytes(path), before);
    }
    EXPECT_EQ(QDir(folder.file(QStringLiteral("r_data"))).entryList(QDir::Files), QStringList{QStringLiteral("14.09.2026.ini")});
}

struct NotWholeDay {
    const char *name;
    std::function<void(DayFileContent &)> change;
    QString told;
};

class CliDayNotShownWhole : public CliCommands, public ::testing::WithParamInterface<NotWholeDay> {};

TEST_P(CliDayNotShownWhole, IsToldOnStandardErrorWithExitTwoAndNeverSaved)
{
    TempFolder scratch;
    const QString school = copyOfSchool(s_school, scratch);
    const QString path = QDir(school).filePath(QStringLiteral("r_data/07.09.2026.ini"));
    DayFileContent day = storedDay(path, 6, 10);
    GetParam().change(day);
    ASSERT_TRUE(writeDayFile(path, day));
    const QByteArray before = readBytes(path);
    const QStringList args{QStringLiteral("--folder"), school, QStringLiteral("--date"), QStringLiteral("07.09.2026")};

    const CommandRun shown = run(showDayCommand, args);
    EXPECT_EQ(shown.code, kExitUnreadable);
    EXPECT_TRUE(shown.err.contains(GetParam().told)) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains(day.subjects[0][0])) << "what can be shown is shown";

    for (const auto &[command, extra] :
         {std::pair<Command, QStringList>{checkCommand, QStringList()}, std::pair<Command, QStringList>{arrangeCommand, QStringList{QStringLiteral("--save")}},
          std::pair<Command, QStringList>{exportCommand, QStringList{QStringLiteral("--format"), QStringLiteral("xlsx")}}}) {
        const CommandRun r = run(command, args + extra);
        EXPECT_EQ(r.code, kExitUnreadable) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(GetParam().told)) << r.err.toStdString();
    }
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(QDir(QDir(school).filePath(QStringLiteral("r_data"))).entryList({QStringLiteral("07.09.2026*")}, QDir::Files),
              QStringList{QStringLiteral("07.09.2026.ini")});
    EXPECT_FALSE(QFileInfo::exists(QDir(school).filePath(QStringLiteral("raspisanie/07.09.2026.xlsx"))));
}

INSTANTIATE_TEST_SUITE_P(
    CliCommands, CliDayNotShownWhole,
    ::testing::Values(
        NotWholeDay{"AClassRenamedSince", [](DayFileContent &day) { day.classNames[2] = QStringLiteral("Xa"); },
                    QStringLiteral("есть классы, которых нет в школе: «Xa»")},
        NotWholeDay{"AClassDeletedSince",
                    [](DayFileContent &day) {
                        day.classNames << QStringLiteral("12я");
                        for (QStringList &row : day.subjects)
                            row << QStringLiteral("Астрономия");
                        for (QStringList &row : day.rooms)
                            row << QString();
                    },
                    QStringLiteral("есть классы, которых нет в школе: «12я»")},
        NotWholeDay{"MoreSlotsThanTheSettings",
                    [](DayFileContent &day) {
                        day.subjects << QStringList(10) << QStringList(10, QStringLiteral("Астрономия"));
                        day.rooms << QStringList(10) << QStringList(10);
                    },
                    QStringLiteral("есть уроки до 8-го, а уроков в день в настройках 6: уроки после 6-го не показаны")}),
    [](const ::testing::TestParamInfo<NotWholeDay> &info) { return std::string(info.param.name); });

TEST_F(CliCommands, ShowDayOfADateWithoutAFileSaysSo)
{
    const CommandRun r = run(showDayCommand, {QStringLiteral("--folder"), s_school, QStringLiteral("--date"), QStringLiteral("01.03.2030")});
    EXPECT_EQ(r.code, kExitUnreadable);
    EXPECT_EQ(r.err, QStringLiteral("А расписания на 01.03.2030 не существует\n"));
    EXPECT_TRUE(r.out.isEmpty());
}

struct BrokenDay {
    const char *name;
    QByteArray bytes;
};

class CliBrokenDayFile : public CliCommands, public ::testing::WithParamInterface<BrokenDay> {};

TEST_P(CliBrokenDayFile, GivesTheReadersMessageAndLeavesTheFile)
{
    TempFolder scratch;
    const QString school = copyOfSchool(s_school, scratch);
    const QString path = QDir(school).filePath(QStringLiteral("r_data/15.09.2026.ini"));
    writeBytes(path, GetParam().bytes);
    const Result<SchoolData> loaded = loadSchool(school);
    ASSERT_TRUE(loaded.ok());
    const Result<DayFileBuffer> direct = readDayFileForBoard(path, loaded->counters.lessonSlots, loaded->reference);
    ASSERT_FALSE(direct.ok());

    const CommandRun r = run(showDayCommand, {QStringLiteral("--folder"), school, QStringLiteral("--date"), QStringLiteral("15.09.2026")});
    EXPECT_EQ(r.code, kExitUnreadable);
    EXPECT_EQ(r.err, direct.message() + QLatin1Char('\n'));
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_EQ(readBytes(path), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    CliCommands, CliBrokenDayFile,
    ::testing::Values(BrokenDay{"DamagedSecondLine", QByteArray("ver.2.0\r\nx#y#\r\n\r\n")},
                      BrokenDay{"FewerLinesThanDeclared", QByteArray("ver.2.0\r\n6#1#\r\n5\xE0#\r\n#\r\n")},
                      BrokenDay{"Empty", QByteArray()},
                      BrokenDay{"Binary", QByteArray("ver.2.0\r\n\0\0\0\0", 13)},
                      BrokenDay{"NeitherFormat", QByteArray("some notes\r\nwithout an end\r\n")},
                      BrokenDay{"DeclaresNoSlots", QByteArray("ver.2.0\r\n0#15#\r\n5\xE0#\r\n\r\n")},
                      BrokenDay{"ClassesOfAnotherSchool", QByteArray("ver.2.0\r\n1#1#\r\nX9#\r\nA#\r\n1#\r\n\r\n")},
                      BrokenDay{"SubjectLongerThanACell",
                                QByteArray("ver.2.0\r\n1#1#\r\n5\xE0#\r\n") + QByteArray(8 << 10, 'x') + "#\r\n1#\r\n\r\n"}),
    [](const ::testing::TestParamInfo<BrokenDay> &info) { return std::string(info.param.name); });

TEST(CliCommandsFolder, AFolderWithoutADatabaseIsRefusedAndGetsNone)
{
    TempFolder folder;
    for (const auto &[command, args] :
         {std::pair<Command, QStringList>{showDayCommand, {QStringLiteral("--folder"), folder.path(), QStringLiteral("--date"),
                                                          QStringLiteral("01.09.2026")}},
          std::pair<Command, QStringList>{showGridCommand, {QStringLiteral("--folder"), folder.path(),
                                                           QStringLiteral("--weekday"), QStringLiteral("1")}}}) {
        const CommandRun r = run(command, args);
        EXPECT_EQ(r.code, kExitUnreadable);
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("data.bcs"))));
}

TEST(CliCommandsFolder, AFileThatIsNoDatabaseIsRefused)
{
    TempFolder folder;
    writeBytes(folder.file(QStringLiteral("data.bcs")), QByteArray("это не база данных\r\n"));
    const QByteArray before = readBytes(folder.file(QStringLiteral("data.bcs")));
    const CommandRun r = run(showGridCommand, {QStringLiteral("--folder"), folder.path(), QStringLiteral("--weekday"), QStringLiteral("2")});
    EXPECT_EQ(r.code, kExitUnreadable);
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_EQ(readBytes(folder.file(QStringLiteral("data.bcs"))), before);
}

struct BadArguments {
    const char *name;
    Command command;
    QStringList args;
};

class CliBadArguments : public ::testing::TestWithParam<BadArguments> {};

TEST_P(CliBadArguments, ExitWithCodeTwoAndAMessage)
{
    const CommandRun r = run(GetParam().command, GetParam().args);
    EXPECT_EQ(r.code, kExitUnreadable);
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
}

const QString kNowhere = QStringLiteral("/nonexistent/timetable/folder");

INSTANTIATE_TEST_SUITE_P(
    CliCommands, CliBadArguments,
    ::testing::Values(
        BadArguments{"ShowDayWithoutDate", showDayCommand, {QStringLiteral("--folder"), kNowhere}},
        BadArguments{"ShowDayWithoutFolder", showDayCommand, {QStringLiteral("--date"), QStringLiteral("01.09.2026")}},
        BadArguments{"ShowDayImpossibleDate", showDayCommand,
                     {QStringLiteral("--folder"), kNowhere, QStringLiteral("--date"), QStringLiteral("31.02.2026")}},
        BadArguments{"ShowDayIsoDate", showDayCommand,
                     {QStringLiteral("--folder"), kNowhere, QStringLiteral("--date"), QStringLiteral("2026-09-01")}},
        BadArguments{"ShowDayOptionWithoutValue", showDayCommand, {QStringLiteral("--folder"), kNowhere, QStringLiteral("--date")}},
        BadArguments{"ShowDayUnknownOption", showDayCommand,
                     {QStringLiteral("--folder"), kNowhere, QStringLiteral("--date"), QStringLiteral("01.09.2026"),
                      QStringLiteral("--colour"), QStringLiteral("red")}},
        BadArguments{"ShowDayLooseWord", showDayCommand, {QStringLiteral("01.09.2026")}},
        BadArguments{"ShowGridWeekdayZero", showGridCommand,
                     {QStringLiteral("--folder"), kNowhere, QStringLiteral("--weekday"), QStringLiteral("0")}},
        BadArguments{"ShowGridWeekdayEight", showGridCommand,
                     {QStringLiteral("--folder"), kNowhere, QStringLiteral("--weekday"), QStringLiteral("8")}},
        BadArguments{"ShowGridWeekdayName", showGridCommand,
                     {QStringLiteral("--folder"), kNowhere, QStringLiteral("--weekday"), QStringLiteral("пн")}},
        BadArguments{"ShowGridWithoutWeekday", showGridCommand, {QStringLiteral("--folder"), kNowhere}},
        BadArguments{"GenerateWithoutOut", generateSchoolCommand,
                     {QStringLiteral("--classes"), QStringLiteral("10"), QStringLiteral("--slots"), QStringLiteral("6")}},
        BadArguments{"GenerateTooManyClasses", generateSchoolCommand,
                     {QStringLiteral("--out"), kNowhere, QStringLiteral("--classes"), QStringLiteral("201"),
                      QStringLiteral("--slots"), QStringLiteral("6")}},
        BadArguments{"GenerateTooManySlots", generateSchoolCommand,
                     {QStringLiteral("--out"), kNowhere, QStringLiteral("--classes"), QStringLiteral("10"),
                      QStringLiteral("--slots"), QStringLiteral("17")}},
        BadArguments{"GenerateWithoutSlots", generateSchoolCommand,
                     {QStringLiteral("--out"), kNowhere, QStringLiteral("--classes"), QStringLiteral("10")}},
        BadArguments{"GenerateNegativeSeed", generateSchoolCommand,
                     {QStringLiteral("--out"), kNowhere, QStringLiteral("--classes"), QStringLiteral("10"),
                      QStringLiteral("--slots"), QStringLiteral("6"), QStringLiteral("--seed"), QStringLiteral("-1")}},
        BadArguments{"GenerateBadFirstDay", generateSchoolCommand,
                     {QStringLiteral("--out"), kNowhere, QStringLiteral("--classes"), QStringLiteral("10"),
                      QStringLiteral("--slots"), QStringLiteral("6"), QStringLiteral("--first-day"), QStringLiteral("завтра")}}),
    [](const ::testing::TestParamInfo<BadArguments> &info) { return std::string(info.param.name); });

TEST(CliCommandsArguments, RefusedArgumentsCreateNoFolder)
{
    TempFolder folder;
    const QString out = folder.file(QStringLiteral("school"));
    const CommandRun r = run(generateSchoolCommand, {QStringLiteral("--out"), out, QStringLiteral("--classes"), QStringLiteral("0"),
                                              QStringLiteral("--slots"), QStringLiteral("6")});
    EXPECT_EQ(r.code, kExitUnreadable);
    EXPECT_FALSE(QFileInfo::exists(out));
}

}  // namespace
