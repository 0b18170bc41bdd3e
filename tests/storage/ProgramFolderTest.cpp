#include "storage/ProgramFolder.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace timetable;
using timetable::test::readBytes;
using timetable::test::TempFolder;
using timetable::test::writeBytes;

TEST(ProgramFolder, CreatesTheThreeFoldersAndKeepsExistingOnes)
{
    TempFolder folder;
    writeBytes(folder.file(QStringLiteral("r_data/01.09.2024.ini")), "ver.2.0\r\n");
    const ProgramFolder program(folder.path());
    ASSERT_TRUE(program.createFolders().ok());
    for (const QString &name : {QStringLiteral("r_data"), QStringLiteral("setka"), QStringLiteral("raspisanie")})
        EXPECT_TRUE(QFileInfo(folder.file(name)).isDir()) << name.toStdString();
    EXPECT_EQ(readBytes(folder.file(QStringLiteral("r_data/01.09.2024.ini"))), QByteArray("ver.2.0\r\n"));
    EXPECT_TRUE(program.createFolders().ok());
}

TEST(ProgramFolder, AFileInPlaceOfAFolderIsReported)
{
    TempFolder folder;
    writeBytes(folder.file(QStringLiteral("setka")), "not a folder");
    const Status s = ProgramFolder(folder.path()).createFolders();
    EXPECT_FALSE(s.ok());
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
    EXPECT_EQ(readBytes(folder.file(QStringLiteral("data.000"))), QByteArray("template"));
}

TEST(ProgramFolder, TemplateNeverOverwritesTheDatabase)
{
    TempFolder folder;
    writeBytes(folder.file(QStringLiteral("data.000")), "template");
    writeBytes(folder.file(QStringLiteral("data.bcs")), "school");
    const QString chosen = ProgramFolder(folder.path()).chooseDatabaseFile();
    EXPECT_EQ(QFileInfo(chosen).absoluteFilePath(), QFileInfo(folder.file(QStringLiteral("data.bcs"))).absoluteFilePath());
    EXPECT_EQ(readBytes(chosen), QByteArray("school"));
}

TEST(ProgramFolder, DemoDatabaseIsPreferred)
{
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
    EXPECT_FALSE(QFileInfo::exists(chosen));
}

TEST(SingleInstanceLock, ASecondCopyIsRefusedWhileTheFirstRuns)
{
    TempFolder folder;
    {
        SingleInstanceLock first(folder.path());
        ASSERT_TRUE(first.acquire());
        SingleInstanceLock second(folder.path());
        EXPECT_FALSE(second.acquire());
        EXPECT_FALSE(second.acquire());

        // Another program folder is another school.
        TempFolder other;
        SingleInstanceLock elsewhere(other.path());
        EXPECT_TRUE(elsewhere.acquire());
    }
    SingleInstanceLock later(folder.path());
    EXPECT_TRUE(later.acquire());
}

TEST(SingleInstanceLock, TheMarkGoesWhenTheFirstCopyEndsAbnormally)
{
    TempFolder folder;
    const QByteArray path = folder.path().toLocal8Bit();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first copy takes the folder and dies without releasing it.
        SingleInstanceLock lock(QString::fromLocal8Bit(path));
        _exit(lock.acquire() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_FALSE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    SingleInstanceLock next(folder.path());
    EXPECT_TRUE(next.acquire());
}
