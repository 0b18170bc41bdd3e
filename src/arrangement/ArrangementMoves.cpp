/*
 * Moves lessons within one class column of a compact day and tests the outcome: packing a class up
 * or down its shift window around locked cells, exchanging two cells' lessons (double lessons kept
 * together on request), listing the slots where a teacher list is free, and scoring a day by its
 * teachers' gap slots. Clashes are judged by the first two names of each list, the pair.
 * SharedNames reuses one stamp array across slots instead of clearing it. Packing only moves
 * unlocked lessons into empty unlocked cells, and singleSwap leaves locked flags where they are.
 */
#include "ArrangementMoves.h"

#include "model/LessonDesignations.h"

#include <algorithm>

namespace timetable {

namespace {

// The window of a class cut to the slots the day has.
ShiftWindow windowOnBoard(const CompactTimetable &t, const ArrangementLimits &limits, int classColumn)
{
    // shiftWindow may reach past the day; cutting it to 1..slots keeps every t.at(slot, c) of a
    // window inside the table.
    ShiftWindow w = shiftWindow(limits, classColumn);
    w.first = std::max(w.first, 1);
    w.last = std::min(w.last, t.slots());
    return w;
}

bool pairsShareAName(const TeacherListNames &a, const TeacherListNames &b)
{
    for (const std::int32_t x : a.pair) {
        if (x >= 0 && (x == b.pair[0] || x == b.pair[1]))
            return true;
    }
    return false;
}

// Moves cell (from, c) to (to, c): the lesson goes, the old cell is left empty and free.
void moveCell(CompactTimetable &t, int from, int to, int c)
{
    t.at(to, c) = t.at(from, c);
    t.at(to, c).locked = false;
    t.at(from, c) = CompactCell();
}

bool movable(const CompactTimetable &t, int slot, int c)
{
    return !t.empty(slot, c) && !t.locked(slot, c);
}

bool freeToFill(const CompactTimetable &t, int slot, int c)
{
    return t.empty(slot, c) && !t.locked(slot, c);
}

// Pulls each movable lesson of column c up into the nearest free cell above it in from..last,
// jumping over locked lessons, which stay. E.g. empty, A, locked L, empty, B in slots 1..5 becomes
// A, B, L, empty, empty. The sweep is repeated once per slot of the range.
void packUp(CompactTimetable &t, int c, int from, int last)
{
    for (int round = from; round <= last; ++round) {
        for (int i = from; i <= last; ++i) {
            if (!freeToFill(t, i, c))
                continue;
            for (int m = i; m <= last; ++m) {
                if (movable(t, m, c)) {
                    if (m != i)
                        moveCell(t, m, i, c);
                    break;
                }
            }
        }
    }
}

}  // namespace

bool classFitsWindow(const CompactTimetable &t, const ArrangementLimits &limits, int classColumn)
{
    return dayFitsWindow(
        windowOnBoard(t, limits, classColumn), [&](int slot) { return t.empty(slot, classColumn); },
        [&](int slot) { return t.locked(slot, classColumn); });
}

SharedNames::SharedNames(const CompactTimetable &t)
    : m_table(t), m_stamp(std::size_t(t.nameCount()), 0), m_column(std::size_t(t.nameCount()), 0)
{
}

// Each call opens a new round, so a stamp equal to m_round means the name was met earlier in this
// slot; m_round is raised before use, so the constructor's zero stamps never count. m_column lets
// a name repeat within one cell; only a second column counts. Cells with list 0 are skipped.
bool SharedNames::inSlot(int slot, bool everyName)
{
    ++m_round;
    for (int k = 1; k <= m_table.classes(); ++k) {
        const std::int32_t list = m_table.at(slot, k).teachers;
        if (list == 0)
            continue;
        const TeacherListNames &names = m_table.namesOf(list);
        const auto seen = [&](std::int32_t name) {
            if (name < 0)
                return false;
            const std::size_t n = std::size_t(name);
            if (m_stamp[n] == m_round && m_column[n] != k)
                return true;
            m_stamp[n] = m_round;
            m_column[n] = k;
            return false;
        };
        for (const std::int32_t name : names.pair) {
            if (seen(name))
                return true;
        }
        if (everyName) {
            for (const std::int32_t name : names.all) {
                if (seen(name))
                    return true;
            }
        }
    }
    return false;
}

bool noTeacherClashes(const CompactTimetable &t, const ArrangementLimits &limits)
{
    // Two classes clash when a name of the one's pair equals a name of the other's pair:
    // a name met in two columns of a slot.
    SharedNames shared(t);
    // Slots after lastArrangedSlot are not checked, so a clash there never rejects a day.
    const int last = std::min(lastArrangedSlot(limits), t.slots());
    for (int i = 1; i <= last; ++i) {
        if (shared.inSlot(i, false))
            return false;
    }
    return true;
}

QString freeSlotsFor(const CompactTimetable &t, const ArrangementLimits &limits, int classColumn, std::int32_t teacherList,
                 const FreeSlotMemory &memory, RandomSource &random)
{
    const ShiftWindow w = windowOnBoard(t, limits, classColumn);
    const TeacherListNames &names = t.namesOf(teacherList);
    // Per slot of the window: '1' where some cell, the class's own included, shares a pair name
    // with teacherList, '2' where the class's cell is locked (overriding '1'), else '0'. The '0'
    // slots' designations form the result in window order. busySlots counts clashing cells, not
    // slots.
    std::vector<char> flag(std::size_t(t.slots()) + 1, '0');
    int busySlots = 0;
    for (int i = w.first; i <= w.last; ++i) {
        for (int j = 1; j <= t.classes(); ++j) {
            if (pairsShareAName(names, t.namesOf(t.at(i, j).teachers))) {
                flag[std::size_t(i)] = '1';
                ++busySlots;
            }
        }
    }
    QString result;
    for (int i = w.first; i <= w.last; ++i) {
        if (t.locked(i, classColumn))
            flag[std::size_t(i)] = '2';
        else if (flag[std::size_t(i)] == '0')
            result += slotDesignation(i);
    }
    // Fallback: the k-th busy unlocked slot of the window replaces the list, k drawn from
    // 1..busySlots; busy cells in slots 2 and 5 give slot 2 or 5. With no busy cell the result is
    // kept as it is.
    if (memory.allEqual() || result.isEmpty()) {
        const int k = busySlots == 0 ? 1 : random.uniform(1, busySlots);
        int counted = 0;
        for (int i = w.first; i <= w.last; ++i) {
            if (flag[std::size_t(i)] == '1' && ++counted == k) {
                result = slotDesignation(i);
                break;
            }
        }
    }
    return result;
}

void packClassUp(CompactTimetable &t, const ArrangementLimits &limits, int classColumn)
{
    const ShiftWindow w = windowOnBoard(t, limits, classColumn);
    packUp(t, classColumn, w.first, w.last);
}

void packClassDown(CompactTimetable &t, const ArrangementLimits &limits, int classColumn)
{
    const ShiftWindow w = windowOnBoard(t, limits, classColumn);
    // First pass: the mirror of packUp, lessons pushed to the bottom of the window.
    for (int round = w.first; round <= w.last; ++round) {
        for (int i = w.last; i >= w.first; --i) {
            if (!freeToFill(t, i, classColumn))
                continue;
            for (int m = i; m >= w.first; --m) {
                if (movable(t, m, classColumn)) {
                    if (m != i)
                        moveCell(t, m, i, classColumn);
                    break;
                }
            }
        }
    }
    // The opening slot is counted from slot 1, for a second-shift class too.
    for (int round = w.first; round <= w.last; ++round) {
        // Second pass: pulls the block back up to start at freeOpening + 1. E.g. window 1..6,
        // freeOpening 2, A and B in slots 1 and 2: after the first pass they stand in 5 and 6,
        // after this one in 3 and 4.
        for (int i = std::max(w.freeOpening + 1, 1); i <= w.last; ++i) {
            if (!freeToFill(t, i, classColumn))
                continue;
            for (int m = i; m <= w.last; ++m) {
                if (movable(t, m, classColumn)) {
                    if (m != i)
                        moveCell(t, m, i, classColumn);
                    break;
                }
            }
        }
    }
}

void packFailingClassesUp(CompactTimetable &t, const ArrangementLimits &limits)
{
    for (int c = 1; c <= t.classes(); ++c) {
        if (!classFitsWindow(t, limits, c))
            packClassUp(t, limits, c);
    }
}

void singleSwap(CompactTimetable &table, int s, int target, int c)
{
    if (s == target)
        return;
    CompactCell &a = table.at(s, c);
    CompactCell &b = table.at(target, c);
    // Locked flags are not exchanged: a lock stays with its slot.
    std::swap(a.teachers, b.teachers);
    std::swap(a.room, b.room);
    std::swap(a.subject, b.subject);
}

void pairSwap(CompactTimetable &table, const ArrangementLimits &limits, int s, int target, int c)
{
    ShiftWindow w = pairWindow(limits, c);
    const int F = std::max(w.first, 1);
    const int L = std::min(w.last, table.slots());
    const auto inside = [&](int slot) { return slot >= 1 && slot <= table.slots(); };
    const auto same = [&](int a, int b) {
        return inside(a) && inside(b) && table.at(a, c).subject == table.at(b, c).subject;
    };
    const auto lockedAt = [&](int slot) { return inside(slot) && table.locked(slot, c); };

    // A lesson sharing its subject with the cell above (direction -1) or below (+1) is a double
    // lesson and moves with that neighbour, which goes beside target. This happens only if neither
    // that neighbour nor the cell beside target is locked, and the two cells it lands on do not
    // pair with their outer neighbours. When only target pairs, or no direction survives, nothing
    // is exchanged.
    bool pairFound = false;
    int direction = 0;
    if (s != F && same(s, s - 1)) {
        pairFound = true;
        if (target - 1 >= F && !lockedAt(target - 1) && !lockedAt(s - 1)) {
            direction = -1;
            if (target - 2 >= F && same(target - 1, target - 2))
                direction = 0;
            if (target + 1 <= L && same(target, target + 1))
                direction = 0;
        }
    }
    if (s != L && same(s, s + 1)) {
        pairFound = true;
        if (target + 1 <= L && !lockedAt(target + 1) && !lockedAt(s + 1)) {
            direction = +1;
            if (target + 2 <= L && same(target + 1, target + 2))
                direction = 0;
            if (target - 1 >= F && same(target, target - 1))
                direction = 0;
        }
    }
    if (!pairFound) {
        if ((target - 1 >= F && same(target, target - 1)) || (target + 1 <= L && same(target, target + 1)))
            pairFound = true;
    }
    if (!pairFound) {
        singleSwap(table, s, target, c);
    } else if (direction != 0 && inside(s + direction) && inside(target + direction)) {
        // E.g. window 1..8, one subject in slots 3 and 4, other subjects in 5 to 8, s = 4, target
        // = 7: direction -1, so 4↔7 and 3↔6, and the double lesson lands on 6 and 7.
        singleSwap(table, s, target, c);
        singleSwap(table, s + direction, target + direction, c);
    }
}

// Adds, for each cell and each of its pair names, the empty slots between this slot and the name's
// next one; a name in slots 1, 4 and 5 adds 2 at slot 1 and 0 at slot 4. Each name's slot list is
// built ascending without repeats, so upper_bound finds that next slot.
int scoreOf(const CompactTimetable &t)
{
    // The slots in which each name stands, ascending.
    std::vector<std::vector<int>> slotsOf(std::size_t(t.nameCount()));
    for (int i = 1; i <= t.slots(); ++i) {
        for (int j = 1; j <= t.classes(); ++j) {
            for (const std::int32_t name : t.namesOf(t.at(i, j).teachers).pair) {
                if (name < 0)
                    continue;
                std::vector<int> &slots = slotsOf[std::size_t(name)];
                if (slots.empty() || slots.back() != i)
                    slots.push_back(i);
            }
        }
    }
    int sum = 0;
    for (int i = 1; i <= t.slots(); ++i) {
        for (int j = 1; j <= t.classes(); ++j) {
            for (const std::int32_t name : t.namesOf(t.at(i, j).teachers).pair) {
                if (name < 0)
                    continue;
                const std::vector<int> &slots = slotsOf[std::size_t(name)];
                const auto next = std::upper_bound(slots.begin(), slots.end(), i);
                if (next != slots.end() && *next > i + 1)
                    sum += *next - (i + 1);
            }
        }
    }
    return sum;
}

}  // namespace timetable
