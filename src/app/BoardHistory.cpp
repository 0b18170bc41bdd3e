/*
 * Keeps the board's undo history on a QUndoStack by comparing snapshots. m_baseline holds the work
 * as of the last step, and commit turns the difference since then into one Command. Named steps
 * are bracketed by beginStep and endStep, which nest through m_depth, so only the outermost pair
 * commits. Changes signalled outside any step are gathered and committed once control returns to
 * the event loop. Undo, redo and pause commit such a pending change first. Every apply retakes the
 * baseline, so the next comparison starts from what is shown.
 */
#include "BoardHistory.h"

#include <QTimer>
#include <QUndoCommand>

namespace timetable {

namespace {
const QString kMemoTyping = QStringLiteral("memo");
}  // namespace

// One step. It is pushed after its change is already on the board, so its first redo does
// nothing.
class BoardHistory::Command : public QUndoCommand {
public:
    Command(BoardHistory &history, const QString &name, QString typingKey, BoardChange change)
        : QUndoCommand(name), m_history(history), m_typingKey(std::move(typingKey)), m_change(std::move(change))
    {
    }

    // Commands with a typing key share id 1, so QUndoStack offers the previous one mergeWith. Id
    // -1 never merges.
    int id() const override { return m_typingKey.isEmpty() ? -1 : 1; }

    bool mergeWith(const QUndoCommand *other) override
    {
        // Only Command objects are pushed onto m_stack, so the other command is one of them.
        const auto *next = static_cast<const Command *>(other);
        if (next->m_typingKey != m_typingKey)
            return false;
        m_change = mergedChanges(m_change, next->m_change);
        // A merge that cancels out, such as text typed and then deleted, is marked obsolete and
        // removed from the stack.
        setObsolete(m_change.empty());
        return true;
    }

    void undo() override { m_history.apply(m_change, ChangeSide::Before); }

    void redo() override
    {
        // QUndoStack::push calls redo once; this flag makes only that first call skip.
        if (m_onBoard) {
            m_onBoard = false;
            return;
        }
        m_history.apply(m_change, ChangeSide::After);
    }

private:
    BoardHistory &m_history;
    QString m_typingKey;
    BoardChange m_change;
    bool m_onBoard = true;
};

BoardHistory::BoardHistory(BoardContext &ctx, QObject *parent) : QObject(parent), m_ctx(ctx)
{
    // The history registers itself as the context's step recorder. The destructor unregisters it
    // only if no other recorder has replaced it.
    m_ctx.steps = this;
    m_baseline = takeSnapshot(m_ctx);
    Board &board = m_ctx.board;
    connect(&board, &Board::cellsChanged, this, &BoardHistory::changeNoticed);
    connect(&board, &Board::rowsChanged, this, &BoardHistory::changeNoticed);
    connect(&board, &Board::memoChanged, this, &BoardHistory::changeNoticed);
    connect(&m_ctx.subjectLocks, &SubjectLockModel::dataChanged, this, &BoardHistory::changeNoticed);
}

BoardHistory::~BoardHistory()
{
    if (m_ctx.steps == this)
        m_ctx.steps = nullptr;
}

void BoardHistory::beginStep(const QString &name, const QString &typingKey)
{
    // The depth counts up even while paused, so endStep stays balanced.
    if (m_depth++ > 0 || m_paused)
        return;
    // A change the same event made just before (a tick set by the list itself) is part of it.
    m_unnamedPending = false;
    m_name = name;
    m_typingKey = typingKey;
}

void BoardHistory::endStep()
{
    if (--m_depth > 0 || m_paused)
        return;
    commit(m_name, m_typingKey);
}

void BoardHistory::changeNoticed()
{
    // Signals raised while a step or an undo or redo is applying are ignored. At most one timer is
    // ever outstanding.
    if (busy() || m_applying || m_unnamedPending)
        return;
    m_unnamedPending = true;
    QTimer::singleShot(0, this, [this] {
        // The timer checks again, because a step may have begun, or the change may have been
        // committed, before the timer fired.
        if (m_unnamedPending && !busy())
            commitUnnamed();
    });
}

void BoardHistory::commitUnnamed()
{
    m_unnamedPending = false;
    commit(step::otherChange(), QString());
}

void BoardHistory::commit(const QString &name, const QString &typingKey)
{
    std::optional<BoardChange> change = changeBetween(m_baseline, m_ctx);
    // A resized board restarts the history but keeps the unsaved state.
    if (!change) {
        restart(Restart::KeepUnsaved);
        return;
    }
    if (change->empty())
        return;
    const bool memoOnly = change->cells.empty() && change->gridEntries.empty() && change->frozen.empty()
        && !change->subjectLocks && !change->gridWeekday;
    const bool unnamed = name == step::otherChange();
    // Unnamed changes that touch only the memo get the memo typing key, so successive typing
    // merges into one step.
    m_stack.push(new Command(*this, unnamed && memoOnly ? step::typingMemo() : name,
                             unnamed && memoOnly ? kMemoTyping : typingKey, std::move(*change)));
    // The baseline is retaken after the push, so the next step compares against this state.
    m_baseline = takeSnapshot(m_ctx);
    Q_EMIT changed();
}

bool BoardHistory::canUndo() const
{
    return !busy() && m_stack.canUndo();
}

bool BoardHistory::canRedo() const
{
    return !busy() && m_stack.canRedo();
}

QString BoardHistory::undoHint() const
{
    return m_stack.canUndo() ? QStringLiteral("Отменить: ") + m_stack.undoText() : QStringLiteral("Отменить");
}

QString BoardHistory::redoHint() const
{
    return m_stack.canRedo() ? QStringLiteral("Повторить: ") + m_stack.redoText() : QStringLiteral("Повторить");
}

bool BoardHistory::undo()
{
    if (m_unnamedPending && !busy())
        commitUnnamed();
    if (!canUndo())
        return false;
    m_stack.undo();
    Q_EMIT stepApplied();
    Q_EMIT changed();
    return true;
}

bool BoardHistory::redo()
{
    if (m_unnamedPending && !busy())
        commitUnnamed();
    if (!canRedo())
        return false;
    m_stack.redo();
    Q_EMIT stepApplied();
    Q_EMIT changed();
    return true;
}

void BoardHistory::apply(const BoardChange &change, ChangeSide side)
{
    m_applying = true;
    applyChange(m_ctx, change, side);
    m_applying = false;
    // m_applying is cleared before the snapshot. Signals raised by the apply itself were ignored
    // by changeNoticed.
    m_baseline = takeSnapshot(m_ctx);
}

void BoardHistory::pause()
{
    if (m_unnamedPending && !busy())
        commitUnnamed();
    m_paused = true;
    Q_EMIT changed();
}

void BoardHistory::resume(const QString &name)
{
    if (!m_paused)
        return;
    m_paused = false;
    // Now that the history is not busy, everything changed since pause becomes one step.
    commit(name, QString());
    Q_EMIT changed();
}

void BoardHistory::restart(Restart how)
{
    // KeepUnsaved reads the clean state before clear() discards the stack.
    const bool unsaved = how == Restart::Unsaved || (how == Restart::KeepUnsaved && unsavedChanges());
    m_unnamedPending = false;
    m_stack.clear();
    // resetClean leaves the stack without a clean state, so unsavedChanges stays true until
    // markSaved is called.
    if (unsaved)
        m_stack.resetClean();
    m_baseline = takeSnapshot(m_ctx);
    Q_EMIT changed();
}

void BoardHistory::markSaved()
{
    m_stack.setClean();
    Q_EMIT changed();
}

bool BoardHistory::unsavedChanges() const
{
    return !m_stack.isClean();
}

}  // namespace timetable
