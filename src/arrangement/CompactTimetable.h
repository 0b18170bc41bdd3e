#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace timetable {

class Board;

// One cell of the arrangement's working copy: texts replaced by numbers (0 = empty).
struct CompactCell {
    std::int32_t subject = 0;
    std::int32_t room = 0;
    std::int32_t teachers = 0;  // a teacher list
    bool locked = false;
    bool operator==(const CompactCell &) const = default;
};

// The names of one teacher list, as numbers: the two the tests read (the text before the
// first comma and the text after ", "; a single name is the second), and every name of the
// list. -1 = no name.
struct TeacherListNames {
    std::array<std::int32_t, 2> pair{-1, -1};
    std::vector<std::int32_t> all;
};

// A day of slots x classes in numbers, with the tables that turn the numbers back into the
// board's texts. Slots and classes count from 1.
class CompactTimetable {
public:
    int slots() const { return m_slots; }
    int classes() const { return m_classes; }

    CompactCell &at(int slot, int classColumn) { return m_cells[index(slot, classColumn)]; }
    const CompactCell &at(int slot, int classColumn) const { return m_cells[index(slot, classColumn)]; }
    bool empty(int slot, int classColumn) const { return at(slot, classColumn).subject == 0; }
    bool locked(int slot, int classColumn) const { return at(slot, classColumn).locked; }

    const TeacherListNames &namesOf(std::int32_t teacherList) const { return m_lists[std::size_t(teacherList)]; }
    int nameCount() const { return int(m_names.size()); }
    QString subjectText(std::int32_t id) const { return m_subjects.at(id); }
    QString roomText(std::int32_t id) const { return m_rooms.at(id); }
    QString teacherListText(std::int32_t id) const { return m_listTexts.at(id); }
    QString nameText(std::int32_t id) const { return m_names.at(id); }

    bool sameCells(const CompactTimetable &other) const { return m_cells == other.m_cells; }

    // The board's slots 1..slots and classes 1..classes.
    static CompactTimetable fromBoard(const Board &board);
    // Subjects, rooms, teacher lists and locks back onto the board.
    void writeTo(Board &board) const;

private:
    std::size_t index(int slot, int classColumn) const
    {
        return std::size_t(slot - 1) * std::size_t(m_classes) + std::size_t(classColumn - 1);
    }
    std::int32_t subjectId(const QString &text);
    std::int32_t roomId(const QString &text);
    std::int32_t teacherListId(const QString &text);
    std::int32_t nameId(const QString &name);

    int m_slots = 0;
    int m_classes = 0;
    std::vector<CompactCell> m_cells;
    QStringList m_subjects{QString()};
    QStringList m_rooms{QString()};
    QStringList m_listTexts{QString()};
    std::vector<TeacherListNames> m_lists{TeacherListNames()};
    QStringList m_names;
};

}  // namespace timetable
