#pragma once

namespace timetable {

// The size of the timetable being edited and the weekday shown on the grid page.
struct TimetableCounters {
    int max_ur = 6;         // lesson slots per day, 6..16
    int max_ur_staroe = 6;  // slots the board was last built with
    int klassvis = -1;      // class columns on the board; -1 before the first build
    int vibr_den_set = 1;   // weekday shown on the grid page, 1..7
    int max_prohod = 1;     // passes of the arrangement, 1..40
    int vt_sm_x = 0;        // second shift: number of first-shift classes
    int vt_sm_y = 0;        // second shift: opening slots held back
};

}  // namespace timetable
