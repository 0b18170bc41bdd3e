#pragma once

// Both ports of a server in this process, for the tests of what goes over its connections.

#include "DispatcherServer.h"
#include "HttpServer.h"
#include "LoginGate.h"
#include "LoginThrottle.h"
#include "ServerSecrets.h"

#include "ServerClient.h"
#include "TestFiles.h"

#include <QStringList>

#include <memory>

#include <gtest/gtest.h>

namespace timetable::test {

// Short limits so that the tests need not wait; the lock-outs of wrong passwords run on a clock
// that only the test moves, and the log is kept.
class ServerPortsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setShortLimits();
        start();
    }
    void setShortLimits()
    {
        limits.dispatcherTimeoutMs = 1500;
        limits.httpTimeoutMs = 1500;
        limits.refusalLingerMs = 300;
        limits.maxCommandBytes = 1000;
        limits.maxCommandsPerConnection = 3;
        limits.maxRequestHeadBytes = 512;
        limits.maxConnections = 3;
        limits.maxConnectionsPerAddress = 2;
    }
    void start()
    {
        using namespace timetable::schoolserver;
        auto opened = ServerStore::open(folder.path());
        ASSERT_TRUE(opened.ok());
        store = std::move(*opened);
        store->setUser(QStringLiteral("ivanova"), *hashPassword(QStringLiteral("пароль")));
        web = std::make_unique<WebService>(*store);
        http = std::make_unique<HttpServer>(*web, gate, limits);
        ASSERT_TRUE(http->listen(QHostAddress::LocalHost, 0));
        service = std::make_unique<DispatcherService>(*store, http->port());
        dispatcher = std::make_unique<DispatcherServer>(*service, gate, limits);
        ASSERT_TRUE(dispatcher->listen(QHostAddress::LocalHost, 0));
    }

    TempFolder folder;
    schoolserver::ConnectionLimits limits;
    qint64 now = 0;
    schoolserver::LoginThrottle throttle{[this] { return now; }};
    QStringList logged;
    schoolserver::LoginGate gate{throttle, [this](const QString &line) { logged << line; }};
    std::unique_ptr<schoolserver::ServerStore> store;
    std::unique_ptr<schoolserver::WebService> web;
    std::unique_ptr<schoolserver::HttpServer> http;
    std::unique_ptr<schoolserver::DispatcherService> service;
    std::unique_ptr<schoolserver::DispatcherServer> dispatcher;
};

}  // namespace timetable::test
