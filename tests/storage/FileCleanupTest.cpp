#include "storage/DayFile.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::TempFolder;
using timetable::test::writeBytes;
using timetable::test::writeWindows1251;

namespace {

struct FileExpectation {
    QString path;  // relative to the program folder
    bool kept;
};

class FileCleanup : public ::testing::Test {
protected:
    void makeFiles(const QList<FileExpectation> &files)
    {
        for (const FileExpectation &f : files) {
            if (f.path.endsWith(QStringLiteral(".ini")))
                writeWindows1251(folder.file(f.path), {QStringLiteral("ver.2.0"), QStringLiteral("6#0#"), QString()});
            else
                writeBytes(folder.file(f.path), QByteArray("PK\x03\x04", 4));
        }
    }

    void expectFiles(const QList<FileExpectation> &files)
    {
        for (const FileExpectation &f : files)
            EXPECT_EQ(QFileInfo::exists(folder.file(f.path)), f.kept) << f.path.toStdString();
    }

    TempFolder folder;
};

TEST_F(FileCleanup, DeletesDayFilesAndDocumentsDatedBeforeTheDateAndKeepsTheRest)
{
    const QList<FileExpectation> files{
        {QStringLiteral("r_data/31.08.2024.ini"), false},
        {QStringLiteral("r_data/01.01.2024.ini"), false},
        {QStringLiteral("r_data/31.12.2023.ini"), false},
        {QStringLiteral("r_data/01.09.2024.ini"), true},
        {QStringLiteral("r_data/02.09.2024.ini"), true},
        {QStringLiteral("r_data/01.09.2025.ini"), true},
        {QStringLiteral("r_data/notes.ini"), true},
        {QStringLiteral("r_data/32.08.2024.ini"), true},
        {QStringLiteral("r_data/2024-08-30.ini"), true},
        {QStringLiteral("r_data/30.08.2024.ini.bak"), true},
        {QStringLiteral("r_data/30.08.2024.docx"), true},
        {QStringLiteral("raspisanie/30.08.2024.docx"), false},
        {QStringLiteral("raspisanie/30.08.2024.xlsx"), false},
        {QStringLiteral("raspisanie/01.09.2024.docx"), true},
        {QStringLiteral("raspisanie/05.09.2024.xlsx"), true},
        {QStringLiteral("raspisanie/30.08.2024.ini"), true},
        {QStringLiteral("raspisanie/30.08.2024.pdf"), true},
        {QStringLiteral("raspisanie/Сетка.docx"), true},
        {QStringLiteral("setka/30.08.2024.xlsx"), true},
        {QStringLiteral("30.08.2024.ini"), true},
    };
    makeFiles(files);

    EXPECT_EQ(deleteOldTimetableFiles(folder.path(), QDate(2024, 9, 1)), 5);
    expectFiles(files);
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
    makeFiles(files);
    EXPECT_EQ(deleteOldTimetableFiles(folder.path(), QDate(2025, 1, 1)), 3);
    expectFiles(files);
}

TEST_F(FileCleanup, WithoutTheFoldersNothingHappens)
{
    EXPECT_EQ(deleteOldTimetableFiles(folder.path(), QDate(2030, 1, 1)), 0);
    EXPECT_EQ(deleteOldTimetableFiles(folder.file(QStringLiteral("no such folder")), QDate(2030, 1, 1)), 0);
}

TEST_F(FileCleanup, TheFoldersThemselvesStayWhenEveryFileGoes)
{
    const QList<FileExpectation> files{
        {QStringLiteral("r_data/01.03.2024.ini"), false},
        {QStringLiteral("raspisanie/01.03.2024.docx"), false},
    };
    makeFiles(files);
    EXPECT_EQ(deleteOldTimetableFiles(folder.path(), QDate(2024, 3, 2)), 2);
    expectFiles(files);
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("r_data"))).exists());
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("raspisanie"))).exists());
}

}  // namespace
