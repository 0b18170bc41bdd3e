/*
 * Tests LoginGate, which runs a PasswordCheck for a login and address under a LoginThrottle and
 * reports the outcome to a callback tied to a receiver object. GateFixture provides the throttle
 * on a clock the test sets, a log list, a semaphore that holds slow checks until the test releases
 * them, and a receiver. Quick checks are answered before check returns, while Slow ones run on a
 * worker. The tests cover answering others meanwhile, one check at a time per login and address,
 * receivers deleted before their turn, failure counting and log lines.
 */
#include "LoginGate.h"

#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

using namespace timetable::schoolserver;

namespace {

const QHostAddress kClient(QStringLiteral("10.0.0.7"));

// A gate over a throttle on a clock that only the test moves, with the log kept.
struct GateFixture {
    PasswordCheck quick(bool right) { return {PasswordCheck::Cost::Quick, [right] { return right; }}; }
    // Answers `right` once the test releases it, on a worker.
    PasswordCheck held(bool right)
    {
        return {PasswordCheck::Cost::Slow, [this, right] {
                    // Blocks the worker until the test calls release, so the test decides when the
                    // check ends.
                    release.acquire();
                    return right;
                }};
    }
    std::function<void(bool)> into(QList<bool> &outcomes)
    {
        // The list is captured by reference, so it must outlive every callback the gate may still
        // call.
        return [&outcomes](bool right) { outcomes << right; };
    }

    qint64 now = 0;
    // The clock reads now, which stays 0 unless a test moves it, so no delay runs out on its own.
    LoginThrottle throttle{[this] { return now; }};
    QStringList logged;
    QSemaphore release;
    QObject receiver;
    // Declared after the throttle and the log, so both exist when the gate is built.
    LoginGate gate{throttle, [this](const QString &line) { logged << line; }};
};

TEST(LoginGate, ASlowCheckRunsOnAWorkerWhileTheEventLoopAnswersOthers)
{
    GateFixture f;
    QList<bool> slow;
    QList<bool> quick;
    // The slow check blocks on the semaphore; the quick one for another login must still be
    // answered meanwhile.
    f.gate.check({QStringLiteral("ivanova"), kClient}, f.held(true), &f.receiver, f.into(slow));
    f.gate.check({QStringLiteral("petrov"), kClient}, f.quick(true), &f.receiver, f.into(quick));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !quick.isEmpty(); }, 5000));
    EXPECT_TRUE(slow.isEmpty());
    f.release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slow.isEmpty(); }, 5000));
    EXPECT_EQ(slow, QList<bool>{true});
}

TEST(LoginGate, ChecksOfOneLoginFromOneAddressRunOneAfterAnother)
{
    GateFixture f;
    const LoginSource source{QStringLiteral("ivanova"), kClient};
    QList<bool> outcomes;
    std::atomic<int> running = 0;
    std::atomic<int> mostAtOnce = 0;
    // Counts how many checks are inside at once; each one blocks until released and then fails.
    const PasswordCheck counted{PasswordCheck::Cost::Slow, [&] {
                                    mostAtOnce = std::max(mostAtOnce.load(), ++running);
                                    f.release.acquire();
                                    --running;
                                    return false;
                                }};
    for (int i = 0; i < 3; ++i)
        f.gate.check(source, counted, &f.receiver, f.into(outcomes));
    // Releasing all three at once would let them overlap if the gate ran them in parallel; a peak
    // of 1 shows it queues them.
    f.release.release(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 3; }, 5000));
    EXPECT_EQ(mostAtOnce.load(), 1);
    EXPECT_EQ(f.throttle.failures(source), 3);
}

TEST(LoginGate, AClientThatWentBeforeItsTurnIsNeitherCheckedNorAnswered)
{
    GateFixture f;
    const LoginSource source{QStringLiteral("ivanova"), kClient};
    QList<bool> first;
    QList<bool> gone;
    QList<bool> last;
    auto leaving = std::make_unique<QObject>();
    bool goneChecked = false;
    f.gate.check(source, f.held(false), &f.receiver, f.into(first));
    // Queued behind the held check and bound to a receiver that is deleted before its turn comes.
    f.gate.check(source, {PasswordCheck::Cost::Slow, [&] { return goneChecked = true; }}, leaving.get(), f.into(gone));
    f.gate.check(source, f.quick(true), &f.receiver, f.into(last));
    leaving.reset();
    f.release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !last.isEmpty(); }, 5000));
    EXPECT_EQ(first, QList<bool>{false});
    // Nothing was delivered for the deleted receiver, and its check never ran.
    EXPECT_TRUE(gone.isEmpty());
    EXPECT_FALSE(goneChecked);
    EXPECT_EQ(f.throttle.failures(source), 0);  // the right password cleared the count
}

TEST(LoginGate, AWrongPasswordIsCountedEvenWhenItsClientHasGone)
{
    GateFixture f;
    const LoginSource source{QStringLiteral("ivanova"), kClient};
    auto leaving = std::make_unique<QObject>();
    QList<bool> outcomes;
    f.gate.check(source, f.held(false), leaving.get(), f.into(outcomes));
    leaving.reset();
    f.release.release();
    // The failure is recorded even though the receiver was deleted before the check ended, so
    // leaving does not avoid the count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.throttle.failures(source) == 1; }, 5000));
    EXPECT_TRUE(outcomes.isEmpty());
}

TEST(LoginGate, LogsEachRefusalAndLockOutWithAddressAndLoginOnly)
{
    GateFixture f;
    // A line feed in the login is logged as '?', so a login cannot add log lines of its own.
    const LoginSource source{QStringLiteral("iva\nnova"), kClient};
    QList<bool> outcomes;
    for (int i = 0; i < 5; ++i)
        f.gate.check(source, {PasswordCheck::Cost::Quick, [] { return false; }}, &f.receiver, f.into(outcomes));
    ASSERT_EQ(outcomes.size(), 5);
    // Five refusal lines, plus one lock-out line at the fifth failure.
    ASSERT_EQ(f.logged.size(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.logged[i], QStringLiteral("Вход отклонен: неверный пароль, логин «iva?nova», адрес 10.0.0.7."));
    EXPECT_EQ(f.logged[5], QStringLiteral("Вход заблокирован на 1 с: логин «iva?nova», адрес 10.0.0.7, "
                                          "неверных паролей подряд: 5."));
    // Another login is not held back, and its right password adds no line.
    f.gate.check({QStringLiteral("ivanova"), kClient}, f.quick(true), &f.receiver, f.into(outcomes));
    EXPECT_EQ(f.logged.size(), 6);  // a right password is not logged
}

}  // namespace
