/*
 * Scans the board slot by slot and turns what it marks into lists. Each slot gets fresh maps, so a
 * clash never joins two slots. Because QMap keys iterate in sorted order, the clashes of one slot
 * come out ordered by teacher or room name. teacherGaps reuses TeacherSlots from the gap code to
 * measure each teacher's idle run.
 */
#include "ClashReport.h"

#include "Gaps.h"
#include "RoomClashes.h"
#include "TeacherClashes.h"

#include "model/TextRules.h"

#include <QMap>
#include <QSet>

namespace timetable {

QList<TeacherClash> teacherClashes(const Board &board)
{
    QList<TeacherClash> clashes;
    for (int i = 1; i <= board.slotCount(); ++i) {
        QMap<QString, QList<int>> classesOf;
        QSet<QString> taughtHere;
        for (int j = 1; j <= board.classCount(); ++j) {
            const BoardCell &c = board.cell(i, j);
            const QStringList names = teacherNames(c.teachers);
            // The QSet drops a name written twice in one cell, so a teacher never clashes with
            // their own cell; classes still go in ascending order because j rises.
            for (const QString &name : QSet<QString>(names.begin(), names.end())) {
                classesOf[name].append(j);
                // A teacher is reported only if at least one of their cells in the slot has a
                // subject: in classes 2 and 5 with no subject in either cell, there is no clash.
                if (!c.subject.isEmpty())
                    taughtHere.insert(name);
            }
        }
        for (auto it = classesOf.cbegin(); it != classesOf.cend(); ++it) {
            if (it.value().size() >= 2 && taughtHere.contains(it.key()))
                clashes.append({i, it.key(), it.value()});
        }
    }
    return clashes;
}

QList<RoomClash> roomClashes(const Board &board)
{
    QList<RoomClash> clashes;
    for (int i = 1; i <= board.slotCount(); ++i) {
        QMap<QString, QList<int>> classesOf;
        QList<int> withRoom;
        QStringList doubled;  // rooms written twice in one cell, such as 12/12
        for (int j = 1; j <= board.classCount(); ++j) {
            if (board.cell(i, j).room.isEmpty())
                continue;
            withRoom.append(j);
            const QStringList rooms = roomsOfEntry(board.cell(i, j).room);
            if (rooms.size() == 2 && rooms.at(0) == rooms.at(1))
                doubled.append(rooms.at(0));
            // The set also folds a doubled room into one entry, so the cell is listed once for it.
            for (const QString &room : QSet<QString>(rooms.begin(), rooms.end()))
                classesOf[room].append(j);
        }
        for (auto it = classesOf.cbegin(); it != classesOf.cend(); ++it) {
            if (it.value().size() >= 2)
                clashes.append({i, it.key(), it.value()});
            else if (doubled.contains(it.key()) && withRoom.size() >= 2)
                clashes.append({i, it.key(), withRoom});
        }
    }
    return clashes;
}

QList<TeacherGap> teacherGaps(const Board &board)
{
    const TeacherSlots slots(board);
    QMap<QString, QList<TeacherGap>> byTeacher;
    // A teacher written in several cells of one slot has the gap after that slot measured only
    // once.
    QSet<QPair<QString, int>> seen;
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            const TeacherPair pair = splitTeacherList(board.cell(i, j).teachers);
            for (const QString &name : {pair.first, pair.second}) {
                if (name.isEmpty() || seen.contains({name, i}))
                    continue;
                seen.insert({name, i});
                // Measuring from i + 1 yields the distance to the teacher's next lesson: lessons
                // in 2 and 5 give a gap of 2 after slot 2, and -1 comes back when the next slot is
                // taught or there is none.
                const int length = slots.idleRunFrom(i + 1, name);
                if (length > 0)
                    byTeacher[name].append({name, i, length});
            }
        }
    }
    QList<TeacherGap> gaps;
    // Gaps are grouped by teacher in name order, and within a teacher they follow slot order.
    for (const QList<TeacherGap> &list : byTeacher)
        gaps += list;
    return gaps;
}

}  // namespace timetable
