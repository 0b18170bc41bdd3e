/*
 * Handles clicks and key releases in the board's subject and room boxes, deciding where the focus
 * frame goes next and which analyses run again. Handlers return an optional FocusTarget, a cell
 * plus whether its room box takes focus; an empty result means no new focus. A subject edit clears
 * the cell's teachers and writes through to the grid on the grid page. It then re-marks teachers,
 * subject locks and, when enabled, gaps. A room edit writes through and re-marks room clashes. The
 * rest build the subject and room pick lists and place them in the window.
 */
#include "CellEditing.h"

#include "Counts.h"
#include "Gaps.h"
#include "Locks.h"
#include "RoomClashes.h"
#include "TeacherClashes.h"

#include "model/TextRules.h"

#include <algorithm>

namespace timetable {

namespace {

// The frame moves to the cell and the teacher label shows the cell's teachers.
FocusTarget frameCell(BoardContext &ctx, CellPos cell, bool roomBox)
{
    // Every move of the frame also refreshes the teacher label, so the label always follows the
    // framed cell.
    ctx.board.setCurrentCell(cell);
    ctx.panels.teacherLabel = ctx.board.cell(cell).teachers;
    return {cell, roomBox};
}

// The marking-mode switches focus a cell only when its subject box is shown.
std::optional<FocusTarget> focusSubjectBox(BoardContext &ctx, CellPos cell)
{
    // Gives no target when the board has no classes, the cell lies outside it, or the cell's
    // subject box is hidden.
    if (ctx.board.classCount() < 1 || !ctx.board.contains(cell.slot, cell.classColumn)
        || !ctx.board.cell(cell).subjectVisible)
        return std::nullopt;
    return frameCell(ctx, cell, false);
}

// The nearest slot from `from` on, stepping by `step`, whose subject box is shown in the class:
// typing moves over locked cells.
std::optional<int> nearestShownSlot(const Board &board, int from, int step, int classColumn)
{
    // The scan stops below slot 1 or past slotCount. For example, from slot 3 with step -1, it
    // checks slots 3, 2 and 1.
    for (int k = from; k >= 1 && k <= board.slotCount(); k += step) {
        if (board.cell(k, classColumn).subjectVisible)
            return k;
    }
    return std::nullopt;
}

// Up goes to the slot above, Down and Enter to the one below; other keys stay.
int slotStep(EditKey key)
{
    switch (key) {
    case EditKey::Up:
        return -1;
    case EditKey::Down:
    case EditKey::Enter:
        return 1;
    default:
        return 0;
    }
}

bool isNavigation(EditKey key)
{
    return slotStep(key) != 0;
}

// A single typed character in an unmarked cell is not yet a subject worth looking up.
bool subjectKeyRefreshes(const BoardCell &c, EditKey key)
{
    // Typing one letter into an empty white cell gives size 1, so nothing is refreshed. The second
    // letter, a colored cell or any navigation key does refresh.
    return isNavigation(key) || c.subject.size() > 1 || c.fill != kWhite;
}

std::optional<FocusTarget> moveBySubjectKey(BoardContext &ctx, CellPos cell, EditKey key)
{
    const int step = slotStep(key);
    if (step == 0)
        return std::nullopt;
    // The scan starts at the neighbouring slot. For example, Down at slot 4 with slot 5 hidden
    // lands on slot 6 if that one is shown.
    const std::optional<int> slot = nearestShownSlot(ctx.board, cell.slot + step, step, cell.classColumn);
    if (!slot)
        return std::nullopt;
    return frameCell(ctx, {*slot, cell.classColumn}, false);
}

std::optional<FocusTarget> moveByRoomKey(BoardContext &ctx, CellPos cell, EditKey key)
{
    // Room focus steps to the adjacent slot even when it is locked. A non-navigation key gives
    // next == cell, and Down at the last slot falls outside the board; both give no target.
    const CellPos next{cell.slot + slotStep(key), cell.classColumn};
    if (next == cell || !ctx.board.contains(next.slot, next.classColumn))
        return std::nullopt;
    return frameCell(ctx, next, true);
}

// The subjects of one load entry as the pick list shows them: an entry edited on another
// system may carry a line feed after each carriage return.
QStringList pickableSubjects(const QString &entry)
{
    QStringList subjects;
    // A piece that starts with a line feed loses it, so "\nГеом" is shown as "Геом"; empty pieces
    // are dropped.
    for (QString piece : splitLoadEntry(entry)) {
        if (piece.startsWith(QLatin1Char('\n')))
            piece.remove(0, 1);
        if (!piece.isEmpty())
            subjects << piece;
    }
    return subjects;
}

bool roomUsedInSlot(const BoardContext &ctx, int slot, const QString &room)
{
    // A room counts as used when any class on the board has it in this slot, or when
    // roomTakenInSlot reports it.
    for (int k = 1; k <= ctx.board.classCount(); ++k) {
        if (ctx.board.cell(slot, k).room == room)
            return true;
    }
    return roomTakenInSlot(ctx, slot, room);
}

}  // namespace

void clickCell(BoardContext &ctx, CellPos cell, bool subjectBox)
{
    if (!ctx.board.contains(cell.slot, cell.classColumn))
        return;
    // Subject counts over the weekdays are updated only for the subject box on the grid page.
    if (subjectBox && ctx.onGridPage())
        countSubjectOverWeekdays(ctx, ctx.board.cell(cell).subject, cell.slot, cell.classColumn);
    ctx.board.setCurrentCell(cell);
    // At once: a drag may never follow the press that would otherwise tell the teachers.
    ctx.panels.teacherLabel = ctx.board.cell(cell).teachers;
}

FocusTarget clickLockPicture(BoardContext &ctx, CellPos cell)
{
    // A click outside the board keeps the current cell and gives its room box the focus.
    if (!ctx.board.contains(cell.slot, cell.classColumn))
        return {ctx.board.currentCell(), true};
    if (ctx.onGridPage())
        countSubjectOverWeekdays(ctx, ctx.board.cell(cell).subject, cell.slot, cell.classColumn);
    return frameCell(ctx, cell, true);
}

void roomBoxReleased(BoardContext &ctx, CellPos cell)
{
    if (ctx.board.contains(cell.slot, cell.classColumn))
        ctx.panels.teacherLabel = ctx.board.cell(cell).teachers;
}

std::optional<FocusTarget> subjectKeyReleased(BoardContext &ctx, CellPos cell, EditKey key)
{
    Board &board = ctx.board;
    if (!board.contains(cell.slot, cell.classColumn))
        return std::nullopt;
    switch (key) {
    case EditKey::F4:
        // F4 locks in the subject box, while in the room box it unlocks. Either way focus moves to
        // the other box of the same cell.
        lockLesson(ctx, cell.slot, cell.classColumn);
        return FocusTarget{cell, true};
    case EditKey::F5:
        lockTeachersOfCellAfterQuestion(ctx, cell.slot, cell.classColumn);
        // Focus moves to the room box only if the cell ended up locked.
        if (board.cell(cell).locked())
            return FocusTarget{cell, true};
        return std::nullopt;
    case EditKey::F8:
        // The mode is set before the chooser is called, so the chooser's mode check passes.
        ctx.options.marking = MarkingMode::Clashes;
        return chooseClashMarking(ctx, cell);
    case EditKey::F9:
        ctx.options.marking = MarkingMode::SelectedTeacher;
        return chooseSelectedTeacherMarking(ctx, cell);
    default:
        break;
    }

    // The text changed (or may have): the old teachers no longer belong to it.
    board.setTeachers(cell.slot, cell.classColumn, QString());
    // On the grid page, the edit is written into the grid's current weekday at once.
    if (ctx.onGridPage())
        ctx.grid.day(ctx.counters.gridWeekday).subjects.setCell(cell.slot, cell.classColumn, board.cell(cell).subject);
    updateShiftEnds(ctx);

    std::optional<FocusTarget> focus;
    if (subjectKeyRefreshes(board.cell(cell), key)) {
        focus = moveBySubjectKey(ctx, cell, key);
        // Teachers are re-marked around the cell the frame moved to, or around the edited cell
        // when it did not move.
        markTeachers(ctx, QString(), TeacherLists::FillMissing, focus ? focus->cell : cell);
        const int item = ctx.subjectLocks.indexOf(board.cell(cell).subject);
        // A subject not in the lock list has no index, and no locks are applied. Otherwise the
        // locks are applied over all lesson slots, asking about clashes.
        if (item >= 0)
            applySubjectLocks(ctx, ClashQuestion::Ask, 1, item, ctx.counters.lessonSlots);
        // Up and Down leave the label and gaps alone; Enter and other keys refresh both.
        if (key != EditKey::Up && key != EditKey::Down) {
            ctx.panels.teacherLabel = board.cell(cell).teachers;
            if (ctx.options.showGaps)
                markGaps(ctx, GapMarkers::Show);
        }
    }
    if (ctx.onGridPage())
        countSubjectOverWeekdays(ctx, board.cell(cell).subject, cell.slot, cell.classColumn);
    return focus;
}

std::optional<FocusTarget> roomKeyReleased(BoardContext &ctx, CellPos cell, EditKey key)
{
    Board &board = ctx.board;
    if (!board.contains(cell.slot, cell.classColumn))
        return std::nullopt;
    // The room is written to the grid before any key is handled, so F4 and F5 also store it.
    if (ctx.onGridPage())
        ctx.grid.day(ctx.counters.gridWeekday).rooms.setCell(cell.slot, cell.classColumn, board.cell(cell).room);
    switch (key) {
    case EditKey::F4:
        unlockLesson(ctx, cell.slot, cell.classColumn);
        return FocusTarget{cell, false};
    case EditKey::F5: {
        const BoardCell &c = board.cell(cell);
        // Only a lesson with teachers has teachers to unlock; anything else is left alone.
        if (c.subject.isEmpty() || c.teachers.isEmpty())
            return std::nullopt;
        unlockTeachersOfCell(ctx, cell.slot, cell.classColumn);
        return FocusTarget{cell, false};
    }
    default:
        break;
    }
    // The label is refreshed after the move, so for Enter and typed keys it shows the edited cell,
    // not the new one.
    const std::optional<FocusTarget> focus = moveByRoomKey(ctx, cell, key);
    if (key != EditKey::Up && key != EditKey::Down)
        ctx.panels.teacherLabel = board.cell(cell).teachers;
    // Room clashes are re-marked after every room key that reaches this point.
    markRoomClashes(ctx);
    return focus;
}

std::optional<FocusTarget> chooseClashMarking(BoardContext &ctx, CellPos cell)
{
    if (ctx.options.marking != MarkingMode::Clashes)
        return std::nullopt;
    markTeachers(ctx, QString(), TeacherLists::Keep, cell);
    return focusSubjectBox(ctx, cell);
}

std::optional<FocusTarget> chooseSelectedTeacherMarking(BoardContext &ctx, CellPos cell)
{
    if (ctx.options.marking != MarkingMode::SelectedTeacher)
        return std::nullopt;
    // A cell outside the board marks with an empty teacher list.
    const QString teachers = ctx.board.contains(cell.slot, cell.classColumn) ? ctx.board.cell(cell).teachers : QString();
    markTeachers(ctx, teachers, TeacherLists::Keep, cell);
    return focusSubjectBox(ctx, cell);
}

std::optional<FocusTarget> setMarkingMode(BoardContext &ctx, MarkingMode mode)
{
    ctx.options.marking = mode;
    // Switching the mode always re-marks around slot 1 of class 1 and focuses it when its subject
    // box is shown.
    const CellPos first{1, 1};
    switch (mode) {
    case MarkingMode::Clashes:
        return chooseClashMarking(ctx, first);
    case MarkingMode::SelectedTeacher:
        return chooseSelectedTeacherMarking(ctx, first);
    case MarkingMode::None:
        break;
    }
    // With no marking, teachers are re-marked with an empty list, keeping the existing teacher
    // lists.
    markTeachers(ctx, QString(), TeacherLists::Keep, first);
    return focusSubjectBox(ctx, first);
}

QStringList subjectChoices(const BoardContext &ctx, int classColumn)
{
    QStringList choices;
    // Gathers the subjects of every teacher's load entry for this class, in first-seen order, with
    // duplicates dropped. The entry column is classColumn - 1.
    for (int row = 0; row < ctx.reference.teacherTable.rowCount(); ++row) {
        for (const QString &subject : pickableSubjects(ctx.reference.loadEntry(row, classColumn - 1))) {
            if (!choices.contains(subject))
                choices << subject;
        }
    }
    return choices;
}

QStringList freeRooms(BoardContext &ctx, int slot)
{
    QStringList rooms;
    // Rooms keep the order of roomNames.
    for (const QString &room : ctx.reference.roomNames) {
        if (!roomUsedInSlot(ctx, slot, room))
            rooms << room;
    }
    return rooms;
}

int freeRoomListHeight(int rooms)
{
    // With no rooms the list is 20 high, and from 11 rooms on it is 190. In between it is 19 per
    // room plus 5; for example, 3 rooms give 62.
    if (rooms <= 0)
        return 20;
    if (rooms >= 11)
        return 190;
    return 19 * rooms + 5;
}

bool pickListOpensBelow(int boxTopInWindow, int boxHeight, int listHeight, int windowHeight)
{
    // The list opens below when box and list plus a 20 margin fit. For example, top 300, box 20
    // and list 62 give 402, which fits a 500 window.
    return boxHeight + boxTopInWindow + listHeight + 20 <= windowHeight;
}

int pickListWidth(int boxWidth, int entriesWidth, int windowWidth)
{
    // The width is at least the box's or the widest entry's, and never wider than the window.
    return std::min(std::max(boxWidth, entriesWidth), windowWidth);
}

int pickListLeft(int boxLeftInWindow, int listWidth, int windowWidth)
{
    // The list is shifted left to keep its right edge inside the window, but never past 0. For
    // example, left 700, width 200 and window 800 give 600.
    return std::max(0, std::min(boxLeftInWindow, windowWidth - listWidth));
}

QString splitRoomHelp()
{
    return QStringLiteral("Если передмет ведется в двух кабинетах, то разделите номера кабинетов знаком / или "
                          "\\\rНапример 31/20 или 31\\20");
}

}  // namespace timetable
