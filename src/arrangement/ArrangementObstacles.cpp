/*
 * Checks one day for obstacles no arrangement can get round, and words each in Russian for the
 * message that refuses a run. DayCheck keeps the day, limits and class names by reference for one
 * call of obstacles(). That call first finds, for every class, the slots its lessons may take as
 * one unbroken block, reporting classes that have none. It then reports teachers locked in two
 * classes of one slot. Finally, for every other teacher, it matches lessons to distinct slots by
 * augmenting paths and reports the first group of lessons that outnumbers the slots open to it.
 * boardObstacles runs the same check on the board.
 */
#include "ArrangementObstacles.h"

#include "LimitsOfBoard.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace timetable {

namespace {

// "1 урок", "3 урока", "5 уроков".
QString lessonCount(int n)
{
    // Russian plural: a last digit 1 (but not 11) takes "урок", 2 to 4 (but not 12 to 14) takes
    // "урока", the rest "уроков"; so 21 gives "21 урок", 13 "13 уроков", 22 "22 урока".
    const int lastTwo = n % 100;
    const int last = n % 10;
    QString word = QStringLiteral("уроков");
    if (last == 1 && lastTwo != 11)
        word = QStringLiteral("урок");
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        word = QStringLiteral("урока");
    return QString::number(n) + QLatin1Char(' ') + word;
}

QString numberList(const std::vector<int> &numbers)
{
    QStringList texts;
    for (const int n : numbers)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

class DayCheck {
public:
    // m_lastChecked is the last slot the teacher test looks at: the day's length or
    // lastArrangedSlot, whichever is smaller.
    DayCheck(const CompactTimetable &day, const ArrangementLimits &limits, const QStringList &classNames)
        : m_day(day), m_limits(limits), m_names(classNames), m_lastChecked(std::min(day.slots(), lastArrangedSlot(limits)))
    {
    }

    QStringList obstacles()
    {
        QStringList found;
        // Indexed by class column from 1; entry 0 stays unset. nullopt marks a class for which no
        // block fits.
        std::vector<std::optional<std::vector<int>>> classSlots(std::size_t(m_day.classes()) + 1);
        for (int c = 1; c <= m_day.classes(); ++c) {
            classSlots[std::size_t(c)] = blockSlots(c);
            if (!classSlots[std::size_t(c)])
                found << classObstacle(c);
        }
        // Teachers locked twice in one slot are already reported; their two locked lessons share
        // one slot and would fail the matching too, so they are not checked again.
        const std::set<std::int32_t> lockedTwice = lockedClashes(found);
        for (std::int32_t name = 0; name < m_day.nameCount(); ++name) {
            if (!lockedTwice.count(name))
                teacherShortage(name, classSlots, found);
        }
        return found;
    }

private:
    struct Lesson {
        int slot;
        int classColumn;
        std::vector<int> slots;  // where it may stand
    };

    // Falls back to the column number when classNames is shorter than the class count.
    QString className(int c) const { return m_names.value(c - 1, QString::number(c)); }

    ShiftWindow window(int c) const
    {
        ShiftWindow w = shiftWindow(m_limits, c);
        w.first = std::max(w.first, 1);
        w.last = std::min(w.last, m_day.slots());
        return w;
    }

    int lessonsInWindow(int c) const
    {
        const ShiftWindow w = window(c);
        int n = 0;
        for (int i = w.first; i <= w.last; ++i)
            n += m_day.empty(i, c) ? 0 : 1;
        return n;
    }

    // The free slots of every block that may hold all lessons of class c as the class test
    // wants them: unbroken, starting early enough, around its locked lessons and clear of its
    // locked empty cells. Nothing when no block can.
    std::optional<std::vector<int>> blockSlots(int c) const
    {
        const ShiftWindow w = window(c);
        const int n = lessonsInWindow(c);
        // A class with no lessons in its window gets an empty list, not nullopt, so it is never
        // reported.
        if (n == 0)
            return std::vector<int>();
        // Locked cells directly at the top of the window can push the latest allowed start below
        // what freeOpening alone allows.
        int lockedOnTop = 0;
        while (w.first + lockedOnTop <= w.last && m_day.locked(w.first + lockedOnTop, c))
            ++lockedOnTop;
        std::vector<bool> usable(std::size_t(m_day.slots()) + 1, false);
        bool anyBlock = false;
        // Tries each start from the top of the window to w.first + max(freeOpening, lockedOnTop)
        // and marks the unlocked slots of every block that fits. E.g. window 1..6, 3 lessons,
        // freeOpening 1, no locks: starts 1 and 2 fit, so slots 1 to 4 are usable.
        for (int start = w.first; start + n - 1 <= w.last; ++start) {
            if (start > w.first + std::max(w.freeOpening, lockedOnTop))
                break;
            if (!blockFits(c, start, start + n - 1))
                continue;
            anyBlock = true;
            for (int i = start; i < start + n; ++i)
                usable[std::size_t(i)] = !m_day.locked(i, c);
        }
        if (!anyBlock)
            return std::nullopt;
        std::vector<int> slots;
        for (int i = w.first; i <= w.last; ++i) {
            if (usable[std::size_t(i)])
                slots.push_back(i);
        }
        return slots;
    }

    bool blockFits(int c, int first, int last) const
    {
        const ShiftWindow w = window(c);
        for (int i = w.first; i <= w.last; ++i) {
            const bool inside = i >= first && i <= last;
            if (inside && m_day.locked(i, c) && m_day.empty(i, c))
                return false;  // a hole that cannot be filled
            if (!inside && m_day.locked(i, c) && !m_day.empty(i, c))
                return false;  // a locked lesson the block leaves out
        }
        return true;
    }

    QString classObstacle(int c) const
    {
        const ShiftWindow w = window(c);
        const int n = lessonsInWindow(c);
        const QString range = QStringLiteral("с %1 по %2").arg(w.first).arg(w.last);
        std::vector<int> locked;
        // Every locked cell of the window is listed, empty or not.
        for (int i = w.first; i <= w.last; ++i) {
            if (m_day.locked(i, c))
                locked.push_back(i);
        }
        return QStringLiteral("В классе %1 %2, а подряд в уроки %3 они не встают: мешают заблокированные клетки (уроки %4).")
            .arg(className(c), lessonCount(n), range, numberList(locked));
    }

    QString lessonText(int slot, int c) const
    {
        QString text = className(c) + QLatin1Char(' ') + m_day.subjectText(m_day.at(slot, c).subject);
        if (m_day.locked(slot, c))
            text += QStringLiteral(" (заблокирован на уроке %1)").arg(slot);
        return text.trimmed();
    }

    // Two locked cells of one slot that name one teacher. Returns the names found.
    std::set<std::int32_t> lockedClashes(QStringList &found) const
    {
        std::set<std::int32_t> names;
        for (int i = 1; i <= m_lastChecked; ++i) {
            std::vector<std::vector<int>> classesOf(std::size_t(m_day.nameCount()));
            for (int c = 1; c <= m_day.classes(); ++c) {
                if (!m_day.locked(i, c))
                    continue;
                const auto &pair = m_day.namesOf(m_day.at(i, c).teachers).pair;
                for (std::size_t k = 0; k < pair.size(); ++k) {
                    // The second name counts only when it differs from the first, so a list naming
                    // one teacher twice does not enter its class twice.
                    if (pair[k] >= 0 && (k == 0 || pair[k] != pair[0]))
                        classesOf[std::size_t(pair[k])].push_back(c);
                }
            }
            for (std::int32_t name = 0; name < m_day.nameCount(); ++name) {
                const std::vector<int> &classes = classesOf[std::size_t(name)];
                if (classes.size() < 2)
                    continue;
                QStringList lessons;
                for (const int c : classes)
                    lessons << QStringLiteral("%1 (%2)").arg(className(c), m_day.subjectText(m_day.at(i, c).subject));
                found << QStringLiteral("Учитель %1 заблокирован на уроке %2 сразу в классах %3.")
                             .arg(m_day.nameText(name))
                             .arg(i)
                             .arg(lessons.join(QStringLiteral(", ")));
                // A name clashing in several slots gets one message per slot but is returned once.
                names.insert(name);
            }
        }
        return names;
    }

    // The lessons of the name that must stand in slots the teacher test checks, each with the
    // slots open to it. A lesson that could also stand where no clash is looked for, or whose
    // class cannot be arranged at all, is left out: it never makes the check refuse a day.
    std::vector<Lesson> lessonsOf(std::int32_t name, const std::vector<std::optional<std::vector<int>>> &classSlots) const
    {
        std::vector<Lesson> lessons;
        for (int i = 1; i <= m_day.slots(); ++i) {
            for (int c = 1; c <= m_day.classes(); ++c) {
                const auto &pair = m_day.namesOf(m_day.at(i, c).teachers).pair;
                if (pair[0] != name && pair[1] != name)
                    continue;
                // A locked lesson may only stay in its own slot.
                if (m_day.locked(i, c)) {
                    if (i <= m_lastChecked)
                        lessons.push_back({i, c, {i}});
                    continue;
                }
                const ShiftWindow w = window(c);
                const std::optional<std::vector<int>> &slots = classSlots[std::size_t(c)];
                if (m_day.empty(i, c) || i < w.first || i > w.last || !slots || slots->empty()
                    || slots->back() > m_lastChecked)
                    continue;
                lessons.push_back({i, c, *slots});
            }
        }
        return lessons;
    }

    void teacherShortage(std::int32_t name, const std::vector<std::optional<std::vector<int>>> &classSlots,
                         QStringList &found) const
    {
        const std::vector<Lesson> lessons = lessonsOf(name, classSlots);
        // Lessons get distinct slots one at a time. lessonOfSlot[s] is the index of the lesson
        // holding slot s, or -1 when the slot is free. A fresh visited per lesson lets augment
        // move lessons placed earlier.
        std::vector<int> lessonOfSlot(std::size_t(m_day.slots()) + 1, -1);
        for (std::size_t u = 0; u < lessons.size(); ++u) {
            std::vector<bool> visited(lessonOfSlot.size(), false);
            if (augment(lessons, int(u), lessonOfSlot, visited))
                continue;
            // The lessons reachable from u by alternating paths share fewer slots than they are.
            std::set<std::size_t> shortLessons{u};
            std::set<int> slots;
            std::vector<std::size_t> queue{u};
            // With no augmenting path left, every slot reached is held, so lessonOfSlot is never
            // -1 here. The set therefore ends with one lesson more than slots: each held slot
            // brings its holder, plus u. E.g. three lessons limited to slots 2 and 3 give 3
            // lessons for 2 slots.
            for (std::size_t k = 0; k < queue.size(); ++k) {
                for (const int s : lessons[queue[k]].slots) {
                    if (!slots.insert(s).second)
                        continue;
                    const std::size_t next = std::size_t(lessonOfSlot[std::size_t(s)]);
                    if (shortLessons.insert(next).second)
                        queue.push_back(next);
                }
            }
            QStringList texts;
            std::set<int> classes;
            for (const std::size_t k : shortLessons) {
                texts << lessonText(lessons[k].slot, lessons[k].classColumn);
                classes.insert(lessons[k].classColumn);
            }
            QStringList classTexts;
            for (const int c : classes)
                classTexts << className(c);
            found << QStringLiteral("У учителя %1 %2 (%3), а число уроков и блокировки классов %4 оставляют для них только %5: %6.")
                         .arg(m_day.nameText(name), lessonCount(int(shortLessons.size())), texts.join(QStringLiteral(", ")),
                              classTexts.join(QStringLiteral(", ")), lessonCount(int(slots.size())),
                              numberList(std::vector<int>(slots.begin(), slots.end())));
            // Only the first shortage found for a teacher is reported.
            return;
        }
    }

    // Tries to give lesson u a slot. A free slot is taken at once; a held one is taken if its
    // holder can move to another slot not yet visited in this attempt. Each level marks a new slot
    // visited, so the depth never exceeds the slot count.
    static bool augment(const std::vector<Lesson> &lessons, int u, std::vector<int> &lessonOfSlot, std::vector<bool> &visited)
    {
        for (const int s : lessons[std::size_t(u)].slots) {
            if (visited[std::size_t(s)])
                continue;
            visited[std::size_t(s)] = true;
            const int holder = lessonOfSlot[std::size_t(s)];
            if (holder < 0 || augment(lessons, holder, lessonOfSlot, visited)) {
                lessonOfSlot[std::size_t(s)] = u;
                return true;
            }
        }
        return false;
    }

    const CompactTimetable &m_day;
    const ArrangementLimits &m_limits;
    const QStringList &m_names;
    const int m_lastChecked;
};

}  // namespace

QStringList arrangementObstacles(const CompactTimetable &day, const ArrangementLimits &limits, const QStringList &classNames)
{
    // The DayCheck lives only within this call, so its references never outlive the arguments.
    return DayCheck(day, limits, classNames).obstacles();
}

QStringList boardObstacles(const BoardContext &ctx)
{
    QStringList classNames;
    // classNames[j - 1] receives class j's header, as className expects.
    for (int j = 1; j <= ctx.board.classCount(); ++j)
        classNames << ctx.board.header(j);
    return arrangementObstacles(CompactTimetable::fromBoard(ctx.board), limitsOfBoard(ctx), classNames);
}

QString obstaclesMessage(const QStringList &obstacles)
{
    return QStringLiteral("Автоподбор не начат: такое расписание составить нельзя.\n") + obstacles.join(QLatin1Char('\n'));
}

}  // namespace timetable
