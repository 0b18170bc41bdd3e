/*
 * Binds the undo and redo keys and the two tool buttons to BoardHistory, and refreshes the
 * buttons' hints and enabled states whenever the history changes and once at construction.
 */
#include "HistoryControls.h"

#include "ToolPanel.h"

#include "app/BoardHistory.h"
#include "ui/common/HistoryKeys.h"

#include <QKeySequence>
#include <QShortcut>

namespace timetable {

HistoryControls::HistoryControls(QWidget &window, BoardHistory &history, ActionsGroup &tools,
                                 std::function<bool()> usable)
    : QObject(&window), m_history(history), m_tools(tools), m_usable(std::move(usable))
{
    // Each key sequence gets its own QShortcut, parented to the window so that it lives as long as
    // the window.
    const auto shortcuts = [this, &window](const QList<QKeySequence> &keys, void (HistoryControls::*take)()) {
        for (const QKeySequence &key : keys) {
            auto *s = new QShortcut(key, &window);
            connect(s, &QShortcut::activated, this, take);
        }
    };
    shortcuts(undoKeys(), &HistoryControls::undo);
    shortcuts(redoKeys(), &HistoryControls::redo);
    connect(&m_history, &BoardHistory::changed, this, &HistoryControls::refresh);
    refresh();
}

void HistoryControls::undo()
{
    // The history is asked only while the board is usable, and stepTaken follows only a step
    // actually taken.
    if (m_usable() && m_history.undo())
        Q_EMIT stepTaken();
}

void HistoryControls::redo()
{
    if (m_usable() && m_history.redo())
        Q_EMIT stepTaken();
}

void HistoryControls::refresh()
{
    ToolButton *undo = m_tools.button(ToolPicture::Undo);
    ToolButton *redo = m_tools.button(ToolPicture::Redo);
    undo->setToolTip(m_history.undoHint());
    redo->setToolTip(m_history.redoHint());
    undo->setEnabled(m_history.canUndo());
    redo->setEnabled(m_history.canRedo());
}

}  // namespace timetable
