/*
 * Follows a worker thread from the thread that owns the board. startWorker launches the work
 * together with a 100 ms timer. Each tick calls poll() until the worker sets m_done; then endRun
 * joins it and calls finish(). stopWorker sets m_stop and blocks until the work returns.
 */
#include "ArrangementRunner.h"

#include <QCoreApplication>
#include <QThread>

namespace timetable {

ArrangementRunner::ArrangementRunner(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &ArrangementRunner::tick);
}

void ArrangementRunner::startWorker(std::function<void()> work)
{
    m_stop = false;
    m_done = false;
    // m_done is set only after work() has returned, so endRun's join does not wait on the search.
    m_worker.emplace([this, work = std::move(work)] {
        work();
        m_done = true;
    });
    m_timer.start();
}

void ArrangementRunner::stopWorker()
{
    if (!m_worker)
        return;
    m_stop = true;
    m_worker->join();
    m_worker.reset();
    m_timer.stop();
}

void ArrangementRunner::tick()
{
    if (m_done)
        endRun();
    else
        poll();
}

void ArrangementRunner::endRun()
{
    m_timer.stop();
    m_worker->join();
    m_worker.reset();
    finish();
}

void ArrangementRunner::waitForFinished()
{
    while (running()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents may have fired tick(), whose endRun reset m_worker.
        if (!running())
            break;  // the timer has finished the run meanwhile
        if (m_done)
            endRun();
        else
            QThread::msleep(2);
    }
}

}  // namespace timetable
