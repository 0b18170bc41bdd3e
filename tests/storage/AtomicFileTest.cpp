/*
 * Tests writeFileAtomically, which puts the new contents in a temporary file beside the target and
 * then replaces the target, and the cleanup of temporary files an interrupted save left behind.
 * Success leaves only the target, with its permissions kept; failure leaves no temporary file and
 * makes no missing folder. A temporary name is a dot, the target's name, .tmp- and exactly eight
 * letters or digits, and the cases here pin isInterruptedWriteName to that shape.
 * removeInterruptedSaves uses it to delete leftovers from the day and recovery folders and reports
 * how many it removed.
 */
#include "storage/AtomicFile.h"
#include "storage/ProgramFolder.h"

#include "SaveLeftovers.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

// Hidden is needed so that the dot-named temporary files are listed too.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

TEST(AtomicFileWrite, ReplacesTheFileWholeAndLeavesNothingBeside)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("07.09.2026.ini"));
    // The old contents are longer than the new ones, so any bytes left over from them would show
    // in the comparison below.
    writeBytes(path, QByteArray(5000, 'x'));
    // Owner-only permissions, which the replacement must keep.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    const Status written = writeFileAtomically(path, "ver.2.0\r\n");
    ASSERT_TRUE(written.ok()) << written.message().toStdString();
    EXPECT_EQ(readBytes(path), QByteArray("ver.2.0\r\n"));
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("07.09.2026.ini")});
    // Group and others still have no read bit on the new file.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST(AtomicFileWrite, AFolderInTheFilesPlaceIsToldInRussianAndNoTemporaryFileStays)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("07.09.2026.ini"));
    // A folder occupies the target's path, so the final replace cannot succeed.
    ASSERT_TRUE(QDir().mkpath(path));

    const Status written = writeFileAtomically(path, "ver.2.0\r\n");
    EXPECT_FALSE(written.ok());
    EXPECT_TRUE(hasCyrillic(written.message())) << written.message().toStdString();
    // Nothing is left in the folder: the temporary file made for the write was removed again.
    EXPECT_EQ(filesIn(folder.path()), QStringList());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(AtomicFileWrite, AMissingFolderIsToldInRussianAndNotMade)
{
    TempFolder folder;
    // The target's parent folder does not exist.
    const Status written = writeFileAtomically(folder.file(QStringLiteral("missing/07.09.2026.ini")), "x");
    EXPECT_FALSE(written.ok());
    EXPECT_TRUE(hasCyrillic(written.message())) << written.message().toStdString();
    // The write does not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("missing"))));
}

TEST(AtomicFileWrite, TheTemporaryFileBesideTheTargetHasTheProgramsOwnMark)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("07.09.2026.ini"));
    // A name of the program's mark may have any letters and digits: the write picks another.
    QFile held(folder.file(QStringLiteral(".07.09.2026.ini.tmp-Xx000000")));
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writeFileAtomically(path, "ver.2.0\r\n").ok());
    // The held file is untouched and the target was written through another temporary name.
    EXPECT_EQ(filesIn(folder.path()),
              (QStringList{QStringLiteral(".07.09.2026.ini.tmp-Xx000000"), QStringLiteral("07.09.2026.ini")}));
}

struct NameCase {
    const char *name;
    bool temporary;
};

class InterruptedWriteName : public ::testing::TestWithParam<NameCase> {};

TEST_P(InterruptedWriteName, IsOnlyTheMarkOfTheProgramsTemporaryFiles)
{
    EXPECT_EQ(isInterruptedWriteName(QString::fromUtf8(GetParam().name)), GetParam().temporary);
}

// A name counts only with the leading dot, a target name before .tmp-, and exactly eight letters
// or digits after it; seven, nine or a dash fail.
INSTANTIATE_TEST_SUITE_P(Names, InterruptedWriteName,
                         ::testing::Values(NameCase{".07.09.2026.ini.tmp-AbCd0123", true},
                                           NameCase{".grid.json.tmp-zzzzzzzz", true},
                                           NameCase{"07.09.2026.ini.AbC123", false},
                                           NameCase{"07.09.2026.ini.backup", false},
                                           NameCase{"07.09.2026.ini.copy01", false},
                                           NameCase{"07.09.2026.ini.tmp-AbCd0123", false},
                                           NameCase{".07.09.2026.ini.tmp-AbCd012", false},
                                           NameCase{".07.09.2026.ini.tmp-AbCd01234", false},
                                           NameCase{".07.09.2026.ini.tmp-AbCd-123", false},
                                           NameCase{".tmp-AbCd0123", false},
                                           NameCase{".07.09.2026.ini.part", false}),
                         [](const ::testing::TestParamInfo<NameCase> &info) { return std::to_string(info.index); });

TEST(InterruptedSaves, OnlyTheProgramsTemporaryFilesInTheDayAndRecoveryFoldersAreRemoved)
{
    TempFolder folder;
    // placeSaveLeftovers lays out files under the folder and records which of them the cleanup is
    // expected to delete.
    const SaveLeftovers leftovers = placeSaveLeftovers(folder, QStringLiteral("r_data/07.09.2026.ini"));
    // Elsewhere in the program folder nothing is the program's temporary file.
    const QString elsewhere = QStringLiteral("raspisanie/.07.09.2026.docx.tmp-AbCd0123");
    writeBytes(folder.file(elsewhere), "x");

    // The returned count equals the number of leftovers expected to be deleted.
    EXPECT_EQ(removeInterruptedSaves(folder.path()), int(leftovers.killedSaves.size()));
    EXPECT_TRUE(onlyKilledSavesRemoved(folder, leftovers));
    EXPECT_TRUE(QFileInfo::exists(folder.file(elsewhere)));
}

}  // namespace
