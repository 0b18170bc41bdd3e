#pragma once

#include "board/Board.h"

#include <QList>
#include <QStringList>

namespace timetable {

// One teacher in several classes of one slot.
struct TeacherClash {
    int slot = 0;
    QString teacher;
    QList<int> classes;  // board columns, ascending
};

// One room used by several classes of one slot.
struct RoomClash {
    int slot = 0;
    QString room;
    QList<int> classes;
};

// A teacher's idle run between two lessons: after the lesson in `afterSlot`, `length` slots.
struct TeacherGap {
    QString teacher;
    int afterSlot = 0;
    int length = 0;
};

// What the board marks, as lists: every teacher clash (names compared whole; a cell that
// has teachers but no subject counts as the partner of a lesson), every room clash (a cell
// whose own two rooms are equal clashes with every other cell of the slot that has a room),
// and each teacher's gaps, in slot order.
QList<TeacherClash> teacherClashes(const Board &board);
QList<RoomClash> roomClashes(const Board &board);
QList<TeacherGap> teacherGaps(const Board &board);

}  // namespace timetable
