#include "ConnectionPool.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace timetable::schoolserver;

namespace {

// A port whose connections the test takes one by one, without the event loop running, as a
// busy server does when a client closes and connects again before the loop reaps the socket.
struct PoolFixture {
    PoolFixture()
    {
        ConnectionLimits limits;
        limits.maxConnectionsPerAddress = 2;
        pool = std::make_unique<ConnectionPool>(limits, 30000);
        server.listen(QHostAddress::LocalHost);
    }
    // A client's connection as the pool takes it; nothing when the pool refused it.
    QTcpSocket *connectClient()
    {
        clients.push_back(std::make_unique<QTcpSocket>());
        clients.back()->connectToHost(QHostAddress::LocalHost, server.serverPort());
        if (!clients.back()->waitForConnected(5000) || !server.waitForNewConnection(5000))
            return nullptr;
        return pool->takeNext(server);
    }
    // The client closes; the server's socket learns it, and is left for the loop to delete.
    void closeClient(std::size_t index, QTcpSocket *served)
    {
        clients.at(index)->disconnectFromHost();
        served->waitForReadyRead(5000);
        ASSERT_EQ(served->state(), QAbstractSocket::UnconnectedState);
    }

    std::unique_ptr<ConnectionPool> pool;
    QTcpServer server;
    std::vector<std::unique_ptr<QTcpSocket>> clients;
};

TEST(ConnectionPool, AClosedConnectionStopsCountingAgainstItsAddressAtOnce)
{
    PoolFixture f;
    QTcpSocket *first = f.connectClient();
    QTcpSocket *second = f.connectClient();
    ASSERT_TRUE(first && second);
    f.closeClient(0, first);
    f.closeClient(1, second);
    QTcpSocket *third = f.connectClient();
    ASSERT_NE(third, nullptr);
    QTcpSocket *fourth = f.connectClient();
    ASSERT_NE(fourth, nullptr);
    // Two open connections again: the address has its share.
    EXPECT_EQ(f.connectClient(), nullptr);
}

}  // namespace
