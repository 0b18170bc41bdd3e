// The Word and Excel exports of a day and of the weekly grid, each a whole file written, on a
// generated school of 200 classes x 16 slots.
#include "LoadedSchool.h"

#include "analysis/BoardSession.h"
#include "board/BoardOperations.h"
#include "model/NameTables.h"
#include "output/DocumentFiles.h"


#include <benchmark/benchmark.h>

using namespace timetable;

namespace {

// The school with its first generated day on the board, every cell of it filled, and the same
// day on every weekday of the grid: the largest files a school of this size makes. Made once
// for the run.
struct ExportedSchool {
    LoadedSchool loaded{17};
    SilentDialog dialog;
    std::unique_ptr<BoardSession> session;

    ExportedSchool()
    {
        session = std::make_unique<BoardSession>(*loaded.school, dialog);
        if (!session->showDate(loaded.options.firstDay))
            qFatal("the generated day cannot be shown");
        fillEveryCell();
    }

    void fillEveryCell()
    {
        BoardContext &ctx = session->context();
        Board &board = ctx.board;
        for (int i = 1; i <= board.slotCount(); ++i) {
            for (int j = 1; j <= board.classCount(); ++j) {
                if (board.cell(i, j).subject.isEmpty())
                    board.setSubject(i, j, QStringLiteral("Английский язык"));
                if (board.cell(i, j).room.isEmpty())
                    board.setRoom(i, j, QStringLiteral("106/107"));
            }
        }
        ctx.panels.firstShiftEnd = board.slotCount();
        for (int weekday = 1; weekday <= kWeekdays; ++weekday)
            copyBoardToGrid(board, ctx.grid, weekday);
    }
};

ExportedSchool &exportedSchool()
{
    static ExportedSchool school;
    return school;
}

void BM_DayExport(benchmark::State &state)
{
    ExportedSchool &s = exportedSchool();
    const auto format = DocumentFormat(state.range(0));
    const QString path = dayDocumentPath(s.loaded.dir.path(), s.session->context().date, format);
    for (auto _ : state) {
        const Status written = writeDayDocument(dayExportData(s.session->context(), s.loaded.school->settings), format, path);
        if (!written)
            state.SkipWithError(qPrintable(written.message()));
    }
    state.SetLabel(format == DocumentFormat::Excel ? "xlsx" : "docx");
}
BENCHMARK(BM_DayExport)->Arg(int(DocumentFormat::Excel))->Arg(int(DocumentFormat::Word))->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GridExport(benchmark::State &state)
{
    ExportedSchool &s = exportedSchool();
    const auto format = DocumentFormat(state.range(0));
    const QString path = gridDocumentPath(s.loaded.dir.path(), format);
    for (auto _ : state) {
        const Status written = writeGridDocument(gridExportData(s.session->context(), s.loaded.school->settings), format, path);
        if (!written)
            state.SkipWithError(qPrintable(written.message()));
    }
    state.SetLabel(format == DocumentFormat::Excel ? "xlsx" : "docx");
}
BENCHMARK(BM_GridExport)->Arg(int(DocumentFormat::Excel))->Arg(int(DocumentFormat::Word))->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
