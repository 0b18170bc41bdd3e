/*
 * Checks deleteOldTimetableFiles, which removes dated files from the r_data and raspisanie folders
 * under a root when their date lies before a cut-off day, and returns how many it removed. Each
 * test creates files in its own temporary folder and runs the clean-up. Where a file list is used,
 * expectFiles then compares what is left with that list, which marks each file as kept or removed.
 * The cases cover comparing dates as dates, removing a day file's kept copy together with it,
 * missing folders giving zero, and the folders outliving their files.
 */
#include "storage/DayFile.h"

#include "DatedFiles.h"
#include "TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

// Each test gets a fresh temporary folder, so the counts returned reflect only the files that test
// created.
class FileCleanup : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(FileCleanup, DeletesDayFilesAndDocumentsDatedBeforeTheDateAndKeepsTheRest)
{
    // The list records, for each file, whether it should survive, and expectFiles checks exactly
    // that. The count expected below must stay in step with the entries meant to go.
    const QList<FileExpectation> &files = filesAroundSeptemberFirst();
    makeFiles(folder, files);

    // The count covers both folders together, day files and documents alike.
    EXPECT_EQ(*deleteOldTimetableFiles(folder.path(), QDate(2024, 9, 1)), 8);
    expectFiles(folder, files);
}

TEST_F(FileCleanup, TheCopyASaveKeptOfAnOldVersionFileGoesWithTheDayFilesOfItsDate)
{
    // The day file is first written in the old pipe-separated layout, so the save below meets an
    // earlier-version file and keeps a copy of it beside the new one.
    const QString dayFile = folder.file(QStringLiteral("r_data/30.08.2024.ini"));
    writeWindows1251(dayFile, {QStringLiteral("|Алгебра|"), QStringLiteral("|12|"), QString(), QStringLiteral("~end~")});
    DayFileContent content;
    content.classNames = {QStringLiteral("5а")};
    content.subjects = {{QStringLiteral("Алгебра")}};
    content.rooms = {{QStringLiteral("12")}};
    ASSERT_TRUE(writeDayFile(dayFile, content).ok());
    const QStringList kept = QDir(folder.file(QStringLiteral("r_data"))).entryList(QDir::Files);
    // The new day file and the kept copy; the joined names are printed if the count is off.
    ASSERT_EQ(kept.size(), 2) << kept.join(QLatin1Char(' ')).toStdString();

    // With the cut-off on the file's own day, nothing is older, so 0. A day later both the day
    // file and its copy go, so 2. The copy must therefore be recognised by the same date as its
    // day file.
    EXPECT_EQ(*deleteOldTimetableFiles(folder.path(), QDate(2024, 8, 30)), 0);
    EXPECT_EQ(*deleteOldTimetableFiles(folder.path(), QDate(2024, 8, 31)), 2);
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("r_data"))).entryList(QDir::Files).isEmpty());
}

TEST_F(FileCleanup, ComparesDatesNotTexts)
{
    // As texts "02.01.2025" sorts before "15.12.2024"; as dates it is later.
    const QList<FileExpectation> files{
        {QStringLiteral("r_data/02.01.2025.ini"), true},
        {QStringLiteral("r_data/15.12.2024.ini"), false},
        {QStringLiteral("r_data/31.12.2024.ini"), false},
        {QStringLiteral("raspisanie/10.01.2025.docx"), true},
        {QStringLiteral("raspisanie/29.12.2024.xlsx"), false},
    };
    makeFiles(folder, files);
    // The three entries marked false (two day files and one spreadsheet) are dated before the
    // cut-off and removed. The two marked true stay, although one sorts first as text.
    EXPECT_EQ(*deleteOldTimetableFiles(folder.path(), QDate(2025, 1, 1)), 3);
    expectFiles(folder, files);
}

TEST_F(FileCleanup, WithoutTheFoldersNothingHappens)
{
    // The temporary root has neither subfolder, and a root that does not exist is also no error:
    // both give 0.
    EXPECT_EQ(*deleteOldTimetableFiles(folder.path(), QDate(2030, 1, 1)), 0);
    EXPECT_EQ(*deleteOldTimetableFiles(folder.file(QStringLiteral("no such folder")), QDate(2030, 1, 1)), 0);
}

TEST_F(FileCleanup, TheFoldersThemselvesStayWhenEveryFileGoes)
{
    const QList<FileExpectation> files{
        {QStringLiteral("r_data/01.03.2024.ini"), false},
        {QStringLiteral("raspisanie/01.03.2024.docx"), false},
    };
    makeFiles(folder, files);
    EXPECT_EQ(*deleteOldTimetableFiles(folder.path(), QDate(2024, 3, 2)), 2);
    expectFiles(folder, files);
    // Only files are deleted; both folders remain even when they end up empty.
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("r_data"))).exists());
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("raspisanie"))).exists());
}

}  // namespace
