/*
 * Starts the given program with `run` on a folder and both ports set to 0, then reads the two
 * ports it chose from its first output line. ready() is true only when both were parsed. tool()
 * runs other commands on the same folder as separate processes. The destructor kills the server.
 */
#pragma once

// For test programs that start the built timetable-server.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

namespace timetable::test {

// timetable-server run on a folder, listening on free ports; stopped when the object goes.
class ServerProcess {
public:
    ServerProcess(const QString &program, const QString &folder) : m_program(program), m_folder(folder)
    {
        m_process.start(program, {QStringLiteral("run"), QStringLiteral("--folder"), folder, QStringLiteral("--port"),
                                  QStringLiteral("0"), QStringLiteral("--http-port"), QStringLiteral("0")});
        // Waits up to 30 seconds for a whole line or for the process to end. After a failed start
        // or an early exit nothing is read and both ports stay 0.
        QTest::qWaitFor([this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }, 30000);
        static const QRegularExpression ready(
            QStringLiteral("^Сервер запущен: диспетчер порт (\\d+), HTTP порт (\\d+)\n$"));
        // Only the first line is matched. Any other text leaves the ports at 0, and ready()
        // reports it.
        const QRegularExpressionMatch match = ready.match(QString::fromUtf8(m_process.readLine()));
        if (match.hasMatch()) {
            dispatcherPort = quint16(match.captured(1).toUInt());
            httpPort = quint16(match.captured(2).toUInt());
        }
    }
    ~ServerProcess()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    bool ready() const { return dispatcherPort != 0 && httpPort != 0; }

    // One of the server's other commands on the same folder; true when it succeeded.
    bool tool(QStringList args, const QByteArray &input = {}) const
    {
        QProcess process;
        // The folder option goes right after the command name, so `args` must begin with the
        // command. For example, {"add-user", login} becomes add-user --folder <folder> login.
        args.insert(1, QStringLiteral("--folder"));
        args.insert(2, m_folder);
        process.start(m_program, args);
        process.write(input);
        process.closeWriteChannel();
        // A timeout, a crash or a nonzero exit code all count as failure.
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    bool addUser(const QString &login, const QString &password) const
    {
        // The password is given on standard input, ended by a newline.
        return tool({QStringLiteral("add-user"), login}, (password + QLatin1Char('\n')).toUtf8());
    }
    bool addNote(const QString &date, const QString &author, const QString &position, const QString &text,
                 const QString &colour) const
    {
        return tool({QStringLiteral("add-note"), QStringLiteral("--date"), date, QStringLiteral("--author"), author,
                     QStringLiteral("--position"), position, QStringLiteral("--text"), text, QStringLiteral("--colour"),
                     colour});
    }

    quint16 dispatcherPort = 0;
    quint16 httpPort = 0;

private:
    QString m_program;
    QString m_folder;
    QProcess m_process;
};

}  // namespace timetable::test
