// The full refresh after a load, on a generated school of 200 classes x 16 slots: teacher
// lists and clashes, room clashes, subject locks, shift limits, missing teachers, gaps.
#include "SchoolGenerator.h"

#include "analysis/BoardLoading.h"
#include "analysis/BoardSession.h"
#include "analysis/Counts.h"
#include "analysis/Gaps.h"
#include "analysis/Locks.h"
#include "analysis/RoomClashes.h"
#include "analysis/TeacherClashes.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace timetable;

namespace {

class BigSchoolBoard {
public:
    static BigSchoolBoard &instance()
    {
        static BigSchoolBoard board;
        return board;
    }
    BoardSession &session() { return *m_session; }

private:
    BigSchoolBoard()
    {
        SchoolGeneratorOptions options;
        options.classes = 200;
        options.slots = 16;
        options.seed = 11;
        if (!generateSchool(m_dir.path(), options))
            qFatal("cannot generate the school");
        Result<SchoolData> school = loadSchool(m_dir.path());
        if (!school)
            qFatal("%s", qPrintable(school.message()));
        m_school = std::make_unique<SchoolData>(std::move(*school));
        m_session = std::make_unique<BoardSession>(*m_school, m_dialog);
        m_session->context().options.showGaps = true;
        if (!m_session->showDate(options.firstDay))
            qFatal("cannot show the day");
        shuffleLessons();
    }

    // Lessons moved around inside their classes, so that the board has clashes and gaps.
    void shuffleLessons()
    {
        Board &board = m_session->board();
        std::mt19937 random(5);
        for (int j = 1; j <= board.classCount(); ++j) {
            for (int i = board.slotCount(); i > 1; --i) {
                const int other = 1 + int(random() % unsigned(i));
                const BoardCell a = board.cell(i, j);
                board.setCell(i, j, board.cell(other, j));
                board.setCell(other, j, a);
            }
        }
    }

    QTemporaryDir m_dir;
    SilentDialog m_dialog;
    std::unique_ptr<SchoolData> m_school;
    std::unique_ptr<BoardSession> m_session;
};

void fullRefresh(BoardContext &ctx)
{
    Board::Batch batch(ctx.board);
    markTeachers(ctx, QString(), TeacherLists::FillMissing);
    markRoomClashes(ctx);
    applySubjectLocks(ctx, ClashQuestion::Skip, 1, kEverySubject, ctx.counters.lessonSlots);
    updateShiftEnds(ctx);
    listLessonsWithoutTeacher(ctx);
    markGaps(ctx, GapMarkers::Show);
}

void BM_FullRefreshAfterLoad(benchmark::State &state)
{
    BoardContext &ctx = BigSchoolBoard::instance().session().context();
    Board &board = ctx.board;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 1; i <= board.slotCount(); ++i) {
            for (int j = 1; j <= board.classCount(); ++j)
                board.setTeachers(i, j, QString());
        }
        state.ResumeTiming();
        fullRefresh(ctx);
    }
}
BENCHMARK(BM_FullRefreshAfterLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RefreshAfterEdit(benchmark::State &state)
{
    BoardContext &ctx = BigSchoolBoard::instance().session().context();
    for (auto _ : state)
        fullRefresh(ctx);
}
BENCHMARK(BM_RefreshAfterEdit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MarkTeachers(benchmark::State &state)
{
    BoardContext &ctx = BigSchoolBoard::instance().session().context();
    for (auto _ : state)
        markTeachers(ctx, QString(), TeacherLists::FillMissing);
}
BENCHMARK(BM_MarkTeachers)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_MarkRoomClashes(benchmark::State &state)
{
    BoardContext &ctx = BigSchoolBoard::instance().session().context();
    for (auto _ : state)
        markRoomClashes(ctx);
}
BENCHMARK(BM_MarkRoomClashes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_MarkGaps(benchmark::State &state)
{
    BoardContext &ctx = BigSchoolBoard::instance().session().context();
    for (auto _ : state)
        markGaps(ctx, GapMarkers::Show);
}
BENCHMARK(BM_MarkGaps)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
