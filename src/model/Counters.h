#pragma once

namespace timetable {

// The size of the timetable being edited and the weekday shown on the grid page.
struct TimetableCounters {
    int lessonSlots = 6;          // lesson slots per day, 6..16
    int builtLessonSlots = 6;     // slots the board was last built with
    int visibleClasses = -1;      // class columns on the board; -1 before the first build
    int gridWeekday = 1;          // weekday shown on the grid page, 1..7
    int passes = 1;               // passes of the arrangement, 1..40
    int firstShiftClasses = 0;    // second shift: number of first-shift classes
    int heldBackSlots = 0;        // second shift: opening slots held back
};

}  // namespace timetable
