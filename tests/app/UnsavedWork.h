#pragma once

// Changes of every kind made to the board of an open session, each as the one step the
// window would make of it: shared by the tests and the child editor they kill.

#include "app/EditorSession.h"

#include "analysis/BoardSteps.h"
#include "analysis/CellEditing.h"
#include "analysis/Locks.h"

namespace timetable::test {

// A subject typed into a cell, key by key, as the cell editor hands it over.
inline void typeSubject(BoardContext &ctx, CellPos cell, const QString &text)
{
    const QString key = QStringLiteral("subject ") + cellAddressText(cell);
    for (int n = 1; n <= text.size(); ++n) {
        const BoardStep typing(ctx, step::typingSubject(), key);
        ctx.board.setSubject(cell.slot, cell.classColumn, text.left(n));
        subjectKeyReleased(ctx, cell, EditKey::Other);
    }
}

// A room typed into a cell, key by key, as the cell editor hands it over.
inline void typeRoom(BoardContext &ctx, CellPos cell, const QString &text)
{
    const QString key = QStringLiteral("room ") + cellAddressText(cell);
    for (int n = 1; n <= text.size(); ++n) {
        const BoardStep typing(ctx, step::typingRoom(), key);
        ctx.board.setRoom(cell.slot, cell.classColumn, text.left(n));
        roomKeyReleased(ctx, cell, EditKey::Other);
    }
}

// A lesson of class 2 locked, slot 6 frozen and two lessons of class 1 exchanged, each a step.
inline void lockFreezeAndExchange(BoardContext &ctx)
{
    for (int i = 1; i <= ctx.board.slotCount(); ++i) {
        if (!ctx.board.cell(i, 2).subject.isEmpty() && !ctx.board.cell(i, 2).locked()) {
            const BoardStep recorded(ctx, step::lockingCell());
            lockLesson(ctx, i, 2);
            break;
        }
    }
    {
        const BoardStep recorded(ctx, step::freezingSlot());
        toggleFrozenSlot(ctx, 6);
    }
    {
        const BoardStep recorded(ctx, step::movingLesson());
        exchangeLessons(ctx, 1, 3, 5);
    }
}

inline void makeUnsavedWork(EditorSession &session)
{
    BoardContext &ctx = session.context();
    typeSubject(ctx, {2, 3}, QStringLiteral("Химия"));
    lockFreezeAndExchange(ctx);
    {
        const BoardStep recorded(ctx, step::typingMemo());
        ctx.board.setMemo({QStringLiteral("Дежурный 5А"), QStringLiteral("Линейка в 8:15")});
    }
}

// The weekdays the grid work below changes: the first is left for the second, which stays shown.
inline constexpr int kGridWorkLeft = 2;
inline constexpr int kGridWorkShown = 4;

// Work on the grid page over two weekdays: a subject and a room typed on Tuesday, then on
// Thursday a subject typed, a lesson locked, a slot frozen and two lessons exchanged. The
// session is on the grid page already.
inline void makeUnsavedGridWork(EditorSession &session)
{
    BoardContext &ctx = session.context();
    session.chooseWeekday(kGridWorkLeft);
    typeSubject(ctx, {2, 3}, QStringLiteral("Химия"));
    typeRoom(ctx, {2, 3}, QStringLiteral("215"));
    session.chooseWeekday(kGridWorkShown);
    typeSubject(ctx, {1, 1}, QStringLiteral("Физика"));
    lockFreezeAndExchange(ctx);
}

}  // namespace timetable::test
