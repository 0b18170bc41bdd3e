#pragma once

#include "WeekProblem.h"

#include <QStringList>

#include <atomic>
#include <cstdint>
#include <vector>

namespace timetable {

// How one weekday of a week stands against the rules of an acceptable week.
struct WeekdayCounts {
    int weekday = 1;         // 1 = Monday
    int teacherClashes = 0;  // a name in more than one class of a slot, once for each extra class
    int roomClashes = 0;     // a room in more than one class of a slot, likewise
    int brokenDays = 0;      // classes whose day is not one block from its first slot in its window
    int subjectRepeats = 0;  // lessons of a subject beyond what a class may have of it that day
    int unavailable = 0;     // lessons in a slot one of their teachers cannot teach in
    int gaps = 0;            // teacher gaps, as the board counts them
};

struct WeekCounts {
    std::vector<WeekdayCounts> days;  // the used weekdays in order
    int unevenDays = 0;     // over every class: how far its longest and shortest day differ beyond one
    int nextDayRepeats = 0; // a subject of two or three lessons a week on two days in a row

    // Everything that keeps the week from being acceptable.
    int violations() const;
    int gaps() const;
    bool acceptable() const { return violations() == 0; }
};

// The counts of a week of the problem (its own cells or an arranged variant).
WeekCounts countWeek(const WeekProblem &problem, const CompactWeek &week);

// What no arrangement of the week can get round, each in Russian with the names: a teacher with
// more lessons than the slots left to them, a class with more lessons than its days can hold,
// a subject that needs more days than its teachers have, locked lessons that clash or break the
// rules already. Empty when none is found.
QStringList weekObstacles(const WeekProblem &problem);

// What keeps a week from being acceptable, one line each: teacher and room clashes (teacher or
// room, weekday, slot, classes), broken class days, repeated subjects, lessons in a teacher's
// unavailable slot.
QStringList weekViolations(const WeekProblem &problem, const CompactWeek &week);

struct WeekOptions {
    double seconds = 30;         // the time the search may take
    std::int64_t maxMoves = 0;   // a bound on the tried moves of each thread instead; 0 = none
    std::uint64_t seed = 1;      // each thread draws from its own generator seeded from this
    int threads = 2;
};

// What the search reports while it works, from its threads.
class WeekProgress {
public:
    virtual ~WeekProgress() = default;
    // A better week than any before it has been found.
    virtual void bestFound(const WeekCounts &counts, double seconds) = 0;
};

struct WeekOutcome {
    // The acceptable week with the fewest gaps, uneven days and repeats found; while none was
    // found, the week with the fewest violations (the start when nothing was better).
    CompactWeek result;
    WeekCounts start;
    WeekCounts counts;                  // of the result
    bool acceptable = false;            // the result is an acceptable week
    bool stopped = false;               // ended by a stop request
    double seconds = 0;
    double firstAcceptableSeconds = -1; // when the first acceptable week was found; -1 = never
    std::int64_t moves = 0;             // tried moves of all threads
};

// Arranges the week: lessons move between the weekdays and slots of their own class, locked
// lessons and lessons outside their class's window stay, until the time or the move bound is
// spent, nothing is left to lower, or a stop is requested. The result is never worse than the
// start.
WeekOutcome arrangeWeek(const WeekProblem &problem, const WeekOptions &options, const std::atomic<bool> &stop,
                        WeekProgress *progress = nullptr);

}  // namespace timetable
