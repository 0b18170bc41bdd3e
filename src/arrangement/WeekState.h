#pragma once

#include "RandomSource.h"
#include "WeekShape.h"

#include <cstdint>
#include <vector>

namespace timetable {

// How good a week is: what keeps it from being acceptable first, then the weighted rest.
struct WeekRank {
    int violations = 0;
    int rest = 0;
    bool operator<(const WeekRank &other) const
    {
        return violations != other.violations ? violations < other.violations : rest < other.rest;
    }
    bool operator==(const WeekRank &) const = default;
};

// The weighted total of what the search lowers in an acceptable week.
int weightedRest(int gaps, int unevenDays, int nextDayRepeats);

// A week being arranged: every cell holds a lesson (or an empty cell's contents), and the counts
// of everything the search lowers are kept up to date while lessons move. Locked cells never
// change; a lesson outside its class's window may move into it, never out of it; a double lesson
// kept together moves whole.
class WeekState {
public:
    WeekState(const WeekProblem &problem, const WeekShape &shape);

    WeekRank rank() const;
    // The weighted total the search lowers.
    int cost() const;
    int violations() const { return m_clashes + m_roomClashes + m_brokenDays + m_subjectExcess + m_unavailable; }

    // False when no cell of the week may change (every lesson locked, or no lesson at all).
    bool canMove() const { return !m_movableCells.empty(); }
    // Tries one random move; keeps it when it lowers the cost or by the annealing's chance at
    // the temperature. Returns true when kept.
    bool tryMove(RandomSource &random, double temperature);

    // The cells as they stand, to keep; weekOf turns kept cells back into a week.
    const std::vector<std::int32_t> &cells() const { return m_cell; }
    CompactWeek weekOf(const std::vector<std::int32_t> &cells) const;

private:
    struct Content {
        CompactCell cell;
        std::int32_t local = -1;   // the subject's place among its class's subjects; -1 = empty
        std::int32_t tailOf = -1;  // the content this one follows as the second half of a double lesson
        bool hasTail = false;
    };
    struct Column {
        int classColumn = 0;
        int day = 0;
        std::vector<std::int32_t> cells;  // [slot], slot 0 unused
    };

    std::size_t cellIndex(int classColumn, int day, int slot) const
    {
        return (std::size_t(classColumn) * std::size_t(m_days) + std::size_t(day)) * std::size_t(m_slots + 1)
            + std::size_t(slot);
    }
    bool inWindowAndMovable(int classColumn, int day, int slot) const
    {
        const std::size_t i = cellIndex(classColumn, day, slot);
        return m_movable[i] && m_inWindow[i];
    }
    bool empty(std::int32_t content) const { return m_contents[std::size_t(content)].cell.subject == 0; }
    Column column(int classColumn, int day) const;
    // The first slot and the length of the lesson at `slot` (a double lesson's two slots).
    bool unitAt(const Column &column, int slot, int &first, int &length) const;
    bool keepsRules(const Column &before, const Column &after) const;

    bool moveToDay(RandomSource &random, int classColumn, int day, int slot, std::vector<Column> &changed);
    bool swapLessons(RandomSource &random, int classColumn, int day, int slot, bool sameDay, std::vector<Column> &changed);
    bool shiftDay(RandomSource &random, int classColumn, int day, std::vector<Column> &changed);

    void apply(const Column &column);
    void place(std::int32_t content, int classColumn, int day, int slot, int sign);
    void recountColumn(int classColumn, int day);
    void recountGaps();

    const WeekProblem &m_problem;
    const WeekShape &m_shape;
    int m_days = 0;
    int m_slots = 0;
    int m_subjectsPerClass = 1;

    std::vector<Content> m_contents;  // [0] = a plain empty cell
    std::vector<std::int32_t> m_cell;  // [cellIndex]
    std::vector<std::uint8_t> m_movable;  // [cellIndex]: not locked
    std::vector<std::uint8_t> m_inWindow;  // [cellIndex]
    std::vector<std::uint8_t> m_lockedAt;  // [cellIndex]
    struct Place {
        int classColumn = 0;
        int day = 0;
        int slot = 0;
    };
    std::vector<Place> m_movableCells;
    std::vector<int> m_weekly;  // [classColumn][local]: lessons of the subject over the week
    std::vector<int> m_limit;   // [classColumn][local]: its daily limit

    std::vector<std::uint8_t> m_nameCount;  // [name][day][slot]
    std::vector<std::uint32_t> m_nameSlots; // [name][day]: bit s = the name teaches in slot s
    std::vector<int> m_nameGaps;            // [name][day]
    std::vector<std::uint8_t> m_roomCount;  // [room number][day][slot]
    std::vector<std::uint8_t> m_subjectCount;  // [classColumn][day][local]
    std::vector<std::uint8_t> m_broken;     // [classColumn][day]
    std::vector<std::uint8_t> m_length;     // [classColumn][day]
    std::vector<int> m_uneven;              // [classColumn]
    std::vector<std::uint32_t> m_touchedNameDays;
    std::vector<std::uint8_t> m_nameDayTouched;

    int m_clashes = 0;
    int m_roomClashes = 0;
    int m_brokenDays = 0;
    int m_subjectExcess = 0;
    int m_unavailable = 0;
    int m_gaps = 0;
    int m_unevenTotal = 0;
    int m_nextDay = 0;
};

}  // namespace timetable
