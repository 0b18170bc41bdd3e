#include "ArrangementPass.h"

#include "model/LessonDesignations.h"

#include <algorithm>
#include <chrono>

namespace timetable {

namespace {

bool namedIn(std::int32_t name, const TeacherListNames &list)
{
    return name >= 0 && std::find(list.all.begin(), list.all.end(), name) != list.all.end();
}

// True when the two lists clash as the teacher test sees it: their first two names share one.
// (For a list of three or more the second name is the rest of the list, "Петров, Сидоров", so
// it is not among the single names.)
bool pairsShareAName(const TeacherListNames &a, const TeacherListNames &b)
{
    for (const std::int32_t x : a.pair) {
        if (x >= 0 && (x == b.pair[0] || x == b.pair[1]))
            return true;
    }
    return false;
}

// The first class to the right of j in slot i whose teachers share a name with (i, j);
// with onlyMovable, the first such class whose cell is not locked. Every clash the teacher
// test sees is found, so a pass never waits on a clash the scan cannot see.
int clashPartner(const CompactTimetable &t, int i, int j, bool onlyMovable)
{
    const TeacherListNames &names = t.namesOf(t.at(i, j).teachers);
    for (int m = j + 1; m <= t.classes(); ++m) {
        if (onlyMovable && t.locked(i, m))
            continue;
        const TeacherListNames &other = t.namesOf(t.at(i, m).teachers);
        if (namedIn(names.pair[0], other) || namedIn(names.pair[1], other) || pairsShareAName(names, other))
            return m;
    }
    return 0;
}

bool repairSweeps(CompactTimetable &t, const ArrangementLimits &limits, RandomSource &random)
{
    for (int sweep = 1; sweep <= 3; ++sweep) {
        for (int c = 1; c <= t.classes(); ++c) {
            if (classFitsWindow(t, limits, c))
                continue;
            if (sweep == 3)
                return false;
            switch (random.uniform(1, 3)) {
            case 1:
                packClassUp(t, limits, c);
                break;
            case 2:
                packClassDown(t, limits, c);
                break;
            default:
                packFailingClassesUp(t, limits);
                break;
            }
        }
    }
    return true;
}

}  // namespace

std::optional<ScanHit> findClash(const CompactTimetable &t, const ArrangementLimits &limits, int direction, int choice)
{
    const int bottom = std::min(lastArrangedSlot(limits), t.slots());
    const bool slotsDown = direction == 1 || direction == 3;
    const bool classesRight = direction == 1 || direction == 4;
    SharedNames shared(t);
    for (int step = 0; step < bottom; ++step) {
        const int i = slotsDown ? 1 + step : bottom - step;
        // A slot where no name stands twice has no clash to find.
        if (!shared.inSlot(i, true))
            continue;
        for (int n = 0; n < t.classes(); ++n) {
            const int j = classesRight ? 1 + n : t.classes() - n;
            if (t.at(i, j).teachers == 0)
                continue;
            // A locked lesson cannot move, but its clash with a lesson to its right can be
            // mended by moving that one; otherwise the pass would never see the clash.
            if (t.locked(i, j)) {
                const int m = clashPartner(t, i, j, true);
                if (m != 0)
                    return ScanHit{i, m};
                continue;
            }
            const int m = clashPartner(t, i, j, false);
            if (m == 0)
                continue;
            const int classColumn = t.locked(i, m) ? j : (choice == 1 ? m : j);
            return ScanHit{i, classColumn};
        }
    }
    return std::nullopt;
}

bool acceptable(const CompactTimetable &t, const ArrangementLimits &limits)
{
    for (int c = 1; c <= t.classes(); ++c) {
        if (!classFitsWindow(t, limits, c))
            return false;
    }
    return noTeacherClashes(t, limits);
}

bool arrangementStep(CompactTimetable &t, const ArrangementLimits &limits, FreeSlotMemory &memory, RandomSource &random)
{
    const int direction = random.uniform(1, 4);
    const int choice = random.uniform(1, 2);
    if (const std::optional<ScanHit> hit = findClash(t, limits, direction, choice)) {
        const QString free = freeSlotsFor(t, limits, hit->classColumn, t.at(hit->slot, hit->classColumn).teachers, memory, random);
        memory.remember(free);
        if (!free.isEmpty()) {
            const int k = random.uniform(1, int(free.size()));
            const int target = slotOfDesignation(free.at(k - 1), t.slots());
            if (target >= 1) {
                if (limits.keepPairs)
                    pairSwap(t, limits, hit->slot, target, hit->classColumn);
                else
                    singleSwap(t, hit->slot, target, hit->classColumn);
            }
        }
    }
    const bool repaired = repairSweeps(t, limits, random);
    return repaired && noTeacherClashes(t, limits);
}

PassOutcome runPass(const CompactTimetable &start, const ArrangementLimits &limits, RandomSource &random,
                    const std::atomic<bool> &stop, std::int64_t maxSteps, const StepObserver &observer)
{
    const auto began = std::chrono::steady_clock::now();
    PassOutcome outcome;
    outcome.result = start;
    FreeSlotMemory memory;
    bool done = acceptable(outcome.result, limits);
    while (!done) {
        if (stop.load(std::memory_order_relaxed) || (maxSteps > 0 && outcome.steps >= maxSteps)) {
            outcome.stopped = true;
            break;
        }
        done = arrangementStep(outcome.result, limits, memory, random);
        ++outcome.steps;
        if (observer)
            observer(outcome.result, outcome.steps);
    }
    outcome.acceptable = done;
    outcome.score = scoreOf(outcome.result);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return outcome;
}

}  // namespace timetable
