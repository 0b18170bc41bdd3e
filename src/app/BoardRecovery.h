#pragma once

#include "BoardHistory.h"

#include "storage/RecoveryFile.h"

#include <QObject>
#include <QTimer>

#include <optional>

namespace timetable {

// Keeps a recovery copy of the timetable page's board while it holds unsaved work: written
// within a second of a change (a run of changes does not put it off), removed once the board
// is saved or its work is given up. At the next start a copy left by an editor that ended
// without saving is offered back. A copy never overwrites a day file by itself.
class BoardRecovery : public QObject {
    Q_OBJECT
public:
    static constexpr int kWriteDelay = 1000;  // ms from a change to its copy

    BoardRecovery(BoardContext &ctx, BoardHistory &history, QString programFolder, QObject *parent = nullptr);

    // The copy as the board stands now.
    RecoveryCopy copyOfBoard() const;
    // Writes the copy now (or removes it when there is nothing unsaved).
    void keepNow();
    // The work is given up (the close question answered "Да"): the copy goes.
    void discard();

    // The copies left by an editor that ended without saving, oldest date first.
    QStringList leftOverCopies() const { return recoveryCopyPaths(m_programFolder); }
    // "Найдено несохраненное расписание на <дата> от <время>. Восстановить?"
    static QString offerQuestion(const RecoveryCopy &copy);
    // Offers each copy left over, first to last: "Да" puts it on the timetable page's board as
    // unsaved work (and stops there), "Нет" deletes it. A damaged copy is set aside with a
    // message. Returns the copy put on the board, if one was.
    std::optional<RecoveryCopy> offerLeftOverCopies();
    // Puts a copy on the board of its date as unsaved work: the timetable page, its date, its
    // lessons, locks, frozen slots and memo; everything else the board shows recomputed.
    void restore(const RecoveryCopy &copy);

private:
    void historyChanged();
    void write();

    BoardContext &m_ctx;
    BoardHistory &m_history;
    QString m_programFolder;
    QTimer m_timer;
    QString m_written;  // the copy on disk, if any
};

}  // namespace timetable
