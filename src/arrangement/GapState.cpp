/*
 * Keeps a copy of one day together with, for each teacher name and slot, its lesson count and the
 * sum of its class columns, each name's gap total and the day's clash total, all kept current
 * while runs of slots are swapped. place is the one step that changes counts and clashes. exchange
 * draws in every class a moved teacher would collide with, swaps their runs and recounts only the
 * touched names. undo replays that same swap on the same classes, so it must follow the move it
 * takes back.
 */
#include "GapState.h"

#include "ArrangementMoves.h"

#include <algorithm>
#include <cstdlib>

namespace timetable {

GapState::GapState(const CompactTimetable &day, const ArrangementLimits &limits) : m_day(day), m_limits(limits)
{
    const int slots = m_day.slots();
    const int classes = m_day.classes();
    // Slots after the teacher test's last one are left as they are: a clash there would go unseen.
    const int lastChecked = std::min(slots, lastArrangedSlot(limits));
    m_lastChecked = lastChecked;
    m_first.assign(std::size_t(classes) + 1, 1);
    m_last.assign(std::size_t(classes) + 1, 0);
    m_joinedToNext.assign(std::size_t(slots + 2) * std::size_t(classes + 1), 0);
    for (int c = 1; c <= classes; ++c) {
        const ShiftWindow w = shiftWindow(limits, c);
        m_first[std::size_t(c)] = std::max(1, w.first);
        m_last[std::size_t(c)] = std::min(w.last, lastChecked);
        if (!limits.keepPairs)
            continue;
        const ShiftWindow pairs = pairWindow(limits, c);
        // A pair is flagged on its upper cell: with one subject at slots 2 and 3, slot 2's flag is
        // set, so unitLength(2) is 2 and unitLength(3) is 0.
        for (int i = std::max(1, pairs.first); i < std::min(pairs.last, slots); ++i) {
            if (!m_day.empty(i, c) && m_day.at(i, c).subject == m_day.at(i + 1, c).subject)
                m_joinedToNext[cellIndex(i, c)] = 1;
        }
    }
    m_count.assign(std::size_t(m_day.nameCount()) * std::size_t(slots + 1), 0);
    m_columnSum.assign(m_count.size(), 0);
    for (int i = 1; i <= slots; ++i) {
        for (int c = 1; c <= classes; ++c)
            place(i, c, +1);
    }
    m_nameGaps.resize(std::size_t(m_day.nameCount()));
    for (std::int32_t name = 0; name < m_day.nameCount(); ++name) {
        m_nameGaps[std::size_t(name)] = gapsOf(name);
        m_gaps += m_nameGaps[std::size_t(name)];
    }
    m_drawnIn.assign(std::size_t(classes) + 1, 0);
    m_touchedRound.assign(std::size_t(m_day.nameCount()), 0);
}

void GapState::place(int slot, int classColumn, int sign)
{
    const std::array<std::int32_t, 2> &pair = m_day.namesOf(m_day.at(slot, classColumn).teachers).pair;
    for (const std::int32_t name : pair) {
        // A name written twice in one list is still one teacher in one class.
        if (name < 0 || (&name == &pair[1] && name == pair[0]))
            continue;
        const std::size_t k = nameIndex(name, slot);
        const int before = m_count[k];
        m_count[k] = std::uint8_t(before + sign);
        m_columnSum[k] += sign * classColumn;
        if (slot <= m_lastChecked)
            m_clashes += std::max(0, before + sign - 1) - std::max(0, before - 1);
    }
}

int GapState::gapsOf(std::int32_t name) const
{
    // Every lesson counts the idle slots up to the name's next lesson.
    int sum = 0;
    int previous = 0;
    for (int i = 1; i <= m_day.slots(); ++i) {
        if (m_count[nameIndex(name, i)] == 0)
            continue;
        if (previous > 0)
            sum += m_count[nameIndex(name, previous)] * (i - previous - 1);
        previous = i;
    }
    return sum;
}

int GapState::unitLength(int slot, int classColumn) const
{
    if (slot < firstMovableSlot(classColumn) || slot > lastMovableSlot(classColumn))
        return 0;
    // This cell is the lower half of a pair, so no unit starts here.
    if (slot > 1 && m_joinedToNext[cellIndex(slot - 1, classColumn)])
        return 0;
    int length = 1;
    while (m_joinedToNext[cellIndex(slot + length - 1, classColumn)])
        ++length;
    return segmentMovable(classColumn, slot, length) ? length : 0;
}

bool GapState::segmentMovable(int classColumn, int start, int length) const
{
    const int end = start + length - 1;
    if (start < firstMovableSlot(classColumn) || end > lastMovableSlot(classColumn))
        return false;
    // A run may not begin just below a joined cell or end on one, or the swap would split that
    // pair.
    if ((start > 1 && m_joinedToNext[cellIndex(start - 1, classColumn)]) || m_joinedToNext[cellIndex(end, classColumn)])
        return false;
    for (int i = start; i <= end; ++i) {
        if (m_day.locked(i, classColumn))
            return false;
    }
    return true;
}

bool GapState::drawInClasses(int classColumn, int a, int b, int length)
{
    // A teacher moved into a slot where another class has them draws that class in, which moves
    // the teacher's lesson there out of the way in turn (a chain over the two runs of slots).
    ++m_round;
    // m_classes grows while it is read, and the round stamp lets each class enter only once.
    m_classes.assign(1, classColumn);
    m_drawnIn[std::size_t(classColumn)] = m_round;
    for (std::size_t k = 0; k < m_classes.size(); ++k) {
        const int x = m_classes[k];
        if (!segmentMovable(x, a, length) || !segmentMovable(x, b, length))
            return false;
        for (int t = 0; t < length; ++t) {
            // Each lesson moves both ways. If class 3's teacher at slot 2 is alone at slot 5 in
            // class 7, class 7 joins and its slots 2 and 5 swap too.
            for (const auto &[from, to] : {std::pair{a + t, b + t}, std::pair{b + t, a + t}}) {
                for (const std::int32_t name : m_day.namesOf(m_day.at(from, x).teachers).pair) {
                    if (name < 0)
                        continue;
                    // With one class in the slot the sum is that class.
                    const std::size_t k = nameIndex(name, to);
                    // A count of two or more gives 0, but exchange only gets here with a zero
                    // clash total.
                    const int y = m_count[k] == 1 ? m_columnSum[k] : 0;
                    if (y != 0 && m_drawnIn[std::size_t(y)] != m_round) {
                        m_drawnIn[std::size_t(y)] = m_round;
                        m_classes.push_back(y);
                    }
                }
            }
        }
    }
    return true;
}

void GapState::swapRows(int a, int b, int length)
{
    // place reads the teachers from the cells, so all counts come off before any cell moves and go
    // back on after.
    for (const int x : m_classes) {
        for (int t = 0; t < length; ++t) {
            place(a + t, x, -1);
            place(b + t, x, -1);
        }
    }
    for (const int x : m_classes) {
        for (int t = 0; t < length; ++t) {
            std::swap(m_day.at(a + t, x), m_day.at(b + t, x));
            std::swap(m_joinedToNext[cellIndex(a + t, x)], m_joinedToNext[cellIndex(b + t, x)]);
        }
    }
    for (const int x : m_classes) {
        for (int t = 0; t < length; ++t) {
            place(a + t, x, +1);
            place(b + t, x, +1);
        }
    }
}

std::optional<int> GapState::exchange(int classColumn, int a, int b, int length)
{
    // Overlapping runs are refused: a=2 and b=3 with length 2 are only 1 apart.
    if (m_clashes > 0 || length < 1 || std::abs(a - b) < length || !drawInClasses(classColumn, a, b, length))
        return std::nullopt;
    const int change = swapAndCount(a, b, length);
    for (const int x : m_classes) {
        // The block check reads the swapped cells, so it runs after the swap, and a failure is put
        // back through undo.
        if (!classFitsWindow(m_day, m_limits, x)) {
            undo();
            return std::nullopt;
        }
    }
    return change;
}

bool GapState::segmentFull(int classColumn, int start, int length) const
{
    for (int i = start; i < start + length; ++i) {
        if (m_day.empty(i, classColumn))
            return false;
    }
    return true;
}

std::optional<int> GapState::swapInClass(int classColumn, int a, int b, int length)
{
    // Full runs swapped keep the class's block as it is, so no window check is needed.
    if (length < 1 || std::abs(a - b) < length || !segmentMovable(classColumn, a, length)
        || !segmentMovable(classColumn, b, length) || !segmentFull(classColumn, a, length)
        || !segmentFull(classColumn, b, length))
        return std::nullopt;
    // Raising the round clears the touched-name stamps of the last move, as drawInClasses does for
    // exchange.
    ++m_round;
    m_classes.assign(1, classColumn);
    return swapAndCount(a, b, length);
}

int GapState::swapAndCount(int a, int b, int length)
{
    m_touched.clear();
    m_touchedGaps.clear();
    // Only names in the two runs of the moved classes can change their gaps, and each is saved
    // once with its old total.
    for (const int x : m_classes) {
        for (int t = 0; t < length; ++t) {
            for (const int slot : {a + t, b + t}) {
                for (const std::int32_t name : m_day.namesOf(m_day.at(slot, x).teachers).pair) {
                    if (name < 0 || m_touchedRound[std::size_t(name)] == m_round)
                        continue;
                    m_touchedRound[std::size_t(name)] = m_round;
                    m_touched.push_back(name);
                    m_touchedGaps.push_back(m_nameGaps[std::size_t(name)]);
                }
            }
        }
    }
    swapRows(a, b, length);
    int change = 0;
    for (const std::int32_t name : m_touched) {
        const int now = gapsOf(name);
        change += now - m_nameGaps[std::size_t(name)];
        m_nameGaps[std::size_t(name)] = now;
    }
    m_gaps += change;
    m_a = a;
    m_b = b;
    m_length = length;
    m_lastChange = change;
    return change;
}

void GapState::undo()
{
    // The same swap again is its own inverse and puts counts and clashes back along with the
    // cells.
    swapRows(m_a, m_b, m_length);
    for (std::size_t k = 0; k < m_touched.size(); ++k)
        m_nameGaps[std::size_t(m_touched[k])] = m_touchedGaps[k];
    m_gaps -= m_lastChange;
    m_lastChange = 0;
}

}  // namespace timetable
