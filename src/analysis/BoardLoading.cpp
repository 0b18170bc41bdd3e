/*
 * Moves a day's timetable between the board and its day file, and puts grid weekdays onto the
 * board, then recomputes what the board shows. loadDayFile rereads the classes when given a
 * database, reads the file, and matches file classes to board columns by name plus the user's
 * answers about renamed classes. It then empties the board, places the lessons and runs
 * refreshAfterLoad. saveDayFile builds the file content from the board, compares it with the
 * stored file's shape, asks before a save that loses something, and writes. Board::Batch objects
 * group each multi-step change of the board, and these batches nest.
 */
#include "BoardLoading.h"

#include "Counts.h"
#include "DayFileFit.h"
#include "Gaps.h"
#include "Locks.h"
#include "RoomClashes.h"
#include "TeacherClashes.h"

#include "board/BoardOperations.h"
#include "model/DateText.h"
#include "storage/Database.h"
#include "storage/DayFile.h"
#include "storage/ReferenceStore.h"

#include <QDir>

namespace timetable {

namespace {

// Each pair maps a file class to a board column; a pair whose board column is beyond the board's
// class count is skipped. Every slot of a matched column takes the file's subject and room, and
// the memo is replaced afterwards.
void placeDayFile(Board &board, const DayFileBuffer &buffer, const QList<QPair<int, int>> &classPairs)
{
    Board::Batch batch(board);
    for (const auto &[fileClass, boardClass] : classPairs) {
        if (boardClass > board.classCount())
            continue;
        for (int slot = 1; slot <= board.slotCount(); ++slot) {
            board.setSubject(slot, boardClass, buffer.subject(slot, fileClass));
            board.setRoom(slot, boardClass, buffer.room(slot, fileClass));
        }
    }
    board.setMemo(memoLinesFromFileLine(buffer.memoLine()));
}

// Collects the board slot by slot: content.subjects holds one list per slot, with the subject of
// each class in it. Class names are indexed from 0, while board columns are indexed from 1.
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
            // A subject of a single space is cleared on the board itself before it is copied, so
            // the board and the file both hold an empty string.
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

void putGridWeekdayOnBoard(BoardContext &ctx, int weekday, GridRooms rooms)
{
    // Outside the timetable and grid pages the board is left untouched.
    if (ctx.page != Page::Timetable && ctx.page != Page::Grid)
        return;
    fillBoardFromGrid(ctx.board, ctx.grid, weekday, rooms == GridRooms::With);
    // The block is rebuilt after the fill, so it is applied over the lessons just placed.
    blockSecondShiftOpening(ctx, ExistingLocks::Rebuild);
}

void emptyBoard(BoardContext &ctx)
{
    ctx.panels.teacherLabel.clear();
    Board::Batch batch(ctx.board);
    clearBoardCells(ctx.board);
    blockSecondShiftOpening(ctx, ExistingLocks::Rebuild);
}

void applyAutomaticSubjectLocks(BoardContext &ctx)
{
    // The automatic locks are checked first, so the list reflects them. The list is then applied
    // to every subject over slots 1 to lessonSlots, without asking about clashes.
    checkAutomaticSubjectLocks(ctx);
    applySubjectLocks(ctx, ClashQuestion::Skip, 1, kEverySubject, ctx.counters.lessonSlots);
}

void refreshAfterLoad(BoardContext &ctx, SecondShiftBlock block)
{
    Board::Batch batch(ctx.board);
    markTeachers(ctx, QString(), TeacherLists::FillMissing);
    markRoomClashes(ctx);
    applyAutomaticSubjectLocks(ctx);
    updateShiftEnds(ctx);
    // Subject-lock checks are switched on again after a load, whatever state they were in before.
    ctx.subjectLocksActive = true;
    listLessonsWithoutTeacher(ctx);
    if (block == SecondShiftBlock::Reapply)
        blockSecondShiftOpening(ctx, ExistingLocks::Rebuild);
    if (ctx.options.showGaps)
        markGaps(ctx, GapMarkers::Show);
}

Result<QStringList> loadDayFile(BoardContext &ctx, const QString &programFolder, const QDate &date, Database *db)
{
    const QString path = QDir(programFolder).filePath(dayFileName(date));
    // Without a database, the reference data already in the context is used as it is.
    if (db) {
        const Status s = loadTeachersAndClasses(*db, ctx.reference);
        if (!s)
            return s;
    }
    const Result<DayFileBuffer> buffer = readDayFileForBoard(path, ctx.counters.lessonSlots, ctx.reference);
    // An unreadable file returns before the board is touched, so the board keeps what it showed.
    if (!buffer)
        return buffer.status();
    QList<int> unknown = fileClassesNotInSchool(*buffer, ctx.reference.classTable);
    // The user is asked before the board is emptied. The classes still unmatched are passed on
    // afterwards to report what the board does not show.
    const QList<QPair<int, int>> renamed = askForRenamedClasses(ctx.dialog, date, *buffer, ctx.reference, unknown);
    Board::Batch batch(ctx.board);
    // emptyBoard opens its own batch inside this one.
    emptyBoard(ctx);
    placeDayFile(ctx.board, *buffer, matchClassesByName(*buffer, ctx.reference.classTable) + renamed);
    refreshAfterLoad(ctx);
    // The report compares the buffer with the stored file's shape and the board's slot count.
    return notShownOfDayFile(date, *buffer, unknown, readStoredDayShape(path), ctx.counters.lessonSlots);
}

Status saveDayFile(BoardContext &ctx, const QString &programFolder, const QString &message)
{
    const QString path = QDir(programFolder).filePath(dayFileName(ctx.date));
    const DayFileContent content = dayFileContentOfBoard(ctx.board, ctx.reference);
    // The loss is judged against the shape of the file already on disk.
    const DaySaveLoss loss = lossOfDaySave(ctx.date, readStoredDayShape(path), content);
    if (!loss.cuts.isEmpty()) {
        const QString cuts = loss.cuts.join(QStringLiteral("\r\n"));
        // A declined save writes nothing and returns a failure that names the date and lists the
        // cuts.
        if (!ctx.dialog.ask(cuts + QStringLiteral("\r\nПрежний файл останется копией рядом с новым.\r\nСохранить?")))
            return Status::failure(QStringLiteral("Расписание на %1 не сохранено. ").arg(dateText(ctx.date)) + cuts);
    }
    const Status written =
        writeDayFile(path, content, loss.keepPrevious ? PreviousDayFile::Keep : PreviousDayFile::KeepOnlyOldFormat);
    if (!written) {
        // A failed write is shown as an error and returned; the success message appears only after
        // a good write.
        ctx.dialog.inform(written.message(), MessageKind::Error);
        return written;
    }
    ctx.dialog.inform(message);
    return written;
}

}  // namespace timetable
