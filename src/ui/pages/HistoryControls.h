#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace timetable {

class ActionsGroup;
class BoardHistory;

// Undo and redo of the board for the user: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in the window, and
// the tool buttons "Отменить" and "Повторить", whose hints name the step and which are usable
// only when there is a step to take.
class HistoryControls : public QObject {
    Q_OBJECT
public:
    // usable: whether the board takes undo and redo now (its page shown, no panel asking).
    HistoryControls(QWidget &window, BoardHistory &history, ActionsGroup &tools, std::function<bool()> usable);

    void undo();
    void redo();
    // The buttons' hints and states as the history and the window stand now.
    void refresh();

Q_SIGNALS:
    // A step was undone or redone: what the window shows beside the board follows.
    void stepTaken();

private:
    BoardHistory &m_history;
    ActionsGroup &m_tools;
    std::function<bool()> m_usable;
};

}  // namespace timetable
