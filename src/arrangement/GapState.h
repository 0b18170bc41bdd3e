#pragma once

#include "CompactTimetable.h"
#include "ShiftWindows.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace timetable {

// An acceptable day prepared for lowering its teacher gaps: for every teacher name the lessons
// it has in each slot and the gaps they leave (the board's measure), kept up to date while
// lessons are moved. Every move keeps each class one unbroken block in its window, locked cells
// where they are and, with "Не разбивать парные уроки", the double lessons of the starting day
// together. An exchange also keeps every teacher in one class a slot; a swap inside a class may
// put a teacher in two, which the state counts as clashes, so that a search can pass through
// such days on its way between acceptable ones.
class GapState {
public:
    GapState(const CompactTimetable &day, const ArrangementLimits &limits);

    const CompactTimetable &day() const { return m_day; }
    int gaps() const { return m_gaps; }
    // Teacher names standing in more than one class of a slot, counted once for each extra class.
    int clashes() const { return m_clashes; }
    // The slots of class classColumn the exchanges may touch: its window, cut to the day and to
    // the slots the teacher test checks.
    int firstMovableSlot(int classColumn) const { return m_first[std::size_t(classColumn)]; }
    int lastMovableSlot(int classColumn) const { return m_last[std::size_t(classColumn)]; }
    // How many slots the lesson starting at `slot` of the class holds (2 for a double lesson
    // kept together); 0 when no movable lesson or free cell starts there.
    int unitLength(int slot, int classColumn) const;

    // Exchanges slots a.. and b.. (`length` each) of class classColumn and of every class drawn
    // in because a teacher would otherwise stand twice in a slot. Returns the change of the gap
    // total, or nothing (the day unchanged) when that exchange would move a locked cell, split a
    // double lesson, leave a class's window or break a class's block, and while the day has
    // clashes (the classes to draw in are then not known).
    std::optional<int> exchange(int classColumn, int a, int b, int length);
    // Swaps the lessons of slots a.. and b.. (`length` each) of class classColumn alone, whatever
    // clashes that makes or mends. Returns the change of the gap total, or nothing (the day
    // unchanged) when a cell of either run is free or locked or a double lesson would be split.
    std::optional<int> swapInClass(int classColumn, int a, int b, int length);
    // Takes back the last exchange or swap that was made.
    void undo();

private:
    std::size_t cellIndex(int slot, int classColumn) const
    {
        return std::size_t(slot) * std::size_t(m_day.classes() + 1) + std::size_t(classColumn);
    }
    std::size_t nameIndex(std::int32_t name, int slot) const
    {
        return std::size_t(name) * std::size_t(m_day.slots() + 1) + std::size_t(slot);
    }
    bool drawInClasses(int classColumn, int a, int b, int length);
    bool segmentMovable(int classColumn, int start, int length) const;
    bool segmentFull(int classColumn, int start, int length) const;
    // Swaps the runs in m_classes and brings the gap totals of the names there up to date.
    int swapAndCount(int a, int b, int length);
    void swapRows(int a, int b, int length);
    void place(int slot, int classColumn, int sign);
    int gapsOf(std::int32_t name) const;

    CompactTimetable m_day;
    ArrangementLimits m_limits;
    int m_gaps = 0;
    int m_clashes = 0;
    int m_lastChecked = 0;
    std::vector<int> m_first;  // [classColumn]
    std::vector<int> m_last;
    std::vector<std::uint8_t> m_joinedToNext;  // [cellIndex]: the cell and the one below are one double lesson
    std::vector<std::uint8_t> m_count;         // [nameIndex]: lessons of the name in the slot
    std::vector<std::int32_t> m_columnSum;     // [nameIndex]: the classes the name stands in, added up
    std::vector<int> m_nameGaps;               // [name]

    // The exchange under way or last made.
    std::vector<int> m_classes;
    std::vector<int> m_drawnIn;  // [classColumn]: the round that drew it in
    int m_round = 0;
    std::vector<std::int32_t> m_touched;
    std::vector<int> m_touchedRound;  // [name]
    std::vector<int> m_touchedGaps;   // gaps of m_touched before the exchange
    int m_a = 0;
    int m_b = 0;
    int m_length = 0;
    int m_lastChange = 0;
};

}  // namespace timetable
