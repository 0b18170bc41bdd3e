#pragma once

#include "ArrangementRunner.h"
#include "WeekArrangement.h"

#include "analysis/BoardContext.h"

#include <QElapsedTimer>

#include <memory>
#include <optional>
#include <vector>

namespace timetable {

// "Вся неделя": the automatic arrangement of every weekday of the grid at once, as the grid
// page runs it: start (with its refusals and question), the search on worker threads while
// the progress panel shows the best week's clashes, gaps and time, stop, the week written into
// the grid and the shown weekday onto the board, and undo. The board and the grid are only
// touched on the thread that owns them; the workers see the problem built from them.
class WeekArrangementController : public ArrangementRunner {
    Q_OBJECT
public:
    explicit WeekArrangementController(BoardContext &ctx, QObject *parent = nullptr);
    ~WeekArrangementController() override;

    // "Старт" with "Вся неделя". Returns false when refused (an empty grid, a week that cannot
    // be made) or declined. The time is the page's "Вся неделя" setting.
    bool start(std::uint64_t seed);
    void requestStop() override;
    bool undo() override;

    bool undoAvailable() const override;
    bool progressPanelVisible() const override { return m_panelVisible; }
    int progressValue() const override { return m_progressValue; }
    int progressMaximum() const override { return m_progressMaximum; }
    QString progressText() const override { return m_label; }

    // A bound on the moves each search thread tries, for runs that must end the same way
    // however fast the machine is; 0 = none.
    void setMoveBound(std::int64_t moves) { m_moveBound = moves; }
    const std::optional<WeekOutcome> &lastOutcome() const { return m_lastOutcome; }

    // "Неделя: совпадений 3, окон 57, 12 с".
    static QString progressLine(int violations, int gaps, int seconds);
    // The refusal of a week no arrangement can make: a first line, then the obstacles one a line,
    // at most `shown` of them, then "и ещё N".
    static QString obstaclesText(const QStringList &obstacles, int shown = 20);
    // What is left when the time ended without an acceptable week: at most `shown` lines, then
    // "и ещё N".
    static QString violationsText(const QStringList &violations, int shown = 20);

private:
    class Sink;
    // The grid and the board as they stood before the run.
    struct Before {
        WeekGrid grid;
        int weekday = 1;
        int slots = 0;
        int classes = 0;
        std::vector<BoardCell> cells;  // slot-major
    };
    void poll() override;
    void finish() override;
    void showProgress();
    void writeWeek(const CompactWeek &week);
    void recomputeBoard();

    BoardContext &m_ctx;
    QElapsedTimer m_clock;
    std::unique_ptr<Sink> m_sink;
    std::unique_ptr<WeekProblem> m_problem;
    WeekOutcome m_outcome;
    std::optional<WeekOutcome> m_lastOutcome;
    std::optional<Before> m_before;
    std::int64_t m_moveBound = 0;
    int m_bestViolations = 0;
    int m_bestGaps = 0;
    int m_progressValue = 0;
    int m_progressMaximum = 1;
    bool m_panelVisible = false;
    QString m_label;
};

}  // namespace timetable
