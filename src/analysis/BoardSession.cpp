/*
 * Wires a board over a loaded school and switches it between timetable dates and grid weekdays.
 * The constructor points the context at the session's own members and the school's data. It copies
 * the school's settings into the options, opens both shift ends to the full slot count, and fits
 * the board to the classes. Each show method sets the page first, then loads.
 */
#include "BoardSession.h"

#include "BoardLoading.h"
#include "GridWeekdays.h"

#include "board/BoardOperations.h"
#include "model/DateText.h"

namespace timetable {

// m_context is declared last, so the board, options, locks, panels and lookup it refers to are
// already constructed when it binds to them.
BoardSession::BoardSession(SchoolData &school, UserDialog &dialog)
    : m_school(school)
    , m_context{m_board, school.reference, school.grid, school.counters, m_options, m_subjectLocks,
                school.blockedSubjects, dialog, m_panels, m_lookup, Page::Timetable, QDate(), true, false}
{
    m_options.secondShift = school.settings.secondShift;
    m_options.roomsFromGrid = school.settings.roomsFromGrid;
    m_options.classNameCapitals = school.settings.classNameCapitals;
    m_options.keepPairs = school.settings.keepPairs;
    m_options.reduceGaps = school.settings.reduceGaps;
    m_options.reduceGapsSeconds = school.settings.reduceGapsSeconds;
    m_options.weekSeconds = school.settings.weekSeconds;
    // Both shift limits start at the full number of lesson slots.
    m_panels.firstShiftEnd = school.counters.lessonSlots;
    m_panels.secondShiftEnd = school.counters.lessonSlots;
    m_subjectLocks.setSubjects(school.reference.subjectIndex.subjects);
    fitBoardToClasses(m_board, school.grid, school.reference, school.counters, m_options.classNameCapitals);
}

Result<QStringList> BoardSession::showDate(const QDate &date)
{
    m_context.page = Page::Timetable;
    m_context.date = date;
    // The school's database is passed, so classes renamed since the file was written are matched
    // by their new names.
    return loadDayFile(m_context, m_school.programFolder, date, m_school.db.get());
}

void BoardSession::showWeekday(int weekday)
{
    // Page and weekday are set before showGridWeekday reads them from the context.
    m_context.page = Page::Grid;
    m_school.counters.gridWeekday = weekday;
    showGridWeekday(m_context);
}

}  // namespace timetable
