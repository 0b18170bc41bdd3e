/*
 * Checks ProgramFolder and ProgramFolderLock on real files in a temporary folder. createFolders
 * makes r_data, setka and raspisanie, keeps what they already hold, and reports a file that stands
 * in a folder's place. chooseDatabaseFile prefers dataDemo.bcs over data.bcs, and copies data.000
 * into data.bcs only when data.bcs is absent. ProgramFolderLock::acquire yields a Result<bool>:
 * failed when the lock cannot be used at all, false when a live holder has the folder, true when
 * taken. The lock tests fork child processes so that a holder can die without releasing, or stay
 * alive while another tries.
 */
#include "storage/ProgramFolder.h"

#include "TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using namespace timetable;
using timetable::test::readBytes;
using timetable::test::TempFolder;
using timetable::test::writeBytes;

TEST(ProgramFolder, CreatesTheThreeFoldersAndKeepsExistingOnes)
{
    TempFolder folder;
    // A day file placed before the folders are made shows that making them leaves existing
    // contents byte for byte.
    writeBytes(folder.file(QStringLiteral("r_data/01.09.2024.ini")), "ver.2.0\r\n");
    const ProgramFolder program(folder.path());
    ASSERT_TRUE(program.createFolders().ok());
    for (const QString &name : {QStringLiteral("r_data"), QStringLiteral("setka"), QStringLiteral("raspisanie")})
        EXPECT_TRUE(QFileInfo(folder.file(name)).isDir()) << name.toStdString();
    EXPECT_EQ(readBytes(folder.file(QStringLiteral("r_data/01.09.2024.ini"))), QByteArray("ver.2.0\r\n"));
    // A second call over folders that already exist must still succeed.
    EXPECT_TRUE(program.createFolders().ok());
}

TEST(ProgramFolder, AFileInPlaceOfAFolderIsReported)
{
    TempFolder folder;
    // A plain file named setka stands where that folder should be; it must be reported and left
    // with its bytes.
    writeBytes(folder.file(QStringLiteral("setka")), "not a folder");
    const Status s = ProgramFolder(folder.path()).createFolders();
    EXPECT_FALSE(s.ok());
    // The message names the blocking entry inside «» quotes, so a user can find it.
    EXPECT_TRUE(s.message().contains(QStringLiteral("«setka»"))) << s.message().toStdString();
    EXPECT_EQ(readBytes(folder.file(QStringLiteral("setka"))), QByteArray("not a folder"));
    // The folders after it are made all the same.
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("raspisanie"))).isDir());
}

TEST(ProgramFolder, TemplateIsCopiedWhenTheDatabaseIsMissing)
{
    TempFolder folder;
    writeBytes(folder.file(QStringLiteral("data.000")), "template");
    const QString chosen = ProgramFolder(folder.path()).chooseDatabaseFile();
    EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("data.bcs"));
    EXPECT_EQ(readBytes(chosen), QByteArray("template"));
    // The template is copied, not moved: data.000 keeps its bytes.
    EXPECT_EQ(readBytes(folder.file(QStringLiteral("data.000"))), QByteArray("template"));
}

TEST(ProgramFolder, TemplateNeverOverwritesTheDatabase)
{
    TempFolder folder;
    writeBytes(folder.file(QStringLiteral("data.000")), "template");
    writeBytes(folder.file(QStringLiteral("data.bcs")), "school");
    const QString chosen = ProgramFolder(folder.path()).chooseDatabaseFile();
    // Absolute paths are compared because the returned path need not be spelled like the one the
    // test builds.
    EXPECT_EQ(QFileInfo(chosen).absoluteFilePath(), QFileInfo(folder.file(QStringLiteral("data.bcs"))).absoluteFilePath());
    EXPECT_EQ(readBytes(chosen), QByteArray("school"));
}

TEST(ProgramFolder, DemoDatabaseIsPreferred)
{
    // All four combinations of data.bcs and data.000 being present, each with dataDemo.bcs present
    // too.
    const struct {
        bool data;
        bool templateFile;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto &c : cases) {
        TempFolder folder;
        if (c.data)
            writeBytes(folder.file(QStringLiteral("data.bcs")), "school");
        if (c.templateFile)
            writeBytes(folder.file(QStringLiteral("data.000")), "template");
        writeBytes(folder.file(QStringLiteral("dataDemo.bcs")), "demo");
        // The demo file wins in every case, yet the template step still runs: without data.bcs,
        // that file exists afterwards exactly when data.000 was there.
        const QString chosen = ProgramFolder(folder.path()).chooseDatabaseFile();
        EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("dataDemo.bcs"));
        EXPECT_EQ(readBytes(chosen), QByteArray("demo"));
        // The data file is still made from the template, and never overwritten.
        if (c.data)
            EXPECT_EQ(readBytes(folder.file(QStringLiteral("data.bcs"))), QByteArray("school"));
        else
            EXPECT_EQ(QFileInfo::exists(folder.file(QStringLiteral("data.bcs"))), c.templateFile);
    }
}

TEST(ProgramFolder, WithoutDatabaseOrTemplateTheDataFileIsNamed)
{
    TempFolder folder;
    const QString chosen = ProgramFolder(folder.path()).chooseDatabaseFile();
    EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("data.bcs"));
    // The returned path names data.bcs even though nothing creates the file here.
    EXPECT_FALSE(QFileInfo::exists(chosen));
}

namespace {

// The file the lock uses inside the program folder; the tests check for it and put other things in
// its place.
const QString kLockFile = QStringLiteral("Rolvetka_Rasp.lock");

// Tells a refusal from an error: a failed Result is a test failure, and true comes back only when
// acquire succeeded and reported the lock as taken.
bool taken(ProgramFolderLock &lock)
{
    const Result<bool> held = lock.acquire();
    EXPECT_TRUE(held.ok()) << held.message().toStdString();
    return held.ok() && *held;
}

// Dates the file back: a lock file as a later start finds it.
void age(const QString &path)
{
    // Append opens without truncating, so whatever the holder wrote stays while only the
    // modification time moves an hour back.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

}  // namespace

TEST(ProgramFolderLock, ASecondHolderIsRefusedWhileTheFirstRuns)
{
    TempFolder folder;
    {
        ProgramFolderLock first(folder.path());
        ASSERT_TRUE(taken(first));
        ProgramFolderLock second(folder.path());
        EXPECT_FALSE(taken(second));
        // A repeated attempt is refused as well while first still holds the folder.
        EXPECT_FALSE(taken(second));

        // Another program folder is another school.
        TempFolder other;
        ProgramFolderLock elsewhere(other.path());
        EXPECT_TRUE(taken(elsewhere));
    }
    // Every lock of the block is destroyed by now, so the folder is free for a new holder.
    ProgramFolderLock later(folder.path());
    EXPECT_TRUE(taken(later));
    // The lock file stays on disk after release, so its presence alone does not mean the folder is
    // held.
    EXPECT_TRUE(QFileInfo::exists(folder.file(kLockFile)));
}

TEST(ProgramFolderLock, TheLockGoesWhenItsHolderEndsAbnormally)
{
    TempFolder folder;
    // The path is turned into bytes before fork, and the child only rebuilds a QString from them.
    const QByteArray path = folder.path().toLocal8Bit();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first copy takes the folder and dies without releasing it.
        ProgramFolderLock lock(QString::fromLocal8Bit(path));
        const Result<bool> held = lock.acquire();
        // _exit ends the child without unwinding its stack, so the lock's destructor never runs;
        // exit code 0 means it did hold the lock.
        _exit(held.ok() && *held ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // The dead holder's file is still there, so the next acquire has to see that its holder is
    // gone rather than simply find no file.
    ASSERT_TRUE(QFileInfo::exists(folder.file(kLockFile)));

    ProgramFolderLock next(folder.path());
    EXPECT_TRUE(taken(next));
}

TEST(ProgramFolderLock, ALiveHolderKeepsItsLockHoweverOldItsFile)
{
    TempFolder folder;
    int ready[2];
    // The pipe lets the child report whether it got the lock, and the parent waits on it before
    // aging the file.
    ASSERT_EQ(pipe(ready), 0);
    const QByteArray path = folder.path().toLocal8Bit();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ProgramFolderLock lock(QString::fromLocal8Bit(path));
        const Result<bool> held = lock.acquire();
        const char answer = held.ok() && *held ? '1' : '0';
        if (write(ready[1], &answer, 1) != 1)
            _exit(1);
        // The child keeps its lock by staying alive until the parent kills it.
        for (;;)
            pause();
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, '1');
    // An hour-old file of a live holder must still count as held: age alone never makes a lock
    // stale.
    age(folder.file(kLockFile));

    ProgramFolderLock second(folder.path());
    EXPECT_FALSE(taken(second));
    EXPECT_TRUE(QFileInfo::exists(folder.file(kLockFile)));

    kill(child, SIGKILL);
    int status = 0;
    // waitpid reaps the killed child so it is fully gone before the same refused object tries
    // again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    close(ready[1]);
    // The very object refused earlier can take the lock once its holder has died.
    EXPECT_TRUE(taken(second)) << "the holder is gone";
}

TEST(ProgramFolderLock, ALockFileWithoutReadableHolderIsTakenOver)
{
    // A holder killed while it wrote its lock leaves an empty file; a damaged one holds garbage.
    const struct {
        const char *what;
        QByteArray contents;
        bool old;
    } cases[] = {
        {"empty, left just now", QByteArray(), false},
        {"empty, left long ago", QByteArray(), true},
        {"garbage", QByteArray("\x01\xff\nnot a lock\n"), false},
        {"garbage naming a live process", QByteArray::number(qint64(getpid())) + "\nsomething\n", true},
    };
    // Each case writes a lock file with the given contents, dated an hour back when old is set;
    // the last starts with the pid of this live test process, yet its contents are still not taken
    // as a holder.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeBytes(folder.file(kLockFile), c.contents);
        if (c.old)
            age(folder.file(kLockFile));
        ProgramFolderLock lock(folder.path());
        EXPECT_TRUE(taken(lock));
        ProgramFolderLock second(folder.path());
        // The takeover must give a working lock, not just a successful call.
        EXPECT_FALSE(taken(second)) << "the new holder keeps it";
    }
}

TEST(ProgramFolderLock, AFolderInPlaceOfTheLockIsAClearError)
{
    TempFolder folder;
    // A directory with the lock file's name blocks the lock; acquire must fail rather than report
    // the folder as held.
    ASSERT_TRUE(QDir(folder.path()).mkdir(kLockFile));
    ProgramFolderLock lock(folder.path());
    const Result<bool> held = lock.acquire();
    ASSERT_FALSE(held.ok());
    EXPECT_TRUE(held.message().contains(kLockFile)) << held.message().toStdString();
    // The message names the lock file and says it is a folder (папка).
    EXPECT_TRUE(held.message().contains(QStringLiteral("папка"))) << held.message().toStdString();
    EXPECT_TRUE(QFileInfo(folder.file(kLockFile)).isDir()) << "the folder is left as it is";
}
