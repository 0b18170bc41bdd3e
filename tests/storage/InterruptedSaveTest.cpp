// A program saving a day of 200 classes and the weekly grid is killed at random moments: the
// day file is always one whole version, and the database is always sound and holds one whole
// version of the grid. Beside the day file a kill leaves at most the program's own temporary
// file, which the clean-up under the folder's lock removes.

#include "SavedVariants.h"

#include "storage/AtomicFile.h"
#include "storage/ProgramFolder.h"
#include "storage/ReferenceStore.h"
#include "storage/SchemaChanges.h"
#include "storage/WeekGridStore.h"

#include "TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <random>

using namespace timetable;
using namespace timetable::test;

namespace {

// 200 kills take minutes under the sanitizers; the default keeps the suite short.
int killRounds()
{
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("TIMETABLE_KILL_ROUNDS", &ok);
    return ok && rounds > 0 ? rounds : 12;
}

// The next line the saver prints.
QByteArray nextLine(QProcess &saver)
{
    while (!saver.canReadLine()) {
        if (!saver.waitForReadyRead(120000))
            return saver.readAllStandardError();
    }
    return saver.readLine();
}

QString integrityOf(const QString &databaseFile)
{
    QString answer;
    {
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("integrity"));
        sql.setDatabaseName(databaseFile);
        if (sql.open()) {
            QSqlQuery query(sql);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                answer = query.value(0).toString();
        }
        sql.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("integrity"));
    return answer;
}

// The version of the grid stored in the database, -1 for a mixture.
int storedGridVersion(const QString &databaseFile)
{
    Result<std::unique_ptr<Database>> db = Database::open(databaseFile);
    EXPECT_TRUE(db.ok()) << db.message().toStdString();
    ReferenceData reference;
    WeekGrid grid;
    if (!db || !loadTeachersAndClasses(**db, reference) || !loadWeekGrid(**db, grid, reference))
        return -1;
    return gridVersion(grid);
}

class InterruptedSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        Result<std::unique_ptr<Database>> created = Database::create(databaseFile(), kSavedSlots);
        ASSERT_TRUE(created.ok()) << created.message().toStdString();
        Database &db = **created;
        {
            Database::Transaction tx(db);
            for (int k = 1; k <= kSavedClasses; ++k)
                ASSERT_TRUE(addClass(db, QStringLiteral("%1%2").arg(k % 11 + 1).arg(QChar(0x0430 + k % 32))).ok());
            ASSERT_TRUE(tx.commit().ok());
        }
        ReferenceData reference;
        ASSERT_TRUE(loadTeachersAndClasses(db, reference).ok());
        // Both versions as whole files, and version 1 in place before the first kill.
        for (const int version : {0, 1}) {
            const QString path = scratch.file(QStringLiteral("version%1.ini").arg(version));
            ASSERT_TRUE(writeDayFile(path, savedDay(version, reference)).ok());
            versions[version] = readBytes(path);
        }
        ASSERT_TRUE(writeDayFile(dayFile(), savedDay(1, reference)).ok());
        WeekGrid grid;
        ASSERT_TRUE(loadWeekGrid(db, grid, reference).ok());
        fillGrid(grid, 1);
        ASSERT_TRUE(saveWeekGrid(db, grid, reference, kSavedSlots).ok());
    }

    QString databaseFile() const { return folder.file(QStringLiteral("data.bcs")); }
    QString dayFile() const { return folder.file(QStringLiteral("r_data/01.09.2026.ini")); }
    QStringList dayFolderFiles() const
    {
        return QDir(folder.file(QStringLiteral("r_data"))).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    TempFolder folder;
    TempFolder scratch;
    QByteArray versions[2];
};

}  // namespace

TEST_F(InterruptedSave, TheDayFileAndTheDatabaseStayWholeWhateverMomentTheSaverIsKilled)
{
    // How long one save of the day and the grid takes here: the kills fall anywhere in the
    // first two saves after the start.
    QElapsedTimer timer;
    {
        QProcess saver;
        saver.start(QStringLiteral(SAVING_CHILD), {folder.path()});
        ASSERT_EQ(nextLine(saver), QByteArray("ready\n"));
        timer.start();
        ASSERT_EQ(nextLine(saver), QByteArray("saved\n"));
        saver.kill();
        ASSERT_TRUE(saver.waitForFinished());
    }
    std::mt19937 random(20260901);
    std::uniform_int_distribution<qint64> pause(0, 2 * timer.elapsed());

    const int rounds = killRounds();
    int changed = 0;
    int leftTemporary = 0;
    QByteArray dayBefore = readBytes(dayFile());
    int gridBefore = storedGridVersion(databaseFile());
    for (int round = 1; round <= rounds && !HasFailure(); ++round) {
        SCOPED_TRACE(testing::Message() << "kill " << round);
        QProcess saver;
        saver.start(QStringLiteral(SAVING_CHILD), {folder.path()});
        ASSERT_EQ(nextLine(saver), QByteArray("ready\n"));
        QThread::msleep(unsigned(pause(random)));
        saver.kill();
        ASSERT_TRUE(saver.waitForFinished());

        const QByteArray day = readBytes(dayFile());
        EXPECT_TRUE(day == versions[0] || day == versions[1]) << "a day file of " << day.size() << " bytes";
        EXPECT_EQ(integrityOf(databaseFile()), QStringLiteral("ok"));
        const int grid = storedGridVersion(databaseFile());
        EXPECT_NE(grid, -1) << "the grid holds parts of both versions";
        if (day != dayBefore || grid != gridBefore)
            ++changed;

        QStringList beside = dayFolderFiles();
        beside.removeOne(QStringLiteral("01.09.2026.ini"));
        EXPECT_LE(beside.size(), 1) << beside.join(QLatin1Char(' ')).toStdString();
        for (const QString &name : beside)
            EXPECT_TRUE(isInterruptedWriteName(name)) << name.toStdString();
        leftTemporary += int(beside.size());
        removeInterruptedSaves(folder.path());
        EXPECT_EQ(dayFolderFiles(), QStringList{QStringLiteral("01.09.2026.ini")});
        dayBefore = day;
        gridBefore = grid;
    }
    // The kills met the saver both before and after it had saved something.
    if (rounds >= 10) {
        EXPECT_GT(changed, 0);
        EXPECT_LT(changed, rounds);
    }
    RecordProperty("kills", rounds);
    RecordProperty("changed", changed);
    RecordProperty("temporary files left", leftTemporary);
}
