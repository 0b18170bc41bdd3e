/*
 * Works out once, from a week problem, the tables the week's rules read again and again. It clamps
 * each class's window to the real slots, marks which days are directly followed by the next
 * weekday, splits each room entry into room-number ids, reduces each teacher list to at most two
 * distinct name ids, and counts each class's weekly lessons per subject. The inline getters in the
 * header only read these tables, so everything is fixed from construction on.
 */
#include "WeekShape.h"

#include "analysis/RoomClashes.h"

#include <QHash>

#include <algorithm>

namespace timetable {

WeekShape::WeekShape(const WeekProblem &problem)
    : m_days(problem.week.days()),
      m_slots(problem.week.slots()),
      m_classes(problem.week.classes()),
      m_subjects(problem.week.texts().subjectCount()),
      m_keepPairs(problem.limits.keepPairs)
{
    const CompactWeek &week = problem.week;
    // Classes are numbered from 1, so entry 0 stays an unused default window.
    m_windows.resize(std::size_t(m_classes) + 1);
    for (int c = 1; c <= m_classes; ++c) {
        ShiftWindow w = shiftWindow(problem.limits, c);
        // Clamping keeps inWindow from ever admitting slot 0 or a slot past the day's last,
        // whatever the limits say.
        w.first = std::max(w.first, 1);
        w.last = std::min(w.last, m_slots);
        m_windows[std::size_t(c)] = w;
    }
    // A day is marked only when a next day exists and its weekday value is exactly one more, so
    // the last day is never marked.
    for (int d = 0; d < m_days; ++d)
        m_followsNext.push_back(d + 1 < m_days && week.weekdays()[std::size_t(d + 1)] == week.weekdays()[std::size_t(d)] + 1);

    // Each distinct number text gets a dense id in order of first appearance, and
    // m_roomNumberTexts holds that text at the id; equal numbers from different entries share one
    // id.
    QHash<QString, std::int32_t> numberIds;
    for (std::int32_t room = 0; room < week.texts().roomCount(); ++room) {
        std::vector<std::int32_t> ids;
        QStringList numbers = roomsOfEntry(week.texts().roomText(room));
        numbers.removeDuplicates();  // "12/12" is one room of one class
        for (const QString &number : numbers) {
            auto found = numberIds.constFind(number);
            if (found == numberIds.constEnd()) {
                found = numberIds.insert(number, std::int32_t(m_roomNumberTexts.size()));
                m_roomNumberTexts << number;
            }
            ids.push_back(*found);
        }
        m_roomNumbers.push_back(std::move(ids));
    }
    const std::int32_t lists = week.texts().teacherListCount();
    // List 0 is skipped by the loop below and keeps {-1, -1}, meaning no names.
    m_names.resize(std::size_t(lists), {-1, -1});
    for (std::int32_t list = 1; list < lists; ++list) {
        std::array<std::int32_t, 2> pair = week.texts().namesOf(list).pair;
        // Naming one teacher twice would count them twice in clash and gap counts, so the second
        // slot is cleared.
        if (pair[1] == pair[0])
            pair[1] = -1;
        m_names[std::size_t(list)] = pair;
    }

    // A flat [class][subject] table with an unused row 0; empty cells (subject 0) are counted too,
    // into column 0.
    m_weekly.assign(std::size_t(m_classes + 1) * std::size_t(m_subjects), 0);
    for (int d = 0; d < m_days; ++d)
        for (int s = 1; s <= m_slots; ++s)
            for (int c = 1; c <= m_classes; ++c)
                ++m_weekly[subjectIndex(c, week.at(d, s, c).subject)];
}

int WeekShape::dailyLimit(int classColumn, std::int32_t subject) const
{
    const int weekly = weeklyLessons(classColumn, subject);
    // Rounds up the even spread. With 5 days: 7 lessons give (7 + 4) / 5 = 2, 11 give 3, and 5 or
    // fewer (even 0) give 1.
    return weekly > m_days ? (weekly + m_days - 1) / m_days : 1;
}

}  // namespace timetable
