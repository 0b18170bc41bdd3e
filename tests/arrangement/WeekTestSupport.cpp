/*
 * Builds `WeekProblem` values for the arrangement tests. `WeekBuilder` makes an empty week whose
 * limits span the whole day, and `lesson` and `lockedEmpty` then fill single cells, with texts
 * turned into ids through the week's own text table. `plantedWeek` fills every cell by a formula
 * through the builder and, given a nonzero seed, shuffles each class's cells with a
 * `RandomSource`. `lessonsOfClass` turns a class's cells back into counted text triples, so that
 * two weeks can be compared by content rather than by ids or positions.
 */
#include "WeekTestSupport.h"

#include "arrangement/RandomSource.h"

#include <algorithm>
#include <numeric>

namespace timetable::test {

WeekBuilder::WeekBuilder(int days, int slots, int classes)
{
    // Weekday numbers run 1..days, so day index d stands for weekday d + 1.
    std::vector<int> weekdays(static_cast<std::size_t>(days));
    std::iota(weekdays.begin(), weekdays.end(), 1);
    m_problem.week = CompactWeek(weekdays, slots, classes);
    m_problem.limits.lessonSlots = slots;
    m_problem.limits.classes = classes;
    // Both `firstLast` and `secondSlots` equal `slots`, which puts no limit on how late lessons
    // may run.
    m_problem.limits.firstLast = slots;
    m_problem.limits.secondSlots = slots;
    for (int c = 1; c <= classes; ++c)
        m_problem.classNames << QString::number(c);
}

WeekBuilder &WeekBuilder::lesson(int day, int slot, int classColumn, const QString &subject, const QString &room,
                                 const QString &teachers, bool locked)
{
    CompactWeek &week = m_problem.week;
    CompactCell &cell = week.at(day, slot, classColumn);
    // Each text is looked up or added in this week's text table, so the ids are only meaningful
    // inside this week.
    cell.subject = week.texts().subjectId(subject);
    cell.room = week.texts().roomId(room);
    cell.teachers = week.texts().teacherListId(teachers);
    cell.locked = locked;
    return *this;
}

WeekBuilder &WeekBuilder::lockedEmpty(int day, int slot, int classColumn)
{
    // No subject, room or teacher ids, but locked: `lessonsOfClass` skips the cell because its
    // subject is 0, and the lock pins the empty place.
    m_problem.week.at(day, slot, classColumn) = CompactCell{0, 0, 0, true};
    return *this;
}

WeekProblem plantedWeek(int classes, int days, int slots, std::uint64_t shuffleSeed, int teachers)
{
    // A zero or negative count means one teacher per class.
    teachers = teachers > 0 ? teachers : classes;
    WeekBuilder builder(days, slots, classes);
    for (int d = 0; d < days; ++d) {
        for (int s = 1; s <= slots; ++s) {
            for (int c = 1; c <= classes; ++c) {
                // Example with 3 teachers, day 0, slot 1: classes 1, 2 and 3 get teachers 2, 0 and
                // 1. With as many teachers as classes, the classes of one slot always get distinct
                // teachers, so there is no clash.
                const int teacher = (c + s + 2 * d) % teachers;
                builder.lesson(d, s, c, QStringLiteral("Предмет %1").arg(teacher), QStringLiteral("к%1").arg(teacher),
                               QStringLiteral("Учитель %1").arg(teacher));
            }
        }
    }
    WeekProblem problem = builder.problem();
    // Seed 0 returns the planted order unshuffled.
    if (shuffleSeed == 0)
        return problem;
    RandomSource random(shuffleSeed);
    CompactWeek &week = problem.week;
    for (int c = 1; c <= classes; ++c) {
        // Cells are read day by day, then slot by slot; each keeps its `locked` flag as it moves.
        std::vector<CompactCell> cells;
        for (int d = 0; d < days; ++d)
            for (int s = 1; s <= slots; ++s)
                cells.push_back(week.at(d, s, c));
        // Fisher–Yates shuffle, going from the last cell down and swapping each with a position
        // drawn from `random`.
        for (std::size_t i = cells.size(); i > 1; --i)
            std::swap(cells[i - 1], cells[std::size_t(random.uniform(0, int(i) - 1))]);
        // Writing back in the same day-then-slot order moves only this class's own cells, so each
        // class keeps its lessons.
        std::size_t next = 0;
        for (int d = 0; d < days; ++d)
            for (int s = 1; s <= slots; ++s)
                week.at(d, s, c) = cells[next++];
    }
    return problem;
}

std::map<WeekLesson, int> lessonsOfClass(const CompactWeek &week, int classColumn)
{
    std::map<WeekLesson, int> lessons;
    const CompactTexts &texts = week.texts();
    for (int d = 0; d < week.days(); ++d) {
        for (int s = 1; s <= week.slots(); ++s) {
            const CompactCell &cell = week.at(d, s, classColumn);
            // The map counts repeats, so a lesson standing twice differs from one standing once.
            if (cell.subject != 0)
                ++lessons[{texts.subjectText(cell.subject), texts.roomText(cell.room), texts.teacherListText(cell.teachers)}];
        }
    }
    return lessons;
}

}  // namespace timetable::test
