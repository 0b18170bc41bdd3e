// Editing board cells: keys in the subject and room boxes, the marking-mode switches, the
// pick lists, where a dragged lesson lands and the exchange that follows, the warning pulse.

#include "BoardFixture.h"

#include "analysis/CellEditing.h"
#include "analysis/Locks.h"
#include "analysis/TeacherClashes.h"
#include "analysis/WarningBlink.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

// "slot;class" and "subject" or "room", or "none": where the focus went.
std::string focusText(const std::optional<FocusTarget> &focus)
{
    // An empty optional means the handler moved no focus, and "none" keeps that apart from every
    // real cell.
    if (!focus)
        return "none";
    // The slot and class column are printed as stored, and the roomBox flag picks the box; a
    // target at slot 2, class 1 in the subject box gives "2;1 subject".
    return std::to_string(focus->cell.slot) + ";" + std::to_string(focus->cell.classColumn)
        + (focus->roomBox ? " room" : " subject");
}

// Three classes, six slots. Иванов (colour 3) teaches algebra everywhere, Петров (5) physics
// everywhere and algebra in 6А, Сидоров (7) chemistry everywhere.
class CellEditingTest : public ::testing::Test {
protected:
    // The text the user typed is already in the board when the key is released.
    std::optional<FocusTarget> typeSubject(CellPos cell, const QString &text, EditKey key = EditKey::Other)
    {
        // The text goes into the board without any handler, so the key handler finds it already
        // there, the way a released key does in the program.
        f.board.setSubject(cell.slot, cell.classColumn, text);
        return subjectKeyReleased(f.ctx, cell, key);
    }
    std::optional<FocusTarget> typeRoom(CellPos cell, const QString &text, EditKey key = EditKey::Other)
    {
        // The room is written before the handler runs, just as the subject is in typeSubject.
        f.board.setRoom(cell.slot, cell.classColumn, text);
        return roomKeyReleased(f.ctx, cell, key);
    }
    // Six slots of three classes, each ". . ." with no fill: what fills() gives when nothing is
    // marked.
    QStringList noMarking() const { return QStringList(6, QStringLiteral(". . .")); }

    BoardFixture f{QStringLiteral("5А 5Б 6А"),
                   QStringLiteral("Иванов  | 3 | Алгебра | Алгебра | Алгебра\n"
                                  "Петров  | 5 | Физика  | Физика  | Физика, Алгебра\n"
                                  "Сидоров | 7 | Химия   | Химия   | Химия"),
                   6};
};

}  // namespace

TEST_F(CellEditingTest, OneTypedCharacterOnlyClearsTheTeachersTheSecondRunsTheRefresh)
{
    // The clash of Петров in slot 2 is not marked yet: any analysis would mark it.
    f.setBoard(QStringLiteral("|12|Петров ; ;\n"
                              "Физика||Петров ; Физика||Петров ;"));
    // The label is set beforehand so the test can tell whether a refresh ran: only a refresh
    // rewrites it.
    f.panels.teacherLabel = QStringLiteral("Петров");

    // One character only empties the cell's teacher list; the fills and the label stay, so no
    // analysis ran and the physics clash of slot 2 is still unmarked.
    EXPECT_EQ(focusText(typeSubject({1, 1}, QStringLiteral("А"))), "none");
    EXPECT_TRUE(f.cell(1, 1).teachers.isEmpty());
    EXPECT_EQ(f.fills(), noMarking());
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Петров"));

    // The second character runs the refresh: the physics teacher (colour 5) clashes in classes 1
    // and 2 of slot 2, giving "5 5 .", and the label empties because the edited cell now has no
    // teachers.
    EXPECT_EQ(focusText(typeSubject({1, 1}, QStringLiteral("Ал"))), "none");
    EXPECT_TRUE(f.cell(1, 1).teachers.isEmpty());
    EXPECT_EQ(f.fills().at(1), QStringLiteral("5 5 ."));
    EXPECT_TRUE(f.panels.teacherLabel.isEmpty());

    // A full subject of the load fills in its teacher, the label follows, and the frame moves to
    // the typed cell.
    EXPECT_EQ(focusText(typeSubject({1, 1}, QStringLiteral("Алгебра"))), "none");
    EXPECT_EQ(f.cell(1, 1).teachers, QStringLiteral("Иванов"));
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Иванов"));
    EXPECT_EQ(f.board.currentCell(), (CellPos{1, 1}));
}

TEST_F(CellEditingTest, OneCharacterInAMarkedCellRunsTheRefresh)
{
    f.setBoard(QStringLiteral("Алгебра ; Алгебра ;"));
    // FillMissing writes the algebra teacher into both empty lists, and his clash in slot 1 is
    // filled with colour 3.
    markTeachers(f.ctx, QString(), TeacherLists::FillMissing);
    ASSERT_EQ(f.fills().at(0), QStringLiteral("3 3 ."));

    // Here one character is enough to refresh: the clash disappears from every cell, and only the
    // edited cell loses its teacher.
    typeSubject({1, 1}, QStringLiteral("Х"));
    EXPECT_EQ(f.fills(), noMarking());
    EXPECT_TRUE(f.cell(1, 1).teachers.isEmpty());
    EXPECT_EQ(f.cell(1, 2).teachers, QStringLiteral("Иванов"));
}

TEST_F(CellEditingTest, ATypedSubjectOfTheLockListIsLockedAndGapsFollowWhenShown)
{
    // The chemistry teacher teaches in slot 1 and slot 3, leaving slot 2 free, which is the
    // one-slot gap checked below.
    f.setBoard(QStringLiteral("Химия||Сидоров ; ;\n ; ;\n ; Химия||Сидоров ;"));
    f.check(QStringLiteral("Физика"));
    f.options.showGaps = true;

    // Physics is a checked lock subject, so typing it locks the cell under that label, and no
    // question is asked.
    typeSubject({3, 3}, QStringLiteral("Физика"));
    EXPECT_TRUE(f.cell(3, 3).locked());
    EXPECT_EQ(f.cell(3, 3).lockLabel, QStringLiteral("Физика"));
    // The gap count "1" sits on the cell of the lesson before the free slot and is shown because
    // showGaps is on.
    EXPECT_EQ(f.cell(1, 1).gapText, QStringLiteral("1"));
    EXPECT_TRUE(f.cell(1, 1).gapVisible);
    EXPECT_TRUE(f.dialog.said.isEmpty());
}

TEST_F(CellEditingTest, UpAndDownInSubjectBoxesGoOverLockedCells)
{
    // Class 1 only, with slot 5 empty; slots 3 and 5 are then locked to be skipped over.
    f.setBoard(QStringLiteral("Алгебра||Иванов\nФизика||Петров\nХимия||Сидоров\nАлгебра||Иванов\n\nФизика||Петров"));
    lockLesson(f.ctx, 3, 1);
    lockLesson(f.ctx, 5, 1);

    // Up from slot 4 passes locked slot 3 and lands on slot 2; the frame and the label follow the
    // new cell.
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {4, 1}, EditKey::Up)), "2;1 subject");
    EXPECT_EQ(f.board.currentCell(), (CellPos{2, 1}));
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Петров"));

    // Down skips locked cells as well: 2 goes to 4 past 3, then 4 goes to 6 past 5.
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {2, 1}, EditKey::Down)), "4;1 subject");
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Иванов"));
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {4, 1}, EditKey::Down)), "6;1 subject");
    EXPECT_EQ(f.board.currentCell(), (CellPos{6, 1}));

    // Enter moves like Down, but the label shows the cell the key was pressed in.
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {4, 1}, EditKey::Enter)), "6;1 subject");
    // The label keeps the slot-4 algebra teacher, although the focus went to slot 6 with the
    // physics teacher.
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Иванов"));

    // The first and the last slot: only the refresh.
    f.board.setCurrentCell({6, 1});
    // Past the last slot neither Down nor Enter moves anything, but the refresh still refills the
    // slot-6 teacher from the load.
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {6, 1}, EditKey::Down)), "none");
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {6, 1}, EditKey::Enter)), "none");
    EXPECT_EQ(f.board.currentCell(), (CellPos{6, 1}));
    EXPECT_EQ(f.cell(6, 1).teachers, QStringLiteral("Петров"));
    // Up at the first slot has nowhere to go.
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {1, 1}, EditKey::Up)), "none");
}

TEST_F(CellEditingTest, UpWithOnlyLockedCellsAboveStays)
{
    // No teacher lists are given, so the later check shows a list refilled from the load.
    f.setBoard(QStringLiteral("Алгебра\nФизика\nХимия"));
    lockLesson(f.ctx, 1, 1);
    f.board.setCurrentCell({2, 1});
    f.panels.teacherLabel = QStringLiteral("Ли");

    // The only cell above is locked, so there is no move and the frame stays.
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {2, 1}, EditKey::Up)), "none");
    EXPECT_EQ(f.board.currentCell(), (CellPos{2, 1}));
    // Up leaves the label alone even without a move; the teachers are refilled.
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Ли"));
    // The physics lesson of class 1 gets colour 5's teacher from the load.
    EXPECT_EQ(f.cell(2, 1).teachers, QStringLiteral("Петров"));

    // With slots 3 to 6 locked nothing below is free either, so Down also gives no focus.
    lockLesson(f.ctx, 3, 1);
    for (int slot = 4; slot <= 6; ++slot)
        lockLesson(f.ctx, slot, 1);
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {2, 1}, EditKey::Down)), "none");
}

TEST_F(CellEditingTest, UpAndDownInRoomBoxesNeverSkipALockedCell)
{
    f.setBoard(QStringLiteral("Алгебра|12|Иванов\nФизика|14|Петров\nХимия|21|Сидоров\nАлгебра|12|Иванов"));
    lockLesson(f.ctx, 3, 1);

    // Room boxes step into locked cells: Up from 4 stops at locked 3, and the frame and the label
    // take that cell.
    EXPECT_EQ(focusText(roomKeyReleased(f.ctx, {4, 1}, EditKey::Up)), "3;1 room");
    EXPECT_EQ(f.board.currentCell(), (CellPos{3, 1}));
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Сидоров"));
    // Down from 2 also stops at locked slot 3.
    EXPECT_EQ(focusText(roomKeyReleased(f.ctx, {2, 1}, EditKey::Down)), "3;1 room");
    // Enter moves too, and the label shows the cell the key was pressed in.
    EXPECT_EQ(focusText(roomKeyReleased(f.ctx, {1, 1}, EditKey::Enter)), "2;1 room");
    // The label shows the slot-1 algebra teacher, the cell Enter was pressed in.
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Иванов"));

    // The first slot up, the last slot down and any other key move nothing.
    EXPECT_EQ(focusText(roomKeyReleased(f.ctx, {1, 1}, EditKey::Up)), "none");
    EXPECT_EQ(focusText(roomKeyReleased(f.ctx, {6, 1}, EditKey::Down)), "none");
    EXPECT_EQ(focusText(roomKeyReleased(f.ctx, {2, 1}, EditKey::Other)), "none");
    // A room key never touches the teacher list.
    EXPECT_EQ(f.cell(2, 1).teachers, QStringLiteral("Петров"));
}

TEST_F(CellEditingTest, ATypedRoomMarksRoomClashes)
{
    // The class-1 room is split as "12/14", so each part counts alone in the clash check.
    f.setBoard(QStringLiteral("Алгебра|12/14|Иванов ; Физика|20|Петров ;"));
    // 14 equals one part of "12/14", so both cells of slot 1 turn red; the label shows the typed
    // cell's teacher.
    typeRoom({1, 2}, QStringLiteral("14"));
    EXPECT_EQ(f.cell(1, 1).roomColor, kRed);
    EXPECT_EQ(f.cell(1, 2).roomColor, kRed);
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Петров"));

    // "1" is no whole part of "12/14", so both room colours go back to black.
    typeRoom({1, 2}, QStringLiteral("1"));
    EXPECT_EQ(f.cell(1, 1).roomColor, kBlack);
    EXPECT_EQ(f.cell(1, 2).roomColor, kBlack);
}

TEST_F(CellEditingTest, F4AndF5LockInTheSubjectBoxAndUnlockInTheRoomBox)
{
    f.setBoard(QStringLiteral("Алгебра||Иванов ; Физика||Петров ; Химия||Сидоров\n"
                              "Физика||Петров  ; Алгебра||Иванов ;"));

    // F4 in the subject box locks only that cell and moves the focus to the room box of the same
    // cell.
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {1, 1}, EditKey::F4)), "1;1 room");
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("L.."), QStringLiteral("..."), QStringLiteral("..."),
                                      QStringLiteral("..."), QStringLiteral("..."), QStringLiteral("...")}));
    // A function key is no typing: the teachers stay.
    EXPECT_EQ(f.cell(1, 1).teachers, QStringLiteral("Иванов"));
    // F4 in the room box unlocks the cell, shows the subject again and sends the focus back to the
    // subject box.
    EXPECT_EQ(focusText(roomKeyReleased(f.ctx, {1, 1}, EditKey::F4)), "1;1 subject");
    EXPECT_FALSE(f.cell(1, 1).locked());
    EXPECT_TRUE(f.cell(1, 1).subjectVisible);

    // No clash is marked: the teacher is locked without a question.
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {1, 2}, EditKey::F5)), "1;2 room");
    EXPECT_EQ(f.locks().mid(0, 2), (QStringList{QStringLiteral(".L."), QStringLiteral("L..")}));
    // F5 in a room box unlocks all lessons of that cell's teacher again.
    EXPECT_EQ(focusText(roomKeyReleased(f.ctx, {2, 1}, EditKey::F5)), "2;1 subject");
    EXPECT_EQ(f.locks().mid(0, 2), (QStringList{QStringLiteral("..."), QStringLiteral("...")}));
    EXPECT_TRUE(f.dialog.said.isEmpty());

    // A room box without a lesson has no teachers to unlock.
    lockLesson(f.ctx, 2, 3);
    // Nothing is unlocked, the lock stays, and the focus does not move.
    EXPECT_EQ(focusText(roomKeyReleased(f.ctx, {2, 3}, EditKey::F5)), "none");
    EXPECT_TRUE(f.cell(2, 3).locked());
}

TEST_F(CellEditingTest, F5AsksAboutAClashAndARefusalLocksNothing)
{
    // The algebra teacher is in two classes of slot 1, which Keep marks as a clash without
    // changing any list.
    f.setBoard(QStringLiteral("Алгебра||Иванов ; Алгебра||Иванов ;\nФизика||Петров ; ;"));
    markTeachers(f.ctx, QString(), TeacherLists::Keep);

    // The queued answer false makes the dialog refuse the first question it gets.
    f.dialog.answer({false});
    // F5 on a clashed teacher asks clashLockQuestion first; the refusal leaves every cell free and
    // moves no focus.
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {1, 1}, EditKey::F5)), "none");
    EXPECT_EQ(f.dialog.asked(), QStringList{clashLockQuestion()});
    EXPECT_EQ(f.locks().at(0), QStringLiteral("..."));

    // Without marking the teacher key does nothing at all.
    f.options.marking = MarkingMode::None;
    // With MarkingMode::None no question is asked, the count of questions stays one, and nothing
    // is locked.
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {2, 1}, EditKey::F5)), "none");
    EXPECT_EQ(f.locks().at(1), QStringLiteral("..."));
    EXPECT_EQ(f.dialog.asked().size(), 1);
}

TEST_F(CellEditingTest, F8AndF9SetTheMarkingAndKeepTheFocusOnTheCell)
{
    f.setBoard(QStringLiteral("Алгебра||Иванов ; Алгебра||Иванов ; Физика||Петров\n"
                              "; ;\n; ;\n; ;\n"
                              "Физика||Петров ; Химия||Сидоров ; Алгебра||Петров"));
    f.options.marking = MarkingMode::None;
    f.board.setCurrentCell({1, 1});

    // F8 turns on clash marking and keeps the focus on the pressed cell: colour 3 clashes in
    // classes 1 and 2 of slot 1, and colour 5 in classes 1 and 3 of slot 5.
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {5, 3}, EditKey::F8)), "5;3 subject");
    EXPECT_EQ(f.options.marking, MarkingMode::Clashes);
    EXPECT_EQ(f.board.currentCell(), (CellPos{5, 3}));
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Петров"));
    EXPECT_EQ(f.fills(), (QStringList{QStringLiteral("3 3 ."), QStringLiteral(". . ."), QStringLiteral(". . ."),
                                      QStringLiteral(". . ."), QStringLiteral("5 . 5"), QStringLiteral(". . .")}));

    // F9 marks only the pressed cell's teacher, the chemistry teacher (7) with his single lesson,
    // and clears the clash fills.
    EXPECT_EQ(focusText(subjectKeyReleased(f.ctx, {5, 2}, EditKey::F9)), "5;2 subject");
    EXPECT_EQ(f.options.marking, MarkingMode::SelectedTeacher);
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Сидоров"));
    EXPECT_EQ(f.fills(), (QStringList{QStringLiteral(". . ."), QStringLiteral(". . ."), QStringLiteral(". . ."),
                                      QStringLiteral(". . ."), QStringLiteral(". 7 ."), QStringLiteral(". . .")}));

    // A key that is no function key keeps the chosen marking.
    typeSubject({5, 1}, QStringLiteral("Физика"));
    EXPECT_EQ(f.options.marking, MarkingMode::SelectedTeacher);
}

TEST_F(CellEditingTest, TheSwitchesMarkAndPutTheFocusOnTheFirstCell)
{
    f.setBoard(QStringLiteral("Физика||Петров ; ; Алгебра||Петров\n"
                              "Алгебра||Иванов ; Алгебра||Иванов ;"));
    f.board.setCurrentCell({2, 2});

    // The switch sets the frame on cell (1,1) whatever the current cell was, and the label takes
    // that cell's teacher.
    EXPECT_EQ(focusText(setMarkingMode(f.ctx, MarkingMode::Clashes)), "1;1 subject");
    EXPECT_EQ(f.board.currentCell(), (CellPos{1, 1}));
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Петров"));
    // Colour 5 clashes in classes 1 and 3 of slot 1, colour 3 in classes 1 and 2 of slot 2.
    EXPECT_EQ(f.fills().mid(0, 2), (QStringList{QStringLiteral("5 . 5"), QStringLiteral("3 3 .")}));

    f.board.setCurrentCell({2, 2});
    // The selected teacher comes from the first cell, so only colour 5's lessons stay filled.
    EXPECT_EQ(focusText(setMarkingMode(f.ctx, MarkingMode::SelectedTeacher)), "1;1 subject");
    EXPECT_EQ(f.options.marking, MarkingMode::SelectedTeacher);
    EXPECT_EQ(f.fills().mid(0, 2), (QStringList{QStringLiteral("5 . 5"), QStringLiteral(". . .")}));

    EXPECT_EQ(focusText(setMarkingMode(f.ctx, MarkingMode::None)), "1;1 subject");
    EXPECT_EQ(f.fills(), noMarking());

    // A locked first cell takes no focus, but the marking is applied.
    lockLesson(f.ctx, 1, 1);
    f.board.setCurrentCell({2, 2});
    EXPECT_EQ(focusText(setMarkingMode(f.ctx, MarkingMode::Clashes)), "none");
    EXPECT_EQ(f.board.currentCell(), (CellPos{2, 2}));
    EXPECT_EQ(f.fills().at(1), QStringLiteral("3 3 ."));
}

TEST_F(CellEditingTest, TheGridPageTakesEveryTypedSubjectAndRoom)
{
    f.ctx.page = Page::Grid;
    // gridWeekday picks the grid day that typed text is copied into, here day 3.
    f.counters.gridWeekday = 3;
    f.setGrid(1, QStringLiteral("Алгебра ; ;\nАлгебра ; ;"));

    // Even one character goes into the grid; the count per weekday of that text in class 1 finds
    // it once, on day 3.
    typeSubject({2, 1}, QStringLiteral("А"));
    EXPECT_EQ(f.grid.day(3).subjects.cell(2, 1), QStringLiteral("А"));
    EXPECT_EQ(f.panels.weekdayCounts, (std::array<int, 7>{0, 0, 1, 0, 0, 0, 0}));

    // The full subject is counted on every day: twice on day 1, once on day 3, and the callout
    // total is 2 + 1 = 3.
    typeSubject({2, 1}, QStringLiteral("Алгебра"));
    EXPECT_EQ(f.grid.day(3).subjects.cell(2, 1), QStringLiteral("Алгебра"));
    EXPECT_EQ(f.panels.weekdayCounts, (std::array<int, 7>{2, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(f.panels.calloutTotal, 3);
    ASSERT_TRUE(f.panels.calloutCell.has_value());
    EXPECT_EQ(*f.panels.calloutCell, (CellPos{2, 1}));

    // Room keys copy the room on every key, the function keys included.
    typeRoom({2, 1}, QStringLiteral("1"));
    EXPECT_EQ(f.grid.day(3).rooms.cell(2, 1), QStringLiteral("1"));
    // The board's room changes without a handler, so only the following F4 release can copy it.
    f.board.setRoom(2, 1, QStringLiteral("12"));
    roomKeyReleased(f.ctx, {2, 1}, EditKey::F4);
    EXPECT_EQ(f.grid.day(3).rooms.cell(2, 1), QStringLiteral("12"));
    // Day 1 is untouched: only gridWeekday's day receives copies.
    EXPECT_TRUE(f.grid.day(1).rooms.cell(2, 1).isEmpty());

    // On the timetable page the grid is left alone.
    f.ctx.page = Page::Timetable;
    // On the timetable page the day-3 entries keep their earlier values.
    typeSubject({2, 1}, QStringLiteral("Химия"));
    typeRoom({2, 1}, QStringLiteral("21"));
    EXPECT_EQ(f.grid.day(3).subjects.cell(2, 1), QStringLiteral("Алгебра"));
    EXPECT_EQ(f.grid.day(3).rooms.cell(2, 1), QStringLiteral("12"));
}

TEST_F(CellEditingTest, ClicksMoveTheFrameAndCountOnlyOnTheGridPage)
{
    f.setBoard(QStringLiteral("; Алгебра|12|Иванов ;"));
    f.setGrid(2, QStringLiteral("; Алгебра ;"));

    // On the timetable page a click moves the frame but counts nothing.
    clickCell(f.ctx, {1, 2}, true);
    EXPECT_EQ(f.board.currentCell(), (CellPos{1, 2}));
    EXPECT_EQ(f.panels.weekdayCounts, (std::array<int, 7>{}));

    f.ctx.page = Page::Grid;
    // On the grid page only the call with true fills the counts: day 2 holds algebra once in class
    // 2.
    clickCell(f.ctx, {1, 2}, false);
    EXPECT_EQ(f.panels.weekdayCounts, (std::array<int, 7>{}));
    clickCell(f.ctx, {1, 2}, true);
    EXPECT_EQ(f.panels.weekdayCounts, (std::array<int, 7>{0, 1, 0, 0, 0, 0, 0}));

    lockLesson(f.ctx, 1, 2);
    f.board.setCurrentCell({1, 1});
    f.panels.weekdayCounts = {};
    // A click on the lock picture of a locked cell moves the frame there, puts the focus in its
    // room box, updates the label and counts the grid.
    EXPECT_EQ(focusText(clickLockPicture(f.ctx, {1, 2})), "1;2 room");
    EXPECT_EQ(f.board.currentCell(), (CellPos{1, 2}));
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Иванов"));
    EXPECT_EQ(f.panels.weekdayCounts, (std::array<int, 7>{0, 1, 0, 0, 0, 0, 0}));

    f.panels.teacherLabel.clear();
    // Releasing the room box sets the label again from the cell's teachers.
    roomBoxReleased(f.ctx, {1, 2});
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Иванов"));
}

TEST_F(CellEditingTest, SubjectChoicesTakeEachSubjectOnceInLoadOrder)
{
    // The choices for class c come from load column c + 2: column 4 feeds class 2, and column 3
    // class 1.
    StringTable &load = f.reference.loadTable;
    load.setCell(0, 4, QStringLiteral("Алгебра\r\nГеометрия\r"));
    load.setCell(1, 4, QStringLiteral("\nФизика\r\r\n\rалгебра\rАлгебра\r"));
    load.setCell(2, 4, QStringLiteral("Геометрия\r\n\nИнформатика\rОстаток"));
    // Entries end at "\r", one leading "\n" is dropped and empty ones are skipped. Text after the
    // last "\r" ("Остаток") is not taken, and a repeat counts only when its case matches.
    EXPECT_EQ(subjectChoices(f.ctx, 2),
              (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Геометрия"), QStringLiteral("Физика"),
                           QStringLiteral("алгебра"), QStringLiteral("\nИнформатика")}));

    // Without a change, class 3 lists the fixture's subjects in load row order with the repeated
    // algebra only once.
    EXPECT_EQ(subjectChoices(f.ctx, 3),
              (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Физика"), QStringLiteral("Химия")}));

    load.setCell(0, 3, QString());
    load.setCell(1, 3, QString());
    load.setCell(2, 3, QString());
    // Empty load cells give an empty list of choices.
    EXPECT_TRUE(subjectChoices(f.ctx, 1).isEmpty());
}

TEST_F(CellEditingTest, FreeRoomsLeaveOutEveryRoomOfTheSlotSplitEntriesIncluded)
{
    // The list order of roomNames is kept in each result.
    f.reference.roomNames = {QStringLiteral("1"),  QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("2"),
                           QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("3/1")};
    // Entries are cut at "/" and "\" into parts: slot 1 uses 12, 14, 21, 3 and 1, and slot 2 uses
    // 2 and 20.
    f.setBoard(QStringLiteral("Алгебра|12/14 ; Физика|21 ; Химия|3/1\n"
                              "Алгебра|2\\20 ; ;"));
    // 1 is a part of 3/1; the room named 3/1 is only found whole.
    EXPECT_EQ(freeRooms(f.ctx, 1), (QStringList{QStringLiteral("2"), QStringLiteral("20")}));
    EXPECT_EQ(freeRooms(f.ctx, 2), (QStringList{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("14"),
                                                QStringLiteral("21"), QStringLiteral("3/1")}));
    // Slot 3 holds no lessons, so every room is free.
    EXPECT_EQ(freeRooms(f.ctx, 3), f.reference.roomNames);
}

TEST_F(CellEditingTest, FreeRoomListHeightGrowsByNineteenUpToTenRooms)
{
    const struct {
        int rooms;
        int height;
    } cases[] = {{0, 20}, {1, 24}, {3, 62}, {10, 195}, {11, 190}, {12, 190}, {40, 190}};
    for (const auto &c : cases)
        EXPECT_EQ(freeRoomListHeight(c.rooms), c.height) << c.rooms;
}

TEST_F(CellEditingTest, APickListOpensBelowOnlyWhenItFitsWithTwentyPixelsToSpare)
{
    // The list opens below when the first three values plus 20 do not pass the fourth: 500 + 20 +
    // 190 + 20 = 730 fits 730, but not 729.
    EXPECT_TRUE(pickListOpensBelow(500, 20, 190, 730));
    EXPECT_FALSE(pickListOpensBelow(500, 20, 190, 729));
    EXPECT_TRUE(pickListOpensBelow(0, 20, 20, 60));
    // 700 + 20 + 62 + 20 = 802 passes 730, so this list opens above.
    EXPECT_FALSE(pickListOpensBelow(700, 20, 62, 730));
}

TEST_F(CellEditingTest, APickListShowsItsLongestEntryAndStaysInsideTheWindow)
{
    const struct {
        int boxLeft;
        int boxWidth;
        int entriesWidth;
        int windowWidth;
        int width;
        int left;
    } cases[] = {
        {100, 70, 40, 1224, 70, 100},      // short entries: as wide as the box
        {100, 90, 160, 1224, 160, 100},    // a long entry widens it
        {1150, 70, 40, 1224, 70, 1150},    // the last column with room to spare
        {1170, 90, 160, 1224, 160, 1064},  // the last column: moved left to the window's edge
        {20, 70, 2000, 1224, 1224, 0},     // never wider than the window
    };
    // The width is the larger of the box and the entries, capped at the window; the left edge is
    // boxLeft, moved left to windowWidth − width if the list would stick out, and never below 0.
    for (const auto &c : cases) {
        const int width = pickListWidth(c.boxWidth, c.entriesWidth, c.windowWidth);
        EXPECT_EQ(width, c.width) << c.boxLeft << " " << c.entriesWidth;
        EXPECT_EQ(pickListLeft(c.boxLeft, width, c.windowWidth), c.left) << c.boxLeft << " " << c.entriesWidth;
    }
}

TEST_F(CellEditingTest, ADroppedLessonLandsOnTheNearestRowWithinTheSlots)
{
    const struct {
        double y;
        int slot;
    } cases[] = {
        {110, 3},     // slot 2 (Y 50) dragged down by 60 pixels
        {50, 2},      // its own row
        {5, 1},       {-300, 1},  // above the first slot
        {230, 6},     {900, 6},   // below the last
        {37.5, 2},    // 1.5 rounds to 2
        {82.5, 2},    // 2.5 rounds to 2
        {127.5, 4},   // 3.5 rounds to 4
        {172.5, 4},   // 4.5 rounds to 4
        {82.4, 2},    {82.6, 3},
    };
    // The cases fit rows 45 pixels apart: (y + 30) / 45 rounded half to even, then held to 1–6;
    // 82.5 gives 2.5 and so slot 2, 127.5 gives 3.5 and so slot 4.
    for (const auto &c : cases)
        EXPECT_EQ(dropSlot(f.board, {2, 1}, c.y), c.slot) << c.y;
}

TEST_F(CellEditingTest, ALockedTargetKeepsTheLessonInItsOwnSlot)
{
    lockLesson(f.ctx, 3, 1);
    // y 110 means slot 3 for either source, since the target depends on y alone; locked slot 3 of
    // class 1 sends each lesson back to its own slot.
    EXPECT_EQ(dropSlot(f.board, {2, 1}, 110), 2);
    EXPECT_EQ(dropSlot(f.board, {5, 1}, 110), 5);
    // Class 2 has no lock in slot 3, so the lesson lands there.
    EXPECT_EQ(dropSlot(f.board, {2, 2}, 110), 3);
    lockLesson(f.ctx, 1, 1);
    // −50 is held to slot 1, which is locked, so the lesson stays in slot 2.
    EXPECT_EQ(dropSlot(f.board, {2, 1}, -50), 2);
}

TEST_F(CellEditingTest, ADropOnTheOwnSlotRedoesTheMarkingOfTheMode)
{
    f.setBoard(QStringLiteral("Алгебра||Иванов ; Алгебра||Иванов ; Физика||Петров\n"
                              "Физика||Петров ; ;"));
    f.board.setCurrentCell({1, 3});

    // The default mode here marks clashes: the colour-3 clash in slot 1 is filled, the frame moves
    // to the dropped cell, and the label shows its teacher.
    dropOnOwnSlot(f.ctx, {2, 1});
    EXPECT_EQ(f.fills().mid(0, 2), (QStringList{QStringLiteral("3 3 ."), QStringLiteral(". . .")}));
    EXPECT_EQ(f.board.currentCell(), (CellPos{2, 1}));
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Петров"));

    f.options.marking = MarkingMode::SelectedTeacher;
    dropOnOwnSlot(f.ctx, {2, 1});
    // In SelectedTeacher mode the dropped cell's teacher is marked in both of his lessons.
    EXPECT_EQ(f.fills().mid(0, 2), (QStringList{QStringLiteral(". . 5"), QStringLiteral("5 . .")}));

    // Without marking the colours stay as they are.
    f.options.marking = MarkingMode::None;
    // Without marking only the frame and the label follow the drop.
    dropOnOwnSlot(f.ctx, {1, 1});
    EXPECT_EQ(f.fills().mid(0, 2), (QStringList{QStringLiteral(". . 5"), QStringLiteral("5 . .")}));
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Иванов"));

    f.ctx.page = Page::Grid;
    f.setGrid(4, QStringLiteral("Алгебра ; ;"));
    // On the grid page the drop also counts the cell's subject per weekday: algebra once, on day
    // 4.
    dropOnOwnSlot(f.ctx, {1, 1});
    EXPECT_EQ(f.panels.weekdayCounts, (std::array<int, 7>{0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(CellEditingTest, TheExchangeSwapsTheLessonsAndRedoesEveryMarkingInOneChange)
{
    // Slot 2 has a clash of Иванов; after the exchange it is slot 5 that has one, the room 12
    // clashes there and Сидоров gets a gap after slot 2.
    f.setBoard(QStringLiteral(";;\n"
                              "Алгебра|12|Иванов ; ; Алгебра||Иванов\n"
                              ";;\n"
                              "; ; Химия||Сидоров\n"
                              "Химия|21|Сидоров ; Алгебра|12|Иванов ;"));
    // Keep marks the colour-3 clash of classes 1 and 3 in slot 2 before the exchange.
    markTeachers(f.ctx, QString(), TeacherLists::Keep);
    ASSERT_EQ(f.fills().at(1), QStringLiteral("3 . 3"));
    f.options.showGaps = true;
    // The gap text "9" is set by hand, so the test can see the exchange recount it.
    f.board.setGap(2, 1, QStringLiteral("9"), true);
    // The copies keep the cell contents from before the exchange for the comparisons below.
    const BoardCell dragged = f.cell(2, 1);
    const BoardCell displaced = f.cell(5, 1);

    int changes = 0;
    // Every emission of cellsChanged is counted: the swap and all remarking must arrive as one
    // change.
    QObject::connect(&f.board, &Board::cellsChanged, [&changes] { ++changes; });
    // The arguments are the target slot, the source slot and the class column; the focus goes to
    // the target's subject box.
    EXPECT_EQ(focusText(exchangeLessons(f.ctx, 5, 2, 1)), "5;1 subject");
    EXPECT_EQ(changes, 1);

    const BoardCell &landed = f.cell(5, 1);
    EXPECT_EQ(landed.subject, dragged.subject);
    EXPECT_EQ(landed.room, dragged.room);
    EXPECT_EQ(landed.teachers, dragged.teachers);
    const BoardCell &left = f.cell(2, 1);
    EXPECT_EQ(left.subject, displaced.subject);
    EXPECT_EQ(left.room, displaced.room);
    EXPECT_EQ(left.teachers, displaced.teachers);
    EXPECT_EQ(landed.style, kStyleFree);
    EXPECT_EQ(left.style, kStyleFree);

    // The clash moves: slot 2 is clear, and slot 5 has the algebra teacher in classes 1 and 2.
    EXPECT_EQ(f.fills().at(1), QStringLiteral(". . ."));
    EXPECT_EQ(f.fills().at(4), QStringLiteral("3 3 ."));
    // Room 12 now sits twice in slot 5, so both cells turn red, while slot 2 goes back to black.
    EXPECT_EQ(f.cell(5, 1).roomColor, kRed);
    EXPECT_EQ(f.cell(5, 2).roomColor, kRed);
    EXPECT_EQ(f.cell(2, 1).roomColor, kBlack);
    // The chemistry teacher now teaches slots 2 and 4, so the gap is recounted to "1" on the
    // slot-2 cell.
    EXPECT_EQ(f.cell(2, 1).gapText, QStringLiteral("1"));
    EXPECT_FALSE(f.cell(5, 1).gapVisible);
    EXPECT_EQ(f.board.currentCell(), (CellPos{5, 1}));
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Иванов"));
}

TEST_F(CellEditingTest, TheExchangeCarriesTheLockLookAndTheFillWithTheLesson)
{
    // Neither cell of a real drag is locked; the exchange itself does not care.
    f.setBoard(QStringLiteral("Алгебра|12|Иванов\nХимия|21|Сидоров"));
    f.options.marking = MarkingMode::None;
    // The fill and the lock sit on different cells, so the test can tell which way each one
    // travels.
    f.board.setFill(1, 1, paletteColour(4));
    lockLesson(f.ctx, 2, 1);
    f.board.setCurrentCell({1, 1});

    // The lock comes along to slot 1, so the target takes no focus.
    EXPECT_EQ(focusText(exchangeLessons(f.ctx, 1, 2, 1)), "none");
    const BoardCell &top = f.cell(1, 1);
    EXPECT_TRUE(top.locked());
    EXPECT_FALSE(top.subjectVisible);
    EXPECT_EQ(top.lockLabel, QStringLiteral("Химия"));
    // The top cell, now locked with the chemistry lesson, has a white fill; the palette fill went
    // with algebra to slot 2.
    EXPECT_EQ(top.fill, kWhite);
    const BoardCell &bottom = f.cell(2, 1);
    EXPECT_FALSE(bottom.locked());
    EXPECT_TRUE(bottom.subjectVisible);
    EXPECT_EQ(bottom.fill, paletteColour(4));
    EXPECT_EQ(bottom.subject, QStringLiteral("Алгебра"));
    // The frame stays on the source when the target cannot take the focus.
    EXPECT_EQ(f.board.currentCell(), (CellPos{2, 1}));
}

TEST_F(CellEditingTest, OnTheGridPageTheExchangeSwapsTheGridEntriesToo)
{
    f.ctx.page = Page::Grid;
    f.counters.gridWeekday = 5;
    // Day 5 is gridWeekday; day 1 has its own entry that must stay unchanged.
    f.setGrid(5, QStringLiteral("; Алгебра|12\n; \n; Химия|21/3"));
    f.setGrid(1, QStringLiteral("; Физика|14"));
    f.setBoard(QStringLiteral("; Алгебра|12|Иванов\n; \n; Химия|21/3|Сидоров"));
    f.options.marking = MarkingMode::SelectedTeacher;

    // The lessons of slots 1 and 3 in class 2 are swapped on the board and in the day-5 grid, the
    // rooms included.
    EXPECT_EQ(focusText(exchangeLessons(f.ctx, 3, 1, 2)), "3;2 subject");
    const GridDay &day = f.grid.day(5);
    EXPECT_EQ(day.subjects.cell(1, 2), QStringLiteral("Химия"));
    EXPECT_EQ(day.rooms.cell(1, 2), QStringLiteral("21/3"));
    EXPECT_EQ(day.subjects.cell(3, 2), QStringLiteral("Алгебра"));
    EXPECT_EQ(day.rooms.cell(3, 2), QStringLiteral("12"));
    EXPECT_EQ(f.grid.day(1).subjects.cell(1, 2), QStringLiteral("Физика"));
    // The selected teacher is the one of the lesson that landed.
    EXPECT_EQ(f.fills().at(2), QStringLiteral(". 3 ."));
    EXPECT_EQ(f.fills().at(0), QStringLiteral(". . ."));

    f.ctx.page = Page::Timetable;
    // On the timetable page only the board is swapped back, so the grid keeps the swapped entries.
    exchangeLessons(f.ctx, 3, 1, 2);
    EXPECT_EQ(day.subjects.cell(1, 2), QStringLiteral("Химия"));
    EXPECT_EQ(f.cell(1, 2).subject, QStringLiteral("Алгебра"));
}

TEST_F(CellEditingTest, TheHelpAboutSplitRoomsHasOneBackslashBeforeTheLineBreakAndOneInTheExample)
{
    const QString text = splitRoomHelp();
    // The checks only count characters: two backslashes and one "\r".
    EXPECT_EQ(text.count(QLatin1Char('\\')), 2);
    EXPECT_EQ(text.count(QLatin1Char('\r')), 1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Если передмет ведется в двух кабинетах, то разделите номера "
                                               "кабинетов знаком / или ")));
    EXPECT_TRUE(text.contains(QStringLiteral("или \\\rНапример 31/20 или 31\\20")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("31\\20")));
}

TEST(WarningBlinkTest, TheGlowRisesToTwoHundredFiftyFallsToZeroAndRisesAgain)
{
    // Expected glow: up by 10 from 10 to 250 (25 ticks), down from 240 to 0 (25 ticks), then up
    // again to 100 (10 ticks), 60 in all.
    QList<int> expected;
    for (int alpha = 10; alpha <= 250; alpha += 10)
        expected << alpha;
    for (int alpha = 240; alpha >= 0; alpha -= 10)
        expected << alpha;
    for (int alpha = 10; alpha <= 100; alpha += 10)
        expected << alpha;
    ASSERT_EQ(expected.size(), 60);

    WarningBlink blink;
    blink.restart();
    QList<int> seen;
    for (int t = 0; t < 60; ++t) {
        // Each tick returns the new value, which alpha() must match and which must stay within
        // 0–250.
        seen << blink.tick();
        EXPECT_EQ(blink.alpha(), seen.last());
        EXPECT_LE(seen.last(), 250);
        EXPECT_GE(seen.last(), 0);
    }
    EXPECT_EQ(seen, expected);

    // restart starts the rise over, so the next tick gives 10 again.
    blink.restart();
    EXPECT_EQ(blink.tick(), 10);
}
