#pragma once

#include "ArrangementRun.h"
#include "ArrangementRunner.h"

#include "analysis/BoardContext.h"


#include <memory>
#include <mutex>
#include <optional>

namespace timetable {

// The automatic arrangement as the board's page runs it: start (with its refusal and
// question), the passes on worker threads while the board shows the search, stop, the
// chosen variant written back, and undo. The board is only touched on the thread that owns
// it; the workers see a copy.
class ArrangementController : public ArrangementRunner {
    Q_OBJECT
public:
    explicit ArrangementController(BoardContext &ctx, QObject *parent = nullptr);
    ~ArrangementController() override;

    // "Старт". Returns false when refused ("Заполните расписание") or declined.
    bool start(std::uint64_t seed, std::int64_t maxSteps = 0);
    void requestStop() override;
    bool undo() override;

    bool undoAvailable() const override { return m_before.has_value() && !running(); }
    bool progressPanelVisible() const override { return m_panelVisible; }
    int progressValue() const override { return m_progressValue; }
    int progressMaximum() const override { return m_passes + 1; }
    // The pass running, or once the passes are over the improvement of the gaps.
    QString progressText() const override { return m_label; }
    const std::optional<ArrangementRunResult> &lastRun() const { return m_lastRun; }

    // "Проход n из N"; with passes first..last running side by side "Проход 3–4 из N".
    static QString passText(int first, int last, int passes);
    // "Окна: 41 → 6": the gaps of the chosen variant and of the best improvement so far.
    static QString gapsText(int before, int now);
    // The passes running now, the first and the last; {0, 0} before the first starts.
    QPair<int, int> runningPasses() const { return m_running; }

private:
    class Sink;
    void poll() override;
    void finish() override;

    BoardContext &m_ctx;
    std::unique_ptr<Sink> m_sink;
    std::optional<CompactTimetable> m_start;
    std::optional<CompactTimetable> m_before;
    ArrangementRunResult m_result;
    std::optional<ArrangementRunResult> m_lastRun;
    int m_passes = 1;
    int m_progressValue = 0;
    bool m_panelVisible = false;
    QString m_label;
    QPair<int, int> m_running{0, 0};
    bool m_improving = false;
};

}  // namespace timetable
