/*
 * Drives DispatcherClient against a FakeDispatcher on the loopback address, recording every
 * emitted text and failure and comparing them once the awaited condition holds. Each test makes a
 * fresh peer and client, calls send, then lets the event loop run through QTest::qWaitFor or qWait
 * rather than blocking calls. Replies are cut into texts by when bytes arrive relative to the
 * client's polls, not by their content. Waits are sized from kPollIntervalMs, kReadTimeoutMs and
 * kConnectTimeoutMs, so changing those constants moves the tests' timing with them.
 */
#include "FakeDispatcher.h"

#include "server/DispatcherClient.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// Host string handed to every send; the peer listens on the same machine.
const QString kLocal = QStringLiteral("127.0.0.1");

// The client with what it handed on: every text and every failure.
struct RecordedClient {
    // The signals are connected here, before any send, so nothing emitted after the first send can
    // be missed.
    RecordedClient()
    {
        QObject::connect(&client, &DispatcherClient::replyReceived, [this](const QString &text) { texts << text; });
        QObject::connect(&client, &DispatcherClient::failed,
                         [this](CommandPurpose purpose, LinkFailure failure) { failures << std::pair{purpose, failure}; });
    }
    DispatcherClient client;
    QStringList texts;
    // Failures in the order they were emitted, each with the purpose of the command it belongs to.
    QList<std::pair<CommandPurpose, LinkFailure>> failures;
};

TEST(DispatcherClient, SendsUtf8LinesOnOneConnection)
{
    FakeDispatcher peer;
    RecordedClient c;
    // Both sends use the same client, so the later check that the peer saw a single connection
    // shows the second command reused the first connection.
    c.client.send(kLocal, peer.port(), QStringLiteral("conecDispзавуч;1"), CommandPurpose::Exchange);
    c.client.send(kLocal, peer.port(), QStringLiteral("zameVDispзавуч;1;"), CommandPurpose::Exchange);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().size() == 2; }, 5000));
    EXPECT_EQ(peer.lines(), (QList<QByteArray>{QStringLiteral("conecDispзавуч;1").toUtf8(),
                                               QStringLiteral("zameVDispзавуч;1;").toUtf8()}));
    // lines() holds the commands without their terminator, while received is the raw bytes, which
    // must end in CR LF.
    EXPECT_TRUE(peer.received.endsWith("\r\n"));
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_TRUE(c.client.polling());
}

TEST(DispatcherClient, AReplyArrivingWithinOnePollIsOneText)
{
    FakeDispatcher peer;
    RecordedClient c;
    c.client.send(kLocal, peer.port(), QStringLiteral("publlDisp"), CommandPurpose::Request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().size() == 1; }, 5000));
    // Two writes, the second beginning inside a letter.
    const QByteArray reply = QStringLiteral("soobsГотово").toUtf8();
    // left(7) is the five ASCII bytes plus the two UTF-8 bytes of the first Cyrillic letter;
    // mid(7) is the rest.
    peer.answer(reply.left(7));
    peer.answer(reply.mid(7));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.texts.isEmpty(); }, 5000));
    // Waiting two poll intervals after the first text gives a split reply time to show up as a
    // second text; the equality then proves both writes became one.
    QTest::qWait(DispatcherClient::kPollIntervalMs * 2);
    EXPECT_EQ(c.texts, QStringList{QStringLiteral("soobsГотово")});
}

TEST(DispatcherClient, AReplyInTwoPartsBetweenPollsIsTwoTexts)
{
    FakeDispatcher peer;
    RecordedClient c;
    c.client.send(kLocal, peer.port(), QStringLiteral("publlDisp"), CommandPurpose::Request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().size() == 1; }, 5000));
    peer.answer("soo");
    // Waiting for the first text before writing again puts "bs" into a later poll, so it becomes
    // its own text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.texts.isEmpty(); }, 5000));
    peer.answer("bs");
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.texts.size() == 2; }, 5000));
    EXPECT_EQ(c.texts, (QStringList{QStringLiteral("soo"), QStringLiteral("bs")}));
}

TEST(DispatcherClient, AServerThatNeverAnswersTimesOutWhileTheEventLoopRuns)
{
    FakeDispatcher peer;
    RecordedClient c;
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(20);
    QElapsedTimer clock;
    clock.start();
    c.client.send(kLocal, peer.port(), QStringLiteral("conecDisp"), CommandPurpose::Exchange);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.failures.isEmpty(); }, 10000));
    // 50 ms of slack below the read timeout allows for timer granularity.
    EXPECT_GE(clock.elapsed(), DispatcherClient::kReadTimeoutMs - 50);
    EXPECT_EQ(c.failures, (QList<std::pair<CommandPurpose, LinkFailure>>{{CommandPurpose::Exchange, LinkFailure::NoReply}}));
    // The window's events went on meanwhile: the ticks of a 20 ms timer kept coming.
    EXPECT_GE(ticks, DispatcherClient::kReadTimeoutMs / 20 / 2);
    // After the timeout the client is neither busy nor polling, so a new send starts from scratch.
    EXPECT_FALSE(c.client.busy());
    EXPECT_FALSE(c.client.polling());
}

TEST(DispatcherClient, AnUnreachableServerFailsEveryWaitingPurposeOnce)
{
    RecordedClient c;
    // A port from closedPort makes the connection attempt fail; three sends carry only two
    // distinct purposes.
    const quint16 port = closedPort();
    c.client.send(kLocal, port, QStringLiteral("conecDisp"), CommandPurpose::Exchange);
    c.client.send(kLocal, port, QStringLiteral("publlDisp"), CommandPurpose::Request);
    c.client.send(kLocal, port, QStringLiteral("pubdeDisp"), CommandPurpose::Request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.failures.size() == 2; }, 5000));
    // Waiting past the connect timeout shows that no further failure arrives, so each purpose
    // fails once even though two sends were Requests.
    QTest::qWait(DispatcherClient::kConnectTimeoutMs + 200);
    EXPECT_EQ(c.failures, (QList<std::pair<CommandPurpose, LinkFailure>>{
                              {CommandPurpose::Exchange, LinkFailure::Unreachable},
                              {CommandPurpose::Request, LinkFailure::Unreachable}}));
    EXPECT_FALSE(c.client.busy());
}

TEST(DispatcherClient, AReplyFollowedByTheServerClosingIsStillHandled)
{
    FakeDispatcher peer;
    RecordedClient c;
    // What the editor does with a final reply: it closes the connection.
    QObject::connect(&c.client, &DispatcherClient::replyReceived, [&] { c.client.disconnectFromServer(); });
    c.client.send(kLocal, peer.port(), QStringLiteral("pubdeDisp"), CommandPurpose::Request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().size() == 1; }, 5000));
    peer.answer("soobsСнято");
    peer.hangUp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.texts.isEmpty(); }, 5000));
    // Waiting past the read timeout shows the hang-up after the reply raises no NoReply.
    QTest::qWait(DispatcherClient::kReadTimeoutMs + 200);
    EXPECT_EQ(c.texts, QStringList{QStringLiteral("soobsСнято")});
    EXPECT_TRUE(c.failures.isEmpty());
}

TEST(DispatcherClient, AServerClosingWithoutAReplyIsNoReply)
{
    FakeDispatcher peer;
    RecordedClient c;
    c.client.send(kLocal, peer.port(), QStringLiteral("pubdeDisp"), CommandPurpose::Request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().size() == 1; }, 5000));
    peer.hangUp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.failures.isEmpty(); }, 5000));
    EXPECT_EQ(c.failures, (QList<std::pair<CommandPurpose, LinkFailure>>{{CommandPurpose::Request, LinkFailure::NoReply}}));
    EXPECT_TRUE(c.texts.isEmpty());
}

TEST(DispatcherClient, TextThatEndsNothingFollowedBySilenceIsNoFinalReply)
{
    FakeDispatcher peer;
    RecordedClient c;
    c.client.send(kLocal, peer.port(), QStringLiteral("pubdeDisp"), CommandPurpose::Request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().size() == 1; }, 5000));
    // The text is still handed on, yet with silence after it the client also reports NoFinalReply
    // and is no longer busy.
    peer.answer("errorX");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.failures.isEmpty(); }, 5000));
    EXPECT_EQ(c.texts, QStringList{QStringLiteral("errorX")});
    EXPECT_EQ(c.failures,
              (QList<std::pair<CommandPurpose, LinkFailure>>{{CommandPurpose::Request, LinkFailure::NoFinalReply}}));
    EXPECT_FALSE(c.client.busy());
}

}  // namespace
}  // namespace timetable::test
