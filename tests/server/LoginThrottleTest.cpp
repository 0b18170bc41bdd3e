/*
 * Checks LoginThrottle's rules on a clock the fixture sets. Failures are counted per login and
 * address, a delay starts at the fifth and doubles up to a cap, and a success clears the count.
 * Counts are forgotten a day after the last failure, and the table of entries stays bounded.
 * recordFailure returns the delay it starts, and remainingDelayMs what is left of it at the
 * current time.
 */
#include "LoginThrottle.h"

#include <gtest/gtest.h>

using namespace timetable::schoolserver;

namespace {

const QHostAddress kClient(QStringLiteral("192.168.1.20"));
const QHostAddress kOtherClient(QStringLiteral("192.168.1.21"));
const LoginSource kGuessed{QStringLiteral("ivanova"), kClient};

// A throttle on a clock that only the test moves.
struct ThrottleFixture {
    // Default ThrottleRules unless a test passes its own.
    explicit ThrottleFixture(ThrottleRules rules = {}) : throttle([this] { return now; }, rules) {}
    qint64 failAfterDelay(const LoginSource &source)
    {
        // Moves the clock past any running delay first, so each failure counts as a new attempt
        // made after waiting.
        now += throttle.remainingDelayMs(source);
        return throttle.recordFailure(source);
    }
    qint64 now = 1'000'000;
    LoginThrottle throttle;
};

TEST(LoginThrottle, FiveWrongPasswordsStartADelayThatDoublesUpToFifteenMinutes)
{
    ThrottleFixture f;
    const struct {
        int failure;
        qint64 delayMs;
    } expected[] = {{1, 0},      {2, 0},      {3, 0},       {4, 0},       {5, 1000},    {6, 2000},   {7, 4000},
                    {8, 8000},   {9, 16000},  {10, 32000},  {11, 64000},  {12, 128000}, {13, 256000},
                    {14, 512000}, {15, 900000}, {16, 900000}, {40, 900000}, {200, 900000}};
    int failures = 0;
    for (const auto &step : expected) {
        qint64 delay = 0;
        // The steps skip counts, so the loop records the failures in between and keeps the delay
        // of the last one.
        while (failures < step.failure) {
            delay = f.failAfterDelay(kGuessed);
            ++failures;
        }
        EXPECT_EQ(delay, step.delayMs) << step.failure;
        EXPECT_EQ(f.throttle.remainingDelayMs(kGuessed), step.delayMs) << step.failure;
        EXPECT_EQ(f.throttle.failures(kGuessed), step.failure);
    }
}

TEST(LoginThrottle, TheDelayRunsOutOnTheClockAndARightPasswordClearsTheCount)
{
    ThrottleFixture f;
    for (int i = 0; i < 6; ++i)
        f.failAfterDelay(kGuessed);
    // Six failures give 2000 ms, which the clock then counts down.
    EXPECT_EQ(f.throttle.remainingDelayMs(kGuessed), 2000);
    f.now += 1500;
    EXPECT_EQ(f.throttle.remainingDelayMs(kGuessed), 500);
    f.now += 500;
    EXPECT_EQ(f.throttle.remainingDelayMs(kGuessed), 0);
    f.throttle.recordSuccess(kGuessed);
    EXPECT_EQ(f.throttle.failures(kGuessed), 0);
    // After a success the next failure is a first one again, with no delay.
    EXPECT_EQ(f.throttle.recordFailure(kGuessed), 0);  // four more are free again
}

TEST(LoginThrottle, OnlyTheSameLoginFromTheSameAddressIsHeldBack)
{
    ThrottleFixture f;
    for (int i = 0; i < 5; ++i)
        f.failAfterDelay(kGuessed);
    EXPECT_GT(f.throttle.remainingDelayMs(kGuessed), 0);
    EXPECT_EQ(f.throttle.remainingDelayMs({QStringLiteral("ivanova"), kOtherClient}), 0);
    EXPECT_EQ(f.throttle.remainingDelayMs({QStringLiteral("petrov"), kClient}), 0);
    // Logins are compared with case, so an upper-case login is a separate entry.
    EXPECT_EQ(f.throttle.remainingDelayMs({QStringLiteral("IVANOVA"), kClient}), 0);
}

TEST(LoginThrottle, ACountIsForgottenADayAfterItsLastWrongPasswordNotBefore)
{
    ThrottleFixture f;
    for (int i = 0; i < 20; ++i)
        f.failAfterDelay(kGuessed);
    // Waiting a lock-out out keeps the count.
    f.now += 900000;
    // The twenty-first failure still gets the cap, so waiting did not reset the count.
    EXPECT_EQ(f.throttle.recordFailure(kGuessed), 900000);
    // One millisecond short of a day after that failure the count is kept; at exactly a day it is
    // gone.
    f.now += 24 * 60 * 60 * 1000 - 1;
    EXPECT_EQ(f.throttle.failures(kGuessed), 21);
    f.now += 1;
    EXPECT_EQ(f.throttle.failures(kGuessed), 0);
    EXPECT_EQ(f.throttle.recordFailure(kGuessed), 0);
}

TEST(LoginThrottle, TheTableStaysBoundedDroppingForgottenThenOldestEntries)
{
    ThrottleRules rules;
    // Room for three entries, each forgotten 10 s after its last failure.
    rules.maxEntries = 3;
    rules.forgetAfterMs = 10000;
    ThrottleFixture f(rules);
    const auto source = [](int n) { return LoginSource{QStringLiteral("user%1").arg(n), kClient}; };
    for (int n = 0; n < 3; ++n) {
        f.throttle.recordFailure(source(n));
        f.now += 100;
    }
    // A fourth entry with none yet forgotten pushes out the earliest recorded one.
    f.throttle.recordFailure(source(3));
    EXPECT_EQ(f.throttle.size(), 3);
    EXPECT_EQ(f.throttle.failures(source(0)), 0);  // the oldest went
    EXPECT_EQ(f.throttle.failures(source(1)), 1);
    EXPECT_EQ(f.throttle.failures(source(3)), 1);

    // With every older entry forgotten, the new ones replace them instead of pushing each other
    // out.
    f.now += 20000;  // all forgotten
    for (int n = 10; n < 13; ++n)
        f.throttle.recordFailure(source(n));
    EXPECT_EQ(f.throttle.size(), 3);
    for (int n = 10; n < 13; ++n)
        EXPECT_EQ(f.throttle.failures(source(n)), 1) << n;
}

TEST(LoginThrottle, LoginsLongerThanAnyRealOneShareOneEntry)
{
    ThrottleFixture f;
    // Both long logins share their first 65 characters and count as one entry under that
    // 65-character login, while a 64-character one stays separate.
    const QString longLogin(65, QLatin1Char('a'));
    f.throttle.recordFailure({longLogin + QStringLiteral("x"), kClient});
    f.throttle.recordFailure({longLogin + QString(100000, QLatin1Char('y')), kClient});
    EXPECT_EQ(f.throttle.size(), 1);
    EXPECT_EQ(f.throttle.failures({longLogin, kClient}), 2);
    EXPECT_EQ(f.throttle.failures({QString(64, QLatin1Char('a')), kClient}), 0);
}

}  // namespace
