// The board's actions on a board made from text tables: putting a weekday of the grid on the
// board, clearing it, loading the date from the grid, the subject pick, moving a lesson to
// another weekday and the weekday buttons of the grid page.

#include "BoardFixture.h"

#include "analysis/BoardLoading.h"
#include "analysis/CellPicks.h"
#include "analysis/Counts.h"
#include "analysis/GridWeekdays.h"
#include "analysis/Locks.h"
#include "analysis/TeacherClashes.h"
#include "analysis/ToolbarActions.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;
using timetable::test::TempFolder;
using timetable::test::writeWindows1251;

namespace {

// Builds expected grids from ';' tables with trimmed cells, so ";;" reads as a row of three empty
// cells.
QList<QStringList> rows(const QString &table)
{
    QList<QStringList> result;
    for (const QStringList &line : tableCells(table, QLatin1Char(';')))
        result << line;
    return result;
}

// Three classes, three slots; Monday and Wednesday of the grid are filled.
class BoardActionsTest : public ::testing::Test {
protected:
    BoardActionsTest()
    {
        // Monday: each cell is "subject|room", rows are slots 1–3 and columns are 5А, 5Б and 6А;
        // 6А slot 2 and 5А slot 3 are empty.
        f.setGrid(1, QStringLiteral("Алгебра|12 ; Физика|14  ; Химия|21\n"
                                    "Физика|14  ; Алгебра|12 ;\n"
                                    "           ; Пение|12   ; Алгебра|12"));
        // Wednesday: 6А slot 1 has Физика with no room, and 5А and 6А in slot 3 have rooms "3/1"
        // and "1".
        f.setGrid(3, QStringLiteral("Химия|21   ; Химия|21   ; Физика\n"
                                    "           ;            ;\n"
                                    "Алгебра|3/1;            ; Алгебра|1"));
    }

    // Same shape as f.subjects(): one list per slot, one entry per class column.
    QList<QStringList> rooms() const
    {
        QList<QStringList> result;
        for (int i = 1; i <= f.board.slotCount(); ++i) {
            QStringList row;
            for (int j = 1; j <= f.board.classCount(); ++j)
                row << f.cell(i, j).room;
            result << row;
        }
        return result;
    }

    // Each teacher line is a name, a number and one subject per class. The number is the palette
    // index that fills() later shows on that teacher's clashing cells: 3 for Иванов, 5 for Петров,
    // 7 for Сидоров.
    BoardFixture f{QStringLiteral("5А 5Б 6А"),
                   QStringLiteral("Иванов  | 3 | Алгебра | Алгебра | Алгебра\n"
                                  "Петров  | 5 | Физика  | Физика  | Физика\n"
                                  "Сидоров | 7 | Химия   | Химия   | Химия"),
                   3};
};

}  // namespace

TEST_F(BoardActionsTest, PutGridWeekdayOnBoardPutsTheWeekdayOnTheBoardWithOrWithoutRooms)
{
    // Old text in two cells, a white subject colour and a lock on 6А slot 2 must all be replaced
    // by Monday.
    f.setBoard(QStringLiteral("Старое|99|Кто-то ; ; \n ; |98|Кто-то ;"));
    f.board.setSubjectColor(1, 1, kWhite);
    lockLesson(f.ctx, 2, 3);

    putGridWeekdayOnBoard(f.ctx, 1, GridRooms::Without);
    EXPECT_EQ(f.subjects(), rows(QStringLiteral("Алгебра ; Физика ; Химия\nФизика ; Алгебра ;\n ; Пение ; Алгебра")));
    // GridRooms::Without leaves rooms empty, and no teachers are written either way.
    EXPECT_EQ(rooms(), rows(QStringLiteral(";;\n;;\n;;")));
    EXPECT_EQ(f.teachers(), rows(QStringLiteral(";;\n;;\n;;")));
    EXPECT_EQ(f.cell(1, 1).subjectColor, kBlack);
    // The board is unlocked before the second-shift block is applied.
    EXPECT_FALSE(f.cell(2, 3).locked());
    EXPECT_TRUE(f.cell(2, 3).subjectVisible);

    // The second call on the same weekday brings in Monday's rooms.
    putGridWeekdayOnBoard(f.ctx, 1, GridRooms::With);
    EXPECT_EQ(rooms(), rows(QStringLiteral("12 ; 14 ; 21\n14 ; 12 ;\n ; 12 ; 12")));
}

TEST_F(BoardActionsTest, PutGridWeekdayOnBoardAppliesTheSecondShiftBlockAndDoesNothingAwayFromTheBoardPages)
{
    // With two first-shift classes and two held-back slots, only 6А is affected. Only its slot 2,
    // the one 6А cell Monday leaves empty, ends up locked; slot 1 holds Химия.
    f.counters.firstShiftClasses = 2;
    f.counters.heldBackSlots = 2;
    putGridWeekdayOnBoard(f.ctx, 1, GridRooms::With);
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("..."), QStringLiteral("..L"), QStringLiteral("...")}));

    // Away from the Timetable and Grid pages, putting Wednesday changes nothing, so row 1 stays
    // Monday's.
    for (Page page : {Page::Load, Page::Settings}) {
        f.ctx.page = page;
        putGridWeekdayOnBoard(f.ctx, 3, GridRooms::With);
        EXPECT_EQ(f.subjects().at(0), (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Физика"),
                                                   QStringLiteral("Химия")}));
    }
    f.ctx.page = Page::Grid;
    putGridWeekdayOnBoard(f.ctx, 3, GridRooms::With);
    EXPECT_EQ(f.subjects().at(0), (QStringList{QStringLiteral("Химия"), QStringLiteral("Химия"), QStringLiteral("Физика")}));
}

TEST_F(BoardActionsTest, EmptyBoardEmptiesEveryCellAndRowThenBlocksTheSecondShift)
{
    putGridWeekdayOnBoard(f.ctx, 1, GridRooms::With);
    // Gives the board teachers, a memo, a gap, a red room, a teacher label and a frozen row 1, all
    // of which emptyBoard must clear.
    markTeachers(f.ctx, QString(), TeacherLists::FillMissing);
    f.board.setMemo({QStringLiteral("Экскурсия")});
    f.board.setGap(1, 1, QStringLiteral("2"), true);
    f.board.setRoomColor(2, 2, kRed);
    f.panels.teacherLabel = QStringLiteral("Иванов");
    toggleFrozenSlot(f.ctx, 1);
    ASSERT_TRUE(f.board.rowFrozen(1));
    // One first-shift class and one held-back slot: after emptying, slot 1 of 5Б and 6А is
    // expected locked with its subject hidden.
    f.counters.firstShiftClasses = 1;
    f.counters.heldBackSlots = 1;

    emptyBoard(f.ctx);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(f.board.rowFrozen(i));
        for (int j = 1; j <= 3; ++j) {
            BoardCell expected;
            if (i == 1 && j >= 2) {
                expected.style = kStyleLocked;
                expected.subjectVisible = false;
            }
            EXPECT_EQ(f.cell(i, j), expected) << i << ";" << j << " " << describe(f.cell(i, j));
        }
    }
    EXPECT_TRUE(f.board.memo().isEmpty());
    EXPECT_TRUE(f.panels.teacherLabel.isEmpty());
    // The headers stay.
    EXPECT_EQ(f.board.header(2), QStringLiteral("5Б"));
}

TEST_F(BoardActionsTest, ADayFileIsPlacedByClassNameAndRecomputed)
{
    // The file knows 6А, 5А, 9Я and 5Б and four slots; the board has 5А, 5Б, 6А and three
    // slots. Every class of the file is read, so 5Б gets its lessons though it comes fourth;
    // 9Я, which the school lacks, and the fourth slot are not shown, and that is told.
    TempFolder folder;
    // Traced per class: 5Б, the file's fourth column, gets Физика, Алгебра and Химия with rooms
    // 24, 1 and 5. 5А, the second column, gets Химия, Физика and Алгебра with rooms 22, 14 and 12.
    // The fourth slot row is dropped.
    writeWindows1251(folder.file(QStringLiteral("r_data/04.09.2024.ini")),
                     {QStringLiteral("ver.2.0"), QStringLiteral("4#4#"), QStringLiteral("6А#5А#9Я#5Б#"),
                      QStringLiteral("Химия#Химия#Пение#Физика#"), QStringLiteral("#Физика#Алгебра#Алгебра#"),
                      QStringLiteral("Алгебра#Алгебра##Химия#"), QStringLiteral("Физика#Физика#Физика#Физика#"),
                      QStringLiteral("21#22#23#24#"), QStringLiteral("#14#3/1#1#"), QStringLiteral("12#12##5#"),
                      QStringLiteral("9#9#9#9#"), QStringLiteral("Экскурсия#Собрание#")});
    // Old text, a frozen slot 2 and a blocked Алгебра make the load overwrite text, unfreeze the
    // row and lock every Алгебра cell: ".L." and "L.L".
    f.setBoard(QStringLiteral("Старое|1|Кто-то ; Старое ; Старое"));
    toggleFrozenSlot(f.ctx, 2);
    f.setBlockedSubjects({QStringLiteral("Алгебра")});

    const Result<QStringList> notShown = loadDayFile(f.ctx, folder.path(), QDate(2024, 9, 4));
    ASSERT_TRUE(notShown.ok()) << notShown.message().toStdString();
    ASSERT_EQ(notShown->size(), 2);
    EXPECT_TRUE(notShown->at(0).contains(QStringLiteral("есть классы, которых нет в школе: «9Я»")));
    EXPECT_TRUE(notShown->at(1).contains(QStringLiteral("есть уроки до 4-го")));
    EXPECT_EQ(f.subjects(), rows(QStringLiteral("Химия ; Физика ; Химия\nФизика ; Алгебра ;\nАлгебра ; Химия ; Алгебра")));
    EXPECT_EQ(rooms(), rows(QStringLiteral("22 ; 24 ; 21\n14 ; 1 ;\n12 ; 5 ; 12")));
    EXPECT_EQ(f.board.memo(), (QStringList{QStringLiteral("Экскурсия"), QStringLiteral("Собрание")}));
    EXPECT_FALSE(f.board.rowFrozen(2));
    // Teachers, the clashes of Сидоров and Иванов, the room clash of 12, the automatic lock.
    EXPECT_EQ(f.teachers(), rows(QStringLiteral("Сидоров ; Петров ; Сидоров\nПетров ; Иванов ;\nИванов ; Сидоров ; Иванов")));
    // Сидоров teaches Химия in 5А and 6А in slot 1, giving 7 on both; Иванов teaches Алгебра in 5А
    // and 6А in slot 3, giving 3.
    EXPECT_EQ(f.fills(), (QStringList{QStringLiteral("7 . 7"), QStringLiteral(". . ."), QStringLiteral("3 . 3")}));
    // Room 12 appears twice in slot 3 (5А and 6А), while 22 and 21 in slot 1 do not clash.
    EXPECT_EQ(f.cell(3, 1).roomColor, kRed);
    EXPECT_EQ(f.cell(1, 1).roomColor, kBlack);
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("..."), QStringLiteral(".L."), QStringLiteral("L.L")}));
    EXPECT_EQ(f.panels.firstShiftEnd, 3);
    EXPECT_TRUE(f.dialog.said.isEmpty());
}

TEST_F(BoardActionsTest, LoadingTheDateFromTheGridAsksThenRecomputesTheBoard)
{
    // The date picks which grid weekday is loaded and names it in the question.
    f.ctx.date = QDate(2024, 9, 4);  // a Wednesday
    f.setBoard(QStringLiteral("Старое ; ;"));
    f.board.setMemo({QStringLiteral("Экскурсия")});

    // A "no" leaves both the board and the memo untouched.
    f.dialog.answer({false});
    EXPECT_FALSE(loadDayFromGrid(f.ctx));
    EXPECT_EQ(f.dialog.asked(),
              QStringList{QStringLiteral("Загрузить расписание на среду из сетки?\r\nНесохраненные данные будут удалены.")});
    EXPECT_EQ(f.cell(1, 1).subject, QStringLiteral("Старое"));
    EXPECT_EQ(f.board.memo(), QStringList{QStringLiteral("Экскурсия")});

    f.setBlockedSubjects({QStringLiteral("Физика")});
    f.dialog.answer({true});
    EXPECT_TRUE(loadDayFromGrid(f.ctx));
    // Wednesday comes in without rooms because options.roomsFromGrid is still off.
    EXPECT_EQ(f.subjects(), rows(QStringLiteral("Химия ; Химия ; Физика\n;;\nАлгебра ; ; Алгебра")));
    EXPECT_EQ(rooms(), rows(QStringLiteral(";;\n;;\n;;")));
    EXPECT_TRUE(f.board.memo().isEmpty());
    // Teacher lists, the clash of Сидоров, the automatic lock of physics.
    EXPECT_EQ(f.teachers(), rows(QStringLiteral("Сидоров ; Сидоров ; Петров\n;;\nИванов ; ; Иванов")));
    // Сидоров has Химия in 5А and 5Б in slot 1, giving "7 7 ."; the blocked Физика in 6А slot 1
    // gets the lock "..L" and is checked in the subject locks.
    EXPECT_EQ(f.fills(), (QStringList{QStringLiteral("7 7 ."), QStringLiteral(". . ."), QStringLiteral("3 . 3")}));
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("..L"), QStringLiteral("..."), QStringLiteral("...")}));
    EXPECT_TRUE(f.checked(QStringLiteral("Физика")));
    EXPECT_EQ(f.panels.firstShiftEnd, 3);

    // With the option, the rooms come too, and their clashes are marked.
    f.options.roomsFromGrid = true;
    f.ctx.date = QDate(2024, 9, 9);  // a Monday
    f.dialog.answer({true});
    EXPECT_TRUE(loadDayFromGrid(f.ctx));
    EXPECT_EQ(f.dialog.asked().last(),
              QStringLiteral("Загрузить расписание на понедельник из сетки?\r\nНесохраненные данные будут удалены."));
    EXPECT_EQ(rooms(), rows(QStringLiteral("12 ; 14 ; 21\n14 ; 12 ;\n ; 12 ; 12")));
    // On Monday, room 12 is used in slot 3 by 5Б and 6А.
    EXPECT_EQ(f.cell(3, 2).roomColor, kRed);
    EXPECT_EQ(f.cell(3, 3).roomColor, kRed);
    EXPECT_EQ(f.cell(1, 1).roomColor, kBlack);
    // Пение in 5Б has no teacher in the load table, so it is listed as class, subject, each
    // followed by '\r'.
    EXPECT_EQ(f.panels.missingTeachers, QStringList{QStringLiteral("5Б\rПение\r")});
}

TEST_F(BoardActionsTest, ClearingAsksAndOnTheGridPageEmptiesTheShownWeekdayInMemory)
{
    // A copy of the grid, to show that clearing on the Timetable page leaves every weekday of the
    // grid as it was.
    const WeekGrid before = f.grid;
    putGridWeekdayOnBoard(f.ctx, 1, GridRooms::With);
    updateShiftEnds(f.ctx);
    ASSERT_EQ(f.panels.firstShiftEnd, 3);

    f.dialog.answer({false});
    EXPECT_FALSE(clearBoard(f.ctx));
    EXPECT_EQ(f.dialog.asked(), QStringList{QStringLiteral("Несохраненные данные будут удалены.\r\nОчистить?")});
    EXPECT_EQ(f.cell(1, 1).subject, QStringLiteral("Алгебра"));

    // Timetable page: the board only.
    f.dialog.answer({true});
    EXPECT_TRUE(clearBoard(f.ctx));
    EXPECT_EQ(f.subjects(), rows(QStringLiteral(";;\n;;\n;;")));
    // Clearing also resets the first-shift end from 3 to 0.
    EXPECT_EQ(f.panels.firstShiftEnd, 0);
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(f.grid.day(d).subjects, before.day(d).subjects) << d;
        EXPECT_EQ(f.grid.day(d).rooms, before.day(d).rooms) << d;
    }

    // Grid page, Wednesday shown: Wednesday is emptied, Monday kept.
    f.ctx.page = Page::Grid;
    // On the Grid page, the weekday being shown (3) is the one cleared in the grid.
    f.counters.gridWeekday = 3;
    putGridWeekdayOnBoard(f.ctx, 3, GridRooms::With);
    f.dialog.answer({true});
    EXPECT_TRUE(clearBoard(f.ctx));
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_TRUE(f.grid.day(3).subjects.cell(i, j).isEmpty());
            EXPECT_TRUE(f.grid.day(3).rooms.cell(i, j).isEmpty());
        }
    }
    EXPECT_EQ(f.grid.day(1).subjects, before.day(1).subjects);
    EXPECT_EQ(f.grid.day(1).rooms, before.day(1).rooms);
}

TEST_F(BoardActionsTest, APickedSubjectGetsItsTeachersItsLockAndOnTheGridPageItsCounts)
{
    f.ctx.page = Page::Grid;
    f.counters.gridWeekday = 1;
    putGridWeekdayOnBoard(f.ctx, 1, GridRooms::With);
    markTeachers(f.ctx, QString(), TeacherLists::FillMissing);
    f.options.showGaps = true;
    f.check(QStringLiteral("Физика"));
    // A stray teacher in the target cell, which the pick replaces.
    f.board.setTeachers(3, 1, QStringLiteral("Кто-то"));

    // Физика in 5А, slot 3: Петров has no other lesson in slot 3, so no question; every lesson
    // of the checked subject is locked.
    pickSubject(f.ctx, CellPos{3, 1}, QStringLiteral("Физика"));
    EXPECT_EQ(f.cell(3, 1).subject, QStringLiteral("Физика"));
    EXPECT_EQ(f.cell(3, 1).teachers, QStringLiteral("Петров"));
    EXPECT_EQ(f.panels.teacherLabel, QStringLiteral("Петров"));
    EXPECT_EQ(f.grid.day(1).subjects.cell(3, 1), QStringLiteral("Физика"));
    // Физика in 5А: on Monday slots 2 and 3 now give 2, and Wednesday's Химия, empty and Алгебра
    // give 0, so the callout total is 2.
    EXPECT_EQ(f.panels.weekdayCounts, (std::array<int, 7>{2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.panels.calloutCell, std::optional<CellPos>(CellPos{3, 1}));
    EXPECT_EQ(f.panels.calloutTotal, 2);
    EXPECT_TRUE(f.cell(3, 1).locked());
    EXPECT_TRUE(f.cell(2, 1).locked());  // applySubjectLocks over every slot
    // Петров: slots 2 and 3 in 5А, slot 1 in 5Б: no gaps. Gaps are shown again.
    EXPECT_FALSE(f.cell(1, 2).gapVisible);
    EXPECT_TRUE(f.dialog.said.isEmpty());

    // Физика in 6А, slot 2 clashes with Петров in 5А: the subject's lock asks.
    f.dialog.answer({false});
    pickSubject(f.ctx, CellPos{2, 3}, QStringLiteral("Физика"));
    EXPECT_EQ(f.dialog.asked(),
              QStringList{QStringLiteral("Предмет Физика имеет совпадение\rВсе равно заблокировать?")});
    EXPECT_FALSE(f.checked(QStringLiteral("Физика")));
    EXPECT_EQ(f.fills().at(1), QStringLiteral("5 . 5"));
    EXPECT_EQ(f.cell(2, 3).gapText, QString());
    EXPECT_EQ(f.cell(1, 2).gapText, QString());
}

TEST_F(BoardActionsTest, APickedSubjectOnTheTimetablePageLeavesTheGridAlone)
{
    const WeekGrid before = f.grid;
    putGridWeekdayOnBoard(f.ctx, 1, GridRooms::With);
    // On the Timetable page the pick still fills in the teacher, but it neither writes to the grid
    // nor shows a callout.
    pickSubject(f.ctx, CellPos{3, 1}, QStringLiteral("Химия"));
    EXPECT_EQ(f.cell(3, 1).teachers, QStringLiteral("Сидоров"));
    EXPECT_EQ(f.grid.day(1).subjects, before.day(1).subjects);
    EXPECT_FALSE(f.panels.calloutCell.has_value());
}

TEST_F(BoardActionsTest, MovingALessonToAnotherWeekdayRefusesWithoutAFreeSlot)
{
    f.ctx.page = Page::Grid;
    f.counters.gridWeekday = 1;
    putGridWeekdayOnBoard(f.ctx, 1, GridRooms::With);
    const WeekGrid before = f.grid;

    // No slot gives "Выберите свободный урок", and a taken slot gives the second message; neither
    // asks anything nor changes the board or the grid.
    EXPECT_FALSE(moveLessonToWeekday(f.ctx, CellPos{1, 1}, 2, std::nullopt, false));
    EXPECT_FALSE(moveLessonToWeekday(f.ctx, CellPos{1, 1}, 2, 3, true));
    EXPECT_EQ(f.dialog.told(), (QStringList{QStringLiteral("Выберите свободный урок"),
                                            QStringLiteral("Вы же видите, что тут занято")}));
    EXPECT_TRUE(f.dialog.asked().isEmpty());
    EXPECT_EQ(f.cell(1, 1).subject, QStringLiteral("Алгебра"));
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(f.grid.day(d).subjects, before.day(d).subjects) << d;
}

TEST_F(BoardActionsTest, MovingALessonToAnotherWeekdayEmptiesTheSourceCell)
{
    f.ctx.page = Page::Grid;
    f.counters.gridWeekday = 1;
    putGridWeekdayOnBoard(f.ctx, 1, GridRooms::With);
    markTeachers(f.ctx, QString(), TeacherLists::FillMissing);
    lockLesson(f.ctx, 2, 2);
    // Sets up a callout so the test can see that the move removes it.
    countSubjectOverWeekdays(f.ctx, QStringLiteral("Алгебра"), 2, 2);
    ASSERT_TRUE(f.panels.calloutCell.has_value());

    // Moves 5Б's slot 2 Алгебра from Monday to Friday (weekday 5) slot 3, carrying its room 12 and
    // emptying the Monday cell in both grid and board.
    EXPECT_TRUE(moveLessonToWeekday(f.ctx, CellPos{2, 2}, 5, 3, false));
    EXPECT_EQ(f.grid.day(5).subjects.cell(3, 2), QStringLiteral("Алгебра"));
    EXPECT_EQ(f.grid.day(5).rooms.cell(3, 2), QStringLiteral("12"));
    EXPECT_TRUE(f.grid.day(1).subjects.cell(2, 2).isEmpty());
    EXPECT_TRUE(f.grid.day(1).rooms.cell(2, 2).isEmpty());
    const BoardCell &c = f.cell(2, 2);
    EXPECT_TRUE(c.subject.isEmpty());
    EXPECT_TRUE(c.room.isEmpty());
    EXPECT_FALSE(c.locked());
    EXPECT_TRUE(c.subjectVisible);
    EXPECT_EQ(c.teachers, QStringLiteral("Иванов"));  // left as it was
    EXPECT_EQ(f.panels.weekdayCounts, (std::array<int, 7>{}));
    EXPECT_FALSE(f.panels.calloutCell.has_value());
    EXPECT_TRUE(f.dialog.said.isEmpty());
}

TEST_F(BoardActionsTest, AWeekdayButtonStoresTheWeekdayBeingLeftAndShowsTheChosenOne)
{
    f.ctx.page = Page::Grid;
    f.counters.gridWeekday = 1;
    putGridWeekdayOnBoard(f.ctx, 1, GridRooms::With);
    // Edits made on the board (Химия with room 5 in 5А slot 3, a single space in 6А slot 2) must
    // be saved into Monday before Wednesday is shown.
    f.board.setSubject(3, 1, QStringLiteral("Химия"));
    f.board.setRoom(3, 1, QStringLiteral("5"));
    f.board.setSubject(2, 3, QStringLiteral(" "));
    f.setBlockedSubjects({QStringLiteral("Алгебра")});
    f.options.showGaps = true;
    f.panels.weekdayCounts = {1, 1, 1, 1, 1, 1, 1};

    switchGridWeekday(f.ctx, 3);
    EXPECT_EQ(f.counters.gridWeekday, 3);
    EXPECT_EQ(f.grid.day(1).subjects.cell(3, 1), QStringLiteral("Химия"));
    EXPECT_EQ(f.grid.day(1).rooms.cell(3, 1), QStringLiteral("5"));
    EXPECT_EQ(f.grid.day(1).subjects.cell(1, 2), QStringLiteral("Физика"));
    // The single space is stored as it stands, so only its trimmed text is empty.
    EXPECT_TRUE(f.grid.day(1).subjects.cell(2, 3).trimmed().isEmpty());

    EXPECT_EQ(f.subjects(), rows(QStringLiteral("Химия ; Химия ; Физика\n;;\nАлгебра ; ; Алгебра")));
    EXPECT_EQ(rooms(), rows(QStringLiteral("21 ; 21 ; \n;;\n3/1 ; ; 1")));
    EXPECT_EQ(f.teachers().at(0), (QStringList{QStringLiteral("Сидоров"), QStringLiteral("Сидоров"),
                                               QStringLiteral("Петров")}));
    EXPECT_EQ(f.fills().at(0), QStringLiteral("7 7 ."));
    // Room clashes are not marked by a weekday button.
    EXPECT_EQ(f.cell(1, 1).roomColor, kBlack);
    // The blocked Алгебра locks 5А and 6А in slot 3, the only Алгебра cells on Wednesday.
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("..."), QStringLiteral("..."), QStringLiteral("L.L")}));
    EXPECT_EQ(f.cell(1, 3).gapText, QString());
    EXPECT_EQ(f.panels.weekdayCounts, (std::array<int, 7>{}));
    EXPECT_TRUE(f.dialog.said.isEmpty());
}

TEST_F(BoardActionsTest, TheGridTabAsksOnlyWhenLeavingTheTimetablePage)
{
    f.setBoard(QStringLiteral("Старое ; ;"));
    int switches = 0;
    auto switchPage = [&] {
        ++switches;
        f.ctx.page = Page::Grid;
    };
    // The grid page opens on Wednesday, whose rooms and clashes the board shows after the switch.
    f.counters.gridWeekday = 3;

    f.dialog.answer({false});
    EXPECT_FALSE(askAndOpenGridPage(f.ctx, switchPage));
    EXPECT_EQ(f.dialog.asked(), QStringList{QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?")});
    EXPECT_EQ(switches, 0);
    EXPECT_EQ(f.cell(1, 1).subject, QStringLiteral("Старое"));

    f.dialog.answer({true});
    EXPECT_TRUE(askAndOpenGridPage(f.ctx, switchPage));
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(f.subjects().at(0), (QStringList{QStringLiteral("Химия"), QStringLiteral("Химия"), QStringLiteral("Физика")}));
    EXPECT_EQ(f.fills().at(0), QStringLiteral("7 7 ."));
    // The tab marks room clashes: 21 twice in slot 1, 1 in 3/1 and 1 in slot 3.
    EXPECT_EQ(f.cell(1, 1).roomColor, kRed);
    EXPECT_EQ(f.cell(1, 2).roomColor, kRed);
    EXPECT_EQ(f.cell(3, 1).roomColor, kRed);
    EXPECT_EQ(f.cell(3, 3).roomColor, kRed);

    for (Page page : {Page::Load, Page::Settings, Page::Grid}) {
        f.ctx.page = page;
        EXPECT_TRUE(askAndOpenGridPage(f.ctx, switchPage));
    }
    // Only the first two calls (Timetable page) asked; the Load, Settings and Grid pages switch
    // without a question, giving 4 switches in all.
    EXPECT_EQ(switches, 4);
    EXPECT_EQ(f.dialog.asked().size(), 2);
}
