// Undo and redo on a board of 200 classes x 16 slots, the refresh of what the board shows
// included: each must stay well under a frame (16 ms).
#include "LoadedSchool.h"

#include "analysis/BoardSession.h"
#include "analysis/BoardSteps.h"
#include "analysis/CellEditing.h"
#include "analysis/Gaps.h"
#include "app/EditorSession.h"

#include <benchmark/benchmark.h>

using namespace timetable;

namespace {

// The editor's session on the big school, with one lesson dragged as the step to take back.
class BigBoardHistory {
public:
    static BigBoardHistory &instance()
    {
        static BigBoardHistory history;
        return history;
    }
    EditorSession &session() { return *m_session; }

private:
    BigBoardHistory() : m_school(11)
    {
        Result<std::unique_ptr<EditorSession>> opened =
            EditorSession::open(m_school.dir.path(), m_dialog, m_school.options.firstDay);
        if (!opened)
            qFatal("%s", qPrintable(opened.message()));
        m_session = std::move(*opened);
        BoardContext &ctx = m_session->context();
        ctx.options.showGaps = true;
        markGaps(ctx, GapMarkers::Show);
        m_session->history().restart(BoardHistory::Restart::Loaded);
        const BoardStep recorded(ctx, step::movingLesson());
        exchangeLessons(ctx, 2, 9, 100);
    }

    LoadedSchool m_school;
    SilentDialog m_dialog;
    std::unique_ptr<EditorSession> m_session;
};

// One step per iteration: the dragged lesson taken back, then put again, and so on.
void UndoOrRedoOnBigBoard(benchmark::State &state)
{
    BoardHistory &history = BigBoardHistory::instance().session().history();
    for (auto _ : state) {
        if (!(history.canUndo() ? history.undo() : history.redo()))
            state.SkipWithError("no step to take");
    }
}
BENCHMARK(UndoOrRedoOnBigBoard)->Unit(benchmark::kMillisecond);

}  // namespace
