#pragma once

#include "BoardHistory.h"

#include "storage/RecoveryFile.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace timetable {

// Keeps a recovery copy of the board page's unsaved work: of the timetable page's board (one
// file per date) or of the grid page's whole grid in memory (a file of its own). It is written
// within a second of a change (a run of changes does not put it off), removed once the board
// is saved or its work is given up. At the next start a copy left by an editor that ended
// without saving is offered back. A copy never overwrites a day file or the grid by itself.
class BoardRecovery : public QObject {
    Q_OBJECT
public:
    static constexpr int kWriteDelay = 1000;  // ms from a change to its copy

    // openGridPage opens the grid page on counters.gridWeekday afresh, the grid read from the
    // database (the session's page switch): a restored grid copy goes onto that.
    BoardRecovery(BoardContext &ctx, BoardHistory &history, QString programFolder,
                  std::function<void()> openGridPage, QObject *parent = nullptr);

    // The copy as the board stands now.
    RecoveryCopy copyOfBoard() const;
    // The grid page's copy as the board and the grid in memory stand now: the shown weekday's
    // board and every other weekday that differs from the grid as saved.
    GridRecoveryCopy copyOfGrid() const;
    // Writes the copy now (or removes it when there is nothing unsaved).
    void keepNow();
    // The work is given up (the close question answered "Да"): the copy goes.
    void discard();

    // The copies left by an editor that ended without saving: the dates' copies, oldest date
    // first, then the grid's.
    QStringList leftOverCopies() const;
    // "Найдено несохраненное расписание на <дата> от <время>. Восстановить?"
    static QString offerQuestion(const RecoveryCopy &copy);
    // "Найдена несохраненная сетка расписания от <время>. Восстановить?"; the time is preceded
    // by its date when the copy was not made today.
    static QString offerQuestion(const GridRecoveryCopy &copy);
    // What offerLeftOverCopies put back: the page it opened and when its copy was made.
    struct Restored {
        Page page = Page::Timetable;
        QDateTime written;
    };
    // Offers each copy left over, first to last: "Да" puts it on its page's board as unsaved
    // work (and stops there), "Нет" deletes it. Damaged copies are set aside first and told
    // afterwards, all in one message. Returns what was put on the board, if anything was.
    std::optional<Restored> offerLeftOverCopies();
    // Puts a copy on the board of its date as unsaved work: the timetable page, its date, its
    // lessons, locks, frozen slots and memo; everything else the board shows recomputed.
    void restore(const RecoveryCopy &copy);
    // Puts a grid copy back as unsaved work: the grid page opened on the copy's weekday, its
    // board as the copy holds it (locks and frozen slots too), the other weekdays of the copy
    // in the grid in memory; everything else the board shows recomputed.
    void restore(const GridRecoveryCopy &copy);

private:
    // A copy left over that could be read: of a date or of the grid.
    struct LeftOverCopy {
        QString path;
        std::optional<RecoveryCopy> day;
        std::optional<GridRecoveryCopy> grid;
    };
    // The copies left over that can be offered; each damaged one is set aside and its message
    // added to `damaged`.
    QList<LeftOverCopy> readLeftOverCopies(QStringList &damaged);
    void historyChanged();
    void write();
    // The board of a page that keeps copies holds unsaved work: the copy's path, else empty.
    QString pathToKeep() const;

    BoardContext &m_ctx;
    BoardHistory &m_history;
    QString m_programFolder;
    std::function<void()> m_openGridPage;
    QTimer m_timer;
    QString m_written;  // the copy on disk, if any
};

}  // namespace timetable
