/*
 * Arranges the whole week grid from the command line. It validates --seconds, --max-moves and
 * --seed, opens the school and shows weekday 1 in a BoardSession. It then builds a WeekProblem
 * from the session's grid, letting each class's day be as long as the week's longest. An empty
 * grid or any obstacle ends the command with kExitFailure before arrangeWeek runs. Per-weekday
 * counts and week totals are printed as text or JSON, and the remaining violations go to err when
 * no acceptable week was found. With --save the result is written into the grid and stored in the
 * database.
 */
#include "CliArguments.h"
#include "Commands.h"
#include "SchoolAccess.h"

#include "analysis/BoardSession.h"
#include "arrangement/WeekArrangement.h"
#include "arrangement/WeekOfGrid.h"
#include "model/NameTables.h"
#include "storage/WeekGridStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace timetable {

namespace {

// The upper bound for --seconds, and the time allowed when --max-moves bounds the search instead.
constexpr int kMaxWeekSeconds = 3600;

// Prints one line per weekday, then the week totals next to their starting values, then the time
// taken. A negative firstAcceptableSeconds is printed as not found.
void printText(QTextStream &out, const WeekOutcome &outcome)
{
    for (const WeekdayCounts &d : outcome.counts.days) {
        out << QStringLiteral("%1: совпадений учителей %2, кабинетов %3, нарушений в днях классов %4, повторов предметов %5, "
                              "уроков в несвободное время %6, окон %7")
                   .arg(gridWeekdayName(d.weekday))
                   .arg(d.teacherClashes)
                   .arg(d.roomClashes)
                   .arg(d.brokenDays)
                   .arg(d.subjectRepeats)
                   .arg(d.unavailable)
                   .arg(d.gaps)
            << '\n';
    }
    out << QStringLiteral("Неделя: нарушений %1 (было %2), окон %3 (было %4), неровных дней %5, предметов два дня подряд %6")
               .arg(outcome.counts.violations())
               .arg(outcome.start.violations())
               .arg(outcome.counts.gaps())
               .arg(outcome.start.gaps())
               .arg(outcome.counts.unevenDays)
               .arg(outcome.counts.nextDayRepeats)
        << '\n';
    out << QStringLiteral("Время: %1 с, первая подходящая неделя: %2")
               .arg(outcome.seconds, 0, 'f', 1)
               .arg(outcome.firstAcceptableSeconds < 0 ? QStringLiteral("не найдена")
                                                       : QStringLiteral("%1 с").arg(outcome.firstAcceptableSeconds, 0, 'f', 2))
        << '\n';
}

// Used for both the starting and the resulting counts, so the two objects share field names.
QJsonObject countsJson(const WeekCounts &counts)
{
    QJsonArray days;
    for (const WeekdayCounts &d : counts.days) {
        days.append(QJsonObject{{"weekday", d.weekday},
                                {"teacherClashes", d.teacherClashes},
                                {"roomClashes", d.roomClashes},
                                {"brokenDays", d.brokenDays},
                                {"subjectRepeats", d.subjectRepeats},
                                {"unavailable", d.unavailable},
                                {"gaps", d.gaps}});
    }
    return QJsonObject{{"weekdays", days},
                       {"violations", counts.violations()},
                       {"gaps", counts.gaps()},
                       {"unevenDays", counts.unevenDays},
                       {"nextDayRepeats", counts.nextDayRepeats}};
}

// Both "start" and "result" are included, so a reader can compare them field by field.
void printJson(QTextStream &out, const WeekOutcome &outcome)
{
    const QJsonObject root{{"start", countsJson(outcome.start)},
                           {"result", countsJson(outcome.counts)},
                           {"acceptable", outcome.acceptable},
                           {"seconds", outcome.seconds},
                           {"firstAcceptableSeconds", outcome.firstAcceptableSeconds},
                           {"moves", qint64(outcome.moves)}};
    out << QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace

int arrangeWeekCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString error;
    // "week" must be an accepted flag here, because the dispatcher passes the arguments on
    // unchanged.
    const std::optional<CliArguments> parsed = CliArguments::parse(
        args, {QStringLiteral("folder"), QStringLiteral("seconds"), QStringLiteral("seed"), QStringLiteral("max-moves")},
        {QStringLiteral("week"), QStringLiteral("save"), QStringLiteral("json")}, &error);
    if (!parsed) {
        err << error << '\n';
        return kExitUnreadable;
    }
    WeekOptions options;
    if (parsed->has(QStringLiteral("seconds"))) {
        bool ok = false;
        const double seconds = parsed->value(QStringLiteral("seconds")).toDouble(&ok);
        // Unlike --improve-seconds, zero is refused; the value must lie above 0 and at most 3600.
        if (!ok || seconds <= 0 || seconds > kMaxWeekSeconds) {
            err << QStringLiteral("--seconds должно быть числом секунд больше 0 и не больше %1.").arg(kMaxWeekSeconds) << '\n';
            return kExitUnreadable;
        }
        options.seconds = seconds;
    }
    if (parsed->has(QStringLiteral("max-moves"))) {
        const std::optional<qint64> moves = parsed->number(QStringLiteral("max-moves"), 1, std::numeric_limits<qint64>::max());
        if (!moves) {
            err << QStringLiteral("--max-moves должно быть целым положительным числом.") << '\n';
            return kExitUnreadable;
        }
        // The same work on a fast or a busy machine: the moves bound the search instead of the time.
        options.maxMoves = *moves;
        // Applied after --seconds is parsed, so it overrides it: with --seconds 5 --max-moves 1000
        // the time becomes 3600.
        options.seconds = std::max(options.seconds, double(kMaxWeekSeconds));
    }
    if (!parsed->readSeed(options.seed)) {
        err << QStringLiteral("--seed должен быть целым неотрицательным числом.") << '\n';
        return kExitUnreadable;
    }
    std::optional<SchoolData> school = openSchool(*parsed, err);
    if (!school)
        return kExitUnreadable;
    SilentDialog dialog;
    BoardSession session(*school, dialog);
    // Weekday 1 is shown before the context is read; the week problem is built from the context's
    // grid.
    session.showWeekday(1);
    // Without a page the classes' days may be as long as the week's longest.
    const WeekProblem problem = weekProblemOfGrid(session.context(), WeekEnds::LongestDay);
    // Zero days means the grid holds no lesson at all.
    if (problem.week.days() == 0) {
        err << QStringLiteral("Заполните расписание: в сетке нет ни одного урока.") << '\n';
        return kExitFailure;
    }
    // Each obstacle gets its own line, indented by two spaces.
    const QStringList obstacles = weekObstacles(problem);
    if (!obstacles.isEmpty()) {
        err << QStringLiteral("Неделю составить нельзя:") << '\n';
        for (const QString &line : obstacles)
            err << QStringLiteral("  ") << line << '\n';
        return kExitFailure;
    }
    // Nothing ever sets this flag, so only the time or the move bound ends the search.
    const std::atomic<bool> stop{false};
    const WeekOutcome outcome = arrangeWeek(problem, options, stop);
    if (parsed->has(QStringLiteral("json")))
        printJson(out, outcome);
    else
        printText(out, outcome);
    // An unacceptable week is still printed, and still saved with --save; the command then exits
    // with kExitFailure.
    if (!outcome.acceptable) {
        err << QStringLiteral("Подходящая неделя не найдена. Осталось:") << '\n';
        for (const QString &line : weekViolations(problem, outcome.result))
            err << QStringLiteral("  ") << line << '\n';
    }
    if (parsed->has(QStringLiteral("save"))) {
        BoardContext &ctx = session.context();
        // The result is written into ctx.grid first, because saveWeekGrid stores the grid.
        writeWeekToGrid(ctx, outcome.result);
        const Status saved = saveWeekGrid(*school->db, ctx.grid, ctx.reference, ctx.counters.lessonSlots);
        if (!saved) {
            err << saved.message() << '\n';
            return kExitUnreadable;
        }
    }
    return outcome.acceptable ? kExitOk : kExitFailure;
}

}  // namespace timetable
