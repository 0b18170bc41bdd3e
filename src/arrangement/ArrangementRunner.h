#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace timetable {

// A run of the automatic arrangement as the group "Автоподбор" and the progress panel see it,
// whether it arranges the day on the board or the whole week of the grid. The search works on
// a worker thread on its own copy; the thread that owns the board polls it and, once it has
// ended, writes its result.
class ArrangementRunner : public QObject {
    Q_OBJECT
public:
    explicit ArrangementRunner(QObject *parent = nullptr);

    bool running() const { return m_worker.has_value(); }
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

    // Lets events run until the current run has finished (for work without a window).
    void waitForFinished();

Q_SIGNALS:
    void runningChanged(bool running);
    void progressChanged();
    void finished();

protected:
    // Runs `work` on the worker thread; poll() follows it until it ends, then finish().
    void startWorker(std::function<void()> work);
    // The worker asked to stop and waited for: the first step of a destructor, as the work uses
    // the object that started it.
    void stopWorker();
    // What the worker has handed over meanwhile, every 100 ms.
    virtual void poll() = 0;
    // The worker has ended: its result to the board.
    virtual void finish() = 0;

    std::atomic<bool> m_stop{false};

private:
    void tick();
    void endRun();

    QTimer m_timer;
    std::atomic<bool> m_done{false};
    std::optional<std::thread> m_worker;
};

}  // namespace timetable
