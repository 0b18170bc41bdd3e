/*
 * Runs the whole-week arrangement from the grid page. start checks the grid, refuses weeks that
 * cannot be made, asks before going on, snapshots the board, then hands the problem to a worker.
 * Search threads report their best week into the shared Sink under its mutex, and poll copies it
 * on the owning thread for the progress label. finish decides whether the result is written into
 * the grid, and undo puts the snapshot back.
 */
#include "WeekArrangementController.h"

#include "ArrangementController.h"
#include "WeekOfGrid.h"

#include "analysis/BoardLoading.h"
#include "analysis/Gaps.h"
#include "analysis/GridWeekdays.h"

#include <QThread>

#include <algorithm>
#include <mutex>

namespace timetable {

// What the search threads hand over: the counts of the best week found so far.
class WeekArrangementController::Sink : public WeekProgress {
public:
    void bestFound(const WeekCounts &counts, double) override
    {
        const int violations = counts.violations();
        const int gaps = counts.gaps();
        // bestFound is called from several search threads at once, so best is read and written
        // only under this lock.
        std::lock_guard lock(mutex);
        // Threads report on their own: the panel shows the best of all of them.
        if (!best || std::pair(violations, gaps) < *best)
            best = std::pair(violations, gaps);
    }

    std::mutex mutex;
    std::optional<std::pair<int, int>> best;  // violations, gaps
};

WeekArrangementController::WeekArrangementController(BoardContext &ctx, QObject *parent)
    : ArrangementRunner(parent), m_ctx(ctx)
{
}

WeekArrangementController::~WeekArrangementController()
{
    stopWorker();
}

QString WeekArrangementController::progressLine(int violations, int gaps, int seconds)
{
    return QStringLiteral("Неделя: совпадений %1, окон %2, %3 с").arg(violations).arg(gaps).arg(seconds);
}

namespace {

// A message of a first line and then the lines of a list, at most `shown` of them and then how
// many more there are: a large school's list would not fit the window.
QString listMessage(const QString &first, const QStringList &list, int shown)
{
    QStringList lines{first};
    // With shown at 20 and 25 items, 20 lines follow and then "и ещё 5".
    lines << list.mid(0, shown);
    if (list.size() > shown)
        lines << QStringLiteral("и ещё %1").arg(list.size() - shown);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString WeekArrangementController::obstaclesText(const QStringList &obstacles, int shown)
{
    return listMessage(QStringLiteral("Автоподбор недели не начат: такую неделю составить нельзя."), obstacles, shown);
}

QString WeekArrangementController::violationsText(const QStringList &violations, int shown)
{
    return listMessage(QStringLiteral("Время вышло, подходящая неделя не найдена. Лучшая найденная неделя записана в "
                                      "сетку, в ней осталось:"),
                       violations, shown);
}

bool WeekArrangementController::undoAvailable() const
{
    // No undo is offered while running or off the grid page, since undo writes both the grid and
    // the board.
    return m_before.has_value() && !running() && m_ctx.onGridPage();
}

bool WeekArrangementController::start(std::uint64_t seed)
{
    if (running() || !m_ctx.onGridPage())
        return false;
    auto problem = std::make_unique<WeekProblem>(weekProblemOfGrid(m_ctx));
    if (problem->week.days() == 0) {
        m_ctx.dialog.inform(QStringLiteral("Заполните расписание"));
        return false;
    }
    // A week no arrangement can make is explained instead of searched for the whole time.
    const QStringList obstacles = weekObstacles(*problem);
    if (!obstacles.isEmpty()) {
        m_ctx.dialog.inform(obstaclesText(obstacles), MessageKind::Error);
        return false;
    }
    // The question comes only after the refusals, so a refused start asks nothing.
    if (!m_ctx.dialog.ask(QStringLiteral("Несохраненные данные будут удалены.\r\nПродолжить?")))
        return false;

    const Board &board = m_ctx.board;
    // The board is copied slot-major before anything changes, along with its weekday and size, so
    // undo can tell whether the same board is still shown.
    Before before{m_ctx.grid, m_ctx.counters.gridWeekday, board.slotCount(), std::max(0, board.classCount()), {}};
    before.cells.reserve(std::size_t(before.slots) * std::size_t(before.classes));
    for (int i = 1; i <= before.slots; ++i) {
        for (int j = 1; j <= before.classes; ++j)
            before.cells.push_back(board.cell(i, j));
    }
    // This overwrites the snapshot of any earlier run, so only the last run can be undone.
    m_before = std::move(before);

    markGaps(m_ctx, GapMarkers::Hide);
    m_ctx.options.marking = MarkingMode::Clashes;
    m_ctx.arrangementRunning = true;
    m_problem = std::move(problem);
    m_sink = std::make_unique<Sink>();
    // The start's counts seed the shown best, so the panel has numbers before any thread reports.
    const WeekCounts start = countWeek(*m_problem, m_problem->week);
    m_bestViolations = start.violations();
    m_bestGaps = start.gaps();

    WeekOptions options;
    options.seconds = m_ctx.options.weekSeconds;
    options.maxMoves = m_moveBound;
    options.seed = seed;
    options.threads = std::max(1, QThread::idealThreadCount());
    // The maximum is at least 1, so the progress bar has a range even when the setting is zero.
    m_progressMaximum = std::max(1, m_ctx.options.weekSeconds);
    m_progressValue = 0;
    m_panelVisible = true;
    m_clock.start();
    showProgress();
    // m_outcome is written on the worker and read in finish, and m_stop is the flag requestStop
    // sets.
    startWorker([this, options] { m_outcome = arrangeWeek(*m_problem, options, m_stop, m_sink.get()); });
    Q_EMIT runningChanged(true);
    Q_EMIT progressChanged();
    return true;
}

void WeekArrangementController::requestStop()
{
    if (running())
        m_stop = true;
    m_panelVisible = false;
    Q_EMIT progressChanged();
}

void WeekArrangementController::showProgress()
{
    const int seconds = int(m_clock.elapsed() / 1000);
    // Seconds past the set time still show in the label, but the bar stays full.
    m_progressValue = std::min(seconds, m_progressMaximum);
    m_label = progressLine(m_bestViolations, m_bestGaps, seconds);
}

void WeekArrangementController::poll()
{
    {
        std::lock_guard lock(m_sink->mutex);
        if (m_sink->best)
            std::tie(m_bestViolations, m_bestGaps) = *m_sink->best;
    }
    const QString shown = m_label;
    showProgress();
    // The label carries whole seconds, so without a new best the panel is told of a change about
    // once a second.
    if (m_label != shown)
        Q_EMIT progressChanged();
}

void WeekArrangementController::writeWeek(const CompactWeek &week)
{
    Board::Batch batch(m_ctx.board);
    writeWeekToGrid(m_ctx, week);
    recomputeBoard();
}

void WeekArrangementController::recomputeBoard()
{
    m_ctx.options.marking = MarkingMode::Clashes;
    recomputeShownWeekday(m_ctx);
}

void WeekArrangementController::finish()
{
    m_lastOutcome = m_outcome;

    // A stop keeps only an acceptable week; the time run out keeps the best one found, which
    // is never worse than the start.
    const bool written = m_outcome.acceptable || !m_outcome.stopped;
    // When nothing is written the grid never changed, so the snapshot is dropped and no undo is
    // offered.
    if (written)
        writeWeek(m_outcome.result);
    else
        m_before.reset();
    m_ctx.arrangementRunning = false;
    m_panelVisible = false;
    Q_EMIT runningChanged(false);
    Q_EMIT progressChanged();
    if (m_outcome.acceptable) {
        m_ctx.dialog.inform(QStringLiteral("Готово!\n")
                            + ArrangementController::gapsText(m_outcome.start.gaps(), m_outcome.counts.gaps()));
    } else if (m_outcome.stopped) {
        m_ctx.dialog.inform(QStringLiteral("Подходящая неделя пока не найдена. Сетка не изменилась."));
    } else {
        m_ctx.dialog.inform(violationsText(weekViolations(*m_problem, m_outcome.result)), MessageKind::Error);
    }
    // Gap markers hidden at the start come back only when the option to show them is on.
    if (m_ctx.options.showGaps)
        markGaps(m_ctx, GapMarkers::Show);
    Q_EMIT finished();
}

bool WeekArrangementController::undo()
{
    if (!undoAvailable())
        return false;
    if (!m_ctx.dialog.ask(QStringLiteral("Вернуть предыдущее состояние расписания?")))
        return false;
    Board &board = m_ctx.board;
    {
        Board::Batch batch(board);
        m_ctx.grid = m_before->grid;
        // The cells go back one by one only if the same weekday and board size are shown; the grid
        // is restored either way.
        const bool sameBoard = m_before->weekday == m_ctx.counters.gridWeekday && m_before->slots == board.slotCount()
            && m_before->classes == std::max(0, board.classCount());
        if (sameBoard) {
            auto cell = m_before->cells.cbegin();
            for (int i = 1; i <= m_before->slots; ++i) {
                for (int j = 1; j <= m_before->classes; ++j)
                    board.setCell(i, j, *cell++);
            }
        } else {
            // Another weekday is shown now: it comes onto the board as the grid held it.
            emptyBoard(m_ctx);
            putGridWeekdayOnBoard(m_ctx, m_ctx.counters.gridWeekday, GridRooms::With);
        }
        // The board is recomputed inside the batch, after every cell is back.
        recomputeBoard();
    }
    // The snapshot is spent, so a second undo is not offered.
    m_before.reset();
    m_ctx.dialog.inform(QStringLiteral("Готово"));
    return true;
}

}  // namespace timetable
