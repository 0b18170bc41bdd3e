/*
 * Keeps a file copy of unsaved board work and offers such copies back at start-up. Changes
 * reported by the history start a single-shot timer, and write then chooses the path from the page
 * and the unsaved state, removes this object's earlier copy if its path no longer applies, and
 * writes either a dated board copy or a grid copy. A grid copy also holds each other weekday that
 * differs from the stored grid. m_written is the only record of which file this object owns, and
 * keepNow, discard and offerLeftOverCopies all change it. Restoring lays a copy onto the board by
 * class name and restarts the history as unsaved.
 */
#include "BoardRecovery.h"

#include "analysis/BoardLoading.h"
#include "analysis/Locks.h"
#include "board/BoardOperations.h"
#include "model/DateText.h"

#include <QFile>
#include <QFileInfo>

namespace timetable {

namespace {

// The board's cells, frozen slots and memo, as a copy keeps them.
void takeBoard(const BoardContext &ctx, RecoveryBoard &copy)
{
    // Class names are stored with the cells so that putOnBoard can later match the copy's columns
    // to the school's classes by name, whatever their order or number then.
    const Board &board = ctx.board;
    for (int k = 0; k < board.classCount(); ++k)
        copy.classNames << ctx.reference.className(k);
    // Board slots and classes count from 1 while the copy's lists count from 0, so row i-1 holds
    // slot i and entry j-1 holds class j.
    for (int i = 1; i <= board.slotCount(); ++i) {
        QList<RecoveryBoard::Cell> row;
        for (int j = 1; j <= board.classCount(); ++j) {
            const BoardCell &c = board.cell(i, j);
            row << RecoveryBoard::Cell{c.subject, c.room, c.teachers, c.locked(), c.lockLabel};
        }
        copy.cells << row;
        // One frozen flag per slot, at the same index as that slot's row of cells.
        copy.frozen << board.rowFrozen(i);
    }
    copy.memo = board.memo();
}

// For each class of a copy, the board's column of the class of that name; 0 when the school
// no longer has it.
QList<int> boardColumns(const BoardContext &ctx, const QStringList &classNames)
{
    QList<int> columns;
    for (const QString &name : classNames) {
        int column = 0;
        // Stops at the first class of that name, and the column is k+1 because board columns start
        // at 1; names {A, B} against school classes {B, C} give {0, 1}.
        for (int k = 0; k < ctx.board.classCount() && !column; ++k) {
            if (ctx.reference.className(k) == name)
                column = k + 1;
        }
        columns << column;
    }
    return columns;
}

// The copy's cells, frozen slots and memo onto the board; classes matched by name.
void putOnBoard(BoardContext &ctx, const RecoveryBoard &copy)
{
    Board &board = ctx.board;
    // The batch lives until the function returns and so covers every setCell, setRowFrozen and
    // setMemo below.
    Board::Batch batch(board);
    const QList<int> columns = boardColumns(ctx, copy.classNames);
    for (int fileClass = 0; fileClass < columns.size(); ++fileClass) {
        const int column = columns.at(fileClass);
        if (!column)
            continue;
        // Only slots that both the board and the copy have are filled: a copy of 7 rows on a board
        // of 6 slots restores 6, and a copy of 5 rows leaves the board's later slots untouched.
        for (int i = 1; i <= std::min(board.slotCount(), int(copy.cells.size())); ++i) {
            // Each saved row must hold one entry per class name, as takeBoard writes it.
            const RecoveryBoard::Cell &saved = copy.cells.at(i - 1).at(fileClass);
            // Starts from the board's own cell so that fields the copy does not hold keep their
            // values.
            BoardCell cell = board.cell(i, column);
            cell.subject = saved.subject;
            cell.room = saved.room;
            cell.teachers = saved.teachers;
            // A locked cell gets the locked style and a hidden subject; an unlocked one gets the
            // free style and a shown subject.
            cell.style = saved.locked ? kStyleLocked : kStyleFree;
            cell.lockLabel = saved.lockLabel;
            cell.subjectVisible = !saved.locked;
            board.setCell(i, column, cell);
        }
    }
    // Every board slot gets a frozen flag; for slots past the copy's end, value() gives the
    // default value.
    for (int i = 1; i <= board.slotCount(); ++i)
        board.setRowFrozen(i, copy.frozen.value(i - 1));
    board.setMemo(copy.memo);
}

// Whether the weekday's subjects and rooms in memory differ from the grid as saved, on the
// board's slots and classes.
bool gridDayUnsaved(const WeekGrid &grid, int weekday, int slots, int classes)
{
    const GridDay &day = grid.day(weekday);
    const GridDay &stored = grid.storedDay(weekday);
    // Compares only the board's slots and classes, and returns true at the first cell whose
    // subject or room differs.
    for (int i = 1; i <= slots; ++i) {
        for (int j = 1; j <= classes; ++j) {
            if (day.subjects.cell(i, j) != stored.subjects.cell(i, j) || day.rooms.cell(i, j) != stored.rooms.cell(i, j))
                return true;
        }
    }
    return false;
}

}  // namespace

BoardRecovery::BoardRecovery(BoardContext &ctx, BoardHistory &history, QString programFolder,
                             std::function<void()> openGridPage, QObject *parent)
    : QObject(parent)
    , m_ctx(ctx)
    , m_history(history)
    , m_programFolder(std::move(programFolder))
    , m_openGridPage(std::move(openGridPage))
{
    // Not restarted by later changes: a long run of typing is still copied every second.
    m_timer.setSingleShot(true);
    m_timer.setInterval(kWriteDelay);
    // write runs once per timer run; historyChanged decides whether to start the timer or to write
    // at once.
    connect(&m_timer, &QTimer::timeout, this, &BoardRecovery::write);
    connect(&m_history, &BoardHistory::changed, this, &BoardRecovery::historyChanged);
}

RecoveryCopy BoardRecovery::copyOfBoard() const
{
    RecoveryCopy copy;
    // The date names the file and becomes the board's date again on restore.
    copy.date = m_ctx.date;
    copy.written = QDateTime::currentDateTime();
    takeBoard(m_ctx, copy);
    return copy;
}

GridRecoveryCopy BoardRecovery::copyOfGrid() const
{
    const Board &board = m_ctx.board;
    GridRecoveryCopy copy;
    copy.written = QDateTime::currentDateTime();
    // The shown weekday travels as the board's cells, so the loop skips it; only other weekdays
    // that differ from the stored grid are added. With weekday 2 shown and unsaved changes on days
    // 2 and 4, weekdays holds only day 4.
    copy.shownWeekday = m_ctx.counters.gridWeekday;
    takeBoard(m_ctx, copy);
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        if (weekday == copy.shownWeekday || !gridDayUnsaved(m_ctx.grid, weekday, board.slotCount(), board.classCount()))
            continue;
        const GridDay &day = m_ctx.grid.day(weekday);
        GridRecoveryCopy::Weekday kept;
        kept.weekday = weekday;
        // Rows are slots and entries are classes, in the same 0-based layout as the board cells.
        for (int i = 1; i <= board.slotCount(); ++i) {
            QStringList subjects;
            QStringList rooms;
            for (int j = 1; j <= board.classCount(); ++j) {
                subjects << day.subjects.cell(i, j);
                rooms << day.rooms.cell(i, j);
            }
            kept.subjects << subjects;
            kept.rooms << rooms;
        }
        copy.weekdays << kept;
    }
    return copy;
}

void BoardRecovery::historyChanged()
{
    // With unsaved work on a board page, the timer is started only when idle, so a stream of
    // changes is copied one delay after the first of them.
    if (m_history.unsavedChanges() && (m_ctx.page == Page::Timetable || m_ctx.page == Page::Grid)) {
        if (!m_timer.isActive())
            m_timer.start();
        return;
    }
    // Saved, or on another page: write runs at once, pathToKeep comes back empty and the earlier
    // copy is removed.
    m_timer.stop();
    write();
}

void BoardRecovery::keepNow()
{
    m_timer.stop();
    write();
}

QString BoardRecovery::pathToKeep() const
{
    if (!m_history.unsavedChanges())
        return QString();
    // A timetable copy is named by its date, so without a valid date nothing is kept.
    if (m_ctx.page == Page::Timetable && m_ctx.date.isValid())
        return recoveryFilePath(m_programFolder, m_ctx.date);
    if (m_ctx.page == Page::Grid)
        return gridRecoveryFilePath(m_programFolder);
    return QString();
}

void BoardRecovery::write()
{
    // An arrangement's search is no one's work: the copy waits for its end.
    if (m_history.paused())
        return;
    const QString path = pathToKeep();
    // A copy at another path (another date or page) is removed first, so this object's earlier
    // file does not stay behind.
    if (!m_written.isEmpty() && m_written != path)
        removeRecoveryCopy(m_written);
    // m_written is set again only after a successful write.
    m_written.clear();
    if (path.isEmpty())
        return;
    // The grid page writes the grid copy; the timetable page writes the dated board copy.
    const Status written = m_ctx.page == Page::Grid ? writeGridRecoveryCopy(m_programFolder, copyOfGrid())
                                                    : writeRecoveryCopy(m_programFolder, copyOfBoard());
    // A failed write is told to the user, and m_written stays empty.
    if (written)
        m_written = path;
    else
        m_ctx.dialog.inform(written.message(), MessageKind::Error);
}

void BoardRecovery::discard()
{
    m_timer.stop();
    if (!m_written.isEmpty())
        removeRecoveryCopy(m_written);
    m_written.clear();
}

QStringList BoardRecovery::leftOverCopies() const
{
    // The grid copy has a fixed path and is appended after the dated copies.
    QStringList paths = recoveryCopyPaths(m_programFolder);
    const QString grid = gridRecoveryFilePath(m_programFolder);
    if (QFileInfo::exists(grid))
        paths << grid;
    return paths;
}

QString BoardRecovery::offerQuestion(const RecoveryCopy &copy)
{
    return QStringLiteral("Найдено несохраненное расписание на ") + dateText(copy.date) + QStringLiteral(" от ")
        + copy.written.toString(QStringLiteral("HH:mm")) + QStringLiteral(". Восстановить?");
}

QString BoardRecovery::offerQuestion(const GridRecoveryCopy &copy)
{
    // A copy made today shows only its time; an older one shows its date before the time.
    const QString when = copy.written.date() == QDate::currentDate()
        ? copy.written.toString(QStringLiteral("HH:mm"))
        : dateText(copy.written.date()) + QLatin1Char(' ') + copy.written.toString(QStringLiteral("HH:mm"));
    return QStringLiteral("Найдена несохраненная сетка расписания от ") + when + QStringLiteral(". Восстановить?");
}

std::optional<BoardRecovery::Restored> BoardRecovery::offerLeftOverCopies()
{
    QStringList damaged;
    // Damaged copies are renamed and their messages gathered while reading, before any question is
    // asked.
    const QList<LeftOverCopy> copies = readLeftOverCopies(damaged);
    std::optional<Restored> restored;
    for (const LeftOverCopy &left : copies) {
        // Declining deletes that copy's file, and the next copy is offered.
        if (!m_ctx.dialog.ask(left.grid ? offerQuestion(*left.grid) : offerQuestion(*left.day))) {
            removeRecoveryCopy(left.path);
            continue;
        }
        if (left.grid) {
            restore(*left.grid);
            restored = Restored{Page::Grid, left.grid->written};
        } else {
            restore(*left.day);
            restored = Restored{Page::Timetable, left.day->written};
        }
        // The restored file becomes this object's copy, and keepNow at once rewrites it from the
        // restored board, or removes it if nothing is unsaved.
        m_written = left.path;
        keepNow();
        // Only one copy is restored; copies after it are neither offered nor deleted, so they
        // remain for a later start.
        break;
    }
    // Every damaged copy in one message: a second message would take the place of the first.
    if (!damaged.isEmpty())
        m_ctx.dialog.inform(damaged.join(QStringLiteral("\r\n")), MessageKind::Error);
    return restored;
}

QList<BoardRecovery::LeftOverCopy> BoardRecovery::readLeftOverCopies(QStringList &damaged)
{
    const QString gridPath = gridRecoveryFilePath(m_programFolder);
    QList<LeftOverCopy> copies;
    for (const QString &path : leftOverCopies()) {
        LeftOverCopy left{path, std::nullopt, std::nullopt};
        Status read = Status::success();
        // The grid's fixed path tells which reader to use.
        if (path == gridPath) {
            Result<GridRecoveryCopy> copy = readGridRecoveryCopy(path);
            read = copy.status();
            if (copy)
                left.grid = std::move(*copy);
        } else {
            Result<RecoveryCopy> copy = readRecoveryCopy(path);
            read = copy.status();
            if (copy)
                left.day = std::move(*copy);
        }
        // A readable copy goes into the list; an unreadable one is renamed with the suffix
        // .damaged, replacing any earlier file of that name, and its message is collected.
        if (read) {
            copies << left;
            continue;
        }
        // Kept for whoever wants to look, but no longer offered.
        QFile::remove(path + QStringLiteral(".damaged"));
        QFile::rename(path, path + QStringLiteral(".damaged"));
        damaged << read.message();
    }
    return copies;
}

void BoardRecovery::restore(const RecoveryCopy &copy)
{
    BoardContext &ctx = m_ctx;
    // Page and date are set before the board is touched, so the steps below see the copy's page
    // and date.
    ctx.page = Page::Timetable;
    ctx.date = copy.date;
    Board::Batch batch(ctx.board);
    checkAutomaticSubjectLocks(ctx);
    emptyBoard(ctx);
    putOnBoard(ctx, copy);
    refreshShownState(ctx);
    // The restored work counts as unsaved, so it goes on being copied until it is saved or given
    // up.
    m_history.restart(BoardHistory::Restart::Unsaved);
}

void BoardRecovery::restore(const GridRecoveryCopy &copy)
{
    BoardContext &ctx = m_ctx;
    // The weekday is set before m_openGridPage opens the grid page on counters.gridWeekday with
    // the grid read afresh; the copy then goes on top of that.
    ctx.counters.gridWeekday = copy.shownWeekday;
    m_openGridPage();
    Board &board = ctx.board;
    Board::Batch batch(board);
    const QList<int> columns = boardColumns(ctx, copy.classNames);
    // The other weekdays go straight into the grid in memory, matched by class name and limited to
    // the board's slots, just like the board cells.
    for (const GridRecoveryCopy::Weekday &kept : copy.weekdays) {
        GridDay &day = ctx.grid.day(kept.weekday);
        for (int fileClass = 0; fileClass < columns.size(); ++fileClass) {
            const int column = columns.at(fileClass);
            if (!column)
                continue;
            for (int i = 1; i <= std::min(board.slotCount(), int(kept.subjects.size())); ++i) {
                day.subjects.setCell(i, column, kept.subjects.at(i - 1).at(fileClass));
                day.rooms.setCell(i, column, kept.rooms.at(i - 1).at(fileClass));
            }
        }
    }
    putOnBoard(ctx, copy);
    // The shown board is copied into the grid for the shown weekday, so the grid in memory holds
    // that day as well.
    copyBoardToGrid(board, ctx.grid, ctx.counters.gridWeekday);
    refreshShownState(ctx);
    m_history.restart(BoardHistory::Restart::Unsaved);
}

}  // namespace timetable
