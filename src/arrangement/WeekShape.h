#pragma once

#include "WeekProblem.h"

#include <array>
#include <cstdint>
#include <vector>

namespace timetable {

// What the rules of a week read again and again, worked out once from its problem: the windows of
// the classes cut to the day, the room numbers of each room entry, the names of each teacher list,
// and how often each class may have each subject in a day.
class WeekShape {
public:
    explicit WeekShape(const WeekProblem &problem);

    int days() const { return m_days; }
    int slots() const { return m_slots; }
    int classes() const { return m_classes; }
    const ShiftWindow &window(int classColumn) const { return m_windows[std::size_t(classColumn)]; }
    bool inWindow(int slot, int classColumn) const
    {
        return slot >= window(classColumn).first && slot <= window(classColumn).last;
    }
    // True when the class's lessons of the day stand inside its window as one unbroken block that
    // starts early enough.
    template <typename EmptyAt, typename LockedAt>
    bool dayFits(int classColumn, EmptyAt emptyAt, LockedAt lockedAt) const
    {
        for (int s = 1; s <= m_slots; ++s) {
            if (!inWindow(s, classColumn) && !emptyAt(s))
                return false;
        }
        return dayFitsWindow(window(classColumn), emptyAt, lockedAt);
    }
    // Days d and d + 1 are weekdays in a row (Monday and Tuesday, not Friday and Monday).
    bool followsNext(int day) const { return m_followsNext[std::size_t(day)]; }

    // The room numbers of a room entry (12/14 gives two; each counted once).
    const std::vector<std::int32_t> &roomNumbers(std::int32_t room) const { return m_roomNumbers[std::size_t(room)]; }
    int roomNumberCount() const { return int(m_roomNumberTexts.size()); }
    const QString &roomNumberText(std::int32_t number) const { return m_roomNumberTexts[number]; }
    // The names the tests read of a teacher list, a name written twice only once; -1 = none.
    const std::array<std::int32_t, 2> &names(std::int32_t teacherList) const { return m_names[std::size_t(teacherList)]; }

    // Lessons of the subject the class has over the week, and how many it may have in one day:
    // one, or as many as an even spread needs when it has more lessons than there are weekdays.
    int weeklyLessons(int classColumn, std::int32_t subject) const { return m_weekly[subjectIndex(classColumn, subject)]; }
    int dailyLimit(int classColumn, std::int32_t subject) const;

    // The lessons of a class's day that count against its subject's daily limit: with
    // "Не разбивать парные уроки" a double lesson counts once.
    template <typename SubjectAt>
    void countSubjects(SubjectAt subjectAt, std::vector<int> &counts) const
    {
        int previous = 0;
        bool previousCountedAlone = false;
        for (int s = 1; s <= m_slots; ++s) {
            const std::int32_t subject = subjectAt(s);
            const bool joined = m_keepPairs && subject != 0 && subject == previous && previousCountedAlone;
            if (subject != 0 && !joined)
                ++counts[std::size_t(subject)];
            previousCountedAlone = subject != 0 && !joined;
            previous = subject;
        }
    }

private:
    std::size_t subjectIndex(int classColumn, std::int32_t subject) const
    {
        return std::size_t(classColumn) * std::size_t(m_subjects) + std::size_t(subject);
    }

    int m_days = 0;
    int m_slots = 0;
    int m_classes = 0;
    int m_subjects = 0;
    bool m_keepPairs = false;
    std::vector<ShiftWindow> m_windows;  // [classColumn]
    std::vector<bool> m_followsNext;     // [day]
    std::vector<std::vector<std::int32_t>> m_roomNumbers;
    QStringList m_roomNumberTexts;
    std::vector<std::array<std::int32_t, 2>> m_names;
    std::vector<int> m_weekly;  // [classColumn][subject]
};

}  // namespace timetable
