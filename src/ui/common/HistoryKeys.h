#pragma once

#include <QKeySequence>
#include <QList>

class QWidget;

namespace timetable {

// The keys of the board's undo (Ctrl+Z) and redo (Ctrl+Y, Ctrl+Shift+Z). They belong to the
// window: whatever has the focus, they do what the tool buttons "Отменить" and "Повторить" do.
QList<QKeySequence> undoKeys();
QList<QKeySequence> redoKeys();

// A text box of the board page would take those keys for its own undo and redo of its text;
// after this it leaves them to the window.
void leaveHistoryKeysToWindow(QWidget &textBox);

}  // namespace timetable
