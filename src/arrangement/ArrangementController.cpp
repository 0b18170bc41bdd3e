/*
 * Runs automatic arrangement of the board on a worker thread and shows its progress on the UI
 * side. start checks the board, copies it into a CompactTimetable and launches runArrangement with
 * a fresh Sink. The worker reports into the Sink under its mutex, and poll, called repeatedly,
 * copies that state out under the lock, updates label and progress, and writes the newest snapshot
 * onto the board. finish writes the chosen state, or the start state, back and keeps the start for
 * one undo. The order is start, polls, then finish.
 */
#include "ArrangementController.h"

#include "ArrangementObstacles.h"
#include "LimitsOfBoard.h"

#include "analysis/Gaps.h"
#include "analysis/Locks.h"
#include "analysis/RoomClashes.h"
#include "analysis/TeacherClashes.h"

#include <QThread>

#include <set>

namespace timetable {

// What the workers hand over: the latest started pass and the latest snapshot.
class ArrangementController::Sink : public ArrangementProgress {
public:
    // startedPass only grows; running holds every pass in progress so poll can show a range.
    void passStarted(int pass) override
    {
        std::lock_guard lock(mutex);
        startedPass = std::max(startedPass, pass);
        running.insert(pass);
    }
    void passFinished(int pass) override
    {
        std::lock_guard lock(mutex);
        running.erase(pass);
    }
    // Only the newest snapshot is kept; one poll has not taken yet is overwritten.
    void snapshot(int, const CompactTimetable &state, std::int64_t) override
    {
        std::lock_guard lock(mutex);
        latest = state;
    }
    void improvementStarted(int gaps) override
    {
        std::lock_guard lock(mutex);
        // A negative count is shown as 0, and the current count starts equal to it.
        gaps = std::max(gaps, 0);
        gapsBefore = gaps;
        gapsNow = gaps;
    }
    void improved(int, int now, const CompactTimetable &state) override
    {
        std::lock_guard lock(mutex);
        gapsNow = now;
        latest = state;
    }

    // Guards every field below; worker callbacks and poll both take it.
    std::mutex mutex;
    int startedPass = 0;
    std::set<int> running;
    std::optional<CompactTimetable> latest;
    int gapsBefore = -1;  // -1 until the improvement starts
    int gapsNow = -1;
};

ArrangementController::ArrangementController(BoardContext &ctx, QObject *parent) : ArrangementRunner(parent), m_ctx(ctx)
{
}

// The worker's closure uses m_start, m_stop and m_sink, so it is stopped before they go.
ArrangementController::~ArrangementController()
{
    stopWorker();
}

QString ArrangementController::gapsText(int before, int now)
{
    return QStringLiteral("Окна: %1 → %2").arg(before).arg(now);
}

QString ArrangementController::passText(int first, int last, int passes)
{
    // passText(3, 5, 8) gives "Проход 3–5 из 8"; passText(4, 4, 8) gives "Проход 4 из 8".
    const QString shown = first == last ? QString::number(first) : QString::number(first) + QStringLiteral("–") + QString::number(last);
    return QStringLiteral("Проход ") + shown + QStringLiteral(" из ") + QString::number(passes);
}

bool ArrangementController::start(std::uint64_t seed, std::int64_t maxSteps)
{
    // A second start while a run is going is refused.
    if (running())
        return false;
    Board &board = m_ctx.board;
    bool anyLesson = false;
    // The scan stops at the first cell with a non-empty subject.
    for (int i = 1; i <= board.slotCount() && !anyLesson; ++i) {
        for (int j = 1; j <= board.classCount() && !anyLesson; ++j)
            anyLesson = !board.cell(i, j).subject.isEmpty();
    }
    if (!anyLesson) {
        m_ctx.dialog.inform(QStringLiteral("Заполните расписание"));
        return false;
    }
    // A day no arrangement can satisfy is explained instead of searched for ever.
    const QStringList obstacles = boardObstacles(m_ctx);
    if (!obstacles.isEmpty()) {
        m_ctx.dialog.inform(obstaclesMessage(obstacles), MessageKind::Error);
        return false;
    }
    // Declining leaves everything unchanged; nothing was altered before this question.
    if (!m_ctx.dialog.ask(QStringLiteral("Несохраненные данные будут удалены.\r\nПродолжить?")))
        return false;

    markGaps(m_ctx, GapMarkers::Hide);
    m_ctx.options.marking = MarkingMode::Clashes;
    m_ctx.arrangementRunning = true;
    // At least one pass, whatever the counters hold.
    m_passes = std::max(1, m_ctx.counters.passes);
    m_progressValue = 0;
    m_label.clear();
    m_running = {0, 0};
    m_improving = false;
    // The panel opens at once only for several passes; poll may show it later for the gap phase.
    m_panelVisible = m_passes > 1;
    // The board as it was before the run, the fallback of finish and the state undo returns to.
    m_start = CompactTimetable::fromBoard(board);
    // A new sink per run, so counters of an earlier run never show.
    m_sink = std::make_unique<Sink>();

    const ArrangementLimits limits = limitsOfBoard(m_ctx);
    ArrangementOptions options;
    options.passes = m_passes;
    options.seed = seed;
    // At least one thread, even when Qt reports no usable count.
    options.threads = std::max(1, QThread::idealThreadCount());
    options.maxSteps = maxSteps;
    // 0 seconds when gap reduction is off.
    options.improveSeconds = m_ctx.options.reduceGaps ? m_ctx.options.reduceGapsSeconds : 0;
    // limits and options are copied into the closure; the worker writes m_result, which finish
    // reads afterwards.
    startWorker([this, limits, options] { m_result = runArrangement(*m_start, limits, options, m_stop, m_sink.get()); });
    Q_EMIT runningChanged(true);
    Q_EMIT progressChanged();
    return true;
}

void ArrangementController::requestStop()
{
    // The stop flag is set only during a run; the panel is hidden either way.
    if (running())
        m_stop = true;
    m_panelVisible = false;
}

void ArrangementController::poll()
{
    std::optional<CompactTimetable> latest;
    int started = 0;
    QPair<int, int> running{0, 0};
    int gapsBefore = -1;
    int gapsNow = -1;
    {
        std::lock_guard lock(m_sink->mutex);
        // swap takes the snapshot out of the sink, so each one is written to the board only once.
        latest.swap(m_sink->latest);
        started = m_sink->startedPass;
        if (!m_sink->running.empty())
            running = {*m_sink->running.begin(), *m_sink->running.rbegin()};
        gapsBefore = m_sink->gapsBefore;
        gapsNow = m_sink->gapsNow;
    }
    // Once the gap phase has started, its label replaces the pass label; progress is emitted only
    // when the text changes.
    if (gapsBefore >= 0 && gapsText(gapsBefore, gapsNow) != m_label) {
        // The passes are over: the panel, with one pass too, tells how far the gaps have come down.
        if (!m_improving)
            m_panelVisible = !m_stop;
        m_improving = true;
        // One past the pass count, e.g. 9 with 8 passes, marking the gap phase.
        m_progressValue = m_passes + 1;
        m_running = {0, 0};
        m_label = gapsText(gapsBefore, gapsNow);
        Q_EMIT progressChanged();
    } else if (gapsBefore < 0 && running.first > 0 && passText(running.first, running.second, m_passes) != m_label) {
        // Progress follows the highest pass started, not the passes finished.
        m_progressValue = started;
        m_running = running;
        m_label = passText(running.first, running.second, m_passes);
        Q_EMIT progressChanged();
    }
    if (latest) {
        // The snapshot goes onto the board before the teacher marks are refreshed over it.
        latest->writeTo(m_ctx.board);
        markTeachers(m_ctx, QString(), TeacherLists::Keep);
    }
}

void ArrangementController::finish()
{
    // With no chosen state the board goes back to the start copy.
    if (const CompactTimetable *chosen = m_result.chosenState())
        chosen->writeTo(m_ctx.board);
    else
        m_start->writeTo(m_ctx.board);
    // The start copy becomes the undo state, and the result is kept as the last run.
    m_before = m_start;
    m_lastRun = m_result;
    markTeachers(m_ctx, QString(), TeacherLists::Keep);
    markRoomClashes(m_ctx);
    m_ctx.options.marking = MarkingMode::Clashes;
    m_ctx.arrangementRunning = false;
    m_panelVisible = false;
    Q_EMIT runningChanged(false);
    Q_EMIT progressChanged();
    // A run cut off by a stop or by the step bound before any pass got through tells so; one
    // stopped while its gaps were being lowered has an acceptable variant.
    if (m_result.stopped || !m_result.chosenAcceptable())
        m_ctx.dialog.inform(QStringLiteral("Сделайте несколько перестановок вручную и повторите автоподбор еще раз"));
    else
        m_ctx.dialog.inform(QStringLiteral("Готово!"));
    // Gap marks hidden by start come back only when the option asks for them.
    if (m_ctx.options.showGaps)
        markGaps(m_ctx, GapMarkers::Show);
    Q_EMIT finished();
}

bool ArrangementController::undo()
{
    if (!undoAvailable())
        return false;
    if (!m_ctx.dialog.ask(QStringLiteral("Вернуть предыдущее состояние расписания?")))
        return false;
    // Written back and then reset, so one run can be undone only once.
    m_before->writeTo(m_ctx.board);
    m_before.reset();
    markTeachers(m_ctx, QString(), TeacherLists::Keep);
    markRoomClashes(m_ctx);
    // Subject locks are reapplied over every subject and slots 1 to lessonSlots, skipping the
    // clash question.
    applySubjectLocks(m_ctx, ClashQuestion::Skip, 1, kEverySubject, m_ctx.counters.lessonSlots);
    m_ctx.options.marking = MarkingMode::Clashes;
    m_ctx.dialog.inform(QStringLiteral("Готово"));
    return true;
}

}  // namespace timetable
