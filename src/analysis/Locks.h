#pragma once

#include "BoardContext.h"

namespace timetable {

// The question asked before a teacher or a slot with a clash is locked.
QString clashLockQuestion();
// The question asked before a subject with a clash is locked.
QString subjectClashLockQuestion(const QString &subject);

// One cell locked or unlocked; the frame moves to it.
void lockLesson(BoardContext &ctx, int slot, int classColumn);
void unlockLesson(BoardContext &ctx, int slot, int classColumn);
// Locks every empty cell of slots firstSlot..lastSlot, classes firstClass..lastClass.
void lockEmptyCells(BoardContext &ctx, int firstSlot, int firstClass, int lastClass, int lastSlot);
// Unlocks every cell of slots firstSlot..lastSlot, classes firstClass..lastClass.
void unlockCells(BoardContext &ctx, int firstSlot, int firstClass, int lastClass, int lastSlot);

enum class LockChange { Lock, Unlock };

// Locks or unlocks every lesson whose first or second teacher is `teacher`.
void lockTeacherLessons(BoardContext &ctx, const QString &teacher, LockChange change);
// Every lesson of the teachers of a cell locked or unlocked; the frame moves to the cell.
void lockTeachersOfCell(BoardContext &ctx, int slot, int classColumn);
void unlockTeachersOfCell(BoardContext &ctx, int slot, int classColumn);
// The teacher lock with the clash question of the marking mode; nothing without marking.
void lockTeachersOfCellAfterQuestion(BoardContext &ctx, int slot, int classColumn);

// Whether locking a subject that has a clash is asked first (a refusal unchecks it).
enum class ClashQuestion { Skip, Ask };
// The item argument of applySubjectLocks that stands for every item of the list.
inline constexpr int kEverySubject = -1;

// Applies the subject-lock list to slots firstSlot..lastSlot, one item or every item.
void applySubjectLocks(BoardContext &ctx, ClashQuestion question, int firstSlot, int item, int lastSlot);
// A check changed by the user.
void subjectLockToggled(BoardContext &ctx, int row);
// Every item unchecked, then the automatically locked subjects checked.
void checkAutomaticSubjectLocks(BoardContext &ctx);

// A click on the freeze icon of a slot: freezes (locks every cell) or unfreezes the slot.
void toggleFrozenSlot(BoardContext &ctx, int slot);

// What becomes of the board's locks before the second-shift block is applied again.
enum class ExistingLocks {
    Keep,
    Rebuild,  // the board unlocked, then the subject locks applied again
};

// Locks the empty opening slots of the second-shift classes.
void blockSecondShiftOpening(BoardContext &ctx, ExistingLocks existing);

// "Снять все блокировки": every subject unchecked, every cell unlocked.
void unlockEverything(BoardContext &ctx);

}  // namespace timetable
