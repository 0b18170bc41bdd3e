/*
 * Tests the locking functions of analysis/Locks: locks on single cells, rectangular blocks of
 * empty cells, all lessons of a teacher, checked subjects, frozen slots and the block before the
 * second shift. The guarded variants ask the fixture's dialog first when markTeachers has marked a
 * clash, and answering no leaves the board unchanged. f.locks() returns one string per slot with
 * 'L' for each locked cell, so most tests compare the whole lock picture. The unfreeze and
 * unlockEverything tests show which locks are rebuilt from the subject checks and the second-shift
 * block, and which cell locks are lost.
 */
#include "BoardFixture.h"

#include "analysis/Locks.h"
#include "analysis/TeacherClashes.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

const QString &clashQuestion()
{
    // The question asked before locking a teacher's lessons or freezing a slot with a clash. The
    // subject check asks a different text that names the subject.
    static const QString text = QStringLiteral("Этот предмет имеет совпадение\rВсе равно заблокировать?");
    return text;
}

// Six classes, four slots. Иванов teaches algebra, Петров physics, Сидоров chemistry,
// Ли and Пак Ли music.
class LocksTest : public ::testing::Test {
protected:
    LocksTest()
    {
        // Иванов and Петров share class 2's cell in slot 3. No teacher has two cells in any one
        // slot, so the board starts without a clash.
        f.setBoard(QStringLiteral("Алгебра||Иванов ; Физика||Петров         ; Химия||Сидоров ; ; ; \n"
                                  "Физика||Петров  ; Алгебра||Иванов        ;                ; Музыка||Ли ; ; \n"
                                  "                ; Алгебра||Иванов, Петров ; Музыка||Пак Ли ; ; Химия||Сидоров ;\n"
                                  "Химия||Сидоров  ;                        ; Физика||Петров ; ; ; Алгебра||Иванов"));
    }

    // Each teacher row gives a name, a number and the subject for each class; Пак Ли is listed
    // only for class 3.
    BoardFixture f{QStringLiteral("5А 5Б 6А 6Б 7А 7Б"),
                   QStringLiteral("Иванов  | 3 | Алгебра | Алгебра | Алгебра | Алгебра | Алгебра | Алгебра\n"
                                  "Петров  | 5 | Физика  | Физика  | Физика  | Физика  | Физика  | Физика\n"
                                  "Сидоров | 7 | Химия   | Химия   | Химия   | Химия   | Химия   | Химия\n"
                                  "Ли      | 8 | Музыка  | Музыка  | Музыка  | Музыка  | Музыка  | Музыка\n"
                                  "Пак Ли  | 9 |         |         | Музыка  |         |         |"),
                   4};
};

}  // namespace

TEST_F(LocksTest, ACellLockShowsTheSubjectOverTheLockPicture)
{
    // Locking a lesson keeps its subject but hides the subject box, shows the subject as the lock
    // label and moves the current cell there.
    lockLesson(f.ctx, 2, 2);
    const BoardCell &c = f.cell(2, 2);
    EXPECT_EQ(c.style, kStyleLocked);
    EXPECT_TRUE(c.locked());
    EXPECT_EQ(c.lockLabel, QStringLiteral("Алгебра"));
    EXPECT_FALSE(c.subjectVisible);
    EXPECT_EQ(c.subject, QStringLiteral("Алгебра"));
    EXPECT_EQ(f.board.currentCell(), (CellPos{2, 2}));

    // An empty cell can be locked too; its label stays empty.
    lockLesson(f.ctx, 3, 1);
    EXPECT_TRUE(f.cell(3, 1).locked());
    EXPECT_TRUE(f.cell(3, 1).lockLabel.isEmpty());

    // Unlocking restores the free style and the visible subject, leaving only the empty cell 3,1
    // locked.
    unlockLesson(f.ctx, 2, 2);
    EXPECT_EQ(f.cell(2, 2).style, kStyleFree);
    EXPECT_TRUE(f.cell(2, 2).subjectVisible);
    EXPECT_EQ(f.cell(2, 2).subject, QStringLiteral("Алгебра"));
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("......"), QStringLiteral("......"), QStringLiteral("L....."),
                                      QStringLiteral("......")}));
}

TEST_F(LocksTest, BlocksLockOnlyEmptyCellsAndUnlockEverything)
{
    lockLesson(f.ctx, 1, 6);  // an empty cell of the block, already locked
    lockLesson(f.ctx, 2, 4);  // a lesson inside the block
    // "Вправо и вверх" on slot 3, class 4: slots 1..3, classes 4..6.
    lockEmptyCells(f.ctx, 1, 4, 6, 3);
    // The arguments are first slot, first class, last class and last slot. The block's lessons are
    // not locked by it, but 2,4 keeps its earlier lock and the empty 1,6 stays locked.
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("...LLL"), QStringLiteral("...LLL"), QStringLiteral("...L.L"),
                                      QStringLiteral("......")}));
    // unlockCells frees every cell of the same block, lessons included.
    unlockCells(f.ctx, 1, 4, 6, 3);
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("......"), QStringLiteral("......"), QStringLiteral("......"),
                                      QStringLiteral("......")}));

    // "Влево и вниз" on slot 3, class 4: slots 3..4, classes 1..4.
    lockEmptyCells(f.ctx, 3, 1, 4, f.counters.lessonSlots);
    // Slots 3 and 4 of classes 1 to 4 hold four lessons, so only the four empty cells get locked.
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("......"), QStringLiteral("......"), QStringLiteral("L..L.."),
                                      QStringLiteral(".L.L..")}));
    lockLesson(f.ctx, 4, 1);
    unlockCells(f.ctx, 3, 1, 4, f.counters.lessonSlots);
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("......"), QStringLiteral("......"), QStringLiteral("......"),
                                      QStringLiteral("......")}));

    // An empty range does nothing.
    lockEmptyCells(f.ctx, 3, 1, 6, 2);
    lockEmptyCells(f.ctx, 1, 4, 3, 4);
    EXPECT_EQ(f.locks().join(QString()).count(QLatin1Char('L')), 0);
    // A block from class 5 to class 4 is empty too, so the lock on 1,4 survives.
    lockLesson(f.ctx, 1, 4);
    unlockCells(f.ctx, 1, 5, 4, 4);
    EXPECT_TRUE(f.cell(1, 4).locked());
}

TEST_F(LocksTest, TeacherLockTakesEveryLessonOfBothTeachersOfTheCell)
{
    f.setCell(1, 5, QStringLiteral("|12|Иванов"));  // no subject: not a lesson
    lockTeachersOfCell(f.ctx, 3, 2);                   // Иванов, Петров
    // Every lesson of Иванов and Петров is locked. The subjectless 1,5 that names Иванов is
    // skipped, and the current cell moves to 3,2.
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("LL...."), QStringLiteral("LL...."), QStringLiteral(".L...."),
                                      QStringLiteral("..L..L")}));
    EXPECT_EQ(f.board.currentCell(), (CellPos{3, 2}));

    // Ли is not Пак Ли.
    lockTeachersOfCell(f.ctx, 2, 4);
    EXPECT_TRUE(f.cell(2, 4).locked());
    EXPECT_FALSE(f.cell(3, 3).locked());

    // Unlocking by Иванов frees his lessons even where Петров also teaches, as 3,2 shows. Петров's
    // other lessons and Ли's stay locked.
    unlockTeachersOfCell(f.ctx, 1, 1);  // Иванов only
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral(".L...."), QStringLiteral("L..L.."), QStringLiteral("......"),
                                      QStringLiteral("..L...")}));

    // A cell without teacher or without subject does nothing.
    lockTeachersOfCell(f.ctx, 1, 4);
    lockTeachersOfCell(f.ctx, 1, 5);
    EXPECT_FALSE(f.cell(1, 1).locked());

    // lockTeacherLessons works by name rather than by cell, and all three of Сидоров's lessons
    // follow the given mode.
    lockTeacherLessons(f.ctx, QStringLiteral("Сидоров"), LockChange::Lock);
    EXPECT_TRUE(f.cell(1, 3).locked());
    EXPECT_TRUE(f.cell(3, 5).locked());
    EXPECT_TRUE(f.cell(4, 1).locked());
    lockTeacherLessons(f.ctx, QStringLiteral("Сидоров"), LockChange::Unlock);
    EXPECT_FALSE(f.cell(1, 3).locked());
}

TEST_F(LocksTest, GuardedTeacherLockAsksWhenTheTeacherHasAClash)
{
    f.setCell(3, 6, QStringLiteral("Физика||Петров"));  // Петров in 5Б and 7Б in slot 3
    markTeachers(f.ctx, QString(), TeacherLists::Keep);
    // The guarded locks find a teacher's clash through the marked cells, so the marking has to be
    // made first.
    ASSERT_TRUE(f.cell(3, 6).marked());

    // Сидоров's lessons have no clash: locked without a question.
    lockTeachersOfCellAfterQuestion(f.ctx, 1, 3);
    EXPECT_TRUE(f.dialog.said.isEmpty());
    EXPECT_TRUE(f.cell(4, 1).locked());
    unlockTeachersOfCell(f.ctx, 1, 3);

    // Петров has one: the question, and "Нет" locks nothing. Иванов shares the marked cell of
    // 5Б in slot 3 with Петров, so he is asked about too.
    f.dialog.answer({false, false});
    lockTeachersOfCellAfterQuestion(f.ctx, 1, 2);
    lockTeachersOfCellAfterQuestion(f.ctx, 1, 1);
    EXPECT_EQ(f.dialog.asked(), (QStringList{clashQuestion(), clashQuestion()}));
    EXPECT_EQ(f.locks().join(QString()).count(QLatin1Char('L')), 0);

    // Yes locks every lesson of Петров, including both of his cells in slot 3.
    f.dialog.answer({true});
    lockTeachersOfCellAfterQuestion(f.ctx, 2, 1);
    EXPECT_EQ(f.dialog.asked().size(), 3);
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral(".L...."), QStringLiteral("L....."), QStringLiteral(".L...L"),
                                      QStringLiteral("..L...")}));

    // A cell without teacher: nothing, no question.
    lockTeachersOfCellAfterQuestion(f.ctx, 3, 1);
    EXPECT_EQ(f.dialog.asked().size(), 3);
}

TEST_F(LocksTest, GuardedTeacherLockInSelectedTeacherModeAsksWhenASlotHasTwoMarkedCells)
{
    // In this mode only the named teachers' cells are marked. The question comes whenever a slot
    // holds two marked cells, whichever teacher is being locked.
    f.options.marking = MarkingMode::SelectedTeacher;
    markTeachers(f.ctx, QStringLiteral("Сидоров"), TeacherLists::Keep);  // one lesson per slot
    lockTeachersOfCellAfterQuestion(f.ctx, 1, 2);
    EXPECT_TRUE(f.dialog.said.isEmpty());
    EXPECT_TRUE(f.cell(4, 3).locked());

    unlockEverything(f.ctx);
    markTeachers(f.ctx, QStringLiteral("Иванов, Петров"), TeacherLists::Keep);  // slot 1: 5А and 5Б marked
    // The first answer is no and locks nothing; the second is yes and locks Сидоров's three
    // lessons.
    f.dialog.answer({false, true});
    lockTeachersOfCellAfterQuestion(f.ctx, 4, 1);
    EXPECT_EQ(f.locks().join(QString()).count(QLatin1Char('L')), 0);
    lockTeachersOfCellAfterQuestion(f.ctx, 4, 1);
    EXPECT_EQ(f.dialog.asked(), (QStringList{clashQuestion(), clashQuestion()}));
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("..L..."), QStringLiteral("......"), QStringLiteral("....L."),
                                      QStringLiteral("L.....")}));
}

TEST_F(LocksTest, GuardedTeacherLockWithoutMarkingDoesNothing)
{
    // With no marking mode the guarded lock neither asks nor locks.
    f.options.marking = MarkingMode::None;
    lockTeachersOfCellAfterQuestion(f.ctx, 1, 1);
    EXPECT_TRUE(f.dialog.said.isEmpty());
    EXPECT_EQ(f.locks().join(QString()).count(QLatin1Char('L')), 0);
}

TEST_F(LocksTest, CheckingASubjectWithAClashAsksAndUnchecksOnNo)
{
    f.setCell(4, 2, QStringLiteral("Физика||Петров"));  // Петров in 6А and 5Б in slot 4
    markTeachers(f.ctx, QString(), TeacherLists::Keep);
    // The toggle handler takes the subject's index in the subject lock list.
    const int physics = f.subjectLocks.indexOf(QStringLiteral("Физика"));

    // Checking the box and then toggling asks because Петров now teaches two cells in slot 4. The
    // question names the subject, and answering no unchecks the box again.
    f.check(QStringLiteral("Физика"));
    f.dialog.answer({false});
    subjectLockToggled(f.ctx, physics);
    EXPECT_EQ(f.dialog.asked(), QStringList{QStringLiteral("Предмет Физика имеет совпадение\rВсе равно заблокировать?")});
    EXPECT_FALSE(f.checked(QStringLiteral("Физика")));
    EXPECT_EQ(f.locks().join(QString()).count(QLatin1Char('L')), 0);

    f.check(QStringLiteral("Физика"));
    f.dialog.answer({true});
    // Yes locks the cells whose subject is Физика; 3,2 has Петров but Алгебра, so it stays free.
    subjectLockToggled(f.ctx, physics);
    EXPECT_TRUE(f.checked(QStringLiteral("Физика")));
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral(".L...."), QStringLiteral("L....."), QStringLiteral("......"),
                                      QStringLiteral(".LL...")}));

    // A subject without a clash is locked without a question; one whose clash cells are already
    // locked (their subject box hidden) too.
    f.check(QStringLiteral("Химия"));
    subjectLockToggled(f.ctx, f.subjectLocks.indexOf(QStringLiteral("Химия")));
    // Unchecking Физика unlocks its lessons again.
    f.check(QStringLiteral("Физика"), false);
    subjectLockToggled(f.ctx, physics);
    // Locking both clash cells by hand hides their subject boxes, so the next check of Физика asks
    // nothing.
    lockLesson(f.ctx, 4, 2);
    lockLesson(f.ctx, 4, 3);
    f.check(QStringLiteral("Физика"));
    subjectLockToggled(f.ctx, physics);
    // Only the first two checks of Физика asked.
    EXPECT_EQ(f.dialog.asked().size(), 2);
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral(".LL..."), QStringLiteral("L....."), QStringLiteral("....L."),
                                      QStringLiteral("LLL...")}));
}

TEST_F(LocksTest, ChecksMadeWhileTheListIsBeingSetDoNothing)
{
    // While this flag is off, a toggle neither locks nor asks.
    f.ctx.subjectLocksActive = false;
    f.check(QStringLiteral("Алгебра"));
    subjectLockToggled(f.ctx, f.subjectLocks.indexOf(QStringLiteral("Алгебра")));
    EXPECT_EQ(f.locks().join(QString()).count(QLatin1Char('L')), 0);
}

TEST_F(LocksTest, FrozenSlotsKeepTheirLocksWhenASubjectIsUnchecked)
{
    f.check(QStringLiteral("Алгебра"));
    // After the question mode come the first slot, the subject index or kEverySubject, and the
    // last slot.
    applySubjectLocks(f.ctx, ClashQuestion::Skip, 1, kEverySubject, f.counters.lessonSlots);
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("L....."), QStringLiteral(".L...."), QStringLiteral(".L...."),
                                      QStringLiteral(".....L")}));
    // Freezing slot 2 locks all six of its cells. Unchecking Алгебра then unlocks its lessons in
    // the other slots but not in the frozen one.
    toggleFrozenSlot(f.ctx, 2);
    ASSERT_TRUE(f.board.rowFrozen(2));
    f.check(QStringLiteral("Алгебра"), false);
    applySubjectLocks(f.ctx, ClashQuestion::Skip, 1, kEverySubject, f.counters.lessonSlots);
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("......"), QStringLiteral("LLLLLL"), QStringLiteral("......"),
                                      QStringLiteral("......")}));

    // Checking locks the subject in the frozen slot too (it is locked already) and elsewhere.
    unlockLesson(f.ctx, 2, 2);
    f.check(QStringLiteral("Алгебра"));
    applySubjectLocks(f.ctx, ClashQuestion::Skip, 1, kEverySubject, f.counters.lessonSlots);
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("L....."), QStringLiteral("LLLLLL"), QStringLiteral(".L...."),
                                      QStringLiteral(".....L")}));

    // Only the slots firstSlot..lastSlot are touched, and an empty range touches nothing.
    f.check(QStringLiteral("Физика"));
    // With only slot 1 in range, physics locks only 1,2. The next call runs from slot 4 back to 3
    // and locks nothing, so 4,3 stays free.
    applySubjectLocks(f.ctx, ClashQuestion::Skip, 1, f.subjectLocks.indexOf(QStringLiteral("Физика")), 1);
    applySubjectLocks(f.ctx, ClashQuestion::Skip, 4, kEverySubject, 3);
    EXPECT_TRUE(f.cell(1, 2).locked());
    EXPECT_FALSE(f.cell(4, 3).locked());
}

TEST_F(LocksTest, AutomaticLocksCheckExactlyTheListedSubjects)
{
    f.setBlockedSubjects({QStringLiteral("Химия"), QStringLiteral("Пение"), QStringLiteral("Музыка")});
    f.check(QStringLiteral("Физика"));
    // Afterwards exactly Химия and Музыка are checked: the earlier check of Физика is cleared and
    // Пение is not checked.
    checkAutomaticSubjectLocks(f.ctx);
    QStringList checked;
    for (const QString &subject : f.subjectLocks.subjects()) {
        if (f.checked(subject))
            checked << subject;
    }
    EXPECT_EQ(checked, (QStringList{QStringLiteral("Химия"), QStringLiteral("Музыка")}));
    // Only the list changes; the board is locked by applySubjectLocks.
    EXPECT_EQ(f.locks().join(QString()).count(QLatin1Char('L')), 0);
}

TEST_F(LocksTest, FreezingLocksTheWholeSlotAndAsksWhenItHasAClash)
{
    // Slot 3 has no clash, so it freezes without a question and all its cells lock.
    toggleFrozenSlot(f.ctx, 3);
    EXPECT_TRUE(f.dialog.said.isEmpty());
    EXPECT_TRUE(f.board.rowFrozen(3));
    EXPECT_EQ(f.locks().at(2), QStringLiteral("LLLLLL"));

    // Slot 1 gets a clash of Петров: "Нет" leaves it as it was.
    f.setCell(1, 4, QStringLiteral("Физика||Петров"));
    markTeachers(f.ctx, QString(), TeacherLists::Keep);
    f.dialog.answer({false});
    // No leaves slot 1 unfrozen and unlocked and keeps the marking.
    toggleFrozenSlot(f.ctx, 1);
    EXPECT_EQ(f.dialog.asked(), QStringList{clashQuestion()});
    EXPECT_FALSE(f.board.rowFrozen(1));
    EXPECT_EQ(f.locks().at(0), QStringLiteral("......"));
    EXPECT_TRUE(f.cell(1, 2).marked());

    f.dialog.answer({true});
    toggleFrozenSlot(f.ctx, 1);
    EXPECT_TRUE(f.board.rowFrozen(1));
    EXPECT_EQ(f.locks().at(0), QStringLiteral("LLLLLL"));
    // The marking is computed again after the freeze.
    EXPECT_TRUE(f.cell(1, 2).marked());
    EXPECT_TRUE(f.cell(1, 4).marked());

    // Nothing happens while the arrangement runs.
    f.ctx.arrangementRunning = true;
    // Neither the unfreeze of slot 1 nor the freeze of slot 2 happens, and no question is asked.
    toggleFrozenSlot(f.ctx, 1);
    toggleFrozenSlot(f.ctx, 2);
    EXPECT_TRUE(f.board.rowFrozen(1));
    EXPECT_FALSE(f.board.rowFrozen(2));
    EXPECT_EQ(f.dialog.asked().size(), 2);
}

TEST_F(LocksTest, UnfreezingKeepsSubjectLocksAndTheSecondShiftBlockButNotCellLocks)
{
    // Classes 4 to 6 form the second shift, held back two slots, so their empty cells in slots 1
    // and 2 are blocked. Together with the checked Физика this makes the picture saved in before.
    f.counters.firstShiftClasses = 3;
    f.counters.heldBackSlots = 2;
    f.check(QStringLiteral("Физика"));
    blockSecondShiftOpening(f.ctx, ExistingLocks::Rebuild);
    const QStringList before = f.locks();
    EXPECT_EQ(before, (QStringList{QStringLiteral(".L.LLL"), QStringLiteral("L...LL"), QStringLiteral("......"),
                                   QStringLiteral("..L...")}));

    lockLesson(f.ctx, 2, 2);       // a single cell
    lockTeachersOfCell(f.ctx, 2, 4);        // Ли: slot 2, 6Б
    // Unfreezing rebuilds only the subject and second-shift locks, so the single lock on 2,2 and
    // Ли's teacher lock on 2,4 disappear.
    toggleFrozenSlot(f.ctx, 2);
    EXPECT_EQ(f.locks().at(1), QStringLiteral("LLLLLL"));
    toggleFrozenSlot(f.ctx, 2);
    EXPECT_FALSE(f.board.rowFrozen(2));
    EXPECT_EQ(f.locks(), before);
    EXPECT_TRUE(f.dialog.said.isEmpty());
}

TEST_F(LocksTest, UnlockingEverythingUnchecksEverySubjectAndKeepsTheFreezeFlags)
{
    f.check(QStringLiteral("Физика"));
    f.check(QStringLiteral("Музыка"));
    applySubjectLocks(f.ctx, ClashQuestion::Skip, 1, kEverySubject, f.counters.lessonSlots);
    toggleFrozenSlot(f.ctx, 4);
    lockEmptyCells(f.ctx, 1, 1, 6, 4);
    // Every lock and every subject check is cleared, but slot 4 stays frozen.
    unlockEverything(f.ctx);
    EXPECT_EQ(f.locks().join(QString()).count(QLatin1Char('L')), 0);
    for (const QString &subject : f.subjectLocks.subjects())
        EXPECT_FALSE(f.checked(subject)) << subject.toStdString();
    EXPECT_TRUE(f.board.rowFrozen(4));
}

TEST(SecondShift, BlocksTheEmptyCellsOfTheSecondShiftClassesBeforeTheirStart)
{
    // Eight classes and four slots, with algebra in class 5 at slot 1, class 6 at slot 2 and class
    // 8 at slot 3.
    BoardFixture f(QStringLiteral("1А 1Б 1В 2А 2Б 2В 3А 3Б"), QStringLiteral("Иванов | 1 | Алгебра"), 4);
    f.setBoard(QStringLiteral(";;;; Алгебра ;;;\n"
                              ";;;;; Алгебра ;;\n"
                              ";;;;;;; Алгебра"));
    // Empty cells of classes x+1 onward are locked in slots 1 to y, lessons are not, and an x or y
    // of 0 locks nothing. With 6 and 3, classes 7 and 8 lock through slot 3 except the algebra
    // cell 3,8.
    const struct {
        int x, y;
        QStringList locks;
    } cases[] = {
        {3, 2, {QStringLiteral("...L.LLL"), QStringLiteral("...LL.LL"), QStringLiteral("........"),
                QStringLiteral("........")}},
        {0, 2, {QStringLiteral("........"), QStringLiteral("........"), QStringLiteral("........"),
                QStringLiteral("........")}},
        {3, 0, {QStringLiteral("........"), QStringLiteral("........"), QStringLiteral("........"),
                QStringLiteral("........")}},
        {6, 3, {QStringLiteral("......LL"), QStringLiteral("......LL"), QStringLiteral("......L."),
                QStringLiteral("........")}},
    };
    for (const auto &c : cases) {
        f.counters.firstShiftClasses = c.x;
        f.counters.heldBackSlots = c.y;
        lockLesson(f.ctx, 4, 1);  // gone after the board is unlocked
        blockSecondShiftOpening(f.ctx, ExistingLocks::Rebuild);
        EXPECT_EQ(f.locks(), c.locks) << c.x << ", " << c.y;
    }

    // Without unlocking first, the block is added to what is locked.
    unlockEverything(f.ctx);
    f.counters.firstShiftClasses = 3;
    f.counters.heldBackSlots = 1;
    lockLesson(f.ctx, 4, 1);
    blockSecondShiftOpening(f.ctx, ExistingLocks::Keep);
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("...L.LLL"), QStringLiteral("........"), QStringLiteral("........"),
                                      QStringLiteral("L.......")}));
}

TEST(SecondShift, UnlockingFirstReappliesTheCheckedSubjects)
{
    BoardFixture f(QStringLiteral("1А 1Б"), QStringLiteral("Иванов | 1 | Алгебра | Алгебра"), 2);
    f.setBoard(QStringLiteral("Алгебра ; \n ; Алгебра"));
    f.check(QStringLiteral("Алгебра"));
    f.counters.firstShiftClasses = 1;
    f.counters.heldBackSlots = 1;
    // Rebuild reapplies the checked Алгебра on 1,1 and 2,2 and blocks the empty 1,2 of the
    // second-shift class.
    blockSecondShiftOpening(f.ctx, ExistingLocks::Rebuild);
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("LL"), QStringLiteral(".L")}));

    // While the list is being set its checks are not applied.
    f.ctx.subjectLocksActive = false;
    blockSecondShiftOpening(f.ctx, ExistingLocks::Rebuild);
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral(".L"), QStringLiteral("..")}));
}

TEST(GuardedTeacherLock, OnlyMarkedLessonsWithASubjectCountAsTheTeachersClash)
{
    // Юрьев clashes in slot 1 with a cell without subject that also names Зайцев: that cell is
    // marked, but it is no lesson, so Зайцев's lock asks nothing.
    BoardFixture f(QStringLiteral("5А 5Б 5В"),
                   QStringLiteral("Юрьев  | 4 | Алгебра | |\n"
                                  "Зайцев | 6 |         | | Физика"),
                   2);
    // Slot 1 marks Юрьев's lesson and the subjectless cell he shares with Зайцев; Зайцев's only
    // lesson is in slot 2.
    f.setBoard(QStringLiteral("Алгебра||Юрьев ; |12|Юрьев, Зайцев ;\n"
                              "               ;                   ; Физика||Зайцев"));
    markTeachers(f.ctx, QString(), TeacherLists::Keep);
    ASSERT_EQ(f.fills(), (QStringList{QStringLiteral("4 4 ."), QStringLiteral(". . .")}));

    lockTeachersOfCellAfterQuestion(f.ctx, 2, 3);
    EXPECT_TRUE(f.dialog.said.isEmpty());
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("..."), QStringLiteral("..L")}));

    f.dialog.answer({true});
    // Юрьев's clash makes the lock ask. Yes locks 1,1, while the subjectless 1,2 is not a lesson
    // and stays free.
    lockTeachersOfCellAfterQuestion(f.ctx, 1, 1);
    EXPECT_EQ(f.dialog.asked(), QStringList{clashQuestion()});
    EXPECT_EQ(f.locks(), (QStringList{QStringLiteral("L.."), QStringLiteral("..L")}));
}

TEST(GuardedFreeze, AClashOnALockedCellAsksNothing)
{
    BoardFixture f(QStringLiteral("5А 5Б"), QStringLiteral("Юрьев | 4 | Алгебра | Алгебра"), 2);
    f.setBoard(QStringLiteral("Алгебра ; Алгебра"));
    // FillMissing gives both algebra cells Юрьев as teacher, so slot 1 holds his clash and both
    // cells are marked.
    markTeachers(f.ctx, QString(), TeacherLists::FillMissing);
    ASSERT_EQ(f.fills().at(0), QStringLiteral("4 4"));
    lockLesson(f.ctx, 1, 1);
    lockLesson(f.ctx, 1, 2);
    // Both clash cells were already locked, so freezing the slot asks nothing.
    toggleFrozenSlot(f.ctx, 1);
    EXPECT_TRUE(f.dialog.said.isEmpty());
    EXPECT_TRUE(f.board.rowFrozen(1));
}
