#pragma once

#include <QObject>
#include <QString>

namespace timetable {

// A run of the automatic arrangement as the group "Автоподбор" and the progress panel see it,
// whether it arranges the day on the board or the whole week of the grid.
class ArrangementRunner : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool running() const = 0;
    // "Стоп", the cross of the progress panel, closing the window.
    virtual void requestStop() = 0;
    // "Венуть предыдущий вариант" may put back what the last run changed.
    virtual bool undoAvailable() const = 0;
    // Returns false when declined or there is nothing to undo.
    virtual bool undo() = 0;

    virtual bool progressPanelVisible() const = 0;
    virtual int progressValue() const = 0;
    virtual int progressMaximum() const = 0;
    // The line of the progress panel.
    virtual QString progressText() const = 0;

Q_SIGNALS:
    void runningChanged(bool running);
    void progressChanged();
    void finished();
};

}  // namespace timetable
