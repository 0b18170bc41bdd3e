#include "CellEditing.h"

#include "Counts.h"
#include "Gaps.h"
#include "Locks.h"
#include "RoomClashes.h"
#include "TeacherClashes.h"

#include "model/TextRules.h"

namespace timetable {

namespace {

// The frame moves to the cell and the teacher label shows the cell's teachers.
FocusTarget frameCell(BoardContext &ctx, CellPos cell, bool roomBox)
{
    ctx.board.setCurrentCell(cell);
    ctx.panels.teacherLabel = ctx.board.cell(cell).teachers;
    return {cell, roomBox};
}

// The marking-mode switches focus a cell only when its subject box is shown.
std::optional<FocusTarget> focusSubjectBox(BoardContext &ctx, CellPos cell)
{
    if (ctx.board.classCount() < 1 || !ctx.board.contains(cell.slot, cell.klass)
        || !ctx.board.cell(cell).subjectVisible)
        return std::nullopt;
    return frameCell(ctx, cell, false);
}

// The nearest slot from `from` on, stepping by `step`, whose subject box is shown in the class:
// typing moves over locked cells.
std::optional<int> nearestShownSlot(const Board &board, int from, int step, int klass)
{
    for (int k = from; k >= 1 && k <= board.slotCount(); k += step) {
        if (board.cell(k, klass).subjectVisible)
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
    return isNavigation(key) || c.subject.size() > 1 || c.fill != kWhite;
}

std::optional<FocusTarget> moveBySubjectKey(BoardContext &ctx, CellPos cell, EditKey key)
{
    const int step = slotStep(key);
    if (step == 0)
        return std::nullopt;
    const std::optional<int> slot = nearestShownSlot(ctx.board, cell.slot + step, step, cell.klass);
    if (!slot)
        return std::nullopt;
    return frameCell(ctx, {*slot, cell.klass}, false);
}

std::optional<FocusTarget> moveByRoomKey(BoardContext &ctx, CellPos cell, EditKey key)
{
    const CellPos next{cell.slot + slotStep(key), cell.klass};
    if (next == cell || !ctx.board.contains(next.slot, next.klass))
        return std::nullopt;
    return frameCell(ctx, next, true);
}

// The subjects of one load entry as the pick list shows them: an entry edited on another
// system may carry a line feed after each carriage return.
QStringList pickableSubjects(const QString &entry)
{
    QStringList subjects;
    for (QString piece : splitLoadEntry(entry)) {
        if (piece.startsWith(QLatin1Char('\n')))
            piece.remove(0, 1);
        if (!piece.isEmpty())
            subjects << piece;
    }
    return subjects;
}

bool roomTakenInSlot(BoardContext &ctx, int slot, const QString &room)
{
    for (int k = 1; k <= ctx.board.classCount(); ++k) {
        if (ctx.board.cell(slot, k).room == room)
            return true;
    }
    return KabPoisk(ctx, 2, slot, room) == 1;
}

}  // namespace

void RaspClick(BoardContext &ctx, CellPos cell, bool subjectBox)
{
    if (!ctx.board.contains(cell.slot, cell.klass))
        return;
    if (subjectBox && ctx.onGridPage())
        PodshetKolUr(ctx, ctx.board.cell(cell).subject, cell.slot, cell.klass);
    ctx.board.setCurrentCell(cell);
}

FocusTarget RaspImgClick(BoardContext &ctx, CellPos cell)
{
    if (!ctx.board.contains(cell.slot, cell.klass))
        return {ctx.board.currentCell(), true};
    if (ctx.onGridPage())
        PodshetKolUr(ctx, ctx.board.cell(cell).subject, cell.slot, cell.klass);
    return frameCell(ctx, cell, true);
}

void KabMouseUp(BoardContext &ctx, CellPos cell)
{
    if (ctx.board.contains(cell.slot, cell.klass))
        ctx.panels.teacherLabel = ctx.board.cell(cell).teachers;
}

std::optional<FocusTarget> UrokKeyUp(BoardContext &ctx, CellPos cell, EditKey key)
{
    Board &board = ctx.board;
    if (!board.contains(cell.slot, cell.klass))
        return std::nullopt;
    switch (key) {
    case EditKey::F4:
        BlokUrYachejka(ctx, cell.slot, cell.klass);
        return FocusTarget{cell, true};
    case EditKey::F5:
        BlokUchNach(ctx, cell.slot, cell.klass);
        if (board.cell(cell).locked())
            return FocusTarget{cell, true};
        return std::nullopt;
    case EditKey::F8:
        ctx.options.marking = MarkingMode::Clashes;
        return RBut2Click(ctx, cell);
    case EditKey::F9:
        ctx.options.marking = MarkingMode::SelectedTeacher;
        return RBut4Click(ctx, cell);
    default:
        break;
    }

    // The text changed (or may have): the old teachers no longer belong to it.
    board.setTeachers(cell.slot, cell.klass, QString());
    if (ctx.onGridPage())
        ctx.grid.Setka(ctx.counters.vibr_den_set).SetkaMasUr.setCell(cell.slot, cell.klass, board.cell(cell).subject);

    std::optional<FocusTarget> focus;
    if (subjectKeyRefreshes(board.cell(cell), key)) {
        focus = moveBySubjectKey(ctx, cell, key);
        PoiskUchit(ctx, QString(), 1, focus ? focus->cell : cell);
        const int item = ctx.subjectLocks.indexOf(board.cell(cell).subject);
        if (item >= 0)
            CheckList(ctx, 1, 1, item, ctx.counters.max_ur);
        if (key != EditKey::Up && key != EditKey::Down) {
            ctx.panels.teacherLabel = board.cell(cell).teachers;
            if (ctx.options.showGaps)
                Okna(ctx, 1);
        }
    }
    if (ctx.onGridPage())
        PodshetKolUr(ctx, board.cell(cell).subject, cell.slot, cell.klass);
    return focus;
}

std::optional<FocusTarget> KabKeyUp(BoardContext &ctx, CellPos cell, EditKey key)
{
    Board &board = ctx.board;
    if (!board.contains(cell.slot, cell.klass))
        return std::nullopt;
    if (ctx.onGridPage())
        ctx.grid.Setka(ctx.counters.vibr_den_set).SetkaMasKab.setCell(cell.slot, cell.klass, board.cell(cell).room);
    switch (key) {
    case EditKey::F4:
        RazBlokUrYachejka(ctx, cell.slot, cell.klass);
        return FocusTarget{cell, false};
    case EditKey::F5: {
        const BoardCell &c = board.cell(cell);
        // Only a lesson with teachers has teachers to unlock; anything else is left alone.
        if (c.subject.isEmpty() || c.teachers.isEmpty())
            return std::nullopt;
        RazBlokUrUchitel(ctx, cell.slot, cell.klass);
        return FocusTarget{cell, false};
    }
    default:
        break;
    }
    const std::optional<FocusTarget> focus = moveByRoomKey(ctx, cell, key);
    if (key != EditKey::Up && key != EditKey::Down)
        ctx.panels.teacherLabel = board.cell(cell).teachers;
    KabPoisk(ctx, 1, 0, QString());
    return focus;
}

std::optional<FocusTarget> RBut2Click(BoardContext &ctx, CellPos cell)
{
    if (ctx.options.marking != MarkingMode::Clashes)
        return std::nullopt;
    PoiskUchit(ctx, QString(), 0, cell);
    return focusSubjectBox(ctx, cell);
}

std::optional<FocusTarget> RBut4Click(BoardContext &ctx, CellPos cell)
{
    if (ctx.options.marking != MarkingMode::SelectedTeacher)
        return std::nullopt;
    const QString teachers = ctx.board.contains(cell.slot, cell.klass) ? ctx.board.cell(cell).teachers : QString();
    PoiskUchit(ctx, teachers, 0, cell);
    return focusSubjectBox(ctx, cell);
}

std::optional<FocusTarget> setMarkingMode(BoardContext &ctx, MarkingMode mode)
{
    ctx.options.marking = mode;
    const CellPos first{1, 1};
    switch (mode) {
    case MarkingMode::Clashes:
        return RBut2Click(ctx, first);
    case MarkingMode::SelectedTeacher:
        return RBut4Click(ctx, first);
    case MarkingMode::None:
        break;
    }
    PoiskUchit(ctx, QString(), 0, first);
    return focusSubjectBox(ctx, first);
}

QStringList subjectChoices(const BoardContext &ctx, int klass)
{
    QStringList choices;
    for (int row = 0; row < ctx.reference.mas_Ped.rowCount(); ++row) {
        for (const QString &subject : pickableSubjects(ctx.reference.loadEntry(row, klass - 1))) {
            if (!choices.contains(subject))
                choices << subject;
        }
    }
    return choices;
}

QStringList freeRooms(BoardContext &ctx, int slot)
{
    QStringList rooms;
    for (const QString &room : ctx.reference.mas_kab) {
        if (!roomTakenInSlot(ctx, slot, room))
            rooms << room;
    }
    return rooms;
}

int freeRoomListHeight(int rooms)
{
    if (rooms <= 0)
        return 20;
    if (rooms >= 11)
        return 190;
    return 19 * rooms + 5;
}

bool pickListOpensBelow(int boxTopInWindow, int boxHeight, int listHeight, int windowHeight)
{
    return boxHeight + boxTopInWindow + listHeight + 20 <= windowHeight;
}

QString splitRoomHelp()
{
    return QStringLiteral("Если передмет ведется в двух кабинетах, то разделите номера кабинетов знаком / или "
                          "\\\rНапример 31/20 или 31\\20");
}

}  // namespace timetable
