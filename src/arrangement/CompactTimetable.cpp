/*
 * Converts a board day into numbered cells and back. fromBoard interns each cell's subject, room
 * and teacher list into the copy's own tables. writeTo turns the numbers back into texts and
 * restores each lock.
 */
#include "CompactTimetable.h"

#include "board/Board.h"

#include <algorithm>

namespace timetable {

CompactTimetable CompactTimetable::fromBoard(const Board &board)
{
    CompactTimetable t;
    // A negative count from the board becomes 0, giving an empty grid rather than a huge resize.
    t.m_slots = std::max(0, board.slotCount());
    t.m_classes = std::max(0, board.classCount());
    t.m_cells.resize(std::size_t(t.m_slots) * std::size_t(t.m_classes));
    for (int i = 1; i <= t.m_slots; ++i) {
        for (int j = 1; j <= t.m_classes; ++j) {
            const BoardCell &c = board.cell(i, j);
            CompactCell &cc = t.at(i, j);
            cc.subject = t.m_texts.subjectId(c.subject);
            cc.room = t.m_texts.roomId(c.room);
            cc.teachers = t.m_texts.teacherListId(c.teachers);
            cc.locked = c.locked();
        }
    }
    return t;
}

void CompactTimetable::writeTo(Board &board) const
{
    Board::Batch batch(board);
    // Only the slots and classes present on both sides are written, so a board of a different size
    // is never indexed past its bounds.
    for (int i = 1; i <= std::min(m_slots, board.slotCount()); ++i) {
        for (int j = 1; j <= std::min(m_classes, board.classCount()); ++j) {
            const CompactCell &cc = at(i, j);
            board.setSubject(i, j, m_texts.subjectText(cc.subject));
            board.setRoom(i, j, m_texts.roomText(cc.room));
            board.setTeachers(i, j, m_texts.teacherListText(cc.teachers));
            if (cc.locked)
                board.lockCell(i, j);
            else
                board.unlockCell(i, j);
        }
    }
}

}  // namespace timetable
