#pragma once

#include "BoardChanges.h"

#include "analysis/BoardSteps.h"

#include <QObject>
#include <QUndoStack>

namespace timetable {

// The history of one board page and date: every action of the user on the board is a step
// that can be undone and redone. A step records what changed on the board model (cells,
// locks, freeze flags, the memo, the grid in memory, the subject locks) against the board as
// it stood before the action. Changes no action named become a step of their own when the
// event that made them has ended, so nothing escapes the history.
class BoardHistory : public QObject, public BoardStepRecorder {
    Q_OBJECT
public:
    explicit BoardHistory(BoardContext &ctx, QObject *parent = nullptr);
    ~BoardHistory() override;

    void beginStep(const QString &name, const QString &typingKey) override;
    void endStep() override;

    bool canUndo() const;
    bool canRedo() const;
    // "Отменить: перенос урока", or "Отменить" when there is nothing to undo.
    QString undoHint() const;
    QString redoHint() const;
    // Put the board back one step; false when there is nothing to do or the board is busy
    // (an action is under way, an arrangement runs).
    bool undo();
    bool redo();

    // An arrangement writes its search onto the board meanwhile: none of it is a step until
    // resume, which makes what changed since pause one step named `name`.
    void pause();
    void resume(const QString &name);
    bool paused() const { return m_paused; }

    // Another board (a date, a weekday, the page opened afresh): every step is forgotten.
    // Loaded: the board is what is saved. KeepUnsaved: it still holds the unsaved work it had
    // (a weekday left on the grid page stays in the grid in memory, a date relabelled keeps
    // its lessons). Unsaved: it holds work that is not saved (a restored recovery copy).
    enum class Restart { Loaded, KeepUnsaved, Unsaved };
    void restart(Restart how);
    // The board is saved; undoing past this point makes it unsaved again.
    void markSaved();
    // The board holds work that is not saved.
    bool unsavedChanges() const;

    const QUndoStack &stack() const { return m_stack; }

Q_SIGNALS:
    // A step was recorded, undone, redone or the history started again.
    void changed();
    // An undo or redo put the board back: what the window shows beside it follows.
    void stepApplied();

private:
    class Command;
    void commit(const QString &name, const QString &typingKey);
    void changeNoticed();
    void commitUnnamed();
    bool busy() const { return m_depth > 0 || m_paused; }
    void apply(const BoardChange &change, ChangeSide side);

    BoardContext &m_ctx;
    QUndoStack m_stack;
    BoardSnapshot m_baseline;
    int m_depth = 0;
    QString m_name;
    QString m_typingKey;
    bool m_paused = false;
    bool m_applying = false;
    bool m_unnamedPending = false;
};

}  // namespace timetable
