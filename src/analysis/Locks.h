#pragma once

#include "BoardContext.h"

namespace timetable {

// The question asked before a teacher or a slot with a clash is locked.
QString clashLockQuestion();
// The question asked before a subject with a clash is locked.
QString subjectClashLockQuestion(const QString &subject);

void BlokUrYachejka(BoardContext &ctx, int i, int j);
void RazBlokUrYachejka(BoardContext &ctx, int i, int j);
// Locks every empty cell of slots k1..k2, classes m1..m2.
void BlokYach(BoardContext &ctx, int k1, int m1, int m2, int k2);
// Unlocks every cell of slots k1..k2, classes m1..m2.
void RazBlokYach(BoardContext &ctx, int k1, int m1, int m2, int k2);
// Locks (rez = 1) or unlocks (rez = 2) every lesson whose first or second teacher is `uch`.
void BlokUch(BoardContext &ctx, const QString &uch, int rez);
void BlokUrUchitel(BoardContext &ctx, int i, int j);
void RazBlokUrUchitel(BoardContext &ctx, int i, int j);
// The teacher lock with the clash question of the marking mode; nothing without marking.
void BlokUchNach(BoardContext &ctx, int i, int j);

// Applies the subject-lock list to slots y1..y2, one item or every item (odna_stroka = -1);
// ind = 1 asks before locking a subject that has a clash and unchecks it on refusal.
void CheckList(BoardContext &ctx, int ind, int y1, int odna_stroka, int y2);
// A check changed by the user.
void sCheckListBox1ChangeCheck(BoardContext &ctx, int row);
// Every item unchecked, then the automatically locked subjects checked.
void sCheckListBox1Checked(BoardContext &ctx);

// A click on the freeze icon of slot k: freezes (locks every cell) or unfreezes the slot.
void Zamoroz(BoardContext &ctx, int k);

// Re-applies the second-shift block; ind = 1 first unlocks the board and re-applies the
// subject locks.
void VtorayaSmenaBlok(BoardContext &ctx, int ind);

// "Снять все блокировки": every subject unchecked, every cell unlocked.
void unlockEverything(BoardContext &ctx);

}  // namespace timetable
