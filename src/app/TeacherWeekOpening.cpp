/*
 * Prepares the teacher-week view opened from a grid-page cell. teachersForWeek takes the teacher
 * names from the cell. weekOfTeacher builds the week of one of them, marking in move mode the
 * slots the cell's lesson cannot take. weekTitle gives the matching window title.
 */
#include "TeacherWeekOpening.h"

#include "board/BoardOperations.h"

namespace timetable {

std::optional<QStringList> teachersForWeek(BoardContext &ctx, CellPos cell)
{
    // A position outside the board gives no teachers and no message.
    if (!ctx.board.contains(cell.slot, cell.classColumn))
        return std::nullopt;
    const BoardCell &c = ctx.board.cell(cell);
    if (c.teachers.isEmpty()) {
        // An empty subject and a subject whose teacher is missing get different messages; both
        // give no teachers.
        ctx.dialog.inform(c.subject.isEmpty() ? QStringLiteral("Шутите?\r\nПредмет не указан.")
                                              : QStringLiteral("По данному предмету в данном классе\r\nне указан учитель в нагрузке"));
        return std::nullopt;
    }
    // Only the first ", " splits: "A, B, C" gives "A" and "B, C".
    const qsizetype comma = c.teachers.indexOf(QStringLiteral(", "));
    if (comma < 0)
        return QStringList{c.teachers};
    return QStringList{c.teachers.left(comma), c.teachers.mid(comma + 2)};
}

TeacherWeek weekOfTeacher(const BoardContext &ctx, CellPos cell, const QString &teacher, WeekMode mode)
{
    QStringList headers;
    // Class headers are taken from board columns 1 to classCount in order.
    for (int j = 1; j <= ctx.board.classCount(); ++j)
        headers << ctx.board.header(j);
    TeacherWeek week = teacherWeek(ctx.grid, ctx.reference, headers, ctx.counters.lessonSlots, teacher);
    // Only move mode marks slots, using the grid's shown weekday and the cell's class column.
    if (mode == WeekMode::Move)
        markUnavailableSlots(week, ctx.grid, ctx.counters.gridWeekday, cell.classColumn);
    return week;
}

QString weekTitle(const BoardContext &ctx, CellPos cell, WeekMode mode)
{
    if (mode == WeekMode::View)
        return QStringLiteral("Расписание уроков на неделю");
    // The move question is built from the cell's subject and its class header.
    return moveTitle(ctx.board.cell(cell).subject, ctx.board.header(cell.classColumn));
}

}  // namespace timetable
