#pragma once

#include <QHash>
#include <QHostAddress>
#include <QString>

#include <functional>

namespace timetable::schoolserver {

// Milliseconds on a clock that never goes back.
using Clock = std::function<qint64()>;
Clock steadyClock();

// A login as tried from one client address.
struct LoginSource {
    QString login;
    QHostAddress address;

    // No real login is longer than the limit, so a longer one is cut just past it: every real
    // login keeps a key of its own and a sender of huge logins cannot grow a table's memory.
    QString key() const;
};

struct ThrottleRules {
    int freeFailures = 5;  // wrong passwords in a row before the first delay
    qint64 firstDelayMs = 1000;
    qint64 maxDelayMs = 15 * 60 * 1000;
    // Far beyond the longest delay, so that waiting a lock-out out does not wipe the count.
    qint64 forgetAfterMs = 24 * 60 * 60 * 1000;
    int maxEntries = 10000;
};

// Wrong passwords per login and address, and the lock-outs they earn: from the last free
// failure on, each wrong password holds the answers of that login to that address back for a
// delay that doubles up to a cap. A right password clears the count. The table is bounded:
// entries are forgotten a day after their last wrong password, the oldest first when it is full.
class LoginThrottle {
public:
    explicit LoginThrottle(Clock clock = steadyClock(), ThrottleRules rules = {});

    // How much longer answers to this source are held back; 0 when they are not.
    qint64 remainingDelayMs(const LoginSource &source) const;
    // A wrong password: the delay it starts, 0 when none.
    qint64 recordFailure(const LoginSource &source);
    // Wrong passwords in a row so far.
    int failures(const LoginSource &source) const;
    void recordSuccess(const LoginSource &source);
    qsizetype size() const { return m_entries.size(); }

private:
    struct Entry {
        int failures = 0;
        qint64 lastFailureAt = 0;
        qint64 lockedUntil = 0;
    };

    const Entry *liveEntry(const LoginSource &source) const;
    bool forgotten(const Entry &entry) const;
    qint64 delayAfter(int failures) const;
    void makeRoom();

    Clock m_clock;
    ThrottleRules m_rules;
    QHash<QString, Entry> m_entries;
};

}  // namespace timetable::schoolserver
