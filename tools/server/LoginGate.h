#pragma once

#include "LoginThrottle.h"
#include "PasswordCheck.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <deque>
#include <functional>

namespace timetable::schoolserver {

// Every password check of the server's ports passes here. The checks of one login from one
// address run one after another, each only once that source's lock-out is over; slow checks run
// on a few worker threads, so a guesser cannot stall the event loop that serves everybody else.
// Each wrong password and each lock-out is written to the log: the address and the login, never
// the password.
class LoginGate : public QObject {
public:
    using Log = std::function<void(const QString &line)>;
    static constexpr int kWorkerThreads = 4;

    LoginGate(LoginThrottle &throttle, Log log, int workerThreads = kWorkerThreads, QObject *parent = nullptr);

    // Checks the password of `source` and hands `done` the outcome on this thread; `done` is
    // not called when `receiver` has gone by then (a client that closed or timed out), and a
    // check whose receiver went before its turn is not run at all.
    void check(const LoginSource &source, PasswordCheck check, QObject *receiver, std::function<void(bool)> done);

private:
    struct Attempt {
        LoginSource source;
        PasswordCheck check;
        QPointer<QObject> receiver;
        std::function<void(bool)> done;
    };

    void runNext(const QString &key);
    void finish(const QString &key, bool right);
    void record(const LoginSource &source, bool right);

    LoginThrottle &m_throttle;
    Log m_log;
    // The first attempt of each queue is the one being checked or held back.
    QHash<QString, std::deque<Attempt>> m_queues;
    // Last, so that it is destroyed first: it waits for the checks still running while the rest
    // still exists.
    QThreadPool m_workers;
};

}  // namespace timetable::schoolserver
