// The commands take the program folder's lock before they read or write anything, and a
// school whose old-version files were refused is not worked on.

#include "CommandRun.h"
#include "Commands.h"

#include "storage/Database.h"
#include "storage/ProgramFolder.h"

#include "GeneratedSchool.h"
#include "SaveLeftovers.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <functional>

using namespace timetable;
using timetable::test::Command;
using timetable::test::CommandRun;
using timetable::test::generated;
using timetable::test::readBytes;
using timetable::test::runCommand;
using timetable::test::TempFolder;
using timetable::test::writeWindows1251;

namespace {

// The day-file commands and the leftovers test both use this date.
const QString kDate = QStringLiteral("08.09.2026");  // a day of the generated week

// One command to run, the arguments that follow --folder, and a name for SCOPED_TRACE.
struct FolderCommand {
    const char *name;
    Command command;
    QStringList args;  // after --folder DIR
};

// The two arranging entries save what they arrange, and the other three only read. After the lock
// is released they run in this order on one folder, so the later commands may see what the earlier
// ones saved.
const FolderCommand kFolderCommands[] = {
    {"arrange and save the grid", arrangeCommand,
     {QStringLiteral("--weekday"), QStringLiteral("2"), QStringLiteral("--passes"), QStringLiteral("1"),
      QStringLiteral("--seed"), QStringLiteral("4"), QStringLiteral("--save")}},
    {"arrange and save a day", arrangeCommand,
     {QStringLiteral("--date"), kDate, QStringLiteral("--passes"), QStringLiteral("1"), QStringLiteral("--seed"),
      QStringLiteral("4"), QStringLiteral("--save")}},
    {"show a day", showDayCommand, {QStringLiteral("--date"), kDate}},
    {"check the grid", checkCommand, {QStringLiteral("--weekday"), QStringLiteral("1")}},
    {"export a day", exportCommand, {QStringLiteral("--date"), kDate, QStringLiteral("--format"), QStringLiteral("xlsx")}},
};

QStringList withFolder(const QString &folder, const QStringList &args)
{
    return QStringList{QStringLiteral("--folder"), folder} + args;
}

// Every file of the folder and below with its bytes, the lock file left out.
QMap<QString, QByteArray> contents(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    // The walk is held in a std::function so the lambda can call itself on subfolders. Keys are
    // paths relative to the root and hidden files are included. Skipping the lock file keeps the
    // comparison from depending on whether the lock exists.
    const std::function<void(const QString &)> walk = [&](const QString &path) {
        const QDir dir(path);
        for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (entry.isDir())
                walk(entry.filePath());
            else if (entry.fileName() != QLatin1String("Rolvetka_Rasp.lock"))
                files.insert(root.relativeFilePath(entry.filePath()), readBytes(entry.filePath()));
        }
    };
    walk(folder);
    return files;
}

}  // namespace

TEST(CliFolderLock, WhileTheFolderIsHeldNoCommandReadsOrWritesIt)
{
    TempFolder folder;
    generated(folder, 8, 7, 2);
    const QMap<QString, QByteArray> before = contents(folder.path());
    {
        // While this object holds the lock, the folder is busy for every command run inside the
        // block.
        ProgramFolderLock editor(folder.path());
        const Result<bool> held = editor.acquire();
        ASSERT_TRUE(held.ok() && *held);
        for (const FolderCommand &c : kFolderCommands) {
            SCOPED_TRACE(c.name);
            const CommandRun r = runCommand(c.command, withFolder(folder.path(), c.args));
            // A busy folder must be refused before anything is read. The command gives the
            // unreadable-input code and a message with the checked word, and prints nothing to
            // standard output.
            EXPECT_EQ(r.code, kExitUnreadable);
            EXPECT_TRUE(r.err.contains(QStringLiteral("занята"))) << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        }
        // Comparing every file byte for byte shows that no command wrote, not even the two run
        // with --save.
        EXPECT_EQ(contents(folder.path()), before);
    }
    // Released, the folder serves one command after another.
    for (const FolderCommand &c : kFolderCommands) {
        // The lock object was destroyed at the end of the block. Each command must now get past
        // the lock, whatever else it ends with.
        SCOPED_TRACE(c.name);
        const CommandRun r = runCommand(c.command, withFolder(folder.path(), c.args));
        EXPECT_NE(r.code, kExitUnreadable) << r.err.toStdString();
    }
}

// Once the lock is held no save can be running: every command removes the temporary files of
// saves that were killed, and only those.
TEST(CliFolderLock, EveryCommandRemovesTheTemporaryFilesOfKilledSavesAndNothingElse)
{
    for (const FolderCommand &c : kFolderCommands) {
        SCOPED_TRACE(c.name);
        // Each command gets a fresh folder and fresh leftovers, because the saving commands change
        // the files.
        TempFolder folder;
        generated(folder, 3, 6, 1);
        // The leftovers are placed beside the day file of kDate. onlyKilledSavesRemoved then
        // checks that the files of killed saves are gone and that nothing else changed.
        const timetable::test::SaveLeftovers leftovers =
            timetable::test::placeSaveLeftovers(folder, QStringLiteral("r_data/") + kDate + QStringLiteral(".ini"));
        const CommandRun r = runCommand(c.command, withFolder(folder.path(), c.args));
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(timetable::test::onlyKilledSavesRemoved(folder, leftovers));
    }
}

TEST(CliFolderLock, GeneratingIntoAHeldFolderWritesNothing)
{
    TempFolder folder;
    ProgramFolderLock editor(folder.path());
    const Result<bool> held = editor.acquire();
    ASSERT_TRUE(held.ok() && *held);
    // The output folder is empty and held, so generation must stop before writing. contents skips
    // the lock file, so it must come back empty.
    const CommandRun r = runCommand(generateSchoolCommand, {QStringLiteral("--out"), folder.path(), QStringLiteral("--classes"),
                                                           QStringLiteral("3"), QStringLiteral("--slots"), QStringLiteral("6")});
    EXPECT_EQ(r.code, kExitUnreadable);
    EXPECT_TRUE(r.err.contains(QStringLiteral("занята"))) << r.err.toStdString();
    EXPECT_TRUE(contents(folder.path()).isEmpty());
}

TEST(CliFolderLock, AFolderInPlaceOfTheLockIsToldAndNothingIsRead)
{
    TempFolder folder;
    generated(folder, 3, 6, 1);
    // A directory with the lock file's name means the lock cannot be taken. The message must name
    // that path, and nothing may be printed.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Rolvetka_Rasp.lock")));
    const CommandRun r = runCommand(showGridCommand, withFolder(folder.path(), {QStringLiteral("--weekday"), QStringLiteral("1")}));
    EXPECT_EQ(r.code, kExitUnreadable);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Rolvetka_Rasp.lock"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

TEST(CliOldImport, ARefusedImportEndsTheCommandWithItsMessage)
{
    TempFolder folder;
    // A new database still waits for the import; the load file lacks its "~end~".
    ASSERT_TRUE(Database::create(folder.file(QStringLiteral("data.bcs")), 6).ok());
    writeWindows1251(folder.file(QStringLiteral("nagruz.ini")), {QStringLiteral("5А|6Б|"), QStringLiteral("Иванова|Алгебра;|Химия;|")});
    for (const FolderCommand &c : kFolderCommands) {
        SCOPED_TRACE(c.name);
        const CommandRun r = runCommand(c.command, withFolder(folder.path(), c.args));
        EXPECT_EQ(r.code, kExitUnreadable);
        EXPECT_TRUE(r.err.contains(QStringLiteral("nagruz.ini"))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("ничего не перенесено"))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}
