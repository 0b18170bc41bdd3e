#include "storage/SystemErrors.h"
#include "storage/TextFile.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSqlError>

#include <gtest/gtest.h>

#include <cerrno>

using namespace timetable;
using timetable::test::TempFolder;
using timetable::test::writeBytes;

namespace {

struct DriverCase {
    const char *code;
    const char *driverText;
    QString expected;  // a part of the message
    bool keepsDriverText;
};

TEST(SystemErrors, CommonDatabaseFailuresAreSaidInRussian)
{
    const DriverCase cases[] = {
        {"26", "file is not a database", QStringLiteral("файл поврежден или не является базой данных"), false},
        {"11", "database disk image is malformed", QStringLiteral("файл поврежден"), false},
        {"5", "database is locked", QStringLiteral("занята другой программой"), false},
        {"6", "database table is locked", QStringLiteral("занята другой программой"), false},
        {"8", "attempt to write a readonly database", QStringLiteral("только для чтения"), false},
        {"3", "access permission denied", QStringLiteral("нет прав доступа"), false},
        {"13", "database or disk is full", QStringLiteral("на диске не осталось места"), false},
        {"14", "unable to open database file", QStringLiteral("не удалось открыть"), false},
        {"266", "disk I/O error", QStringLiteral("ошибка чтения или записи диска"), true},  // an extended code
        {"1", "no such table: Nosuch", QStringLiteral("no such table: Nosuch"), true},
    };
    for (const DriverCase &c : cases) {
        SCOPED_TRACE(c.code);
        const QSqlError error(QStringLiteral("Unable to execute statement"), QString::fromLatin1(c.driverText),
                              QSqlError::StatementError, QString::fromLatin1(c.code));
        const QString said = databaseProblem(error);
        EXPECT_TRUE(said.contains(c.expected)) << said.toStdString();
        EXPECT_EQ(said.contains(QString::fromLatin1(c.driverText)), c.keepsDriverText) << said.toStdString();
        EXPECT_EQ(commonDatabaseProblem(error).has_value(), c.code != std::string_view("1"));
    }
}

// Every failure is said in Russian first; the driver's English text only follows as the detail.
TEST(SystemErrors, UncommonDatabaseFailuresStartInRussian)
{
    const struct {
        const char *code;
        const char *driverText;
        QString kind;
    } cases[] = {
        {"1", "no such column: 7_kl", QStringLiteral("запрос к базе данных не выполнен")},
        {"19", "UNIQUE constraint failed: Klass.id", QStringLiteral("изменение нарушает правила базы данных")},
        {"18", "string or blob too big", QStringLiteral("значение слишком велико")},
        {"7", "out of memory", QStringLiteral("не хватает памяти")},
        {"", "Driver not loaded", QStringLiteral("непредвиденная ошибка базы данных")},
        {"1000", "something new", QStringLiteral("непредвиденная ошибка базы данных")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.driverText);
        const QSqlError error(QStringLiteral("Unable to execute statement"), QString::fromLatin1(c.driverText),
                              QSqlError::StatementError, QString::fromLatin1(c.code));
        const QString said = databaseProblem(error);
        EXPECT_TRUE(said.startsWith(c.kind)) << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral("(") + error.text() + QStringLiteral(")"))) << said.toStdString();
    }
}

TEST(SystemErrors, FilesThatCannotBeOpenedAreExplainedInRussian)
{
    TempFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("folder"))));
    writeBytes(folder.file(QStringLiteral("plain")), "x");

    QSaveFile directory(folder.file(QStringLiteral("folder")));
    ASSERT_FALSE(directory.open(QIODevice::WriteOnly));
    EXPECT_EQ(fileProblem(directory), QStringLiteral("это папка, а не файл"));

    QFile underAFile(folder.file(QStringLiteral("plain/x.ini")));
    ASSERT_FALSE(underAFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(fileProblem(underAFile), QStringLiteral("на месте папки «plain» находится файл"));

    QFile missingFolder(folder.file(QStringLiteral("nowhere/x.ini")));
    ASSERT_FALSE(missingFolder.open(QIODevice::ReadOnly));
    EXPECT_EQ(fileProblem(missingFolder), QStringLiteral("папка «nowhere» не найдена"));

    // The same reasons reach the messages of reading and writing text files.
    const Status written = writeTextFileLines(folder.file(QStringLiteral("folder")), {QStringLiteral("x")},
                                              QStringLiteral("folder"));
    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(written.message().contains(QStringLiteral("это папка, а не файл"))) << written.message().toStdString();
    EXPECT_FALSE(written.message().contains(QStringLiteral("directory"))) << written.message().toStdString();
    const Result<QStringList> read = readTextFileLines(folder.file(QStringLiteral("folder")), QStringLiteral("folder"));
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.message().contains(QStringLiteral("это папка, а не файл"))) << read.message().toStdString();
}

TEST(SystemErrors, TheSystemsErrorCodesAreSaidInRussian)
{
    const std::pair<int, QString> cases[] = {
        {EISDIR, QStringLiteral("это папка, а не файл")},
        {ENOENT, QStringLiteral("файл или папка не найдены")},
        {ENOTDIR, QStringLiteral("на пути к файлу вместо папки стоит файл")},
        {EACCES, QStringLiteral("нет прав доступа к файлу")},
        {EROFS, QStringLiteral("файл или диск доступен только для чтения")},
        {ENOSPC, QStringLiteral("на диске не осталось места")},
        {ENOTEMPTY, QStringLiteral("на месте файла стоит папка, в которой есть файлы")},
        {EXDEV, QStringLiteral("файл нельзя перенести на другой диск")},
        {EPROTO, QStringLiteral("системная ошибка с кодом %1").arg(EPROTO)},
    };
    for (const auto &[code, russian] : cases) {
        EXPECT_EQ(systemProblem(code), russian) << code;
        EXPECT_EQ(systemProblem(std::make_error_code(std::errc(code))), russian) << code;
    }
}

}  // namespace
