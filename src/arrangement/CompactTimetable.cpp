#include "CompactTimetable.h"

#include "board/Board.h"
#include "model/TextRules.h"

namespace timetable {

namespace {
std::int32_t idIn(QStringList &table, const QString &text)
{
    if (text.isEmpty())
        return 0;
    const qsizetype found = table.indexOf(text);
    if (found >= 0)
        return std::int32_t(found);
    table.append(text);
    return std::int32_t(table.size() - 1);
}
}  // namespace

std::int32_t CompactTimetable::subjectId(const QString &text) { return idIn(m_subjects, text); }
std::int32_t CompactTimetable::roomId(const QString &text) { return idIn(m_rooms, text); }

std::int32_t CompactTimetable::nameId(const QString &name)
{
    const qsizetype found = m_names.indexOf(name);
    if (found >= 0)
        return std::int32_t(found);
    m_names.append(name);
    return std::int32_t(m_names.size() - 1);
}

std::int32_t CompactTimetable::teacherListId(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const qsizetype found = m_listTexts.indexOf(text);
    if (found >= 0)
        return std::int32_t(found);
    TeacherListNames names;
    const TeacherPair pair = splitTeacherList(text);
    if (!pair.first.isEmpty())
        names.pair[0] = nameId(pair.first);
    if (!pair.second.isEmpty())
        names.pair[1] = nameId(pair.second);
    for (const QString &name : text.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        names.all.push_back(nameId(name));
    m_listTexts.append(text);
    m_lists.push_back(names);
    return std::int32_t(m_listTexts.size() - 1);
}

CompactTimetable CompactTimetable::fromBoard(const Board &board)
{
    CompactTimetable t;
    t.m_slots = std::max(0, board.slotCount());
    t.m_classes = std::max(0, board.classCount());
    t.m_cells.resize(std::size_t(t.m_slots) * std::size_t(t.m_classes));
    for (int i = 1; i <= t.m_slots; ++i) {
        for (int j = 1; j <= t.m_classes; ++j) {
            const BoardCell &c = board.cell(i, j);
            CompactCell &cc = t.at(i, j);
            cc.subject = t.subjectId(c.subject);
            cc.room = t.roomId(c.room);
            cc.teachers = t.teacherListId(c.teachers);
            cc.locked = c.locked();
        }
    }
    return t;
}

void CompactTimetable::writeTo(Board &board) const
{
    Board::Batch batch(board);
    for (int i = 1; i <= std::min(m_slots, board.slotCount()); ++i) {
        for (int j = 1; j <= std::min(m_classes, board.classCount()); ++j) {
            const CompactCell &cc = at(i, j);
            board.setSubject(i, j, m_subjects.at(cc.subject));
            board.setRoom(i, j, m_rooms.at(cc.room));
            board.setTeachers(i, j, m_listTexts.at(cc.teachers));
            if (cc.locked)
                board.lockCell(i, j);
            else
                board.unlockCell(i, j);
        }
    }
}

}  // namespace timetable
