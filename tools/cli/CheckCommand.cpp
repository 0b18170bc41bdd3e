/*
 * Implements the check command: it shows one day, either a dated timetable or a weekday of the
 * grid, in a BoardSession and prints a plain-text report on it. checkCommand validates the options
 * through the SchoolAccess helpers and opens the school, which holds the folder lock for the run.
 * It then turns on gaps in the session's options and calls printReport, which reads clashes, gaps,
 * lessons without a teacher, per-teacher counts and locked cells from the same board. Lessons in a
 * teacher's unavailable time are added only for a grid weekday, and the exit code tells whether
 * any problem was found.
 */
#include "CliArguments.h"
#include "Commands.h"
#include "SchoolAccess.h"

#include "analysis/BoardSession.h"
#include "analysis/ClashReport.h"
#include "analysis/Counts.h"
#include "analysis/Gaps.h"
#include "analysis/UnavailableLessons.h"
#include "model/DateText.h"
#include "model/NameTables.h"

namespace timetable {

namespace {

// Joins the header of each listed class column with commas, in the order given; an empty list
// gives an empty string.
QString classList(const Board &board, const QList<int> &classes)
{
    QStringList names;
    for (int k : classes)
        names << board.header(k);
    return names.join(QStringLiteral(", "));
}

// A weekday of the grid only: a date's timetable is no weekday of the grid.
QList<UnavailableLesson> unavailableLessonsOf(BoardSession &session, const DayChoice &day)
{
    // The empty list also means a dated day can never fail the check on this count.
    if (day.byDate)
        return {};
    return unavailableLessons(session.board(), session.school().reference.availability, day.weekday);
}

void printUnavailableLessons(QTextStream &out, const Board &board, const QList<UnavailableLesson> &lessons)
{
    // The count comes first, then one line per lesson with its slot, teacher, class header and the
    // subject read back from the board cell.
    out << QStringLiteral("Уроки в несвободное время учителя: ") << lessons.size() << '\n';
    for (const UnavailableLesson &l : lessons)
        out << QStringLiteral("  урок %1: %2 — %3, %4")
                   .arg(l.slot)
                   .arg(l.teacher, board.header(l.classColumn), board.cell(l.slot, l.classColumn).subject)
            << '\n';
}

void printReport(QTextStream &out, BoardSession &session, const QString &title)
{
    const Board &board = session.board();
    BoardContext &ctx = session.context();
    out << title << '\n';

    const QList<TeacherClash> teachers = teacherClashes(board);
    out << QStringLiteral("Совпадения учителей: ") << teachers.size() << '\n';
    for (const TeacherClash &c : teachers)
        out << QStringLiteral("  урок %1: %2 — классы %3").arg(c.slot).arg(c.teacher, classList(board, c.classes)) << '\n';

    const QList<RoomClash> rooms = roomClashes(board);
    out << QStringLiteral("Совпадения кабинетов: ") << rooms.size() << '\n';
    for (const RoomClash &c : rooms)
        out << QStringLiteral("  урок %1: кабинет %2 — классы %3").arg(c.slot).arg(c.room, classList(board, c.classes)) << '\n';

    const QList<TeacherGap> gaps = teacherGaps(board);
    // Idle slots are the sum of every gap's length, so gaps of 1 and 2 slots print as 2 gaps and 3
    // idle slots.
    int idleSlots = 0;
    for (const TeacherGap &g : gaps)
        idleSlots += g.length;
    out << QStringLiteral("Окна учителей: %1, уроков простоя: %2").arg(gaps.size()).arg(idleSlots) << '\n';
    for (const TeacherGap &g : gaps)
        out << QStringLiteral("  %1: после урока %2 — %3").arg(g.teacher).arg(g.afterSlot).arg(g.length) << '\n';
    // The board's markers count the gap after every lesson of the slot: a teacher in two
    // classes at once counts twice. The arrangement scores by this sum.
    out << QStringLiteral("Сумма отметок окон на доске (оценка автоподбора): ") << gapTotal(board) << '\n';

    // The heading ends with the word for none when the panel list is empty and with nothing
    // otherwise; the entries follow on their own lines.
    out << QStringLiteral("Уроки без учителя: ") << (ctx.panels.missingTeachers.isEmpty() ? QStringLiteral("нет") : QString()) << '\n';
    for (const QString &entry : ctx.panels.missingTeachers) {
        // Each entry packs a class column and its lessons separated by carriage returns, with
        // empty parts dropped: "5A\rMath\rArt" prints "  5A: Math, Art".
        QStringList lines = entry.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        const QString classColumn = lines.takeFirst();
        out << QStringLiteral("  %1: %2").arg(classColumn, lines.join(QStringLiteral(", "))) << '\n';
    }

    out << QStringLiteral("Уроков у учителя:") << '\n';
    for (const auto &[teacher, count] : teacherLessonCounts(board))
        out << QStringLiteral("  %1 — %2").arg(teacher).arg(count) << '\n';

    QStringList locked;
    // Slots and class columns are numbered from 1; only locked cells that hold a subject are
    // listed, slot by slot.
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            const BoardCell &c = board.cell(i, j);
            if (c.locked() && !c.subject.isEmpty())
                locked << QStringLiteral("урок %1, %2: %3").arg(i).arg(board.header(j), c.subject);
        }
    }
    out << QStringLiteral("Заблокированные уроки: ") << locked.size() << '\n';
    for (const QString &line : locked)
        out << QStringLiteral("  ") << line << '\n';
}

}  // namespace

int checkCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString error;
    const std::optional<CliArguments> parsed = CliArguments::parse(
        args, {QStringLiteral("folder"), QStringLiteral("date"), QStringLiteral("weekday")}, {}, &error);
    if (!parsed) {
        err << error << '\n';
        return kExitUnreadable;
    }
    const std::optional<DayChoice> day = parseDayChoice(*parsed, err);
    if (!day)
        return kExitUnreadable;
    std::optional<SchoolData> school = openSchool(*parsed, err);
    if (!school)
        return kExitUnreadable;
    SilentDialog dialog;
    BoardSession session(*school, dialog);
    session.context().options.showGaps = true;

    // A dated day that is missing, unreadable or shown without some lessons stops here with the
    // unreadable code; a grid weekday always goes on.
    if (!showDayChoice(session, *day, err))
        return kExitUnreadable;
    printReport(out, session, day->title());
    const QList<UnavailableLesson> unavailable = unavailableLessonsOf(session, *day);
    if (!day->byDate)
        printUnavailableLessons(out, session.board(), unavailable);
    // Clashes are computed again on the same board. Any teacher clash, room clash or unavailable
    // lesson gives the failure code, so one room clash alone gives 1; 0 comes only when all three
    // lists are empty.
    const bool clashes = !teacherClashes(session.board()).isEmpty() || !roomClashes(session.board()).isEmpty();
    return clashes || !unavailable.isEmpty() ? kExitFailure : kExitOk;
}

}  // namespace timetable
