/*
 * Lets the undo and redo key combinations reach the window's shortcuts while a text box has the
 * focus. Before a shortcut fires, Qt sends the focused widget a ShortcutOverride, and a widget
 * that accepts it keeps the key. The filter ignores that event for the history combinations and
 * stops it, so the box never accepts it.
 */
#include "HistoryKeys.h"

#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace timetable {

namespace {

bool isHistoryKey(const QKeyEvent &event)
{
    const QKeySequence pressed(event.keyCombination());
    // Compares whole sequences, so Ctrl+Shift+Z matches only the redo list and not the plain
    // Ctrl+Z of undo.
    const auto matches = [&pressed](const QList<QKeySequence> &keys) { return keys.contains(pressed); };
    return matches(undoKeys()) || matches(redoKeys());
}

// Refuses the box's claim on the history keys, so that the window's shortcuts get them.
class HistoryKeysFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride && isHistoryKey(*static_cast<QKeyEvent *>(event))) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QList<QKeySequence> undoKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

QList<QKeySequence> redoKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
}

void leaveHistoryKeysToWindow(QWidget &textBox)
{
    // The filter is a child of the box and is deleted with it.
    textBox.installEventFilter(new HistoryKeysFilter(&textBox));
}

}  // namespace timetable
