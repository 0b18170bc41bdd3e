#pragma once

#include "CompactTexts.h"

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

    const TeacherListNames &namesOf(std::int32_t teacherList) const { return m_texts.namesOf(teacherList); }
    int nameCount() const { return m_texts.nameCount(); }
    QString subjectText(std::int32_t id) const { return m_texts.subjectText(id); }
    QString roomText(std::int32_t id) const { return m_texts.roomText(id); }
    QString teacherListText(std::int32_t id) const { return m_texts.teacherListText(id); }
    QString nameText(std::int32_t id) const { return m_texts.nameText(id); }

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

    int m_slots = 0;
    int m_classes = 0;
    std::vector<CompactCell> m_cells;
    CompactTexts m_texts;
};

}  // namespace timetable
