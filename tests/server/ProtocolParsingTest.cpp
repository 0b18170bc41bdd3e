/*
 * These tests cover the dispatcher protocol parsers. parseCommand splits a line into its command
 * word, login, password and the rest. parseTimetable reads the table text of class headers and
 * cells. parsePublication takes apart organisation, date and table. parseNoteKey and parseDate are
 * checked on their own. Connect and notes query put "login;password" after the word and "Disp",
 * while publish, withdraw and delete note separate their parts with '\v'. Every refusal must carry
 * a Cyrillic message, and a command made of nothing but separators must be refused quickly.
 */
#include "DispatcherCommand.h"
#include "DispatcherProtocol.h"
#include "PublishedTimetable.h"

#include "TestFiles.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace timetable::schoolserver;

namespace {

struct CommandCase {
    const char *line;
    CommandKind kind;
    const char *login;
    const char *password;
    const char *rest;
};

class CommandParsing : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandParsing, SplitsWordCredentialsAndRest)
{
    const CommandCase &c = GetParam();
    // The line is decoded from UTF-8 because the literals hold Cyrillic passwords.
    const auto command = parseCommand(QString::fromUtf8(c.line));
    ASSERT_TRUE(command.ok()) << command.message().toStdString();
    EXPECT_EQ(command->kind, c.kind);
    EXPECT_EQ(command->login, QString::fromUtf8(c.login));
    EXPECT_EQ(command->password, QString::fromUtf8(c.password));
    EXPECT_EQ(command->rest, QString::fromUtf8(c.rest));
}

// In a notes query a single trailing ';' closes the password and is not part of it, so "a;b;"
// gives "a;b". In the '\v' forms everything after the password is the rest, including its own '\v'
// characters, as the delete-note key shows.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, CommandParsing,
    ::testing::Values(
        CommandCase{"conecDispivanova;пароль", CommandKind::Connect, "ivanova", "пароль", ""},
        // The password is everything after the first ";".
        CommandCase{"conecDispivanova;a;b", CommandKind::Connect, "ivanova", "a;b", ""},
        CommandCase{"zameVDispivanova;пароль;", CommandKind::NotesQuery, "ivanova", "пароль", ""},
        CommandCase{"zameVDispivanova;a;b;", CommandKind::NotesQuery, "ivanova", "a;b", ""},
        CommandCase{"publlDispivanova\vпароль\vШкола;14.12.2026;5А$||$$$|", CommandKind::Publish, "ivanova", "пароль",
                    "Школа;14.12.2026;5А$||$$$|"},
        CommandCase{"pubdeDispivanova\vпароль\v14.12.2026", CommandKind::Withdraw, "ivanova", "пароль", "14.12.2026"},
        CommandCase{"zameDDispivanova\vпароль\v14.12.2026\v08:15\v\v3\vПетров\v", CommandKind::DeleteNote, "ivanova",
                    "пароль", "14.12.2026\v08:15\v\v3\vПетров\v"}));

class BrokenCommands : public ::testing::TestWithParam<const char *> {};

TEST_P(BrokenCommands, AreRefusedWithAMessage)
{
    const auto command = parseCommand(QString::fromUtf8(GetParam()));
    ASSERT_FALSE(command.ok());
    EXPECT_TRUE(timetable::test::hasCyrillic(command.message()));
}

// The refused lines are: empty; an unknown word; the word in capitals; the word cut short; no ';';
// an empty login; a notes query without its closing ';'; a publish with no rest; a withdraw using
// ';' instead of '\v'; and a delete with an empty login.
INSTANTIATE_TEST_SUITE_P(Refused, BrokenCommands,
                         ::testing::Values("", "hello", "CONECDispa;b", "conecDis", "conecDispivanova",
                                           "conecDisp;пароль", "zameVDispivanova;пароль", "publlDispivanova\vпароль",
                                           "pubdeDispivanova;пароль;14.12.2026", "zameDDisp\vпароль\vkey"));

// Class names each end with '$', "||" closes the header, and each row then holds three '$'-ended
// fields (subject, room, teachers) per class and ends with '|'. With 2 classes a row is 6 fields,
// so "Алгебра$12$Иванова$$$$|" fills 5А and leaves 5Б empty.
TEST(TimetableText, ReadsClassesAcrossAndLessonsDown)
{
    const auto table = parseTimetable(QStringLiteral("5А$5Б$||Алгебра$12$Иванова$$$$|Физика$7$Петров, Сидоров$Химия$$$|"));
    ASSERT_TRUE(table.ok());
    EXPECT_EQ(table->classes, QStringList({QStringLiteral("5А"), QStringLiteral("5Б")}));
    ASSERT_EQ(table->rows.size(), 2);
    EXPECT_EQ(table->rows[0][0].subject, QStringLiteral("Алгебра"));
    EXPECT_EQ(table->rows[0][0].room, QStringLiteral("12"));
    EXPECT_EQ(table->rows[0][0].teachers, QStringLiteral("Иванова"));
    EXPECT_TRUE(table->rows[0][1].subject.isEmpty());
    EXPECT_EQ(table->rows[1][0].teachers, QStringLiteral("Петров, Сидоров"));
    EXPECT_EQ(table->rows[1][1].subject, QStringLiteral("Химия"));
    EXPECT_TRUE(table->rows[1][1].room.isEmpty());
}

TEST(TimetableText, CellsMayHoldTheRowMark)
{
    // Fields are counted per class, so a "|" inside a subject does not end the row.
    const auto table = parseTimetable(QStringLiteral("5А$||a|b$|$$|"));
    ASSERT_TRUE(table.ok());
    ASSERT_EQ(table->rows.size(), 1);
    EXPECT_EQ(table->rows[0][0].subject, QStringLiteral("a|b"));
    EXPECT_EQ(table->rows[0][0].room, QStringLiteral("|"));
}

TEST(TimetableText, AnEmptyBoardHasHeadersAndEmptyCells)
{
    const auto noLessons = parseTimetable(QStringLiteral("5А$5Б$||$$$$$$|$$$$$$|"));
    ASSERT_TRUE(noLessons.ok());
    EXPECT_EQ(noLessons->rows.size(), 2);
    // With no classes each row is just '|'. After the "||" header end, three more '|' give three
    // empty rows.
    const auto noClasses = parseTimetable(QStringLiteral("|||||"));
    ASSERT_TRUE(noClasses.ok());
    EXPECT_TRUE(noClasses->classes.isEmpty());
    EXPECT_EQ(noClasses->rows.size(), 3);
}

class BrokenTimetables : public ::testing::TestWithParam<const char *> {};

TEST_P(BrokenTimetables, AreRefused)
{
    EXPECT_FALSE(parseTimetable(QString::fromUtf8(GetParam())).ok());
}

// The refused texts are: empty; no "||"; no '$' after the class; a row of two fields; a row
// missing its '|'; a row with an extra field; and a stray "x" after the last row.
INSTANTIATE_TEST_SUITE_P(Refused, BrokenTimetables,
                         ::testing::Values("", "5А$", "5А", "5А$||Алгебра$12$|", "5А$||Алгебра$12$Иванова$",
                                           "5А$||Алгебра$12$Иванова$$|", "5А$||Алгебра$12$Иванова$|x"));

struct TableSize {
    int classes;
    int rows;
    bool accepted;
};

class TableSizes : public ::testing::TestWithParam<TableSize> {};

// A table is read only up to the size of the largest board: 200 classes by 16 lesson slots.
TEST_P(TableSizes, AreAcceptedUpToTheLargestBoard)
{
    const TableSize &size = GetParam();
    // For example, classes 2 and rows 1 give "5А$5А$||$$$$$$|". All cells are empty, so only the
    // counts are tested.
    const QString text = QStringLiteral("5А$").repeated(size.classes) + QStringLiteral("||")
        + (QStringLiteral("$$$").repeated(size.classes) + QLatin1Char('|')).repeated(size.rows);
    const auto table = parseTimetable(text);
    ASSERT_EQ(table.ok(), size.accepted);
    if (size.accepted) {
        EXPECT_EQ(table->classes.size(), size.classes);
        EXPECT_EQ(table->rows.size(), size.rows);
    } else {
        EXPECT_TRUE(timetable::test::hasCyrillic(table.message()));
    }
}

// 200 classes by 16 rows is accepted. One class more, or one row more, is refused, and so is a
// million rows with no classes.
INSTANTIATE_TEST_SUITE_P(Every, TableSizes,
                         ::testing::Values(TableSize{200, 16, true}, TableSize{201, 1, false},
                                           TableSize{1, 17, false}, TableSize{0, 17, false},
                                           TableSize{0, 1000000, false}));

TEST(Publication, TheDateIsTheFirstDateBetweenSeparators)
{
    // The organisation keeps its own "; " because the split is made at the first field that reads
    // as a date. The table after the date may itself hold ';', as in "Физ;ра".
    const auto publication = parsePublication(QStringLiteral("Школа №1; корпус 2;14.12.2026;5А$||Физ;ра$1$$|"));
    ASSERT_TRUE(publication.ok()) << publication.message().toStdString();
    EXPECT_EQ(publication->organisation, QStringLiteral("Школа №1; корпус 2"));
    EXPECT_EQ(publication->date, QDate(2026, 12, 14));
    EXPECT_EQ(publication->timetable, QStringLiteral("5А$||Физ;ра$1$$|"));
}

TEST(Publication, AnEmptyOrganisationIsAllowed)
{
    const auto publication = parsePublication(QStringLiteral(";01.09.2026;||"));
    ASSERT_TRUE(publication.ok());
    EXPECT_TRUE(publication->organisation.isEmpty());
    EXPECT_EQ(publication->date, QDate(2026, 9, 1));
}

TEST(Publication, WithoutADateOrWithABrokenTableItIsRefused)
{
    // The refused texts are: an impossible 31 February; a date in ISO form; no table part; and a
    // table cut short.
    for (const char *rest : {"Школа;31.02.2026;||", "Школа;2026-12-14;||", "Школа;14.12.2026", "Школа;14.12.2026;5А$"}) {
        const auto publication = parsePublication(QString::fromUtf8(rest));
        EXPECT_FALSE(publication.ok()) << rest;
        EXPECT_TRUE(timetable::test::hasCyrillic(publication.message())) << rest;
    }
}

TEST(Publication, ALongestTextOfSeparatorsIsRefusedAtOnce)
{
    // Read a date at every separator and such a command would hold the server for seconds.
    QElapsedTimer timer;
    timer.start();
    // A text of kMaxCommandBytes semicolons, the longest a command may be, holds no date at all.
    // The 3000 ms bound catches a parser that tries a date at every separator.
    EXPECT_FALSE(parsePublication(QString(protocol::kMaxCommandBytes, QLatin1Char(';'))).ok());
    // One pass takes milliseconds even with the sanitizers; the old reading took seconds.
    EXPECT_LT(timer.elapsed(), 3000);
}

TEST(NoteKeyText, HasFiveFieldsEachEndedBySeparator)
{
    const auto key = parseNoteKey(QStringLiteral("14.12.2026\v08:15\vlogin\v3\vПетров\v"));
    ASSERT_TRUE(key.ok());
    EXPECT_EQ(key->date, QStringLiteral("14.12.2026"));
    EXPECT_EQ(key->time, QStringLiteral("08:15"));
    EXPECT_EQ(key->login, QStringLiteral("login"));
    EXPECT_EQ(key->id, QStringLiteral("3"));
    EXPECT_EQ(key->author, QStringLiteral("Петров"));
    // The refused keys are: empty; the last field missing its '\v'; an author missing; and a sixth
    // field.
    for (const char *broken : {"", "14.12.2026\v08:15\vlogin\v3\vПетров", "14.12.2026\v08:15\vlogin\v3\v",
                               "14.12.2026\v08:15\vlogin\v3\vПетров\vлишнее\v"})
        EXPECT_FALSE(parseNoteKey(QString::fromUtf8(broken)).ok()) << broken;
}

TEST(WithdrawalDate, IsDayMonthYear)
{
    // Only day.month.year is accepted. The ISO form and the empty string are refused.
    EXPECT_EQ(*parseDate(QStringLiteral("01.09.2026")), QDate(2026, 9, 1));
    EXPECT_FALSE(parseDate(QStringLiteral("2026-09-01")).ok());
    EXPECT_FALSE(parseDate(QStringLiteral("")).ok());
}

}  // namespace
