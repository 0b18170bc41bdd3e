/*
 * Checks a week against the hard rules and reports the result in three forms: counts for ranking,
 * message lines for each violation, and obstacles that rule out an acceptable week before any
 * search. examineWeek is the one walker over the week. It visits the cells a filter lets through,
 * gathers the teachers and rooms shared within a slot through SharedInSlot, checks availability,
 * day shape and daily subject limits, and hands each Finding to a sink. countWeek tallies findings
 * per weekday and adds soft measures: teacher gaps, uneven day lengths and subjects on consecutive
 * days. weekViolations turns findings into text, while weekObstacles walks only locked cells and
 * then compares lesson totals with the room left to each class, teacher and subject.
 */
#include "WeekArrangement.h"
#include "WeekShape.h"

#include "model/NameTables.h"

#include <algorithm>
#include <functional>

namespace timetable {

namespace {

enum class FindingKind { TeacherClash, RoomClash, BrokenDay, SubjectRepeat, Unavailable };

// One thing that keeps a week from being acceptable.
struct Finding {
    FindingKind kind = FindingKind::TeacherClash;
    int day = 0;
    int slot = 0;
    std::vector<int> classes;  // the classes concerned, the first one alone for a class's own fault
    std::int32_t id = -1;      // the name, the room number or the subject
    int excess = 1;            // how many it counts for
};

using CellFilter = std::function<bool(int day, int slot, int classColumn)>;
using FindingSink = std::function<void(const Finding &)>;

// Names (or room numbers) standing in more than one class of a slot.
class SharedInSlot {
public:
    // Keeps one class list per id and sizes the lists by the id count; a negative count gives no
    // lists. add expects ids in 0..ids-1. m_used records which lists are non-empty, so takeShared
    // visits and clears only those.
    explicit SharedInSlot(int ids) : m_classes(std::size_t(std::max(ids, 0))) {}
    void add(std::int32_t id, int classColumn)
    {
        std::vector<int> &classes = m_classes[std::size_t(id)];
        if (classes.empty())
            m_used.push_back(id);
        // A class is listed once per id, so a name or room that appears twice in the same class's
        // cell does not clash with itself.
        if (std::find(classes.begin(), classes.end(), classColumn) == classes.end())
            classes.push_back(classColumn);
    }
    // Hands out every id with two or more classes, then forgets the slot.
    template <typename Visit>
    void takeShared(Visit visit)
    {
        // Sorting makes findings come out in id order, whatever order the cells were added in.
        std::sort(m_used.begin(), m_used.end());
        for (const std::int32_t id : m_used) {
            std::vector<int> &classes = m_classes[std::size_t(id)];
            if (classes.size() > 1)
                visit(id, classes);
            // Each list is cleared whether or not it was reported, which leaves the object ready
            // for the next slot.
            classes.clear();
        }
        m_used.clear();
    }

private:
    std::vector<std::vector<int>> m_classes;
    std::vector<std::int32_t> m_used;
};

// Walks every rule of an acceptable week over the cells the filter lets through.
void examineWeek(const WeekProblem &problem, const WeekShape &shape, const CompactWeek &week, const CellFilter &counts,
                 const FindingSink &sink)
{
    const CompactTexts &texts = week.texts();
    SharedInSlot names(texts.nameCount());
    SharedInSlot rooms(shape.roomNumberCount());
    std::vector<int> subjects(std::size_t(texts.subjectCount()), 0);
    for (int d = 0; d < week.days(); ++d) {
        for (int s = 1; s <= week.slots(); ++s) {
            for (int c = 1; c <= week.classes(); ++c) {
                const CompactCell &cell = week.at(d, s, c);
                // Empty cells and cells the filter rejects take no part in clashes, availability
                // or rooms.
                if (cell.subject == 0 || !counts(d, s, c))
                    continue;
                for (const std::int32_t name : shape.names(cell.teachers)) {
                    if (name < 0)
                        continue;
                    names.add(name, c);
                    // Gives one Unavailable finding, with excess 1, for each unavailable teacher
                    // in each cell.
                    if (!problem.available(name, d, s)) {
                        sink({FindingKind::Unavailable, d, s, {c}, name, 1});
                    }
                }
                for (const std::int32_t room : shape.roomNumbers(cell.room))
                    rooms.add(room, c);
            }
            // The excess is the number of classes minus one. For example, a teacher in classes 2,
            // 4 and 7 in one slot counts 2.
            names.takeShared([&](std::int32_t id, const std::vector<int> &classes) {
                sink({FindingKind::TeacherClash, d, s, classes, id, int(classes.size()) - 1});
            });
            rooms.takeShared([&](std::int32_t id, const std::vector<int> &classes) {
                sink({FindingKind::RoomClash, d, s, classes, id, int(classes.size()) - 1});
            });
        }
        for (int c = 1; c <= week.classes(); ++c) {
            // dayFits sees empty or filtered-out slots as free, and the locked flags are passed to
            // it separately.
            const bool fits = shape.dayFits(
                c, [&](int s) { return week.empty(d, s, c) || !counts(d, s, c); },
                [&](int s) { return week.at(d, s, c).locked; });
            if (!fits)
                sink({FindingKind::BrokenDay, d, 0, {c}, -1, 1});
            std::fill(subjects.begin(), subjects.end(), 0);
            // Filtered-out cells contribute subject 0. The loop below starts at 1, so subject 0 is
            // never counted.
            shape.countSubjects([&](int s) { return counts(d, s, c) ? week.at(d, s, c).subject : 0; }, subjects);
            for (std::int32_t subject = 1; subject < std::int32_t(subjects.size()); ++subject) {
                // For example, 3 lessons of a subject whose daily limit is 2 give a SubjectRepeat
                // with excess 1.
                const int excess = subjects[std::size_t(subject)] - shape.dailyLimit(c, subject);
                if (excess > 0)
                    sink({FindingKind::SubjectRepeat, d, 0, {c}, subject, excess});
            }
        }
    }
}

int teacherGapsOfDay(const WeekShape &shape, const CompactWeek &week, int day)
{
    // As the board counts them: every lesson counts the idle slots up to its teacher's next lesson.
    std::vector<int> count(std::size_t(week.texts().nameCount()) * std::size_t(week.slots() + 1), 0);
    const auto at = [&](std::int32_t name, int slot) -> int & {
        return count[std::size_t(name) * std::size_t(week.slots() + 1) + std::size_t(slot)];
    };
    for (int s = 1; s <= week.slots(); ++s) {
        for (int c = 1; c <= week.classes(); ++c) {
            for (const std::int32_t name : shape.names(week.at(day, s, c).teachers)) {
                if (name >= 0)
                    ++at(name, s);
            }
        }
    }
    // For example, a teacher with a lesson at slot 2 and the next at slot 5 adds 1 × (5 − 2 − 1) =
    // 2. If the teacher stands in two classes at slot 2, it adds 2 × 2 = 4, because the lesson
    // count of the earlier slot multiplies the gap.
    int gaps = 0;
    for (std::int32_t name = 0; name < week.texts().nameCount(); ++name) {
        int previous = 0;
        for (int s = 1; s <= week.slots(); ++s) {
            if (at(name, s) == 0)
                continue;
            if (previous > 0)
                gaps += at(name, previous) * (s - previous - 1);
            previous = s;
        }
    }
    return gaps;
}

// Counts the occupied slots of the class's day, not the span from its first to its last lesson.
int dayLength(const CompactWeek &week, int day, int classColumn)
{
    int lessons = 0;
    for (int s = 1; s <= week.slots(); ++s)
        lessons += week.empty(day, s, classColumn) ? 0 : 1;
    return lessons;
}

QString weekdayText(const CompactWeek &week, int day) { return gridWeekdayName(week.weekdays()[std::size_t(day)]).toLower(); }

QString classesText(const WeekProblem &problem, const std::vector<int> &classes)
{
    QStringList names;
    for (const int c : classes)
        names << problem.className(c);
    return names.join(QStringLiteral(", "));
}

// f.day is a position in the week and is turned into a weekday name here. BrokenDay, SubjectRepeat
// and Unavailable name only the first listed class.
QString findingText(const WeekProblem &problem, const WeekShape &shape, const CompactWeek &week, const Finding &f)
{
    const CompactTexts &texts = week.texts();
    const QString weekday = weekdayText(week, f.day);
    switch (f.kind) {
    case FindingKind::TeacherClash:
        return QStringLiteral("Учитель %1: %2, урок %3 — %4")
            .arg(texts.nameText(f.id), weekday)
            .arg(f.slot)
            .arg(classesText(problem, f.classes));
    case FindingKind::RoomClash:
        return QStringLiteral("Кабинет %1: %2, урок %3 — %4")
            .arg(shape.roomNumberText(f.id), weekday)
            .arg(f.slot)
            .arg(classesText(problem, f.classes));
    case FindingKind::BrokenDay:
        return QStringLiteral("%1: %2 — уроки идут не подряд или начинаются позже, чем разрешено")
            .arg(problem.className(f.classes.front()), weekday);
    case FindingKind::SubjectRepeat:
        return QStringLiteral("%1: %2 — «%3» больше, чем можно в один день")
            .arg(problem.className(f.classes.front()), weekday, texts.subjectText(f.id));
    case FindingKind::Unavailable:
        return QStringLiteral("Учитель %1: %2, урок %3 — свободное время учителя, а стоит урок в %4")
            .arg(texts.nameText(f.id), weekday)
            .arg(f.slot)
            .arg(problem.className(f.classes.front()));
    }
    // Reached only by a kind outside the enum.
    return QString();
}

// The filter for full checks: it lets every cell through.
bool anyCell(int, int, int) { return true; }

}  // namespace

int WeekCounts::violations() const
{
    int total = 0;
    for (const WeekdayCounts &d : days)
        total += d.teacherClashes + d.roomClashes + d.brokenDays + d.subjectRepeats + d.unavailable;
    return total;
}

int WeekCounts::gaps() const
{
    int total = 0;
    for (const WeekdayCounts &d : days)
        total += d.gaps;
    return total;
}

// countWeek pushes the days in position order, so a finding's day indexes counts.days directly.
// That is why the days are pushed before examineWeek runs.
WeekCounts countWeek(const WeekProblem &problem, const CompactWeek &week)
{
    const WeekShape shape(problem);
    WeekCounts counts;
    for (int d = 0; d < week.days(); ++d) {
        WeekdayCounts day;
        day.weekday = week.weekdays()[std::size_t(d)];
        day.gaps = teacherGapsOfDay(shape, week, d);
        counts.days.push_back(day);
    }
    examineWeek(problem, shape, week, anyCell, [&](const Finding &f) {
        WeekdayCounts &day = counts.days[std::size_t(f.day)];
        switch (f.kind) {
        case FindingKind::TeacherClash: day.teacherClashes += f.excess; break;
        case FindingKind::RoomClash: day.roomClashes += f.excess; break;
        case FindingKind::BrokenDay: day.brokenDays += f.excess; break;
        case FindingKind::SubjectRepeat: day.subjectRepeats += f.excess; break;
        case FindingKind::Unavailable: day.unavailable += f.excess; break;
        }
    });
    std::vector<int> subjects(std::size_t(week.texts().subjectCount()), 0);
    for (int c = 1; c <= week.classes(); ++c) {
        int longest = 0;
        // With no days, longest stays 0 and shortest stays at the slot count, and the max below
        // adds 0.
        int shortest = week.slots();
        for (int d = 0; d < week.days(); ++d) {
            longest = std::max(longest, dayLength(week, d, c));
            shortest = std::min(shortest, dayLength(week, d, c));
        }
        // A difference of one lesson is allowed: day lengths 4 and 6 add 1, while 5 and 6 add 0.
        counts.unevenDays += std::max(0, longest - shortest - 1);
        std::vector<std::vector<bool>> present(std::size_t(week.days()), std::vector<bool>(subjects.size(), false));
        for (int d = 0; d < week.days(); ++d)
            for (int s = 1; s <= week.slots(); ++s)
                present[std::size_t(d)][std::size_t(week.at(d, s, c).subject)] = true;
        for (std::int32_t subject = 1; subject < std::int32_t(subjects.size()); ++subject) {
            const int weekly = shape.weeklyLessons(c, subject);
            // Only subjects with 2 or 3 weekly lessons are checked. A pair of positions counts
            // only when followsNext says position d+1 follows d; for example, one such subject on
            // two following days adds 1.
            if (weekly < 2 || weekly > 3)
                continue;
            for (int d = 0; d + 1 < week.days(); ++d) {
                if (shape.followsNext(d) && present[std::size_t(d)][std::size_t(subject)]
                    && present[std::size_t(d + 1)][std::size_t(subject)])
                    ++counts.nextDayRepeats;
            }
        }
    }
    return counts;
}

QStringList weekViolations(const WeekProblem &problem, const CompactWeek &week)
{
    const WeekShape shape(problem);
    QStringList lines;
    // Gives one line per finding, in the order the walk produces them.
    examineWeek(problem, shape, week, anyCell, [&](const Finding &f) { lines << findingText(problem, shape, week, f); });
    return lines;
}

QStringList weekObstacles(const WeekProblem &problem)
{
    const WeekShape shape(problem);
    const CompactWeek &week = problem.week;
    const CompactTexts &texts = week.texts();
    QStringList lines;

    // Locked lessons stay where they are.
    const auto fixed = [&](int d, int s, int c) { return week.at(d, s, c).locked; };
    // In this locked-only walk, unlocked lessons look free to dayFits, so day-shape findings are
    // dropped. Locked lessons outside the class's window are reported by the loop below.
    examineWeek(problem, shape, week, fixed, [&](const Finding &f) {
        if (f.kind != FindingKind::BrokenDay)
            lines << QStringLiteral("Закреплённые уроки: ") + findingText(problem, shape, week, f);
    });
    for (int d = 0; d < week.days(); ++d)
        for (int s = 1; s <= week.slots(); ++s)
            for (int c = 1; c <= week.classes(); ++c)
                if (fixed(d, s, c) && !week.empty(d, s, c) && !shape.inWindow(s, c))
                    lines << QStringLiteral("В классе %1 закреплённый урок «%2» стоит: %3, урок %4 — вне уроков, "
                                            "разрешённых классу (см. «максимум уроков» и «отсутствие первых уроков»).")
                                 .arg(problem.className(c), texts.subjectText(week.at(d, s, c).subject),
                                      weekdayText(week, d))
                                 .arg(s);

    // Each class: its lessons against the cells its days offer.
    for (int c = 1; c <= week.classes(); ++c) {
        int lessons = 0;
        int room = 0;
        for (int d = 0; d < week.days(); ++d) {
            for (int s = 1; s <= week.slots(); ++s) {
                const CompactCell &cell = week.at(d, s, c);
                lessons += cell.subject != 0 ? 1 : 0;
                // Room counts the window slots that hold a lesson or are unlocked; a locked empty
                // cell offers no room. For example, window 1..6 over 5 days with two locked empty
                // cells gives 28. Lessons count every lesson, even those outside the window.
                room += shape.inWindow(s, c) && (cell.subject != 0 || !cell.locked) ? 1 : 0;
            }
        }
        if (lessons > room)
            lines << QStringLiteral("В классе %1 уроков в неделю: %2, а в его дни помещается только %3 (до %4-го урока, "
                                    "см. «максимум уроков»).")
                         .arg(problem.className(c))
                         .arg(lessons)
                         .arg(room)
                         .arg(shape.window(c).last);
    }

    // Each teacher: the lessons against the slots left to them in the windows of their classes.
    std::vector<int> lessons(std::size_t(texts.nameCount()), 0);
    // A teacher's open slots are the union of the windows of every class they have a lesson in,
    // the same for each day. For example, windows 1..5 and 3..7 open slots 1..7. This set is then
    // checked against availability day by day.
    std::vector<std::vector<bool>> slotsOpen(std::size_t(texts.nameCount()), std::vector<bool>(std::size_t(week.slots() + 1), false));
    for (int d = 0; d < week.days(); ++d)
        for (int s = 1; s <= week.slots(); ++s)
            for (int c = 1; c <= week.classes(); ++c)
                for (const std::int32_t name : shape.names(week.at(d, s, c).teachers)) {
                    if (name < 0)
                        continue;
                    ++lessons[std::size_t(name)];
                    for (int k = shape.window(c).first; k <= shape.window(c).last; ++k)
                        slotsOpen[std::size_t(name)][std::size_t(k)] = true;
                }
    for (std::int32_t name = 0; name < texts.nameCount(); ++name) {
        int open = 0;
        for (int d = 0; d < week.days(); ++d)
            for (int s = 1; s <= week.slots(); ++s)
                open += slotsOpen[std::size_t(name)][std::size_t(s)] && problem.available(name, d, s) ? 1 : 0;
        if (lessons[std::size_t(name)] > open)
            lines << QStringLiteral("У учителя %1 уроков в неделю: %2, а уроков, когда он может их вести, только %3.")
                         .arg(texts.nameText(name))
                         .arg(lessons[std::size_t(name)])
                         .arg(open);
    }

    // Each subject of a class: the days it needs against the days its teachers can come.
    for (int c = 1; c <= week.classes(); ++c) {
        // Holds the first teacher list met for each subject of the class, scanning day by day and
        // slot by slot; 0 means none was met.
        std::vector<std::int32_t> listOf(std::size_t(texts.subjectCount()), 0);
        for (int d = 0; d < week.days(); ++d)
            for (int s = 1; s <= week.slots(); ++s)
                if (const CompactCell &cell = week.at(d, s, c); cell.subject != 0 && listOf[std::size_t(cell.subject)] == 0)
                    listOf[std::size_t(cell.subject)] = cell.teachers;
        for (std::int32_t subject = 1; subject < texts.subjectCount(); ++subject) {
            const int weekly = shape.weeklyLessons(c, subject);
            if (weekly == 0 || listOf[std::size_t(subject)] == 0)
                continue;
            // With keepPairs the daily limit is doubled. For example, a limit of 1 becomes 2, and
            // 5 weekly lessons then need (5 + 2 − 1) / 2 = 3 days.
            const int perDay = shape.dailyLimit(c, subject) * (problem.limits.keepPairs ? 2 : 1);
            const int needed = (weekly + perDay - 1) / perDay;
            int daysOpen = 0;
            for (int d = 0; d < week.days(); ++d) {
                bool open = false;
                for (int s = shape.window(c).first; s <= shape.window(c).last && !open; ++s) {
                    // A day counts when some slot of the window has every teacher of the list
                    // available. Negative name ids count as available.
                    open = std::all_of(shape.names(listOf[std::size_t(subject)]).begin(),
                                       shape.names(listOf[std::size_t(subject)]).end(),
                                       [&](std::int32_t name) { return name < 0 || problem.available(name, d, s); });
                }
                daysOpen += open ? 1 : 0;
            }
            if (needed > daysOpen)
                lines << QStringLiteral("В классе %1 предмет «%2» (уроков в неделю: %3) нужен в %4 днях, а дней, когда его "
                                        "учитель может его вести, только %5.")
                             .arg(problem.className(c), texts.subjectText(subject))
                             .arg(weekly)
                             .arg(needed)
                             .arg(daysOpen);
        }
    }
    return lines;
}

}  // namespace timetable
