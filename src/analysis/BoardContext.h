#pragma once

#include "SubjectLockModel.h"
#include "TeacherLookup.h"
#include "UserDialog.h"

#include "board/Board.h"
#include "model/Counters.h"
#include "model/ReferenceData.h"
#include "model/WeekGrid.h"

#include <QDate>

#include <array>
#include <optional>

namespace timetable {

class BoardStepRecorder;

// The marking chosen in "Показывать".
enum class MarkingMode {
    Clashes,          // "совпадения"
    None,             // "не выделять цветом"
    SelectedTeacher,  // "выбранного учителя"
};

// The page of the main window the board belongs to.
enum class Page { Timetable, Load, Grid, Settings };

// Options of the board's page that the analyses follow.
struct BoardOptions {
    MarkingMode marking = MarkingMode::Clashes;
    bool showGaps = false;           // "окна"
    bool secondShift = false;        // "Вторая смена"
    bool roomsFromGrid = false;      // "подгружать в расписание при загрузке из сетки"
    bool classNameCapitals = true;   // "заглавные" / "строчные"
    bool keepPairs = false;          // "Не разбивать парные уроки"
    bool reduceGaps = false;         // "Уменьшать окна учителей"
    int reduceGapsSeconds = 1;       // for how long
    int weekSeconds = 30;            // the time "Вся неделя" searches
};

// What the side controls of the board show, as the analyses leave it.
struct BoardPanels {
    int firstShiftFreeOpening = 0;   // "отсутствие первых уроков", first shift
    int firstShiftEnd = 0;           // "максимум уроков", first shift
    int secondShiftFreeOpening = 0;  // the same two, second shift
    int secondShiftEnd = 0;
    QStringList missingTeachers;  // entries of "Не указаны учителя": class, CR, subjects each + CR
    bool warningBlinking = false;
    std::array<int, 7> weekdayCounts{};  // badges of the weekday buttons, 0 = hidden
    std::optional<CellPos> calloutCell;   // the callout "Всего N" above this cell
    int calloutTotal = 0;
    QString teacherLabel;  // "Учитель: " shows this teacher list
};

// Everything the analyses read and change: the board, the school's data, the options and
// panels of the page, and the way to ask the user. The window owns the parts.
struct BoardContext {
    Board &board;
    ReferenceData &reference;
    WeekGrid &grid;
    TimetableCounters &counters;
    BoardOptions &options;
    SubjectLockModel &subjectLocks;
    const StringTable &blockedSubjects;  // subjects locked automatically: [i][1]
    UserDialog &dialog;
    BoardPanels &panels;
    TeacherLookup &lookup;
    Page page = Page::Timetable;
    QDate date;                        // the date of the timetable page
    bool subjectLocksActive = true;    // the subject-lock list applies its checks
    bool arrangementRunning = false;
    BoardStepRecorder *steps = nullptr;  // the history that makes the user's actions steps

    bool onGridPage() const { return page == Page::Grid; }
};

}  // namespace timetable
