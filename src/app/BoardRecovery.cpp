#include "BoardRecovery.h"

#include "analysis/BoardLoading.h"
#include "analysis/Locks.h"
#include "model/DateText.h"

#include <QFile>

namespace timetable {

BoardRecovery::BoardRecovery(BoardContext &ctx, BoardHistory &history, QString programFolder, QObject *parent)
    : QObject(parent), m_ctx(ctx), m_history(history), m_programFolder(std::move(programFolder))
{
    // Not restarted by later changes: a long run of typing is still copied every second.
    m_timer.setSingleShot(true);
    m_timer.setInterval(kWriteDelay);
    connect(&m_timer, &QTimer::timeout, this, &BoardRecovery::write);
    connect(&m_history, &BoardHistory::changed, this, &BoardRecovery::historyChanged);
}

RecoveryCopy BoardRecovery::copyOfBoard() const
{
    const Board &board = m_ctx.board;
    RecoveryCopy copy;
    copy.date = m_ctx.date;
    copy.written = QDateTime::currentDateTime();
    for (int k = 0; k < board.classCount(); ++k)
        copy.classNames << m_ctx.reference.className(k);
    for (int i = 1; i <= board.slotCount(); ++i) {
        QList<RecoveryCopy::Cell> row;
        for (int j = 1; j <= board.classCount(); ++j) {
            const BoardCell &c = board.cell(i, j);
            row << RecoveryCopy::Cell{c.subject, c.room, c.teachers, c.locked(), c.lockLabel};
        }
        copy.cells << row;
        copy.frozen << board.rowFrozen(i);
    }
    copy.memo = board.memo();
    return copy;
}

void BoardRecovery::historyChanged()
{
    if (m_history.unsavedChanges() && m_ctx.page == Page::Timetable) {
        if (!m_timer.isActive())
            m_timer.start();
        return;
    }
    m_timer.stop();
    write();
}

void BoardRecovery::keepNow()
{
    m_timer.stop();
    write();
}

void BoardRecovery::write()
{
    // An arrangement's search is no one's work: the copy waits for its end.
    if (m_history.paused())
        return;
    const bool keep = m_history.unsavedChanges() && m_ctx.page == Page::Timetable && m_ctx.date.isValid();
    const QString path = keep ? recoveryFilePath(m_programFolder, m_ctx.date) : QString();
    if (!m_written.isEmpty() && m_written != path)
        removeRecoveryCopy(m_written);
    m_written.clear();
    if (!keep)
        return;
    const Status written = writeRecoveryCopy(m_programFolder, copyOfBoard());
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

QString BoardRecovery::offerQuestion(const RecoveryCopy &copy)
{
    return QStringLiteral("Найдено несохраненное расписание на ") + dateText(copy.date) + QStringLiteral(" от ")
        + copy.written.toString(QStringLiteral("HH:mm")) + QStringLiteral(". Восстановить?");
}

std::optional<RecoveryCopy> BoardRecovery::offerLeftOverCopies()
{
    for (const QString &path : leftOverCopies()) {
        const Result<RecoveryCopy> copy = readRecoveryCopy(path);
        if (!copy) {
            // Kept for whoever wants to look, but no longer offered.
            QFile::rename(path, path + QStringLiteral(".damaged"));
            m_ctx.dialog.inform(copy.message(), MessageKind::Error);
            continue;
        }
        if (!m_ctx.dialog.ask(offerQuestion(*copy))) {
            removeRecoveryCopy(path);
            continue;
        }
        restore(*copy);
        m_written = path;
        keepNow();
        return *copy;
    }
    return std::nullopt;
}

void BoardRecovery::restore(const RecoveryCopy &copy)
{
    BoardContext &ctx = m_ctx;
    Board &board = ctx.board;
    ctx.page = Page::Timetable;
    ctx.date = copy.date;
    Board::Batch batch(board);
    checkAutomaticSubjectLocks(ctx);
    emptyBoard(ctx);
    for (int fileClass = 0; fileClass < copy.classNames.size(); ++fileClass) {
        for (int k = 0; k < board.classCount(); ++k) {
            if (ctx.reference.className(k) != copy.classNames.at(fileClass))
                continue;
            for (int i = 1; i <= std::min(board.slotCount(), int(copy.cells.size())); ++i) {
                const RecoveryCopy::Cell &saved = copy.cells.at(i - 1).at(fileClass);
                BoardCell cell = board.cell(i, k + 1);
                cell.subject = saved.subject;
                cell.room = saved.room;
                cell.teachers = saved.teachers;
                cell.style = saved.locked ? kStyleLocked : kStyleFree;
                cell.lockLabel = saved.lockLabel;
                cell.subjectVisible = !saved.locked;
                board.setCell(i, k + 1, cell);
            }
        }
    }
    for (int i = 1; i <= board.slotCount(); ++i)
        board.setRowFrozen(i, copy.frozen.value(i - 1));
    board.setMemo(copy.memo);
    refreshShownState(ctx);
    m_history.restart(BoardHistory::Restart::Unsaved);
}

}  // namespace timetable
