#include "app/EditorSession.h"

#include "GeneratedSchool.h"
#include "SaveLeftovers.h"
#include "ScriptedDialog.h"
#include "TestFiles.h"

#include "analysis/ToolbarActions.h"
#include "model/DateText.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

using namespace timetable;
using timetable::test::generated;
using timetable::test::readBytes;
using timetable::test::ScriptedDialog;
using timetable::test::TempFolder;
using timetable::test::writeBytes;
using timetable::test::writeWindows1251;

namespace {

const QDate kMonday = test::generatedMonday();

const QStringList kOldDay{QStringLiteral("1|Алгебра|Физика|"), QStringLiteral("2|История||"), QStringLiteral("12|14|"),
                          QStringLiteral("21|22|"), QStringLiteral("Экскурсия"), QStringLiteral("~end~")};

}  // namespace

// Only the program's own temporary files go: the user's copies beside a day file stay, even
// those of the pattern older versions of the editor removed ("07.09.2026.ini.AbC123").
TEST(DayFilesAtStart, TheTemporaryFilesKilledSavesLeftAreRemovedAndNothingElse)
{
    TempFolder folder;
    generated(folder);
    const QString today = dayFileName(kMonday);
    const QByteArray saved = readBytes(folder.file(today));
    const test::SaveLeftovers leftovers = test::placeSaveLeftovers(folder, today);

    ScriptedDialog dialog;
    auto session = EditorSession::open(folder.path(), dialog, kMonday);
    ASSERT_TRUE(session.ok()) << session.message().toStdString();
    EXPECT_TRUE(test::onlyKilledSavesRemoved(folder, leftovers));
    EXPECT_EQ(readBytes(folder.file(today)), saved);
}

// The old file is shown as it is and stays on disk until the user saves; the save keeps it beside.
TEST(DayFilesAtStart, AnOldFormatDayIsShownWithoutRewritingAndKeptBesideTheFirstSave)
{
    TempFolder folder;
    generated(folder);
    const QString today = folder.file(dayFileName(kMonday));
    writeWindows1251(today, kOldDay);
    const QByteArray old = readBytes(today);

    ScriptedDialog dialog;
    auto opened = EditorSession::open(folder.path(), dialog, kMonday);
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    EditorSession &session = **opened;
    EXPECT_EQ(session.board().cell(1, 1).subject, QStringLiteral("Алгебра"));
    EXPECT_EQ(session.board().cell(1, 2).subject, QStringLiteral("Физика"));
    EXPECT_EQ(session.board().cell(2, 2).room, QStringLiteral("22"));
    EXPECT_EQ(session.board().cell(1, 3).subject, QString());
    EXPECT_EQ(readBytes(today), old);

    dialog.answer({true});
    ASSERT_TRUE(saveBoard(session.context(), folder.path(), *session.school().db));
    EXPECT_EQ(test::readWindows1251(today).first(), QStringLiteral("ver.2.0"));
    EXPECT_EQ(readBytes(today + QStringLiteral(".old-") + dateText(QDate::currentDate())), old);
}

// A refused import of the old version leaves the school without classes: today's old day file
// is refused with a message instead of being rewritten without its lessons.
TEST(DayFilesAtStart, AfterARefusedImportTheOldDayFileIsKept)
{
    TempFolder folder;
    writeWindows1251(folder.file(QStringLiteral("nagruz.ini")), {QStringLiteral("5а|6а|"), QStringLiteral("Иванова|Алгебра;|")});
    const QString today = folder.file(dayFileName(kMonday));
    writeWindows1251(today, kOldDay);
    const QByteArray old = readBytes(today);

    ScriptedDialog dialog;
    auto session = EditorSession::open(folder.path(), dialog, kMonday);
    ASSERT_TRUE(session.ok()) << session.message().toStdString();
    EXPECT_EQ((*session)->school().reference.classCount(), 0);
    EXPECT_EQ(readBytes(today), old);
    const QStringList told = dialog.told();
    EXPECT_TRUE(std::any_of(told.begin(), told.end(),
                            [&](const QString &m) { return m.contains(QFileInfo(today).fileName()); }))
        << told.join(QLatin1Char('\n')).toStdString();
}
