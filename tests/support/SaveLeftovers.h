#pragma once

#include "TestFiles.h"

#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace timetable::test {

// What a program folder holds beside a day file after saves were killed, and files of the
// user's that only look like them. Paths are relative to the program folder.
struct SaveLeftovers {
    QStringList killedSaves;  // temporary files of the program's own saves
    QStringList usersFiles;   // everything else, whatever its name resembles
};

// Writes the leftovers around the day file `dayFile` ("r_data/07.09.2026.ini") of the folder.
inline SaveLeftovers placeSaveLeftovers(const TempFolder &folder, const QString &dayFile)
{
    const QString dir = QFileInfo(dayFile).path() + QLatin1Char('/');
    const QString name = QFileInfo(dayFile).fileName();
    SaveLeftovers leftovers;
    leftovers.killedSaves = {dir + QLatin1Char('.') + name + QStringLiteral(".tmp-qWeRtY12"),
                             QStringLiteral("recovery/.07.09.2026.json.tmp-AbCd0123")};
    leftovers.usersFiles = {dayFile + QStringLiteral(".backup"),         dayFile + QStringLiteral(".copy01"),
                            dayFile + QStringLiteral(".AbC123"),         dayFile + QStringLiteral(".old-01.09.2026"),
                            dayFile + QStringLiteral(".tmp-qWeRtY12"),   dir + QLatin1Char('.') + name + QStringLiteral(".tmp-short"),
                            dir + QStringLiteral(".tmp-qWeRtY12"),       QStringLiteral(".") + name + QStringLiteral(".tmp-qWeRtY12")};
    for (const QString &file : leftovers.killedSaves + leftovers.usersFiles)
        writeBytes(folder.file(file), "ver.2.0\r\n");
    return leftovers;
}

// Success when the killed saves' files are gone and every file of the user's is still there.
inline ::testing::AssertionResult onlyKilledSavesRemoved(const TempFolder &folder, const SaveLeftovers &leftovers)
{
    QStringList wrong;
    for (const QString &path : leftovers.killedSaves) {
        if (QFileInfo::exists(folder.file(path)))
            wrong << QStringLiteral("kept ") + path;
    }
    for (const QString &path : leftovers.usersFiles) {
        if (!QFileInfo::exists(folder.file(path)))
            wrong << QStringLiteral("removed ") + path;
    }
    if (wrong.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong.join(QStringLiteral(", ")).toStdString();
}

}  // namespace timetable::test
