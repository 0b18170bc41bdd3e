/*
 * Tests of opening an editor session on a school folder and of its page and date operations. Most
 * cases open a generated school in a TempFolder for kMonday, while ScriptedDialog answers each
 * question from the list queued by answer() and records what was asked and told. Answers must be
 * queued before the call that asks, and one list can serve several calls in turn. Day files are
 * read back with readDayFile, so the board can be compared lesson by lesson with what is on disk.
 */
#include "app/EditorSession.h"

#include "GeneratedSchool.h"
#include "ScriptedDialog.h"
#include "TestFiles.h"

#include "model/DateText.h"
#include "storage/DayFile.h"
#include "storage/SchemaChanges.h"
#include "storage/SettingsStore.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::generated;
using timetable::test::ScriptedDialog;
using timetable::test::TempFolder;

namespace {

const QDate kMonday = test::generatedMonday();

// Gathers the subject of every slot, 1 to slotCount, in one class column; board indices are
// 1-based. Joining the result gives an empty string exactly when the column holds no lesson.
QStringList subjectsOfColumn(const Board &board, int classColumn)
{
    QStringList subjects;
    for (int i = 1; i <= board.slotCount(); ++i)
        subjects << board.cell(i, classColumn).subject;
    return subjects;
}

}  // namespace

// A folder with no school still opens, but only the Load page is usable, the board has zero
// classes and no message is shown.
TEST(EditorSession, AnEmptyFolderStartsOnTheLoadPageWithoutBoard)
{
    TempFolder folder;
    ScriptedDialog dialog;
    auto session = EditorSession::open(folder.path(), dialog, kMonday);
    ASSERT_TRUE(session.ok()) << session.message().toStdString();
    EXPECT_FALSE((*session)->timetablePagesAvailable());
    EXPECT_EQ((*session)->page(), Page::Load);
    EXPECT_EQ((*session)->board().classCount(), 0);
    EXPECT_TRUE(dialog.told().isEmpty());
}

// The board opens on today's day file: every subject matches the file read directly, and every
// lesson has its teachers filled in.
TEST(EditorSession, StartsWithTodaysTimetableAndItsTeachers)
{
    TempFolder folder;
    ScriptedDialog dialog;
    auto session = EditorSession::open(generated(folder), dialog, kMonday);
    ASSERT_TRUE(session.ok());
    EditorSession &s = **session;
    EXPECT_EQ(s.page(), Page::Timetable);
    EXPECT_EQ(s.boardDate(), kMonday);
    // The read uses 7 slots by 8 classes, the same bounds as the loops below.
    const Result<DayFileBuffer> file = readDayFile(folder.file(dayFileName(kMonday)), 7, 8);
    ASSERT_TRUE(file.ok());
    int lessons = 0;
    for (int i = 1; i <= 7; ++i) {
        for (int j = 1; j <= 8; ++j) {
            EXPECT_EQ(s.board().cell(i, j).subject, file->subject(i, j));
            if (!file->subject(i, j).isEmpty()) {
                ++lessons;
                EXPECT_FALSE(s.board().cell(i, j).teachers.isEmpty());
            }
        }
    }
    // More than 20 lessons makes sure the cell-by-cell match above is not met by two empty grids.
    EXPECT_GT(lessons, 20);
    EXPECT_EQ(s.board().currentCell(), (CellPos{1, 1}));
    // The frame's cell shows its teachers, unless it is locked (its subject box hidden).
    const BoardCell &first = s.board().cell(1, 1);
    EXPECT_EQ(s.context().panels.teacherLabel, first.subjectVisible ? first.teachers : QString());
}

// While the first session lives, a second open is refused and must leave both its targets
// untouched: today's file stays in the old format and the subject list stays empty. Once the first
// session is gone, the next open succeeds and rebuilds the list.
TEST(EditorSession, ASecondCopyReadsAndWritesNothingUntilTheFirstEnds)
{
    TempFolder folder;
    ScriptedDialog dialog;
    const QString todaysFile = folder.file(dayFileName(kMonday));
    // What a second start would touch: the subject list it rebuilds and today's day file, of
    // the old format.
    const QByteArray oldDay = "|Algebra|\r\n|12|\r\nmemo\r\n~end~\r\n";
    {
        auto first = EditorSession::open(generated(folder), dialog, kMonday);
        ASSERT_TRUE(first.ok());
        // Emptying SpisPredm makes a rebuild by the second start visible as a non-zero row count.
        ASSERT_TRUE((*first)->school().db->deleteRecords(QStringLiteral("SpisPredm")).ok());
        test::writeBytes(todaysFile, oldDay);

        auto second = EditorSession::open(folder.path(), dialog, kMonday);
        ASSERT_FALSE(second.ok());
        EXPECT_EQ(second.message(), QStringLiteral("Программа уже запущена"));
        EXPECT_EQ(test::readBytes(todaysFile), oldDay);
        const Result<StringTable> subjects = (*first)->school().db->records(QStringLiteral("nam"), QStringLiteral("SpisPredm"));
        ASSERT_TRUE(subjects.ok());
        EXPECT_EQ(subjects->rowCount(), 0);
    }
    // The first session was destroyed when its block ended, so this open is no longer refused.
    auto later = EditorSession::open(folder.path(), dialog, kMonday);
    ASSERT_TRUE(later.ok()) << later.message().toStdString();
    const Result<StringTable> subjects = (*later)->school().db->records(QStringLiteral("nam"), QStringLiteral("SpisPredm"));
    ASSERT_TRUE(subjects.ok());
    EXPECT_GT(subjects->rowCount(), 0) << "the next start rebuilds the subject list";
}

// 01.01.2030 has no day file. A "no" to the unsaved-changes question makes copyFromDate return
// false and leaves the board as it was. A "yes" clears the board and tells that the day does not
// exist, yet the board keeps the date kMonday.
TEST(EditorSession, CopyingFromADateWithoutTimetableClearsTheBoardAndKeepsItsDate)
{
    TempFolder folder;
    ScriptedDialog dialog;
    auto session = EditorSession::open(generated(folder), dialog, kMonday);
    ASSERT_TRUE(session.ok());
    EditorSession &s = **session;

    dialog.answer({false});
    EXPECT_FALSE(s.copyFromDate(QDate(2030, 1, 1)));
    EXPECT_FALSE(subjectsOfColumn(s.board(), 1).join(QString()).isEmpty()) << "declining changes nothing";

    dialog.answer({true});
    EXPECT_TRUE(s.copyFromDate(QDate(2030, 1, 1)));
    EXPECT_EQ(dialog.asked().last(), QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?"));
    EXPECT_EQ(dialog.told().last(), QStringLiteral("А расписания на 01.01.2030 не существует"));
    EXPECT_TRUE(subjectsOfColumn(s.board(), 1).join(QString()).isEmpty());
    EXPECT_EQ(s.boardDate(), kMonday);
}

// editDate, unlike copyFromDate, moves the board to the loaded date; column 3 is checked against
// Wednesday's file.
TEST(EditorSession, EditingAnotherDateLoadsItAndMakesItTheBoardsDate)
{
    TempFolder folder;
    ScriptedDialog dialog;
    auto session = EditorSession::open(generated(folder), dialog, kMonday);
    ASSERT_TRUE(session.ok());
    EditorSession &s = **session;
    const QDate wednesday = kMonday.addDays(2);
    const Result<DayFileBuffer> file = readDayFile(folder.file(dayFileName(wednesday)), 7, 8);
    ASSERT_TRUE(file.ok());

    dialog.answer({true});
    EXPECT_TRUE(s.editDate(wednesday));
    EXPECT_EQ(s.boardDate(), wednesday);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(s.board().cell(i, 3).subject, file->subject(i, 3));

    // setBoardDate only relabels the board: with Friday set, the cells still hold Wednesday's
    // lessons.
    s.setBoardDate(kMonday.addDays(4));
    EXPECT_EQ(s.boardDate(), kMonday.addDays(4));
    EXPECT_EQ(s.board().cell(1, 3).subject, file->subject(1, 3)) << "a new board date keeps the board";
}

// Leaving the grid page writes the board into the in-memory grid, as the check after Settings
// shows. Opening the grid page again shows the stored value, not that in-memory edit.
TEST(EditorSession, GridEditsStayInMemoryWhenTheGridPageIsLeftAndAreReadAgainWhenItOpens)
{
    TempFolder folder;
    ScriptedDialog dialog;
    auto session = EditorSession::open(generated(folder), dialog, kMonday);
    ASSERT_TRUE(session.ok());
    EditorSession &s = **session;
    s.switchPage(Page::Grid);
    ASSERT_EQ(s.page(), Page::Grid);
    // Grid day 1 is compared with the board right after the switch, so the grid page starts on
    // weekday 1.
    const QString stored = s.school().grid.day(1).subjects.cell(2, 2);
    EXPECT_EQ(s.board().cell(2, 2).subject, stored);

    s.board().setSubject(2, 2, QStringLiteral("Черчение"));
    s.switchPage(Page::Settings);
    EXPECT_EQ(s.school().grid.day(1).subjects.cell(2, 2), QStringLiteral("Черчение"));

    s.switchPage(Page::Grid);
    EXPECT_EQ(s.board().cell(2, 2).subject, stored) << "unsaved grid edits are lost when the page opens again";
}

// A class added to the database on the Load page appears when the page is left: the board grows
// from 8 to 9 classes, its header shows "12я" upper-cased, and the new column has no lessons.
TEST(EditorSession, LeavingTheLoadPageBringsNewClassesOntoTheBoard)
{
    TempFolder folder;
    ScriptedDialog dialog;
    auto session = EditorSession::open(generated(folder), dialog, kMonday);
    ASSERT_TRUE(session.ok());
    EditorSession &s = **session;
    s.switchPage(Page::Load);
    ASSERT_TRUE(addClass(*s.school().db, QStringLiteral("12я")).ok());
    s.switchPage(Page::Timetable);
    EXPECT_EQ(s.board().classCount(), 9);
    EXPECT_EQ(s.board().header(9), QStringLiteral("12Я"));
    EXPECT_EQ(s.school().grid.day(1).subjects.columnCount(1), 10);
    EXPECT_TRUE(subjectsOfColumn(s.board(), 9).join(QString()).isEmpty());
}

// Two answers are queued: the first "no" keeps the program open, the second "yes" closes it, and
// both calls ask the same question.
TEST(EditorSession, ClosingAsksAndOnlyYesCloses)
{
    TempFolder folder;
    ScriptedDialog dialog;
    auto session = EditorSession::open(folder.path(), dialog, kMonday);
    ASSERT_TRUE(session.ok());
    dialog.answer({false, true});
    EXPECT_FALSE((*session)->confirmClose());
    EXPECT_TRUE((*session)->confirmClose());
    EXPECT_EQ(dialog.asked(), QStringList(2, QStringLiteral("Несохраненные данные будут удалены.\r\nЗакрыть программу?")));
}

// Second-shift settings at 2147483647 slots and 2147483646 classes must not stop the start. The
// counters come out as 7 held-back slots and 8 first-shift classes, and the board keeps 7 slots.
TEST(EditorSession, ASecondShiftBoundaryNearTheIntegerLimitStartsOnTheBoard)
{
    TempFolder folder;
    generated(folder);
    {
        // The settings are written through a SchoolData of its own, ended with the block before
        // the session opens the folder.
        Result<SchoolData> school = loadSchool(folder.path());
        ASSERT_TRUE(school.ok());
        SettingsStore settings(*school->db);
        ASSERT_TRUE(settings.write(SettingId::SecondShift, QStringLiteral("1")).ok());
        ASSERT_TRUE(settings.write(SettingId::SecondShiftSlots, QStringLiteral("2147483647")).ok());
        ASSERT_TRUE(settings.write(SettingId::SecondShiftClasses, QStringLiteral("2147483646")).ok());
    }
    ScriptedDialog dialog;
    auto session = EditorSession::open(folder.path(), dialog, kMonday);
    ASSERT_TRUE(session.ok()) << session.message().toStdString();
    const TimetableCounters &counters = (*session)->school().counters;
    EXPECT_EQ(counters.heldBackSlots, 7);
    EXPECT_EQ(counters.firstShiftClasses, 8);
    EXPECT_EQ((*session)->board().slotCount(), 7);
}
