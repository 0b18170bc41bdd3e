/*
 * Runs password checks one at a time per login source. check queues an attempt under the source
 * key and starts it only when the queue was empty; runNext drops attempts whose receiver is gone,
 * waits out the throttle's lock-out on a timer, then runs the check inline or on the thread pool;
 * finish records the outcome, calls back and moves on. Wrong passwords are logged with the masked
 * login and the address.
 */
#include "LoginGate.h"

#include "ProtocolText.h"

#include <QTimer>

namespace timetable::schoolserver {

namespace {

QString seconds(qint64 ms)
{
    // Up to six significant digits, so 1500 ms is shown as "1.5".
    return QString::number(double(ms) / 1000.0, 'g', 6);
}

}  // namespace

LoginGate::LoginGate(LoginThrottle &throttle, Log log, int workerThreads, QObject *parent)
    : QObject(parent), m_throttle(throttle), m_log(std::move(log))
{
    m_workers.setMaxThreadCount(workerThreads);
}

void LoginGate::check(const LoginSource &source, PasswordCheck check, QObject *receiver,
                      std::function<void(bool)> done)
{
    const QString key = source.key();
    std::deque<Attempt> &queue = m_queues[key];
    queue.push_back({source, std::move(check), receiver, std::move(done)});
    // Only the attempt that made the queue non-empty starts a run; later ones wait for finish to
    // reach them.
    if (queue.size() == 1)
        runNext(key);
}

void LoginGate::runNext(const QString &key)
{
    std::deque<Attempt> &queue = m_queues[key];
    // Nobody waits for the answer of a client that has gone.
    while (!queue.empty() && !queue.front().receiver)
        queue.pop_front();
    if (queue.empty()) {
        m_queues.remove(key);
        return;
    }
    const Attempt &attempt = queue.front();
    if (const qint64 wait = m_throttle.remainingDelayMs(attempt.source); wait > 0) {
        // The timer re-enters runNext, which again drops departed receivers before it asks for the
        // delay.
        QTimer::singleShot(wait, this, [this, key] { runNext(key); });
        return;
    }
    if (attempt.check.cost == PasswordCheck::Cost::Quick) {
        finish(key, attempt.check.isRight());
        return;
    }
    // Only the check function is captured for the worker; the outcome returns to this object's
    // thread through a queued call.
    m_workers.start([this, key, isRight = attempt.check.isRight] {
        const bool right = isRight();
        QMetaObject::invokeMethod(this, [this, key, right] { finish(key, right); }, Qt::QueuedConnection);
    });
}

void LoginGate::finish(const QString &key, bool right)
{
    // The attempt stays first in its queue while it is answered, so that an attempt the answer
    // lets in waits for its turn instead of starting a second check of the same source.
    const Attempt answered = m_queues[key].front();
    record(answered.source, right);
    if (answered.receiver)
        answered.done(right);
    m_queues[key].pop_front();
    runNext(key);
}

void LoginGate::record(const LoginSource &source, bool right)
{
    if (right) {
        m_throttle.recordSuccess(source);
        return;
    }
    const QString who = QStringLiteral("логин «%1», адрес %2").arg(loggedLogin(source.login), source.address.toString());
    m_log(QStringLiteral("Вход отклонен: неверный пароль, %1.").arg(who));
    if (const qint64 delay = m_throttle.recordFailure(source); delay > 0) {
        m_log(QStringLiteral("Вход заблокирован на %1 с: %2, неверных паролей подряд: %3.")
                  .arg(seconds(delay), who)
                  .arg(m_throttle.failures(source)));
    }
}

}  // namespace timetable::schoolserver
