/*
 * Provides a fixed set of dated timetable files for clean-up tests, with a way to create them and
 * a way to check the folder afterwards. makeFiles and expectFiles take the same list, so a test
 * creates the files, runs the clean-up, then checks what is left.
 */
#include "DatedFiles.h"

#include <QByteArray>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace timetable::test {

const QList<FileExpectation> &filesAroundSeptemberFirst()
{
    // The list expects a file to go only when its whole name is a real DD.MM.YYYY date before 1
    // September 2024, as a .ini in r_data or a .docx or .xlsx in raspisanie. Impossible dates,
    // other formats, extensions and folders, and the top folder are kept. A backup is judged by
    // the date of the name it copies, not by the date after .old-.
    static const QList<FileExpectation> files{
        {QStringLiteral("r_data/31.08.2024.ini"), false},
        {QStringLiteral("r_data/01.01.2024.ini"), false},
        {QStringLiteral("r_data/31.12.2023.ini"), false},
        {QStringLiteral("r_data/15.12.2023.ini"), false},
        {QStringLiteral("r_data/01.09.2024.ini"), true},
        {QStringLiteral("r_data/02.09.2024.ini"), true},
        {QStringLiteral("r_data/01.09.2025.ini"), true},
        {QStringLiteral("r_data/notes.ini"), true},
        {QStringLiteral("r_data/32.08.2024.ini"), true},
        {QStringLiteral("r_data/2024-08-30.ini"), true},
        {QStringLiteral("r_data/30.08.2024.ini.bak"), true},
        {QStringLiteral("r_data/30.08.2024.ini.old-05.09.2026"), false},
        {QStringLiteral("r_data/15.12.2023.ini.old-01.02.2024-2"), false},
        {QStringLiteral("r_data/01.09.2024.ini.old-01.09.2026"), true},
        {QStringLiteral("r_data/30.08.2024.ini.old-notadate"), true},
        {QStringLiteral("r_data/30.08.2024.ini.old"), true},
        {QStringLiteral("r_data/notes.ini.old-05.09.2026"), true},
        {QStringLiteral("r_data/30.08.2024.docx"), true},
        {QStringLiteral("raspisanie/30.08.2024.docx"), false},
        {QStringLiteral("raspisanie/30.08.2024.xlsx"), false},
        {QStringLiteral("raspisanie/01.09.2024.docx"), true},
        {QStringLiteral("raspisanie/03.09.2024.xlsx"), true},
        {QStringLiteral("raspisanie/05.09.2024.xlsx"), true},
        {QStringLiteral("raspisanie/30.08.2024.ini"), true},
        {QStringLiteral("raspisanie/30.08.2024.pdf"), true},
        {QStringLiteral("raspisanie/Сетка.docx"), true},
        {QStringLiteral("setka/30.08.2024.xlsx"), true},
        {QStringLiteral("30.08.2024.ini"), true},
    };
    return files;
}

void makeFiles(const TempFolder &folder, const QList<FileExpectation> &files)
{
    for (const FileExpectation &f : files) {
        // Only names ending in .ini get day-file text, so .ini.bak and .ini.old- backups get
        // document bytes instead.
        if (f.path.endsWith(QStringLiteral(".ini")))
            writeWindows1251(folder.file(f.path), {QStringLiteral("ver.2.0"), QStringLiteral("6#0#"), QString()});
        else
            writeBytes(folder.file(f.path), QByteArray("PK\x03\x04", 4));
    }
}

void expectFiles(const TempFolder &folder, const QList<FileExpectation> &files)
{
    for (const FileExpectation &f : files)
        EXPECT_EQ(QFileInfo::exists(folder.file(f.path)), f.kept) << f.path.toStdString();
}

}  // namespace timetable::test
