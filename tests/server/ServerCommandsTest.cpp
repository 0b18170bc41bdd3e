/*
 * These tests run the server's console commands add-user, remove-user, list-users and add-note
 * in-process on a temporary folder. The helpers pass in the arguments, hand add-user its input
 * lines from a string, and capture standard output, errors and the exit code into a CommandResult.
 * After a command runs, a ServerStore opened on the same folder shows what was stored. The tests
 * check messages, exit codes (kExitOk, kExitBadArguments, kExitFailed), that refusals leave
 * nothing behind, and that a mistyped folder is never created.
 */
#include "ProtocolText.h"
#include "ServerCommands.h"
#include "ServerSecrets.h"
#include "ServerStore.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace timetable::schoolserver;
using timetable::test::hasCyrillic;
using timetable::test::TempFolder;

namespace {

struct CommandResult {
    // The code stays -1 if the command never sets it.
    int code = -1;
    QString out;
    QString err;
};

CommandResult addUser(const QStringList &args, QString input)
{
    CommandResult run;
    QTextStream in(&input);
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    // The command pulls input one line at a time through the lambda. Past the end of the input,
    // QTextStream::readLine returns an empty string.
    run.code = addUserCommand(args, [&] { return in.readLine(); }, out, err);
    return run;
}

CommandResult addNote(const QStringList &args)
{
    CommandResult run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = addNoteCommand(args, out, err);
    return run;
}

// remove-user and list-users, which read nothing from standard input.
CommandResult runUsersCommand(int (*command)(const QStringList &, QTextStream &, QTextStream &), const QStringList &args)
{
    CommandResult run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = command(args, out, err);
    return run;
}

std::unique_ptr<ServerStore> openStore(const QString &folder)
{
    // The store is moved out of the result because a unique_ptr cannot be copied.
    return std::move(ServerStore::open(folder)).value();
}

TEST(AddUser, StoresAHashOfTheFirstLineAndChangesItTheSecondTime)
{
    TempFolder folder;
    // The input holds two lines. Only the first becomes the password, and "лишнее" is ignored.
    const CommandResult added = addUser({QStringLiteral("--folder"), folder.path(), QStringLiteral("ivanova")},
                              QStringLiteral("секрет 1\nлишнее\n"));
    EXPECT_EQ(added.code, kExitOk) << added.err.toStdString();
    EXPECT_EQ(added.out, QStringLiteral("Пользователь «ivanova» добавлен.\n"));
    const CommandResult changed = addUser({QStringLiteral("ivanova"), QStringLiteral("--folder"), folder.path()},
                                QStringLiteral("секрет 2\r\n"));
    EXPECT_EQ(changed.code, kExitOk);
    EXPECT_EQ(changed.out, QStringLiteral("Пароль пользователя «ivanova» изменен.\n"));
    const QString hash = openStore(folder.path())->passwordHash(QStringLiteral("ivanova"))->value();
    // The stored hash is checked through passwordMatches rather than compared as text.
    EXPECT_TRUE(passwordMatches(hash, QStringLiteral("секрет 2")));
    EXPECT_FALSE(passwordMatches(hash, QStringLiteral("секрет 1")));
}

TEST(AddUser, RefusesWhatTheProtocolCannotCarry)
{
    TempFolder folder;
    const QString dir = folder.path();
    // The refused cases are: no login; two logins; no --folder; a login holding ';', ':', '$' or a
    // space; empty input; an empty first line; and a password holding '\v'.
    const struct {
        QStringList args;
        QString input;
    } cases[] = {
        {{QStringLiteral("--folder"), dir}, QStringLiteral("p\n")},
        {{QStringLiteral("--folder"), dir, QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("p\n")},
        {{QStringLiteral("ivanova")}, QStringLiteral("p\n")},
        {{QStringLiteral("--folder"), dir, QStringLiteral("iva;nova")}, QStringLiteral("p\n")},
        {{QStringLiteral("--folder"), dir, QStringLiteral("iva:nova")}, QStringLiteral("p\n")},
        {{QStringLiteral("--folder"), dir, QStringLiteral("iva$nova")}, QStringLiteral("p\n")},
        {{QStringLiteral("--folder"), dir, QStringLiteral("iva nova")}, QStringLiteral("p\n")},
        {{QStringLiteral("--folder"), dir, QStringLiteral("ivanova")}, QString()},
        {{QStringLiteral("--folder"), dir, QStringLiteral("ivanova")}, QStringLiteral("\n")},
        {{QStringLiteral("--folder"), dir, QStringLiteral("ivanova")}, QStringLiteral("pa\vss\n")},
    };
    for (const auto &c : cases) {
        const CommandResult run = addUser(c.args, c.input);
        EXPECT_EQ(run.code, kExitBadArguments) << c.args.join(' ').toStdString();
        EXPECT_TRUE(hasCyrillic(run.err)) << c.args.join(' ').toStdString();
    }
    // value_or gives an empty string when no hash is stored, so this passes only if no refused run
    // added ivanova.
    EXPECT_TRUE(openStore(dir)->passwordHash(QStringLiteral("ivanova"))->value_or(QString()).isEmpty());
}

// A folder with the users ivanova, petrov and Абрамова.
struct UsersFolder {
    UsersFolder()
    {
        // The users are added out of order, so that the order of list's output is what gets
        // tested.
        for (const QString &login : {QStringLiteral("petrov"), QStringLiteral("ivanova"), QStringLiteral("Абрамова")})
            EXPECT_EQ(addUser({QStringLiteral("--folder"), folder.path(), login}, QStringLiteral("секрет\n")).code, kExitOk);
    }
    CommandResult list() { return runUsersCommand(listUsersCommand, {QStringLiteral("--folder"), folder.path()}); }
    CommandResult remove(const QString &login)
    {
        return runUsersCommand(removeUserCommand, {QStringLiteral("--folder"), folder.path(), login});
    }
    TempFolder folder;
};

TEST(ListUsers, PrintsTheLoginsInOrderAndNoSecrets)
{
    UsersFolder f;
    const CommandResult listed = f.list();
    EXPECT_EQ(listed.code, kExitOk) << listed.err.toStdString();
    // The logins come out sorted, with the Latin ones before the Cyrillic one.
    EXPECT_EQ(listed.out, QStringLiteral("ivanova\npetrov\nАбрамова\n"));
    // The listing must hold neither hash text nor the password.
    EXPECT_FALSE(listed.out.contains(QStringLiteral("argon2")));
    EXPECT_FALSE(listed.out.contains(QStringLiteral("секрет")));
}

TEST(RemoveUser, RemovesOnlyThatUserAndTellsAMissingOne)
{
    UsersFolder f;
    const CommandResult removed = f.remove(QStringLiteral("petrov"));
    EXPECT_EQ(removed.code, kExitOk) << removed.err.toStdString();
    EXPECT_EQ(removed.out, QStringLiteral("Пользователь «petrov» удален.\n"));
    EXPECT_EQ(f.list().out, QStringLiteral("ivanova\nАбрамова\n"));
    EXPECT_FALSE(openStore(f.folder.path())->passwordHash(QStringLiteral("petrov"))->has_value());

    const CommandResult again = f.remove(QStringLiteral("petrov"));
    // A second removal of the same user fails with kExitFailed, puts its message on the error
    // stream, and prints nothing to output.
    EXPECT_EQ(again.code, kExitFailed);
    EXPECT_EQ(again.err, QStringLiteral("Пользователя «petrov» нет на этом сервере.\n"));
    EXPECT_TRUE(again.out.isEmpty());

    f.remove(QStringLiteral("ivanova"));
    f.remove(QStringLiteral("Абрамова"));
    // Once the last user is removed, list prints a message rather than nothing.
    EXPECT_EQ(f.list().out, QStringLiteral("Пользователей нет.\n"));
}

TEST(UserCommands, RefuseWrongArgumentsAndNeverMakeAServerFolder)
{
    TempFolder folder;
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("опечатка"));
    // Wrong argument counts, a missing --folder and unknown options give kExitBadArguments. A
    // folder that does not exist gives kExitFailed.
    const struct {
        int (*command)(const QStringList &, QTextStream &, QTextStream &);
        QStringList args;
        int code;
    } cases[] = {
        {removeUserCommand, {QStringLiteral("--folder"), folder.path()}, kExitBadArguments},
        {removeUserCommand, {QStringLiteral("--folder"), folder.path(), QStringLiteral("a"), QStringLiteral("b")}, kExitBadArguments},
        {removeUserCommand, {QStringLiteral("ivanova")}, kExitBadArguments},
        {removeUserCommand, {QStringLiteral("--folder"), missing, QStringLiteral("ivanova")}, kExitFailed},
        {listUsersCommand, {}, kExitBadArguments},
        {listUsersCommand, {QStringLiteral("--folder"), folder.path(), QStringLiteral("--all"), QStringLiteral("1")}, kExitBadArguments},
        {listUsersCommand, {QStringLiteral("--folder"), missing}, kExitFailed},
    };
    for (const auto &c : cases) {
        const CommandResult run = runUsersCommand(c.command, c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(hasCyrillic(run.err)) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.args.join(' ').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(AddNote, WritesTheNoteWithTheTimeOfWriting)
{
    TempFolder folder;
    // The time is taken before the run so the stored time can be checked against it.
    const QTime before = QTime::currentTime();
    const CommandResult run = addNote({QStringLiteral("--folder"), folder.path(), QStringLiteral("--date"), QStringLiteral("14.12.2026"),
                             QStringLiteral("--author"), QStringLiteral("Петрова А."), QStringLiteral("--position"),
                             QStringLiteral("завуч"), QStringLiteral("--text"), QStringLiteral("Замена\n*важно*"),
                             QStringLiteral("--colour"), QStringLiteral("ff0061b0")});
    ASSERT_EQ(run.code, kExitOk) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Заметка на 14.12.2026 добавлена.\n"));
    const auto notes = openStore(folder.path())->notes();
    ASSERT_EQ(notes->size(), 1);
    const Note &note = notes->first();
    EXPECT_EQ(note.date, QStringLiteral("14.12.2026"));
    EXPECT_EQ(note.author, QStringLiteral("Петрова А."));
    EXPECT_EQ(note.position, QStringLiteral("завуч"));
    EXPECT_EQ(note.text, QStringLiteral("Замена<br>*важно*"));
    // The colour is stored in upper case without '#', and the text's line break becomes "<br>".
    EXPECT_EQ(note.colour, QStringLiteral("FF0061B0"));
    const QTime written = QTime::fromString(note.time, QStringLiteral("HH:mm"));
    ASSERT_TRUE(written.isValid());
    // The stored time keeps only minutes, so it is measured from the start of before's minute and
    // must fall within 60 s of it. For example, 10:15:59 becomes 10:15:00, and a stored "10:16"
    // passes at 60 s.
    EXPECT_GE(QTime(before.hour(), before.minute()).secsTo(written), 0);
    EXPECT_LE(QTime(before.hour(), before.minute()).secsTo(written), 60);
}

TEST(AddNote, AMissingOrBrokenFieldWritesNothing)
{
    TempFolder folder;
    const QStringList good = {QStringLiteral("--folder"), folder.path(), QStringLiteral("--date"), QStringLiteral("14.12.2026"),
                              QStringLiteral("--author"), QStringLiteral("Петрова"), QStringLiteral("--position"),
                              QStringLiteral("завуч"), QStringLiteral("--text"), QStringLiteral("Текст"),
                              QStringLiteral("--colour"), QStringLiteral("FF0061B0")};
    for (const QString &option : {QStringLiteral("--date"), QStringLiteral("--author"), QStringLiteral("--position"),
                                  QStringLiteral("--text"), QStringLiteral("--colour")}) {
        QStringList without = good;
        // Each pass removes one option together with its value. The error message must name the
        // missing option.
        without.remove(without.indexOf(option), 2);
        const CommandResult run = addNote(without);
        EXPECT_EQ(run.code, kExitBadArguments) << option.toStdString();
        EXPECT_TRUE(run.err.contains(option)) << run.err.toStdString();
    }
    QStringList badColour = good;
    // A colour given with '#' is refused, and so is an unknown --login option.
    badColour.last() = QStringLiteral("#FF0061B0");
    EXPECT_EQ(addNote(badColour).code, kExitBadArguments);
    EXPECT_EQ(addNote(good + QStringList{QStringLiteral("--login"), QStringLiteral("x")}).code, kExitBadArguments);
    // None of the refused runs wrote a note.
    EXPECT_TRUE(openStore(folder.path())->notes()->isEmpty());
}

TEST(Logins, ThatTheProtocolCannotCarryAreTold)
{
    // Cyrillic letters, '.', '-' and digits are allowed in a login. Empty logins, ';', ':', '$',
    // '\v', spaces and a length of 65 are refused.
    EXPECT_FALSE(loginProblem(QStringLiteral("ivanova")).has_value());
    EXPECT_FALSE(loginProblem(QStringLiteral("Иванова.А-1")).has_value());
    for (const QString &login : {QString(), QStringLiteral("a;b"), QStringLiteral("a:b"), QStringLiteral("a$b"),
                                 QStringLiteral("a\vb"), QStringLiteral("a b"), QString(65, QLatin1Char('a'))})
        EXPECT_TRUE(loginProblem(login).has_value()) << login.toStdString();
}

}  // namespace
