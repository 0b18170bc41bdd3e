/*
 * Checks that storage failures become Russian messages. SQLite driver errors go through
 * databaseProblem and commonDatabaseProblem, failed opens of QFile and QSaveFile through
 * fileProblem, and errno values or std::error_code through systemProblem. Each test builds the
 * failing input itself: either a QSqlError with a chosen native code and driver text, or a real
 * path in a temporary folder. The returned text is compared exactly. The file tests also require
 * the same reason to show up inside the messages of writeTextFileLines and readTextFileLines.
 */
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

// One database case: the native code as the driver gives it, the driver's English text, the exact
// Russian message expected, and whether commonDatabaseProblem must recognise it.
struct DriverCase {
    // Held as text because QSqlError takes the native code as a string; one case gives no code at
    // all.
    const char *code;
    const char *driverText;
    QString said;
    // True for the file-level failures in the table (damaged file, lock, read-only, permissions,
    // full disk, open failure, I/O). False for missing tables or columns, failed queries, limits,
    // memory and unknown errors.
    bool common;
};

// The driver's text is English and may hold the statement: it never reaches the message.
TEST(SystemErrors, DatabaseFailuresAreSaidInRussianWithoutTheDriversText)
{
    // Ending shared by the missing-table and missing-column messages, appended here just as the
    // expected text reads.
    const QString missing = QStringLiteral("она повреждена или изменена другой программой");
    // The code-1 rows show that the code alone does not choose the message; the driver text tells
    // a damaged file from a missing table, a missing column or a failed query. A plain name is cut
    // out and quoted, as «3_kl» from "table Nagruzka has no column named 3_kl". The name "x' OR 1"
    // is not echoed and falls to the general query message. Extended code 266 maps like a disk
    // error, and unknown code 1000 maps like a case with no code.
    const DriverCase cases[] = {
        {"26", "file is not a database", QStringLiteral("файл поврежден или не является базой данных"), true},
        {"11", "database disk image is malformed", QStringLiteral("файл поврежден или не является базой данных"), true},
        {"1", "unsupported file format", QStringLiteral("файл поврежден или не является базой данных"), true},
        {"1", "malformed database schema (Klass)", QStringLiteral("файл поврежден или не является базой данных"), true},
        {"5", "database is locked", QStringLiteral("база данных занята другой программой, повторите позже"), true},
        {"6", "database table is locked", QStringLiteral("база данных занята другой программой, повторите позже"), true},
        {"8", "attempt to write a readonly database", QStringLiteral("файл или диск доступен только для чтения"), true},
        {"3", "access permission denied", QStringLiteral("нет прав доступа к файлу"), true},
        {"13", "database or disk is full", QStringLiteral("на диске не осталось места"), true},
        {"14", "unable to open database file", QStringLiteral("файл не удалось открыть: нет такой папки или нет прав доступа"), true},
        {"266", "disk I/O error", QStringLiteral("ошибка чтения или записи диска"), true},  // an extended code
        {"1", "no such table: Nosuch", QStringLiteral("в базе данных нет таблицы «Nosuch»: ") + missing, false},
        {"1", "no such column: 7_kl", QStringLiteral("в базе данных нет столбца «7_kl»: ") + missing, false},
        {"1", "table Nagruzka has no column named 3_kl", QStringLiteral("в базе данных нет столбца «3_kl»: ") + missing, false},
        {"1", "near \"SET\": syntax error",
         QStringLiteral("запрос к базе данных не выполнен: в ней нет нужной таблицы или столбца, или она повреждена"), false},
        {"1", "no such column: x' OR 1", 
         QStringLiteral("запрос к базе данных не выполнен: в ней нет нужной таблицы или столбца, или она повреждена"), false},
        {"19", "UNIQUE constraint failed: Klass.id", QStringLiteral("изменение нарушает правила базы данных"), false},
        {"18", "string or blob too big", QStringLiteral("значение слишком велико для базы данных"), false},
        {"7", "out of memory", QStringLiteral("не хватает памяти"), false},
        {"", "Driver not loaded", QStringLiteral("непредвиденная ошибка базы данных"), false},
        {"1000", "something new", QStringLiteral("непредвиденная ошибка базы данных"), false},
    };
    for (const DriverCase &c : cases) {
        // Tags any failure in the loop with the driver text of the case.
        SCOPED_TRACE(c.driverText);
        // Every case runs under two driver summaries, so the message may depend only on the code
        // and the database text.
        for (const char *driver : {"Unable to execute statement", "Unable to fetch row"}) {
            // Arguments are driver text, database text, type and native code, in that order.
            const QSqlError error(QString::fromLatin1(driver), QString::fromLatin1(c.driverText), QSqlError::StatementError,
                                  QString::fromLatin1(c.code));
            EXPECT_EQ(databaseProblem(error), c.said);
            // Only presence is compared here, so this line checks which cases count as common, not
            // their wording.
            EXPECT_EQ(commonDatabaseProblem(error).has_value(), c.common);
        }
    }
}

TEST(SystemErrors, FilesThatCannotBeOpenedAreExplainedInRussian)
{
    // A real folder and a plain file, so the open failures below come from the operating system.
    TempFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("folder"))));
    writeBytes(folder.file(QStringLiteral("plain")), "x");

    // Opening a QSaveFile on a folder path must fail and be reported as a folder where a file was
    // expected.
    QSaveFile directory(folder.file(QStringLiteral("folder")));
    ASSERT_FALSE(directory.open(QIODevice::WriteOnly));
    EXPECT_EQ(fileProblem(directory), QStringLiteral("это папка, а не файл"));

    // The path runs through the plain file as if it were a folder, and the message must name that
    // part, «plain».
    QFile underAFile(folder.file(QStringLiteral("plain/x.ini")));
    ASSERT_FALSE(underAFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(fileProblem(underAFile), QStringLiteral("на месте папки «plain» находится файл"));

    // The parent folder does not exist, and the message must name it rather than give a general
    // not-found text.
    QFile missingFolder(folder.file(QStringLiteral("nowhere/x.ini")));
    ASSERT_FALSE(missingFolder.open(QIODevice::ReadOnly));
    EXPECT_EQ(fileProblem(missingFolder), QStringLiteral("папка «nowhere» не найдена"));

    // The same reasons reach the messages of reading and writing text files.
    const Status written = writeTextFileLines(folder.file(QStringLiteral("folder")), {QStringLiteral("x")},
                                              QStringLiteral("folder"));
    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(written.message().contains(QStringLiteral("это папка, а не файл"))) << written.message().toStdString();
    // The English system wording must not leak through; the word directory stands for it.
    EXPECT_FALSE(written.message().contains(QStringLiteral("directory"))) << written.message().toStdString();
    // Reading the folder path must fail with the same Russian reason.
    const Result<QStringList> read = readTextFileLines(folder.file(QStringLiteral("folder")), QStringLiteral("folder"));
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.message().contains(QStringLiteral("это папка, а не файл"))) << read.message().toStdString();
}

TEST(SystemErrors, TheSystemsErrorCodesAreSaidInRussian)
{
    // Each errno value paired with its Russian text. EPROTO has no text of its own, so it must
    // fall back to the general message with the number filled in by arg.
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
        // The std::error_code overload, reached through std::errc, must give the same text as the
        // plain integer.
        EXPECT_EQ(systemProblem(std::make_error_code(std::errc(code))), russian) << code;
    }
}

}  // namespace
