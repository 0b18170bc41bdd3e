#pragma once

#include "CompactTimetable.h"
#include "CompactTexts.h"

#include <cstdint>
#include <vector>

namespace timetable {

// The weekdays of the grid that the week's arrangement works on, in numbers: for each weekday
// used (in ascending order) slots x classes cells, sharing one table of texts. Days are
// indexes into weekdays() from 0; slots and classes count from 1.
class CompactWeek {
public:
    CompactWeek() = default;
    CompactWeek(std::vector<int> weekdays, int slots, int classes);

    const std::vector<int> &weekdays() const { return m_weekdays; }
    int days() const { return int(m_weekdays.size()); }
    int slots() const { return m_slots; }
    int classes() const { return m_classes; }

    CompactCell &at(int day, int slot, int classColumn) { return m_cells[index(day, slot, classColumn)]; }
    const CompactCell &at(int day, int slot, int classColumn) const { return m_cells[index(day, slot, classColumn)]; }
    bool empty(int day, int slot, int classColumn) const { return at(day, slot, classColumn).subject == 0; }

    CompactTexts &texts() { return m_texts; }
    const CompactTexts &texts() const { return m_texts; }

    bool sameCells(const CompactWeek &other) const { return m_cells == other.m_cells; }

private:
    std::size_t index(int day, int slot, int classColumn) const
    {
        return (std::size_t(day) * std::size_t(m_slots) + std::size_t(slot - 1)) * std::size_t(m_classes)
            + std::size_t(classColumn - 1);
    }

    std::vector<int> m_weekdays;
    int m_slots = 0;
    int m_classes = 0;
    std::vector<CompactCell> m_cells;
    CompactTexts m_texts;
};

}  // namespace timetable
