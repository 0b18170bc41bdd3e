/*
 * Keeps a bounded table of wrong-password counts per source key and turns each count into a
 * lock-out time. recordFailure resets an entry forgotten since its last failure, counts the
 * failure and sets lockedUntil from delayAfter; remainingDelayMs and failures treat a forgotten
 * entry as absent, and recordSuccess removes the entry.
 */
#include "LoginThrottle.h"

#include "ProtocolText.h"

#include <QElapsedTimer>

#include <algorithm>
#include <memory>

namespace timetable::schoolserver {

QString LoginSource::key() const
{
    // Address text holds no newline, so the first newline always marks where the login begins.
    return address.toString() + QLatin1Char('\n') + login.left(kMaxLoginLength + 1);
}

Clock steadyClock()
{
    // Shared, so every copy of the returned clock measures from the same start.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->elapsed(); };
}

LoginThrottle::LoginThrottle(Clock clock, ThrottleRules rules) : m_clock(std::move(clock)), m_rules(rules) {}

bool LoginThrottle::forgotten(const Entry &entry) const
{
    return m_clock() - entry.lastFailureAt >= m_rules.forgetAfterMs;
}

const LoginThrottle::Entry *LoginThrottle::liveEntry(const LoginSource &source) const
{
    const auto found = m_entries.constFind(source.key());
    if (found == m_entries.constEnd() || forgotten(*found))
        return nullptr;
    return &*found;
}

qint64 LoginThrottle::remainingDelayMs(const LoginSource &source) const
{
    const Entry *entry = liveEntry(source);
    return entry ? std::max<qint64>(0, entry->lockedUntil - m_clock()) : 0;
}

int LoginThrottle::failures(const LoginSource &source) const
{
    const Entry *entry = liveEntry(source);
    return entry ? entry->failures : 0;
}

qint64 LoginThrottle::delayAfter(int failures) const
{
    if (failures < m_rules.freeFailures)
        return 0;
    qint64 delay = m_rules.firstDelayMs;
    // With the default rules the fifth failure waits 1000 ms, the sixth 2000, the seventh 4000, up
    // to 900000; the loop stops at the cap, so a huge count cannot overflow.
    for (int doubled = m_rules.freeFailures; doubled < failures && delay < m_rules.maxDelayMs; ++doubled)
        delay *= 2;
    return std::min(delay, m_rules.maxDelayMs);
}

qint64 LoginThrottle::recordFailure(const LoginSource &source)
{
    const QString key = source.key();
    // Room is made only for a new key; an existing entry is updated in place.
    if (!m_entries.contains(key))
        makeRoom();
    Entry &entry = m_entries[key];
    if (forgotten(entry))
        entry = Entry{};
    const qint64 now = m_clock();
    ++entry.failures;
    entry.lastFailureAt = now;
    const qint64 delay = delayAfter(entry.failures);
    entry.lockedUntil = now + delay;
    return delay;
}

void LoginThrottle::recordSuccess(const LoginSource &source)
{
    m_entries.remove(source.key());
}

void LoginThrottle::makeRoom()
{
    if (m_entries.size() < m_rules.maxEntries)
        return;
    m_entries.removeIf([this](const auto &entry) { return forgotten(entry.value()); });
    if (m_entries.size() < m_rules.maxEntries)
        return;
    // When no entry is forgotten, the one with the earliest last failure goes, so the table stays
    // within maxEntries.
    const auto oldest = std::min_element(m_entries.cbegin(), m_entries.cend(), [](const Entry &a, const Entry &b) {
        return a.lastFailureAt < b.lastFailureAt;
    });
    m_entries.erase(oldest);
}

}  // namespace timetable::schoolserver
