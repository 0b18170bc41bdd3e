/*
 * Holds a week being arranged by annealing, with every cell an index into a table of contents, and
 * keeps all the counts the cost is built from up to date. The constructor numbers subjects within
 * each class, links kept double lessons, and feeds every cell through place, which adds or removes
 * one content's clashes, unavailability, subject counts and next-day repeats. tryMove builds
 * changed copies of one or two class-day columns through moveToDay, swapLessons or shiftDay,
 * checks them with keepsRules, applies them, and keeps or restores them by the cost change.
 * Teacher gaps are recounted lazily, only for the name-days place marked, so recountGaps must
 * follow every batch of apply calls before cost is read.
 */
#include "WeekState.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace timetable {

namespace {
// The weights of what the search lowers, in cost units, nearly in strict order. Anything that
// keeps the week from being acceptable (a clash, a broken class day, a subject too often in a day,
// a teacher's unavailable slot) weighs as much as ten teacher gaps, so that the search may pass
// through such weeks on its way between acceptable ones but settles in an acceptable one. Among
// acceptable weeks a teacher gap counts most: it outweighs four classes whose longest and shortest
// days differ by two, and twenty-five subjects of two or three lessons a week on two days in a row.
constexpr int kViolationWeight = 1000;
constexpr int kGapWeight = 100;
constexpr int kUnevenWeight = 25;
constexpr int kNextDayWeight = 4;

// A cell of a column still to be filled while a lesson moves (see moveToDay).
constexpr std::int32_t kToFill = -2;

// Counts the unset bits between the lowest and highest set bit. For slots 1, 2 and 5 (0b100110):
// first 1, last 5, 5 - 1 + 1 - 3 = 2 gaps.
int gapsIn(std::uint32_t slots)
{
    if (slots == 0)
        return 0;
    const int first = std::countr_zero(slots);
    const int last = 31 - std::countl_zero(slots);
    return last - first + 1 - std::popcount(slots);
}
}  // namespace

// One gap, two uneven classes and three next-day repeats give 100 + 50 + 12 = 162.
int weightedRest(int gaps, int unevenDays, int nextDayRepeats)
{
    return kGapWeight * gaps + kUnevenWeight * unevenDays + kNextDayWeight * nextDayRepeats;
}

WeekState::WeekState(const WeekProblem &problem, const WeekShape &shape)
    : m_problem(problem), m_shape(shape), m_days(shape.days()), m_slots(shape.slots())
{
    const CompactWeek &week = problem.week;
    const int classes = shape.classes();
    // Class row 0 and slot 0 are allocated so cellIndex needs no offsets; they stay at content 0.
    const std::size_t cellCount = std::size_t(classes + 1) * std::size_t(m_days) * std::size_t(m_slots + 1);
    m_cell.assign(cellCount, 0);
    m_movable.assign(cellCount, 0);
    m_inWindow.assign(cellCount, 0);
    m_lockedAt.assign(cellCount, 0);
    // Content 0 is the plain empty cell, so the zeroed m_cell starts out as all empty.
    m_contents.push_back(Content());

    // Subjects are numbered within their class, so the per-day counts stay small.
    std::vector<std::vector<std::int32_t>> localOf(std::size_t(classes + 1),
                                                   std::vector<std::int32_t>(std::size_t(week.texts().subjectCount()), -1));
    std::vector<int> localCount(std::size_t(classes + 1), 0);
    for (int c = 1; c <= classes; ++c) {
        for (int d = 0; d < m_days; ++d) {
            for (int s = 1; s <= m_slots; ++s) {
                const std::size_t i = cellIndex(c, d, s);
                CompactCell cell = week.at(d, s, c);
                m_lockedAt[i] = cell.locked ? 1 : 0;
                m_movable[i] = cell.locked ? 0 : 1;
                m_inWindow[i] = shape.inWindow(s, c) ? 1 : 0;
                if (m_movable[i])
                    m_movableCells.push_back({c, d, s});
                // The lock flag lives in m_lockedAt, so it is cleared before comparing; a locked
                // empty cell then shares content 0.
                cell.locked = false;
                if (cell == CompactCell())
                    continue;
                // Every non-empty cell gets its own content entry, even when equal to another,
                // because double-lesson links point at a particular entry.
                Content content{cell};
                if (cell.subject != 0) {
                    std::int32_t &local = localOf[std::size_t(c)][std::size_t(cell.subject)];
                    // Local numbers follow the order of first appearance in the class, day by day
                    // and slot by slot.
                    if (local < 0)
                        local = localCount[std::size_t(c)]++;
                    content.local = local;
                }
                m_cell[i] = std::int32_t(m_contents.size());
                m_contents.push_back(content);
            }
        }
        // Tables are sized for the class with the most subjects; the default of 1 keeps them
        // non-empty when no class has any.
        m_subjectsPerClass = std::max(m_subjectsPerClass, localCount[std::size_t(c)]);
    }
    m_weekly.assign(std::size_t(classes + 1) * std::size_t(m_subjectsPerClass), 0);
    // Local numbers that no class uses keep a limit of 1 and a weekly count of 0.
    m_limit.assign(m_weekly.size(), 1);
    for (int c = 1; c <= classes; ++c) {
        for (std::int32_t subject = 1; subject < week.texts().subjectCount(); ++subject) {
            const std::int32_t local = localOf[std::size_t(c)][std::size_t(subject)];
            if (local < 0)
                continue;
            m_weekly[std::size_t(c) * std::size_t(m_subjectsPerClass) + std::size_t(local)] = shape.weeklyLessons(c, subject);
            m_limit[std::size_t(c) * std::size_t(m_subjectsPerClass) + std::size_t(local)] = shape.dailyLimit(c, subject);
        }
    }
    // With "Не разбивать парные уроки" two lessons of a subject in a row stay one double lesson.
    if (problem.limits.keepPairs) {
        for (int c = 1; c <= classes; ++c) {
            for (int d = 0; d < m_days; ++d) {
                // Stops one short of the last slot so s + 1 stays on the board.
                for (int s = 1; s < m_slots; ++s) {
                    const std::int32_t a = m_cell[cellIndex(c, d, s)];
                    const std::int32_t b = m_cell[cellIndex(c, d, s + 1)];
                    // Skipping a cell that is already a tail pairs runs from their start. Four
                    // lessons of one subject in slots 2 to 5 give pairs (2,3) and (4,5); three in
                    // slots 2 to 4 give (2,3) and leave 4 single. Equal subjects with one
                    // non-empty imply both are lessons.
                    if (!inWindowAndMovable(c, d, s) || !inWindowAndMovable(c, d, s + 1) || empty(a) || empty(b)
                        || m_contents[std::size_t(a)].tailOf >= 0
                        || m_contents[std::size_t(a)].cell.subject != m_contents[std::size_t(b)].cell.subject)
                        continue;
                    m_contents[std::size_t(a)].hasTail = true;
                    m_contents[std::size_t(b)].tailOf = a;
                }
            }
        }
    }

    const std::size_t names = std::size_t(week.texts().nameCount());
    m_nameCount.assign(names * std::size_t(m_days) * std::size_t(m_slots + 1), 0);
    m_nameSlots.assign(names * std::size_t(m_days), 0);
    m_nameGaps.assign(names * std::size_t(m_days), 0);
    m_nameDayTouched.assign(names * std::size_t(m_days), 0);
    m_roomCount.assign(std::size_t(shape.roomNumberCount()) * std::size_t(m_days) * std::size_t(m_slots + 1), 0);
    m_subjectCount.assign(std::size_t(classes + 1) * std::size_t(m_days) * std::size_t(m_subjectsPerClass), 0);
    m_broken.assign(std::size_t(classes + 1) * std::size_t(m_days), 0);
    m_length.assign(m_broken.size(), 0);
    m_uneven.assign(std::size_t(classes + 1), 0);
    for (int c = 1; c <= classes; ++c) {
        for (int d = 0; d < m_days; ++d) {
            for (int s = 1; s <= m_slots; ++s)
                place(m_cell[cellIndex(c, d, s)], c, d, s, +1);
            recountColumn(c, d);
        }
    }
    // Drains the name-days that every place call above marked, filling the gap counts for the
    // first time.
    recountGaps();
}

WeekRank WeekState::rank() const
{
    return {violations(), weightedRest(m_gaps, m_unevenTotal, m_nextDay)};
}

int WeekState::cost() const
{
    const WeekRank r = rank();
    // A violation costs ten gaps: one violation and 50 rest give 1050.
    return kViolationWeight * r.violations + r.rest;
}

void WeekState::place(std::int32_t content, int classColumn, int day, int slot, int sign)
{
    const Content &k = m_contents[std::size_t(content)];
    // Empty contents carry no teacher, room or subject counts, so placing or removing them changes
    // nothing.
    if (k.cell.subject == 0)
        return;
    bool unavailable = false;
    for (const std::int32_t name : m_shape.names(k.cell.teachers)) {
        if (name < 0)
            continue;
        const std::size_t nameDay = std::size_t(name) * std::size_t(m_days) + std::size_t(day);
        std::uint8_t &count = m_nameCount[nameDay * std::size_t(m_slots + 1) + std::size_t(slot)];
        if (sign > 0) {
            // Only lessons beyond the first in a slot count. Counts going 0→1→2→3 add 0, 1 and 1
            // clashes, and removal takes them back in reverse.
            m_clashes += count >= 1 ? 1 : 0;
            // Bit `slot` of a 32-bit mask is set while at least one lesson of the name sits there;
            // gapsIn reads it later.
            if (count == 0)
                m_nameSlots[nameDay] |= 1u << slot;
            ++count;
        } else {
            m_clashes -= count >= 2 ? 1 : 0;
            if (count == 1)
                m_nameSlots[nameDay] &= ~(1u << slot);
            --count;
        }
        // Queues each name-day at most once until recountGaps clears the flag.
        if (!m_nameDayTouched[nameDay]) {
            m_nameDayTouched[nameDay] = 1;
            m_touchedNameDays.push_back(std::uint32_t(nameDay));
        }
        unavailable = unavailable || !m_problem.available(name, day, slot);
    }
    // A lesson counts as one unavailability however many of its names are unavailable.
    if (unavailable)
        m_unavailable += sign;
    // An entry naming two rooms counts in both rooms' counts.
    for (const std::int32_t room : m_shape.roomNumbers(k.cell.room)) {
        std::uint8_t &count = m_roomCount[(std::size_t(room) * std::size_t(m_days) + std::size_t(day)) * std::size_t(m_slots + 1)
                                          + std::size_t(slot)];
        if (sign > 0)
            m_roomClashes += count >= 1 ? 1 : 0;
        else
            m_roomClashes -= count >= 2 ? 1 : 0;
        count = std::uint8_t(count + sign);
    }
    if (k.tailOf >= 0)
        return;  // a double lesson counts once against its subject's daily limit
    const std::size_t subject = std::size_t(classColumn) * std::size_t(m_subjectsPerClass) + std::size_t(k.local);
    const auto countOn = [&](int d) -> std::uint8_t & {
        return m_subjectCount[(std::size_t(classColumn) * std::size_t(m_days) + std::size_t(d)) * std::size_t(m_subjectsPerClass)
                              + std::size_t(k.local)];
    };
    std::uint8_t &count = countOn(day);
    const int before = count;
    const int after = before + sign;
    const int limit = m_limit[subject];
    // Only the part above the limit counts. With limit 2, a count going 2→3 adds 1 and 3→2 takes
    // it back, while 1→2 changes nothing.
    m_subjectExcess += std::max(0, after - limit) - std::max(0, before - limit);
    count = std::uint8_t(after);
    const int weekly = m_weekly[subject];
    // Only subjects of two or three weekly lessons count, and only when the day gains or loses its
    // first lesson of the subject. Adding it on a Tuesday that follows a Monday already having it
    // adds 1; removing it later subtracts the same 1, since the neighbour's count is unchanged.
    if ((weekly == 2 || weekly == 3) && (before == 0) != (after == 0)) {
        const int change = after > 0 ? 1 : -1;
        if (day > 0 && m_shape.followsNext(day - 1) && countOn(day - 1) > 0)
            m_nextDay += change;
        if (day + 1 < m_days && m_shape.followsNext(day) && countOn(day + 1) > 0)
            m_nextDay += change;
    }
}

void WeekState::recountColumn(int classColumn, int day)
{
    const std::size_t at = std::size_t(classColumn) * std::size_t(m_days) + std::size_t(day);
    // The lambdas read the column as it stands in m_cell, so this must run after the column's
    // cells are updated.
    const bool broken = !m_shape.dayFits(
        classColumn, [&](int s) { return empty(m_cell[cellIndex(classColumn, day, s)]); },
        [&](int s) { return m_lockedAt[cellIndex(classColumn, day, s)] != 0; });
    // Stores the per-column flag so the total changes only by the difference.
    m_brokenDays += int(broken) - int(m_broken[at]);
    m_broken[at] = broken ? 1 : 0;
    int length = 0;
    for (int s = 1; s <= m_slots; ++s)
        length += empty(m_cell[cellIndex(classColumn, day, s)]) ? 0 : 1;
    m_length[at] = std::uint8_t(length);
    int longest = 0;
    int shortest = m_slots;
    for (int d = 0; d < m_days; ++d) {
        const int l = m_length[std::size_t(classColumn) * std::size_t(m_days) + std::size_t(d)];
        longest = std::max(longest, l);
        shortest = std::min(shortest, l);
    }
    // A spread of one lesson costs nothing. Day lengths 6, 4 and 5 give 6 - 4 - 1 = 1.
    const int uneven = std::max(0, longest - shortest - 1);
    m_unevenTotal += uneven - m_uneven[std::size_t(classColumn)];
    m_uneven[std::size_t(classColumn)] = uneven;
}

void WeekState::recountGaps()
{
    for (const std::uint32_t nameDay : m_touchedNameDays) {
        const int gaps = gapsIn(m_nameSlots[nameDay]);
        // Replaces the name-day's old gap count with the new one in the total.
        m_gaps += gaps - m_nameGaps[nameDay];
        m_nameGaps[nameDay] = gaps;
        m_nameDayTouched[nameDay] = 0;
    }
    m_touchedNameDays.clear();
}

WeekState::Column WeekState::column(int classColumn, int day) const
{
    // The copy is edited freely by the moves and applied only if accepted; slot 0 stays 0.
    Column c{classColumn, day, std::vector<std::int32_t>(std::size_t(m_slots + 1), 0)};
    for (int s = 1; s <= m_slots; ++s)
        c.cells[std::size_t(s)] = m_cell[cellIndex(classColumn, day, s)];
    return c;
}

bool WeekState::unitAt(const Column &column, int slot, int &first, int &length) const
{
    const Content &k = m_contents[std::size_t(column.cells[std::size_t(slot)])];
    // A tail starts one slot up, and both halves of a linked pair report length 2. The result is
    // false when that would reach past the day.
    first = k.tailOf >= 0 ? slot - 1 : slot;
    length = k.tailOf >= 0 || k.hasTail ? 2 : 1;
    return first >= 1 && first + length - 1 <= m_slots;
}

bool WeekState::keepsRules(const Column &before, const Column &after) const
{
    for (int s = 1; s <= m_slots; ++s) {
        const std::int32_t x = after.cells[std::size_t(s)];
        // A kToFill cell left over means the move had no empty cell to put there.
        if (x < 0)
            return false;
        const std::size_t i = cellIndex(after.classColumn, after.day, s);
        // A changed cell must be unlocked, and may take a lesson only inside the window; it may
        // become empty outside it, which lets lessons leave out-of-window cells but never enter
        // them.
        if (x != before.cells[std::size_t(s)] && (!m_movable[i] || (!m_inWindow[i] && !empty(x))))
            return false;
        const Content &k = m_contents[std::size_t(x)];
        // Both halves of a double lesson must stay side by side in order, whatever the move did.
        if (k.tailOf >= 0 && (s == 1 || after.cells[std::size_t(s - 1)] != k.tailOf))
            return false;
        if (k.hasTail && (s == m_slots || m_contents[std::size_t(after.cells[std::size_t(s + 1)])].tailOf != x))
            return false;
    }
    return true;
}

bool WeekState::moveToDay(RandomSource &random, int classColumn, int day, int slot, std::vector<Column> &changed)
{
    const ShiftWindow &w = m_shape.window(classColumn);
    Column from = column(classColumn, day);
    int first = 0;
    int length = 0;
    if (empty(from.cells[std::size_t(slot)]) || !unitAt(from, slot, first, length))
        return false;
    // The unit's cells are copied before the column is edited in place.
    const std::vector<std::int32_t> unit(from.cells.begin() + first, from.cells.begin() + first + length);
    // Out of its day: the lessons below it move up, the cells they leave are filled last. A
    // lesson outside the window just leaves its cells.
    int end = first + length;
    // Inside the window, the unbroken run of movable lessons below the unit moves up by its
    // length. Window 1..6 with A B C D in slots 1 to 4: moving B gives end 5, C and D move to 2
    // and 3, and slot 4 becomes kToFill.
    while (m_inWindow[cellIndex(classColumn, day, first)] && end <= w.last && !empty(from.cells[std::size_t(end)])
           && m_movable[cellIndex(classColumn, day, end)])
        ++end;
    for (int i = first + length; i < end; ++i)
        from.cells[std::size_t(i - length)] = from.cells[std::size_t(i)];
    for (int i = end - length; i < end; ++i)
        from.cells[std::size_t(i)] = kToFill;

    const int targetDay = random.uniform(0, m_days - 1);
    Column to = targetDay == day ? from : column(classColumn, targetDay);
    const auto vacant = [&](std::int32_t x) { return x == kToFill || empty(x); };
    int lastLesson = 0;
    for (int s = w.first; s <= w.last; ++s) {
        if (!vacant(to.cells[std::size_t(s)]))
            lastLesson = s;
    }
    // The target is any slot from the window start to one past the day's last lesson, so the
    // lesson lands inside or directly after the block.
    int target = lastLesson == 0 ? w.first : random.uniform(w.first, std::min(w.last, lastLesson + 1));
    // Landing on a tail would split a double lesson, so the target steps back to its head; the `>=
    // 0` test skips kToFill cells, which index no content.
    if (target > w.first && to.cells[std::size_t(target)] >= 0 && m_contents[std::size_t(to.cells[std::size_t(target)])].tailOf >= 0)
        --target;
    // Into the target day: the lessons from the target slot down move down into free cells.
    int free = target;
    // Every lesson from the target down to the first vacant cell is pushed down, so each must be
    // movable and inside the window.
    while (free <= w.last && !vacant(to.cells[std::size_t(free)])) {
        if (!inWindowAndMovable(classColumn, targetDay, free))
            return false;
        ++free;
    }
    if (free + length - 1 > w.last)
        return false;
    // Vacant cells that are not kToFill hold empty contents; they are collected so those contents
    // are kept, not lost.
    std::vector<std::int32_t> displaced;
    for (int i = free; i < free + length; ++i) {
        if (!vacant(to.cells[std::size_t(i)]) || !inWindowAndMovable(classColumn, targetDay, i))
            return false;
        if (to.cells[std::size_t(i)] != kToFill)
            displaced.push_back(to.cells[std::size_t(i)]);
    }
    // Shifts from the bottom up so no cell is overwritten before it moves.
    for (int i = free - 1; i >= target; --i)
        to.cells[std::size_t(i + length)] = to.cells[std::size_t(i)];
    for (int i = 0; i < length; ++i)
        to.cells[std::size_t(target + i)] = unit[std::size_t(i)];
    // The empty cells pushed out of the target day take the places the lesson left.
    Column &filled = targetDay == day ? to : from;
    std::size_t next = 0;
    for (int s = 1; s <= m_slots; ++s) {
        if (filled.cells[std::size_t(s)] == kToFill)
            filled.cells[std::size_t(s)] = next < displaced.size() ? displaced[next++] : 0;
    }
    if (targetDay == day) {
        changed.push_back(std::move(to));
        return true;
    }
    changed.push_back(std::move(from));
    changed.push_back(std::move(to));
    return true;
}

bool WeekState::swapLessons(RandomSource &random, int classColumn, int day, int slot, bool sameDay,
                            std::vector<Column> &changed)
{
    const ShiftWindow &w = m_shape.window(classColumn);
    Column a = column(classColumn, day);
    int firstA = 0;
    int lengthA = 0;
    if (empty(a.cells[std::size_t(slot)]) || !unitAt(a, slot, firstA, lengthA))
        return false;
    const int otherDay = sameDay ? day : random.uniform(0, m_days - 1);
    Column b = otherDay == day ? a : column(classColumn, otherDay);
    int firstB = 0;
    int lengthB = 0;
    // The other slot is drawn from the window, so lessons outside it are never chosen as the
    // second lesson.
    const int slotB = random.uniform(w.first, w.last);
    if (empty(b.cells[std::size_t(slotB)]) || !unitAt(b, slotB, firstB, lengthB) || lengthB != lengthA)
        return false;
    // Overlapping units on one day cannot be swapped cell by cell.
    if (otherDay == day && std::abs(firstA - firstB) < lengthA)
        return false;
    for (int i = 0; i < lengthA; ++i) {
        if (!inWindowAndMovable(classColumn, day, firstA + i) || !inWindowAndMovable(classColumn, otherDay, firstB + i))
            return false;
        if (otherDay == day)
            std::swap(b.cells[std::size_t(firstA + i)], b.cells[std::size_t(firstB + i)]);
        else
            std::swap(a.cells[std::size_t(firstA + i)], b.cells[std::size_t(firstB + i)]);
    }
    if (otherDay != day)
        changed.push_back(std::move(a));
    changed.push_back(std::move(b));
    return true;
}

bool WeekState::shiftDay(RandomSource &random, int classColumn, int day, std::vector<Column> &changed)
{
    const ShiftWindow &w = m_shape.window(classColumn);
    Column c = column(classColumn, day);
    int first = 0;
    int last = 0;
    // Only lessons inside the window bound the block; gaps inside it move along with it.
    for (int s = w.first; s <= w.last; ++s) {
        if (!empty(c.cells[std::size_t(s)])) {
            first = first == 0 ? s : first;
            last = s;
        }
    }
    if (first == 0)
        return false;
    const int step = random.uniform(0, 1) == 0 ? -1 : 1;
    const int freed = step < 0 ? first - 1 : last + 1;
    // The cell the block moves into must be an empty cell inside the window. Lessons in 2 to 5
    // moving up need slot 1 empty; they end in 1 to 4, and slot 5 takes slot 1's empty content.
    if (freed < w.first || freed > w.last || !empty(c.cells[std::size_t(freed)]))
        return false;
    for (int s = std::min(first, freed); s <= std::max(last, freed); ++s) {
        if (!inWindowAndMovable(classColumn, day, s))
            return false;
    }
    const std::int32_t emptyCell = c.cells[std::size_t(freed)];
    if (step < 0) {
        for (int s = first; s <= last; ++s)
            c.cells[std::size_t(s - 1)] = c.cells[std::size_t(s)];
        c.cells[std::size_t(last)] = emptyCell;
    } else {
        for (int s = last; s >= first; --s)
            c.cells[std::size_t(s + 1)] = c.cells[std::size_t(s)];
        c.cells[std::size_t(first)] = emptyCell;
    }
    changed.push_back(std::move(c));
    return true;
}

void WeekState::apply(const Column &column)
{
    for (int s = 1; s <= m_slots; ++s) {
        std::int32_t &cell = m_cell[cellIndex(column.classColumn, column.day, s)];
        const std::int32_t now = column.cells[std::size_t(s)];
        if (cell == now)
            continue;
        // Removing the old content before adding the new keeps every clash and limit count exact.
        place(cell, column.classColumn, column.day, s, -1);
        cell = now;
        place(now, column.classColumn, column.day, s, +1);
    }
    // Teacher gaps are not recounted here; the caller runs recountGaps after all columns are
    // applied.
    recountColumn(column.classColumn, column.day);
}

bool WeekState::tryMove(RandomSource &random, double temperature)
{
    if (m_movableCells.empty())
        return false;
    const Place &p = m_movableCells[std::size_t(random.uniform(0, int(m_movableCells.size()) - 1))];
    std::vector<Column> changed;
    // Move kinds are drawn in proportion 45, 35, 12 and 8 out of 100.
    const int kind = random.uniform(0, 99);
    bool made = false;
    if (kind < 45)
        made = moveToDay(random, p.classColumn, p.day, p.slot, changed);
    else if (kind < 80)
        made = swapLessons(random, p.classColumn, p.day, p.slot, false, changed);
    else if (kind < 92)
        made = swapLessons(random, p.classColumn, p.day, p.slot, true, changed);
    else
        made = shiftDay(random, p.classColumn, p.day, changed);
    if (!made)
        return false;
    std::vector<Column> before;
    for (const Column &c : changed) {
        // The current columns are saved before anything changes so a rejected move can be restored
        // by applying them.
        before.push_back(column(c.classColumn, c.day));
        if (!keepsRules(before.back(), c))
            return false;
    }
    const int costBefore = cost();
    for (const Column &c : changed)
        apply(c);
    recountGaps();
    const int change = cost() - costBefore;
    // The usual annealing rule: a change of +100 at temperature 50 is kept with chance e^-2, about
    // 0.14.
    if (change <= 0 || random.fraction() < std::exp(-double(change) / temperature))
        return true;
    // Re-applying the saved columns and recounting gaps returns every count to its value before
    // the move.
    for (const Column &c : before)
        apply(c);
    recountGaps();
    return false;
}

// `cells` must have the layout of cells(). Each cell's content is written back with its original
// lock flag, while everything outside the class columns comes from the problem's week.
CompactWeek WeekState::weekOf(const std::vector<std::int32_t> &cells) const
{
    CompactWeek week = m_problem.week;
    for (int c = 1; c <= m_shape.classes(); ++c) {
        for (int d = 0; d < m_days; ++d) {
            for (int s = 1; s <= m_slots; ++s) {
                const std::size_t i = cellIndex(c, d, s);
                CompactCell cell = m_contents[std::size_t(cells[i])].cell;
                cell.locked = m_lockedAt[i] != 0;
                week.at(d, s, c) = cell;
            }
        }
    }
    return week;
}

}  // namespace timetable
