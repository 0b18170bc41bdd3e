/*
 * Checks where exported documents are placed and how they are written. dayDocumentPath and
 * gridDocumentPath build names under the raspisanie and setka folders, with the extension chosen
 * by format. replaceFile gives a writer callback a separate path and puts the result in place only
 * when the writer succeeds. writeDayDocument and writeGridDocument go through it for both Excel
 * and Word. Failures come back as a Status whose message is in Russian and names the file with
 * native separators.
 */
#include "ExportSamples.h"
#include "OfficeFiles.h"
#include "TestFiles.h"

#include "output/DocumentFiles.h"
#include "output/DocxFile.h"
#include "output/ExcelLayout.h"
#include "output/WordLayout.h"
#include "output/XlsxFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

TEST(DocumentFiles, DayDocumentsGoIntoRaspisanieAndTheGridIntoSetka)
{
    // Day files are named by their date as two-digit day and month followed by the year; the grid
    // file has a fixed name.
    const QString folder = QStringLiteral("/школа");
    EXPECT_EQ(dayDocumentPath(folder, QDate(2024, 9, 4), DocumentFormat::Excel), QStringLiteral("/школа/raspisanie/04.09.2024.xlsx"));
    EXPECT_EQ(dayDocumentPath(folder, QDate(2025, 1, 31), DocumentFormat::Word), QStringLiteral("/школа/raspisanie/31.01.2025.docx"));
    EXPECT_EQ(gridDocumentPath(folder, DocumentFormat::Excel), QStringLiteral("/школа/setka/Сетка.xlsx"));
    EXPECT_EQ(gridDocumentPath(folder, DocumentFormat::Word), QStringLiteral("/школа/setka/Сетка.docx"));
}

TEST(DocumentFiles, AFailedWriteLeavesTheOlderFileAndNoPieceOfTheNewOne)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("raspisanie/04.09.2024.xlsx"));
    writeBytes(path, "older");
    // The writer receives the path of a separate piece file, not the target, so writing "half"
    // there and then failing must leave "older" in place.
    const Status status = replaceFile(path, [](const QString &part) {
        writeBytes(part, "half");
        return Status::failure(QStringLiteral("disk full"));
    });
    ASSERT_FALSE(status.ok());
    EXPECT_TRUE(status.message().contains(QDir::toNativeSeparators(path))) << status.message().toStdString();
    EXPECT_TRUE(hasCyrillic(status.message()));
    EXPECT_EQ(readBytes(path), QByteArray("older"));
    // Hidden files are listed too, so a leftover piece would be caught even if it were hidden.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("raspisanie"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("04.09.2024.xlsx")});
}

TEST(DocumentFiles, ACompleteWriteReplacesTheOlderFile)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("setka/Сетка.docx"));
    writeBytes(path, "older");
    const Status status = replaceFile(path, [](const QString &part) {
        writeBytes(part, "newer");
        return Status::success();
    });
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    EXPECT_EQ(readBytes(path), QByteArray("newer"));
    // After success only the target file remains in the folder, and it holds the new bytes.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("setka"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Сетка.docx")});
}

TEST(DocumentFiles, AFolderThatCannotBeMadeIsToldWithTheFilesName)
{
    TempFolder folder;
    // A plain file named raspisanie blocks the folder from being made, so replaceFile must fail
    // before it calls the writer.
    writeBytes(folder.file(QStringLiteral("raspisanie")), "a file where the folder should be");
    const QString path = folder.file(QStringLiteral("raspisanie/04.09.2024.docx"));
    bool called = false;
    const Status status = replaceFile(path, [&called](const QString &) {
        called = true;
        return Status::success();
    });
    ASSERT_FALSE(status.ok());
    EXPECT_FALSE(called);
    EXPECT_TRUE(status.message().contains(QDir::toNativeSeparators(path)));
}

TEST(DocumentFiles, AMissingFolderIsMade)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("raspisanie/04.09.2024.xlsx"));
    // The raspisanie folder does not exist yet, so the write must create it.
    const Status status = writeDayDocument(sampleDay(ClassLayout::InRow, false, true), DocumentFormat::Excel, path);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    EXPECT_EQ(packageProblem(path), QString());
    const std::optional<OfficeTable> sheet = readFirstSheet(path);
    ASSERT_TRUE(sheet.has_value());
    // In the row layout, row 2, column 2 holds the first class header.
    EXPECT_EQ(sheet->text(2, 2), QStringLiteral("5А"));
}

TEST(DocumentFiles, BothFormatsOfBothExportsAreSoundPackages)
{
    TempFolder folder;
    // The day and grid files in each format go through the whole write path, and packageProblem
    // must find nothing wrong in any of the four packages.
    for (const DocumentFormat format : {DocumentFormat::Excel, DocumentFormat::Word}) {
        const QString day = dayDocumentPath(folder.path(), QDate(2024, 9, 4), format);
        const QString grid = gridDocumentPath(folder.path(), format);
        ASSERT_TRUE(writeDayDocument(sampleDay(ClassLayout::InColumn, true, false), format, day).ok());
        ASSERT_TRUE(writeGridDocument(sampleGrid(ClassLayout::InColumn, true, true), format, grid).ok());
        EXPECT_EQ(packageProblem(day), QString()) << day.toStdString();
        EXPECT_EQ(packageProblem(grid), QString()) << grid.toStdString();
    }
}

// Where the writers themselves fail (here: a file stands where their folder should be), the
// reason is Russian too.
TEST(DocumentFiles, TheWritersFailuresAreSaidInRussian)
{
    TempFolder folder;
    // writeWorkbook and writeDocument are called directly, without replaceFile, so this checks the
    // writers' own message when a file stands in place of their folder.
    writeBytes(folder.file(QStringLiteral("plain")), "a file");
    const DayExportData day = sampleDay(ClassLayout::InRow, false, true);
    const Status workbook = writeWorkbook(daySheet(day), folder.file(QStringLiteral("plain/day.xlsx")));
    const Status document = writeDocument(dayDocument(day), folder.file(QStringLiteral("plain/day.docx")));
    for (const Status &status : {workbook, document}) {
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.message(), QStringLiteral("на пути к файлу вместо папки стоит файл"));
    }
}

TEST(DocumentFiles, AFolderWhereTheFileGoesIsLeftAsItIsAndToldInRussian)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("raspisanie/04.09.2024.docx"));
    // mkpath makes the target path itself a folder; replaceFile must refuse without calling the
    // writer and must leave that folder in place.
    ASSERT_TRUE(QDir().mkpath(path));
    bool called = false;
    const Status status = replaceFile(path, [&called](const QString &) {
        called = true;
        return Status::success();
    });
    ASSERT_FALSE(status.ok());
    EXPECT_FALSE(called);
    EXPECT_TRUE(status.message().contains(QStringLiteral("на месте файла стоит папка с тем же именем")))
        << status.message().toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

}  // namespace
}  // namespace timetable::test
