#include "DispatcherServer.h"

#include <QStringDecoder>
#include <QTcpSocket>

#include <memory>
#include <optional>

namespace timetable::schoolserver {

namespace {

QByteArray withoutLineEnd(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Nothing when the line is not UTF-8.
std::optional<QString> decodedLine(const QByteArray &line)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(line);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

}  // namespace

DispatcherServer::DispatcherServer(DispatcherService &service, const ConnectionLimits &limits, QObject *parent)
    : QObject(parent), m_service(service), m_limits(limits),
      m_pool(limits, limits.dispatcherTimeoutMs)
{
    connect(&m_server, &QTcpServer::newConnection, this, &DispatcherServer::accept);
}

bool DispatcherServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

void DispatcherServer::accept()
{
    while (QTcpSocket *socket = m_pool.takeNext(m_server)) {
        // The line end of the longest command still fits.
        socket->setReadBufferSize(m_limits.maxCommandBytes + 2);
        auto answered = std::make_shared<int>(0);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, answered] { readCommands(socket, *answered); });
    }
}

DispatcherReply DispatcherServer::replyTo(const QByteArray &line, int answered)
{
    if (line.size() > m_limits.maxCommandBytes)
        return DispatcherService::refusal(QStringLiteral("Команда не принята: она слишком длинная."));
    // Each command checks a password, which is slow on purpose: one connection gets a few.
    if (answered >= m_limits.maxCommandsPerConnection)
        return DispatcherService::refusal(QStringLiteral("Команда не принята: слишком много команд за одно соединение."));
    const std::optional<QString> text = decodedLine(line);
    if (!text)
        return DispatcherService::refusal(QStringLiteral("Команда не принята: текст не в кодировке UTF-8."));
    return m_service.answer(*text);
}

void DispatcherServer::readCommands(QTcpSocket *socket, int &answered)
{
    while (socket->canReadLine()) {
        const DispatcherReply reply = replyTo(withoutLineEnd(socket->readLine()), answered++);
        socket->write(reply.text);
        if (reply.refusal) {
            stopReading(socket);
            return;
        }
    }
    // A full buffer without a line end.
    if (socket->bytesAvailable() > m_limits.maxCommandBytes) {
        socket->write(replyTo(socket->readAll(), answered).text);
        stopReading(socket);
    }
}

void DispatcherServer::stopReading(QTcpSocket *socket)
{
    disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    ConnectionPool::closeAfter(socket, m_limits.refusalLingerMs);
}

}  // namespace timetable::schoolserver
