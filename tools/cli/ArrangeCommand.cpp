/*
 * Arranges one day of the timetable from the command line; with --week it hands over to
 * arrangeWeekCommand. It validates the options, opens the school and shows the chosen day in a
 * BoardSession, then refuses the run when the board has obstacles. runArrangement works on a
 * CompactTimetable snapshot of the board, and the result is printed per pass as text or JSON. The
 * chosen state is then written back into the board with its teacher and room marks recomputed, and
 * saved when --save is given. Bad arguments, an unreadable school and a failed save exit with
 * kExitUnreadable; obstacles or no acceptable variant exit with kExitFailure.
 */
#include "CliArguments.h"
#include "Commands.h"
#include "SchoolAccess.h"

#include "analysis/BoardLoading.h"
#include "analysis/BoardSession.h"
#include "analysis/RoomClashes.h"
#include "analysis/TeacherClashes.h"
#include "arrangement/ArrangementController.h"
#include "arrangement/ArrangementObstacles.h"
#include "arrangement/ArrangementRun.h"
#include "arrangement/LimitsOfBoard.h"
#include "board/BoardOperations.h"
#include "model/DateText.h"
#include "storage/WeekGridStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace timetable {

namespace {

// The step bound applies unless --max-steps replaces it; --improve-seconds may be at most
// kMaxImproveSeconds.
constexpr std::int64_t kDefaultMaxSteps = 1'000'000;
constexpr int kMaxImproveSeconds = 3600;

// A day chosen by date is saved as a day file in the program folder. Otherwise the board is first
// copied into ctx.grid at counters.gridWeekday, because saveWeekGrid stores the grid, not the
// board.
Status saveBack(BoardSession &session, bool byDate)
{
    BoardContext &ctx = session.context();
    SchoolData &school = session.school();
    if (byDate)
        return saveDayFile(ctx, school.programFolder, QStringLiteral("Расписание сохранено"));
    copyBoardToGrid(ctx.board, ctx.grid, ctx.counters.gridWeekday);
    return saveWeekGrid(*school.db, ctx.grid, ctx.reference, ctx.counters.lessonSlots);
}

void printText(QTextStream &out, const ArrangementRunResult &run)
{
    for (std::size_t n = 0; n < run.passes.size(); ++n) {
        const PassOutcome &p = run.passes[n];
        // A score of -1 marks a pass that never started; it gets a single line and no figures.
        if (p.score == -1) {
            out << QStringLiteral("Проход %1: не начат").arg(n + 1) << '\n';
            continue;
        }
        out << QStringLiteral("Проход %1: шагов %2, %3 с, %4, окон %5")
                   .arg(n + 1)
                   .arg(p.steps)
                   .arg(p.seconds, 0, 'f', 3)
                   .arg(p.acceptable ? QStringLiteral("подходит") : QStringLiteral("не подходит"))
                   .arg(p.score)
            << '\n';
    }
    // chosen 0 means the starting variant was kept. Otherwise it is a 1-based pass number, so
    // chosen 2 reports the gaps of passes[1].
    if (run.chosen == 0)
        out << QStringLiteral("Выбран: исходный вариант") << '\n';
    else
        out << QStringLiteral("Выбран проход %1, окон %2").arg(run.chosen).arg(run.passes[std::size_t(run.chosen - 1)].score) << '\n';
    if (run.improvement)
        out << QStringLiteral("Уменьшение окон учителей за %1 с: ").arg(run.improvement->seconds, 0, 'f', 3)
            << ArrangementController::gapsText(run.improvement->before, run.improvement->after) << '\n';
}

// Holds the same figures as the text output; "started" is derived from the same score -1 test.
void printJson(QTextStream &out, const ArrangementRunResult &run)
{
    QJsonArray passes;
    for (std::size_t n = 0; n < run.passes.size(); ++n) {
        const PassOutcome &p = run.passes[n];
        passes.append(QJsonObject{{"pass", int(n + 1)},
                                  {"started", p.score != -1},
                                  {"steps", qint64(p.steps)},
                                  {"seconds", p.seconds},
                                  {"acceptable", p.acceptable},
                                  {"gaps", p.score}});
    }
    // "stopped" appears only in the JSON output.
    QJsonObject root{{"passes", passes}, {"chosen", run.chosen}, {"stopped", run.stopped}};
    if (run.improvement) {
        root.insert(QStringLiteral("improvement"), QJsonObject{{"gapsBefore", run.improvement->before},
                                                               {"gapsAfter", run.improvement->after},
                                                               {"seconds", run.improvement->seconds},
                                                               {"moves", qint64(run.improvement->moves)}});
    }
    out << QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace

int arrangeCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    // Checked before parsing, so the week command's arguments are parsed by its own option list.
    if (args.contains(QStringLiteral("--week")))
        return arrangeWeekCommand(args, out, err);
    QString error;
    const std::optional<CliArguments> parsed = CliArguments::parse(
        args,
        {QStringLiteral("folder"), QStringLiteral("date"), QStringLiteral("weekday"), QStringLiteral("passes"),
         QStringLiteral("seed"), QStringLiteral("max-steps"), QStringLiteral("improve-seconds")},
        {QStringLiteral("pairs"), QStringLiteral("no-pairs"), QStringLiteral("save"), QStringLiteral("json")}, &error);
    if (!parsed) {
        err << error << '\n';
        return kExitUnreadable;
    }
    const std::optional<DayChoice> day = parseDayChoice(*parsed, err);
    if (!day)
        return kExitUnreadable;
    const bool pairs = parsed->has(QStringLiteral("pairs"));
    const bool noPairs = parsed->has(QStringLiteral("no-pairs"));
    // The two flags contradict each other, so giving both is refused.
    if (pairs && noPairs) {
        err << QStringLiteral("Укажите либо --pairs, либо --no-pairs.") << '\n';
        return kExitUnreadable;
    }
    ArrangementOptions options;
    // Without a bound a day that cannot be arranged would keep the command running for ever.
    options.maxSteps = kDefaultMaxSteps;
    if (parsed->has(QStringLiteral("passes"))) {
        // Accepted only from 1 to 40. Without the option the pass count comes from the school's
        // counters, once the school is open.
        const std::optional<qint64> passes = parsed->number(QStringLiteral("passes"), 1, 40);
        if (!passes) {
            err << QStringLiteral("--passes должно быть от 1 до 40.") << '\n';
            return kExitUnreadable;
        }
        options.passes = int(*passes);
    }
    if (!parsed->readSeed(options.seed)) {
        err << QStringLiteral("--seed должен быть целым неотрицательным числом.") << '\n';
        return kExitUnreadable;
    }
    if (parsed->has(QStringLiteral("max-steps"))) {
        // Accepts any positive count up to the qint64 maximum.
        const std::optional<qint64> steps = parsed->number(QStringLiteral("max-steps"), 1, std::numeric_limits<qint64>::max());
        if (!steps) {
            err << QStringLiteral("--max-steps должно быть целым положительным числом.") << '\n';
            return kExitUnreadable;
        }
        options.maxSteps = *steps;
    }
    std::optional<double> improveSeconds;
    if (parsed->has(QStringLiteral("improve-seconds"))) {
        bool ok = false;
        const double seconds = parsed->value(QStringLiteral("improve-seconds")).toDouble(&ok);
        // Text that is not a number, or a value outside 0 to 3600 inclusive, is refused; 0 is
        // allowed.
        if (!ok || seconds < 0 || seconds > kMaxImproveSeconds) {
            err << QStringLiteral("--improve-seconds должно быть числом секунд от 0 до %1.").arg(kMaxImproveSeconds) << '\n';
            return kExitUnreadable;
        }
        improveSeconds = seconds;
    }

    // The passes default is applied only after the school is open, because it comes from
    // school->counters.
    std::optional<SchoolData> school = openSchool(*parsed, err);
    if (!school)
        return kExitUnreadable;
    if (!parsed->has(QStringLiteral("passes")))
        options.passes = school->counters.passes;
    SilentDialog dialog;
    BoardSession session(*school, dialog);
    BoardContext &ctx = session.context();
    // The command-line overrides are applied only after the day is shown, and the other settings
    // are read from ctx.options.
    if (!showDayChoice(session, *day, err))
        return kExitUnreadable;
    // The stored "Не разбивать парные уроки" holds unless the command line says otherwise.
    if (pairs || noPairs)
        ctx.options.keepPairs = pairs;

    // Likewise "Уменьшать окна учителей".
    options.improveSeconds = improveSeconds.value_or(ctx.options.reduceGaps ? ctx.options.reduceGapsSeconds : 0);

    // The snapshot and the limits are taken after the overrides. Obstacles stop the command before
    // anything runs or is printed.
    const CompactTimetable start = CompactTimetable::fromBoard(ctx.board);
    const ArrangementLimits limits = limitsOfBoard(ctx);
    const QStringList obstacles = boardObstacles(ctx);
    if (!obstacles.isEmpty()) {
        err << obstaclesMessage(obstacles) << '\n';
        return kExitFailure;
    }
    // Nothing ever sets this flag, so the run ends only through its own bounds.
    const std::atomic<bool> stop{false};
    const ArrangementRunResult run = runArrangement(start, limits, options, stop);
    if (parsed->has(QStringLiteral("json")))
        printJson(out, run);
    else
        printText(out, run);

    // With no chosen state the board stays as shown. Otherwise teacher marks and room clashes are
    // recomputed to match the rewritten board.
    if (const CompactTimetable *chosen = run.chosenState()) {
        chosen->writeTo(ctx.board);
        markTeachers(ctx, QString(), TeacherLists::Keep);
        markRoomClashes(ctx);
    }
    // Saving comes before the acceptability check, so with --save the board is written even when
    // the command then exits with kExitFailure.
    if (parsed->has(QStringLiteral("save"))) {
        const Status saved = saveBack(session, day->byDate);
        if (!saved) {
            err << saved.message() << '\n';
            return kExitUnreadable;
        }
    }
    // The message quotes the step bound actually used, whether the default or --max-steps.
    if (!run.chosenAcceptable()) {
        err << QStringLiteral("Ни один проход не дал подходящего варианта за %1 шагов. "
                              "Сделайте несколько перестановок вручную и повторите автоподбор еще раз")
                   .arg(options.maxSteps)
            << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace timetable
