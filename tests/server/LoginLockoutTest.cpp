/*
 * Runs the server ports over sockets to check the lock-out end to end. Five wrong connect
 * passwords from one address hold back that login from that address, while other addresses and
 * logins are still served. The notes HTTP service counts against the same throttle. The throttle
 * reads the fixture's now, so a delay ends only when a test or a timer moves that clock; long port
 * timeouts keep held connections open meanwhile.
 */
#include "ServerPorts.h"

#include <QTest>
#include <QTimer>

using namespace timetable::schoolserver;
using timetable::test::basicAuthorization;
using timetable::test::exchange;
using timetable::test::httpGet;
using timetable::test::ServerClient;

namespace {

const QHostAddress kGuesser(QStringLiteral("127.0.0.1"));
const QHostAddress kColleague(QStringLiteral("127.0.0.2"));
const QString kWrong = QStringLiteral("угадайка7");
const QByteArray kWrongConnect = QStringLiteral("conecDispivanova;угадайка7").toUtf8();
const QByteArray kRightConnect = QStringLiteral("conecDispivanova;пароль").toUtf8();

// Connections that live long enough to be held back for a while.
class LoginLockoutTest : public timetable::test::ServerPortsTest {
protected:
    void SetUp() override
    {
        // The limits are short otherwise, but connections must outlast a held-back answer, hence
        // the raised timeouts.
        setShortLimits();
        limits.dispatcherTimeoutMs = 20000;
        limits.httpTimeoutMs = 20000;
        start();
    }
    void guessFiveTimes()
    {
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(exchange(dispatcher->port(), kWrongConnect), "error") << i;
    }
    // Moves the throttle's clock past the first delay once the held answer has had time to come.
    void endTheDelayLater(bool &ended)
    {
        // After 1.5 s of real time the clock moves 1000 ms, the first delay's length. ended shows
        // whether the held answer had to wait for it.
        QTimer::singleShot(1500, [this, &ended] {
            ended = true;
            now += 1000;
        });
    }
};

TEST_F(LoginLockoutTest, AfterFiveWrongPasswordsEvenTheRightOneIsAnsweredOnlyAfterTheDelay)
{
    guessFiveTimes();
    ServerClient held;
    ASSERT_TRUE(held.connectTo(dispatcher->port(), kGuesser));
    // Sent from the guessing address, so this right password waits out the delay.
    held.send(kRightConnect + "\r\n");
    bool ended = false;
    endTheDelayLater(ended);

    // Meanwhile the same login from another address and another login from this one are served.
    ServerClient colleague;
    ASSERT_TRUE(colleague.connectTo(dispatcher->port(), kColleague));
    colleague.send(kRightConnect + "\r\n");
    // The same login from another address is not held back.
    EXPECT_TRUE(colleague.reply().startsWith("conec"));
    // Another login from the guessing address is checked at once, here refused.
    EXPECT_EQ(exchange(dispatcher->port(), "conecDisppetrov;x"), "error");
    // Both were served before the timer fired.
    EXPECT_FALSE(ended);

    const QByteArray answer = held.reply(10000);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(answer.startsWith("conec")) << answer.toStdString();
    // The right password cleared the count.
    EXPECT_EQ(throttle.failures({QStringLiteral("ivanova"), kGuesser}), 0);
}

TEST_F(LoginLockoutTest, EachRefusalAndTheLockOutAreLoggedWithoutThePassword)
{
    guessFiveTimes();
    const QString who = QStringLiteral("логин «ivanova», адрес 127.0.0.1");
    ASSERT_EQ(logged.size(), 6) << logged.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(logged[i], QStringLiteral("Вход отклонен: неверный пароль, %1.").arg(who));
    EXPECT_EQ(logged[5], QStringLiteral("Вход заблокирован на 1 с: %1, неверных паролей подряд: 5.").arg(who));
    // The wrong password never appears in the log.
    for (const QString &line : logged)
        EXPECT_FALSE(line.contains(kWrong));
}

TEST_F(LoginLockoutTest, TheNotesServiceCountsAndHoldsBackWrongPasswordsToo)
{
    const QString notes = notesPassword(store->serverKey(), QStringLiteral("ivanova"),
                                        store->passwordHash(QStringLiteral("ivanova"))->value());
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(httpGet(http->port(), "/zametki/data.ini", basicAuthorization(QStringLiteral("ivanova"), kWrong)).status, 401);
    EXPECT_EQ(throttle.failures({QStringLiteral("ivanova"), kGuesser}), 5);
    EXPECT_EQ(logged.size(), 6);
    bool ended = false;
    endTheDelayLater(ended);
    // The right notes password is held until the timer moves the clock, then gets 200.
    EXPECT_EQ(httpGet(http->port(), "/zametki/data.ini", basicAuthorization(QStringLiteral("ivanova"), notes)).status, 200);
    EXPECT_TRUE(ended);
}

TEST_F(LoginLockoutTest, AClientThatLeavesWhileHeldBackIsForgottenAndTheNextIsServed)
{
    guessFiveTimes();
    {
        ServerClient leaving;
        ASSERT_TRUE(leaving.connectTo(dispatcher->port(), kGuesser));
        leaving.send(kRightConnect + "\r\n");
        // The client waits while held back, then disconnects as the block ends.
        QTest::qWait(200);
    }
    QTest::qWait(200);
    // The clock passes the delay only after the first client left; the next right connect from
    // that address is answered.
    now += 1000;
    EXPECT_TRUE(exchange(dispatcher->port(), kRightConnect).startsWith("conec"));
}

}  // namespace
