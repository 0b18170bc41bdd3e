#include "BoardLoading.h"

#include "Counts.h"
#include "Gaps.h"
#include "Locks.h"
#include "RoomClashes.h"
#include "TeacherClashes.h"

#include "board/BoardOperations.h"
#include "storage/Database.h"
#include "storage/DayFile.h"
#include "storage/ReferenceStore.h"

#include <QDir>

namespace timetable {

namespace {

void placeDayFile(Board &board, const DayFileBuffer &buffer, const StringTable &mas_Klass)
{
    Board::Batch batch(board);
    for (const auto &[fileClass, boardClass] : matchClassesByName(buffer, mas_Klass)) {
        if (boardClass > board.classCount())
            continue;
        for (int slot = 1; slot <= board.slotCount(); ++slot) {
            board.setSubject(slot, boardClass, buffer.subject(slot, fileClass));
            board.setRoom(slot, boardClass, buffer.room(slot, fileClass));
        }
    }
    board.setMemo(memoLinesFromFileLine(buffer.memoLine()));
}

DayFileContent dayFileContentOfBoard(Board &board, const ReferenceData &reference)
{
    DayFileContent content;
    Board::Batch batch(board);
    for (int k = 0; k < board.classCount(); ++k)
        content.classNames << reference.className(k);
    for (int i = 1; i <= board.slotCount(); ++i) {
        QStringList subjects;
        QStringList rooms;
        for (int j = 1; j <= board.classCount(); ++j) {
            if (board.cell(i, j).subject == QLatin1String(" "))
                board.setSubject(i, j, QString());
            subjects << board.cell(i, j).subject;
            rooms << board.cell(i, j).room;
        }
        content.subjects << subjects;
        content.rooms << rooms;
    }
    content.memoLines = board.memo();
    return content;
}

}  // namespace

void SetkaZapol(BoardContext &ctx, int den, int kab)
{
    if (ctx.page != Page::Timetable && ctx.page != Page::Grid)
        return;
    fillBoardFromGrid(ctx.board, ctx.grid, den, kab == 1);
    VtorayaSmenaBlok(ctx, 1);
}

void RaspClear(BoardContext &ctx)
{
    ctx.panels.teacherLabel.clear();
    Board::Batch batch(ctx.board);
    clearBoardCells(ctx.board);
    VtorayaSmenaBlok(ctx, 1);
}

void applyAutomaticSubjectLocks(BoardContext &ctx)
{
    sCheckListBox1Checked(ctx);
    CheckList(ctx, 0, 1, -1, ctx.counters.max_ur);
}

void refreshAfterLoad(BoardContext &ctx, SecondShiftBlock block)
{
    Board::Batch batch(ctx.board);
    PoiskUchit(ctx, QString(), 1);
    KabPoisk(ctx, 1, 0, QString());
    applyAutomaticSubjectLocks(ctx);
    MaxUrVsego(ctx);
    ctx.subjectLocksActive = true;
    NetUchit(ctx);
    if (block == SecondShiftBlock::Reapply)
        VtorayaSmenaBlok(ctx, 1);
    if (ctx.options.showGaps)
        Okna(ctx, 1);
}

Status RaspLoad(BoardContext &ctx, const QString &programFolder, const QString &fileName, Database *db)
{
    const QString path = QDir(programFolder).filePath(fileName);
    if (db) {
        const Status s = loadTeachersAndClasses(*db, ctx.reference);
        if (!s)
            return s;
    }
    const Result<DayFileBuffer> buffer = readDayFileForBoard(path, ctx.counters.max_ur, ctx.reference);
    if (!buffer)
        return buffer.status();
    Board::Batch batch(ctx.board);
    RaspClear(ctx);
    placeDayFile(ctx.board, *buffer, ctx.reference.mas_Klass);
    refreshAfterLoad(ctx);
    return Status::success();
}

Status RaspSave(BoardContext &ctx, const QString &programFolder, const QString &fileName, const QString &message)
{
    const DayFileContent content = dayFileContentOfBoard(ctx.board, ctx.reference);
    const Status written = writeDayFile(QDir(programFolder).filePath(fileName), content);
    if (!written) {
        ctx.dialog.inform(written.message(), MessageKind::Error);
        return written;
    }
    ctx.dialog.inform(message);
    return written;
}

}  // namespace timetable
