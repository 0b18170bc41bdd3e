/*
 * Finds lessons placed in a slot their teacher cannot teach in, and shows them on the board.
 * unavailableLessons reads the board cell by cell against the availability data.
 * markUnavailableLessons collects those lessons on the grid page only, then writes the flag on
 * every cell.
 */
#include "UnavailableLessons.h"

#include "model/TextRules.h"

#include <QSet>

namespace timetable {

QList<UnavailableLesson> unavailableLessons(const Board &board, const TeacherAvailability &availability, int weekday)
{
    QList<UnavailableLesson> lessons;
    // With no availability data nothing is checked and the list stays empty.
    if (availability.isEmpty())
        return lessons;
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            const BoardCell &c = board.cell(i, j);
            if (c.subject.isEmpty())
                continue;
            // Each of the two names splitTeacherList yields is checked separately; an empty name
            // is skipped.
            const TeacherPair pair = splitTeacherList(c.teachers);
            for (const QString &name : {pair.first, pair.second}) {
                if (!name.isEmpty() && !availability.available(name, weekday, i))
                    lessons.append({i, j, name});
            }
        }
    }
    return lessons;
}

void markUnavailableLessons(BoardContext &ctx)
{
    Board &board = ctx.board;
    Board::Batch batch(board);
    QSet<int> marked;
    if (ctx.onGridPage()) {
        for (const UnavailableLesson &lesson :
             unavailableLessons(board, ctx.reference.availability, ctx.counters.gridWeekday))
            marked.insert(lesson.slot * 1000 + lesson.classColumn);
    }
    // Every cell is written, so marks left from earlier are cleared. On the timetable page, where
    // nothing was collected, all marks are cleared.
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j)
            board.setTeacherUnavailable(i, j, marked.contains(i * 1000 + j));
    }
}

QString unavailableLessonHelp()
{
    return QStringLiteral("Урок в фиолетовой пунктирной рамке стоит в то время, когда учитель не работает.\r"
                          "Свободные дни и уроки учителя отмечаются на странице «Нагрузка»: "
                          "щелкните правой кнопкой по учителю и выберите «Свободные дни и уроки…».");
}

}  // namespace timetable
