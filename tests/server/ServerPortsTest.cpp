/*
 * Checks the in-process dispatcher and HTTP servers built by ServerPortsTest by sending raw bytes
 * through ServerClient. The tests cover a full editor exchange on one connection, commands
 * arriving in pieces, refusals that close the connection, idle time-outs, full connection pools
 * and HTTP status codes. The numbers in the cases are set against the fixture's short limits:
 * 1000-byte commands, 3 commands per connection, 512-byte request heads, 3 connections with 2 per
 * address, and 1500 ms time-outs.
 */
#include "ServerPorts.h"

#include <QTest>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace timetable::schoolserver;
using timetable::test::ServerClient;
using timetable::test::ServerPortsTest;

namespace {

TEST_F(ServerPortsTest, TheEditorsExchangeRunsOnOneConnection)
{
    ServerClient client;
    ASSERT_TRUE(client.connectTo(dispatcher->port()));
    client.send(QStringLiteral("conecDispivanova;пароль\r\n").toUtf8());
    const QByteArray connected = client.reply();
    ASSERT_TRUE(connected.startsWith("conec")) << connected.toStdString();
    // Field 1 of the $-separated conec reply is the HTTP port the server is really listening on.
    EXPECT_EQ(connected.split('$').at(1), QByteArray::number(http->port()));
    client.send(QStringLiteral("zameVDispivanova;пароль;\r\n").toUtf8());
    EXPECT_EQ(client.reply(), "zameV");
    // The server leaves the connection open after a successful reply.
    EXPECT_TRUE(client.isOpen());  // the editor closes it
}

TEST_F(ServerPortsTest, ACommandMayArriveInPieces)
{
    ServerClient client;
    ASSERT_TRUE(client.connectTo(dispatcher->port()));
    const QByteArray line = QStringLiteral("zameVDispivanova;пароль;\r\n").toUtf8();
    client.send(line.left(5));
    // No reply comes within 300 ms while the line end is still missing.
    EXPECT_TRUE(client.reply(300).isEmpty());
    client.send(line.mid(5, 7));  // splits a Cyrillic letter
    EXPECT_TRUE(client.reply(300).isEmpty());
    client.send(line.mid(12));
    // The answer comes only once the final piece with the line end arrives.
    EXPECT_EQ(client.reply(), "zameV");
}

TEST_F(ServerPortsTest, AWrongLoginIsAnsweredThenTheConnectionCloses)
{
    ServerClient client;
    ASSERT_TRUE(client.connectTo(dispatcher->port()));
    // Two commands in one write: only the failed login is answered, and the second command is
    // dropped when the connection closes.
    client.send(QStringLiteral("conecDispivanova;неверный\r\nzameVDispivanova;пароль;\r\n").toUtf8());
    EXPECT_EQ(client.reply(), "error");
    EXPECT_TRUE(client.closedWithin(2000));
}

struct RefusedInput {
    const char *what;
    QByteArray bytes;
    // How many commands are answered with zameV before the refusal.
    int answeredBefore = 0;
};

class RefusedInputs : public ServerPortsTest, public ::testing::WithParamInterface<RefusedInput> {};

TEST_P(RefusedInputs, GetARefusalAndTheConnectionCloses)
{
    ServerClient client;
    ASSERT_TRUE(client.connectTo(dispatcher->port()));
    client.send(GetParam().bytes);
    const QString reply = QString::fromUtf8(client.reply());
    // For example, answeredBefore 3 expects "zameVzameVzameV" in front of the refusal text.
    const QString answers = QStringLiteral("zameV").repeated(GetParam().answeredBefore);
    EXPECT_TRUE(reply.startsWith(answers + QStringLiteral("soobsКоманда не принята"))) << reply.toStdString();
    EXPECT_TRUE(client.closedWithin(2000));
    // No refused input may leave a publication behind.
    EXPECT_TRUE(store->publications()->isEmpty());
}

// Cases: 1500 bytes exceed the 1000-byte limit before any line end arrives, 1001 bytes with an end
// exceed it too, and a fourth identical command exceeds the 3-command limit after three answers.
INSTANTIATE_TEST_SUITE_P(
    Every, RefusedInputs,
    ::testing::Values(RefusedInput{"line over the limit without an end", QByteArray(1500, 'a')},
                      RefusedInput{"line over the limit with an end", QByteArray(1001, 'a') + "\r\n"},
                      RefusedInput{"unknown command", "HELLO\r\n"},
                      RefusedInput{"not UTF-8", "conecDispivanova;\xff\xfe\r\n"},
                      RefusedInput{"binary", QByteArray("\x00\x01\x02\n", 4)},
                      RefusedInput{"too many commands",
                                   QStringLiteral("zameVDispivanova;пароль;\r\n").toUtf8().repeated(4), 3}),
    [](const ::testing::TestParamInfo<RefusedInput> &info) { return std::to_string(info.index); });

TEST_F(ServerPortsTest, AnIdleConnectionIsClosedAtItsTimeOut)
{
    ServerClient idle;
    ASSERT_TRUE(idle.connectTo(dispatcher->port()));
    // A partial command with no line end; only the 1500 ms dispatcher time-out can close it within
    // 3 s.
    idle.send("conecDisp");  // and never the rest
    EXPECT_TRUE(idle.closedWithin(3000));
    ServerClient web;
    ASSERT_TRUE(web.connectTo(http->port()));
    // An HTTP head without its closing blank line is closed by the 1500 ms HTTP time-out.
    web.send("GET / HTTP/1.1\r\n");
    EXPECT_TRUE(web.closedWithin(3000));
}

// Clients on other machines are stood for by other loopback addresses.
const QHostAddress kFirstClient(QStringLiteral("127.0.0.1"));
const QHostAddress kSecondClient(QStringLiteral("127.0.0.2"));
const QHostAddress kThirdClient(QStringLiteral("127.0.0.3"));

struct PoolCase {
    const char *what;
    QList<QHostAddress> open;
    QHostAddress extra;
};

class FullPools : public ServerPortsTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(FullPools, CloseTheNextConnectionAtOnce)
{
    // Each case runs on both ports, with a fresh set of clients for each.
    for (const quint16 port : {dispatcher->port(), http->port()}) {
        std::vector<std::unique_ptr<ServerClient>> open;
        for (const QHostAddress &from : GetParam().open) {
            open.push_back(std::make_unique<ServerClient>());
            ASSERT_TRUE(open.back()->connectTo(port, from));
        }
        // Gives the server time to register the open connections before the extra one arrives.
        QTest::qWait(100);
        ServerClient extra;
        // The result is not asserted; the check is only that the server closes this connection.
        extra.connectTo(port, GetParam().extra);
        EXPECT_TRUE(extra.closedWithin(1000)) << port;
        for (const auto &client : open)
            EXPECT_TRUE(client->isOpen()) << port;
    }
}

// Three connections from two addresses fill the pool of 3; two from one address use up that
// address's share of 2.
INSTANTIATE_TEST_SUITE_P(
    Every, FullPools,
    ::testing::Values(PoolCase{"all connections taken", {kFirstClient, kFirstClient, kSecondClient}, kThirdClient},
                      PoolCase{"one address took its share", {kFirstClient, kFirstClient}, kFirstClient}),
    [](const ::testing::TestParamInfo<PoolCase> &info) { return std::to_string(info.index); });

TEST_F(ServerPortsTest, TheHttpPortAnswersOneRequestAndRefusesBadOnes)
{
    store->publish({QDate(2026, 12, 14), QStringLiteral("Школа"), QStringLiteral("5А$||Алгебра$12$Иванова$|")});
    const auto page = timetable::test::httpGet(http->port(), "/14.12.2026");
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(QString::fromUtf8(page.body).contains(QStringLiteral("Алгебра")));
    // Content-Length must equal the number of body bytes actually received.
    EXPECT_TRUE(page.head.contains("Content-Length: " + QByteArray::number(page.body.size())));

    // A 600-byte header exceeds the 512-byte head limit and gets 431.
    EXPECT_EQ(timetable::test::httpRequest(http->port(), "GET / HTTP/1.1\r\nX: " + QByteArray(600, 'a') + "\r\n\r\n").status, 431);
    // Bytes that are not an HTTP request line get 400, POST gets 405, and the notes file without
    // credentials gets 401.
    EXPECT_EQ(timetable::test::httpRequest(http->port(), "\x16\x03\x01 garbage\r\n\r\n").status, 400);
    EXPECT_EQ(timetable::test::httpRequest(http->port(), "POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc").status, 405);
    const auto notes = timetable::test::httpGet(http->port(), "/zametki/data.ini");
    EXPECT_EQ(notes.status, 401);
}

}  // namespace
