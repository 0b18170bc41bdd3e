/*
 * Colours the board by teachers: markTeachers resets every subject colour to black and fill to
 * white, may fill empty teacher lists from the lookup, marks clashes or the selected teacher
 * according to the marking mode, and ends with the unavailable lessons. A white fill means a cell
 * not yet coloured, so the clash and selection loops skip cells already coloured.
 */
#include "TeacherClashes.h"

#include "UnavailableLessons.h"

#include "model/TextRules.h"

#include <QHash>

#include <algorithm>

namespace timetable {

namespace {

void resetMarking(Board &board)
{
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            board.setSubjectColor(i, j, kBlack);
            board.setFill(i, j, kWhite);
        }
    }
}

// Only cells with a subject and no teachers are filled, with the teachers that the lookup gives
// for that subject in that class column.
void fillMissingTeachers(BoardContext &ctx)
{
    Board &board = ctx.board;
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            const BoardCell &c = board.cell(i, j);
            if (!c.subject.isEmpty() && c.teachers.isEmpty())
                board.setTeachers(i, j, ctx.lookup.teachersOf(c.subject, j));
        }
    }
}

void markPair(BoardContext &ctx, int slot, int j, int k, const QString &teacher)
{
    const Argb colour = paletteColour(teacherColour(ctx, teacher));
    ctx.board.setFill(slot, j, colour);
    ctx.board.setFill(slot, k, colour);
    ctx.board.setSubjectColor(slot, k, kWhite);
    ctx.board.setSubjectColor(slot, j, kWhite);
}

// Teacher clashes of one slot. The columns naming each teacher are looked up instead of
// comparing every pair of columns; the cells are visited and marked in the same order.
void markClashesOfSlot(BoardContext &ctx, int slot)
{
    Board &board = ctx.board;
    QHash<QString, QList<int>> columnsOf;
    // Indexed by class column; index 0 stays unused.
    QList<QStringList> names(board.classCount() + 1);
    for (int k = 1; k <= board.classCount(); ++k) {
        names[k] = teacherNames(board.cell(slot, k).teachers);
        for (const QString &name : names.at(k))
            columnsOf[name].append(k);
    }
    for (int j = 1; j <= board.classCount(); ++j) {
        const BoardCell &c = board.cell(slot, j);
        // Cells coloured by an earlier pair are not taken as a starting cell again, so each clash
        // group is started from its leftmost column.
        if (c.subject.isEmpty() || c.fill != kWhite)
            continue;
        const TeacherPair pair = splitTeacherList(c.teachers);
        // The columns of both teachers, sorted and deduplicated, so each partner column is visited
        // once in ascending order; empty names give no columns because teacherNames drops empty
        // parts.
        QList<int> partners = columnsOf.value(pair.first) + columnsOf.value(pair.second);
        std::sort(partners.begin(), partners.end());
        partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
        for (int k : partners) {
            if (k == j)
                continue;
            // When both teachers are shared with column k the pair is coloured twice, and the
            // second teacher's colour remains.
            if (!pair.first.isEmpty() && names.at(k).contains(pair.first))
                markPair(ctx, slot, j, k, pair.first);
            if (!pair.second.isEmpty() && names.at(k).contains(pair.second))
                markPair(ctx, slot, j, k, pair.second);
        }
    }
}

void markSelectedTeacher(BoardContext &ctx, const QString &selection)
{
    Board &board = ctx.board;
    const QStringList selected = teacherNames(selection);
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            const BoardCell &c = board.cell(i, j);
            // Cells without teachers or already coloured are skipped.
            if (c.teachers.isEmpty() || c.fill != kWhite)
                continue;
            const TeacherPair pair = splitTeacherList(c.teachers);
            // When both teachers of a cell are selected, the second name's colour remains.
            for (const QString &name : {pair.first, pair.second}) {
                if (!name.isEmpty() && selected.contains(name)) {
                    board.setFill(i, j, paletteColour(teacherColour(ctx, name)));
                    board.setSubjectColor(i, j, kWhite);
                }
            }
        }
    }
}

}  // namespace

QStringList teacherNames(const QString &list)
{
    // Splits on ", " and drops empty parts: "A, , B" gives "A" and "B".
    return list.split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

int teacherColour(BoardContext &ctx, const QString &teacher)
{
    // The lookup is made ready before a colour is read from it.
    ctx.lookup.ensure(ctx.reference);
    return ctx.lookup.colourOf(teacher);
}

void markTeachers(BoardContext &ctx, const QString &selectedTeacher, TeacherLists lists, std::optional<CellPos> focus)
{
    Board &board = ctx.board;
    Board::Batch batch(board);
    ctx.lookup.ensure(ctx.reference);
    resetMarking(board);
    if (lists == TeacherLists::FillMissing)
        fillMissingTeachers(ctx);
    if (ctx.options.marking == MarkingMode::Clashes) {
        for (int i = 1; i <= board.slotCount(); ++i)
            markClashesOfSlot(ctx, i);
    }
    if (ctx.options.marking == MarkingMode::SelectedTeacher) {
        QString selection = selectedTeacher;
        // An empty selection falls back to the teacher list of the focus cell when it lies on the
        // board; otherwise no selected-teacher marking is done.
        if (selection.isEmpty() && focus && board.contains(focus->slot, focus->classColumn))
            selection = board.cell(*focus).teachers;
        if (!selection.isEmpty())
            markSelectedTeacher(ctx, selection);
    }
    // The unavailable lessons are marked last, after the teacher colours.
    markUnavailableLessons(ctx);
}

}  // namespace timetable
