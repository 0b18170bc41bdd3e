#pragma once

namespace timetable {

// The arrangement's limits as the panel "Автоподбор" and the settings give them.
struct ArrangementLimits {
    int lessonSlots = 6;
    int classes = 0;
    int firstFreeOpening = 0;   // "1 смена" / "отсутствие первых уроков"
    int firstLast = 6;          // "1 смена" / "максимум уроков"
    int secondFreeOpening = 0;  // "2 смена" / "отсутствие первых уроков"
    int secondSlots = 6;        // "2 смена" / "максимум уроков"
    bool secondShiftChecked = false;  // "Вторая смена"
    int firstShiftClasses = 0;  // last class of the first shift
    int heldBackSlots = 0;  // slots before the second shift begins
    bool keepPairs = false;  // "Не разбивать парные уроки"

    bool secondShiftInForce() const { return secondShiftChecked && firstShiftClasses > 0 && heldBackSlots > 0; }
};

// The slots a class may use: first slot f, last slot l, free opening slots p, offset d.
struct ShiftWindow {
    int first = 1;
    int last = 1;
    int freeOpening = 0;
    int offset = 0;
};

ShiftWindow shiftWindow(const ArrangementLimits &limits, int classColumn);
// True when a class's lessons inside window w stand as one unbroken block that starts early
// enough: no later than its free opening slots allow, or right after a run of locked slots at the
// top of the window. emptyAt(slot) and lockedAt(slot) read the class's cells.
template <typename EmptyAt, typename LockedAt>
bool dayFitsWindow(const ShiftWindow &w, EmptyAt emptyAt, LockedAt lockedAt)
{
    int i = w.first;
    while (i <= w.last && emptyAt(i))
        ++i;
    if (i > w.last)
        return true;
    bool lockedAbove = true;
    for (int k = w.first; k < i; ++k)
        lockedAbove = lockedAbove && lockedAt(k);
    const int allowance = lockedAbove ? i - w.first : 0;
    if (i - 1 > w.freeOpening + w.offset + allowance)
        return false;
    int e = w.last;
    while (e > i && emptyAt(e))
        --e;
    for (int k = i; k <= e; ++k) {
        if (emptyAt(k))
            return false;
    }
    return true;
}

// The window in which a double lesson is kept together.
ShiftWindow pairWindow(const ArrangementLimits &limits, int classColumn);
// The last slot of the whole board the arrangement looks at.
int lastArrangedSlot(const ArrangementLimits &limits);

}  // namespace timetable
