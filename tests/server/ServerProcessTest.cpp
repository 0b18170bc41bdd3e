/*
 * Runs the built timetable-server executable as a child process. runTool runs its one-shot
 * subcommands with text on standard input, and RunningServer starts the run subcommand, whose
 * first output line gives the ports it chose. Each test gets a fresh folder with one user added in
 * SetUp, then talks to the process over real sockets through the ServerClient helpers. It checks
 * replies, HTTP statuses, log lines on standard error and exit codes; state passes between tool
 * runs and the running server through the folder.
 */
#include "ServerClient.h"
#include "TestFiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace timetable::test;

namespace {

const QString kProgram = QStringLiteral(TIMETABLE_SERVER_PROGRAM);

struct ToolRun {
    // Stays -1 when the tool does not finish within 30 s.
    int code = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QStringList &args, const QByteArray &input = {})
{
    QProcess process;
    process.start(kProgram, args);
    process.write(input);
    // Closing the write channel gives a tool that reads standard input an end of input, so it does
    // not wait for more.
    process.closeWriteChannel();
    ToolRun run;
    if (!process.waitForFinished(30000))
        return run;
    run.code = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The server started as its README says, on free ports.
class RunningServer {
public:
    explicit RunningServer(const QString &folder, const QStringList &extra = {})
    {
        // Port 0 for both listeners lets the system choose free ports, which the ready line then
        // reports.
        m_process.start(kProgram, QStringList{QStringLiteral("run"), QStringLiteral("--folder"), folder,
                                              QStringLiteral("--port"), QStringLiteral("0"),
                                              QStringLiteral("--http-port"), QStringLiteral("0")}
                                      + extra);
        // If neither a line nor an exit comes within 30 s, both ports stay 0 and the tests'
        // nonzero assertions fail.
        if (!QTest::qWaitFor([this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; },
                             30000))
            return;
        readyLine = QString::fromUtf8(m_process.readLine());
        // If the process writes anything else first, or exits, the match fails and the ports stay
        // 0.
        static const QRegularExpression ready(QStringLiteral("^Сервер запущен: диспетчер порт (\\d+), HTTP порт (\\d+)\n$"));
        const QRegularExpressionMatch match = ready.match(readyLine);
        if (match.hasMatch()) {
            dispatcherPort = quint16(match.captured(1).toUInt());
            httpPort = quint16(match.captured(2).toUInt());
        }
    }
    ~RunningServer()
    {
        // Waits after killing so the process has ended before the test's folder is removed.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    // What the server has written to standard error so far.
    QString log()
    {
        // Each read drains the process's buffer, so the text is accumulated and every call returns
        // everything written so far.
        m_log += QString::fromUtf8(m_process.readAllStandardError());
        return m_log;
    }

    QString readyLine;
    quint16 dispatcherPort = 0;
    quint16 httpPort = 0;

private:
    QProcess m_process;
    QString m_log;
};

class ServerProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // add-user reads the password as a line from standard input.
        const ToolRun added = runTool({QStringLiteral("add-user"), QStringLiteral("--folder"), folder.path(),
                                       QStringLiteral("ivanova")},
                                      QStringLiteral("пароль 1\n").toUtf8());
        ASSERT_EQ(added.code, 0) << added.err.toStdString();
    }

    TempFolder folder;
};

TEST_F(ServerProcessTest, TheReadyLineNamesBothPorts)
{
    RunningServer server(folder.path());
    ASSERT_NE(server.dispatcherPort, 0) << server.readyLine.toStdString();
    ASSERT_NE(server.httpPort, 0);
    EXPECT_NE(server.dispatcherPort, server.httpPort);
}

TEST_F(ServerProcessTest, PublishesShowsNotesDeletesThemAndWithdraws)
{
    RunningServer server(folder.path());
    ASSERT_NE(server.dispatcherPort, 0) << server.readyLine.toStdString();

    // The editor's exchange: the notes service's port and credentials.
    ServerClient editor;
    ASSERT_TRUE(editor.connectTo(server.dispatcherPort));
    editor.send(QStringLiteral("conecDispivanova;пароль 1\r\n").toUtf8());
    // mid(5) drops "conec"; in the remaining fields, index 1 is the HTTP port and indexes 8 and 9
    // are the notes login and password.
    const QList<QByteArray> fields = editor.reply().mid(5).split('$');
    ASSERT_GE(fields.size(), 10);
    EXPECT_EQ(fields.at(1).toUInt(), server.httpPort);
    const QByteArray authorization = basicAuthorization(QString::fromUtf8(fields.at(8)), QString::fromUtf8(fields.at(9)));
    editor.send(QStringLiteral("zameVDispivanova;пароль 1;\r\n").toUtf8());
    EXPECT_EQ(editor.reply(), "zameV");
    // The notes file is empty before any note is added.
    EXPECT_EQ(httpGet(server.httpPort, "/zametki/data.ini", authorization).body, "");

    // Publication and its page.
    EXPECT_EQ(QString::fromUtf8(exchange(server.dispatcherPort,
                                         QStringLiteral("publlDispivanova\vпароль 1\vШкола №5;14.12.2026;"
                                                        "5А$5Б$||Алгебра$12$Иванова$Физика$7$Петров$|")
                                             .toUtf8())),
              QStringLiteral("soobsРасписание на 14.12.2026 опубликовано."));
    // The index page links to the page of each published date.
    EXPECT_TRUE(QString::fromUtf8(httpGet(server.httpPort, "/").body).contains(QStringLiteral("href=\"/14.12.2026\"")));
    const HttpReply page = httpGet(server.httpPort, "/14.12.2026");
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(QString::fromUtf8(page.body).contains(QStringLiteral("<th>5А</th><th>5Б</th>")));
    EXPECT_TRUE(QString::fromUtf8(page.body).contains(QStringLiteral("Физика")));

    // A note written on the server reaches the editor and is deleted by its key.
    const ToolRun note = runTool({QStringLiteral("add-note"), QStringLiteral("--folder"), folder.path(),
                                  QStringLiteral("--date"), QStringLiteral("14.12.2026"), QStringLiteral("--author"),
                                  QStringLiteral("Петрова"), QStringLiteral("--position"), QStringLiteral("завуч"),
                                  QStringLiteral("--text"), QStringLiteral("Замена"), QStringLiteral("--colour"),
                                  QStringLiteral("FF0061B0")});
    ASSERT_EQ(note.code, 0) << note.err.toStdString();
    const QString notesFile = QString::fromUtf8(httpGet(server.httpPort, "/zametki/data.ini", authorization).body);
    // A notes line starts with its date and ends with author, position, text and colour separated
    // by \v and closed by \r\n; the colour gains a leading #.
    ASSERT_TRUE(notesFile.startsWith(QStringLiteral("14.12.2026\v"))) << notesFile.toStdString();
    EXPECT_TRUE(notesFile.endsWith(QStringLiteral("\vПетрова\vзавуч\vЗамена\v#FF0061B0\v\r\n")));
    // section(…, 0, 4) takes the first five \v-separated fields, and a trailing \v is appended to
    // form the deletion key.
    const QString key = notesFile.section(QLatin1Char('\v'), 0, 4) + QLatin1Char('\v');
    EXPECT_EQ(QString::fromUtf8(exchange(server.dispatcherPort,
                                         (QStringLiteral("zameDDispivanova\vпароль 1\v") + key).toUtf8())),
              QStringLiteral("soobsЗапись удалена."));
    EXPECT_EQ(httpGet(server.httpPort, "/zametki/data.ini", authorization).body, "");

    EXPECT_EQ(QString::fromUtf8(exchange(server.dispatcherPort,
                                         QStringLiteral("pubdeDispivanova\vпароль 1\v14.12.2026").toUtf8())),
              QStringLiteral("soobsПубликация расписания на 14.12.2026 отменена."));
    // Once withdrawn, the date's page is gone.
    EXPECT_EQ(httpGet(server.httpPort, "/14.12.2026").status, 404);
}

TEST_F(ServerProcessTest, HostileInputGetsRefusalsAndTheServerKeepsServing)
{
    RunningServer server(folder.path());
    ASSERT_NE(server.dispatcherPort, 0);
    EXPECT_EQ(exchange(server.dispatcherPort, "conecDispivanova;неверный"), "error");
    ServerClient flood;
    ASSERT_TRUE(flood.connectTo(server.dispatcherPort));
    // 2 MiB with no line end exceed the command limit, so the server refuses and closes.
    flood.send(QByteArray(2 * 1024 * 1024, 'x'));
    EXPECT_TRUE(QString::fromUtf8(flood.reply()).startsWith(QStringLiteral("soobsКоманда не принята")));
    EXPECT_TRUE(flood.closedWithin(5000));
    QByteArray junk(4096, '\0');
    // 7919 is odd, so i*7919 mod 256 runs through all 256 byte values in every 256 bytes.
    for (qsizetype i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919) % 256);
    EXPECT_TRUE(exchange(server.dispatcherPort, junk).startsWith("soobs"));
    // The same bytes sent as an HTTP head get 400, and a 20000-character path gets 431.
    EXPECT_EQ(httpRequest(server.httpPort, junk + "\r\n\r\n").status, 400);
    EXPECT_EQ(httpGet(server.httpPort, "/" + QByteArray(20000, 'a')).status, 431);

    // After all of this the process still runs and serves normal requests on both ports.
    EXPECT_TRUE(server.running());
    EXPECT_EQ(exchange(server.dispatcherPort, QStringLiteral("zameVDispivanova;пароль 1;").toUtf8()), "zameV");
    EXPECT_EQ(httpGet(server.httpPort, "/").status, 200);
}

TEST_F(ServerProcessTest, WrongPasswordsAndTheLockOutTheyEarnAreLoggedWithoutThePassword)
{
    RunningServer server(folder.path());
    ASSERT_NE(server.dispatcherPort, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(exchange(server.dispatcherPort, QStringLiteral("conecDispivanova;угадайка7").toUtf8()), "error");
    // A wrong HTTP login under another name, used below to know when the log has caught up.
    EXPECT_EQ(httpGet(server.httpPort, "/zametki/data.ini", basicAuthorization(QStringLiteral("petrov"), QStringLiteral("угадайка7"))).status, 401);
    // The log is written asynchronously, so the test waits until the last attempt appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.log().contains(QStringLiteral("petrov")); }, 5000))
        << server.log().toStdString();
    const QString log = server.log();
    // Five rejection lines and one lock-out line, and the guessed password appears nowhere in the
    // log.
    EXPECT_EQ(log.count(QStringLiteral("Вход отклонен: неверный пароль, логин «ivanova», адрес 127.0.0.1.\n")), 5);
    EXPECT_EQ(log.count(QStringLiteral("Вход заблокирован на 1 с: логин «ivanova», адрес 127.0.0.1")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Вход отклонен: неверный пароль, логин «petrov», адрес 127.0.0.1.\n")), 1);
    EXPECT_FALSE(log.contains(QStringLiteral("угадайка7")));
}

TEST_F(ServerProcessTest, ARemovedUserIsRefusedByTheRunningServer)
{
    RunningServer server(folder.path());
    ASSERT_NE(server.dispatcherPort, 0);
    EXPECT_EQ(exchange(server.dispatcherPort, QStringLiteral("zameVDispivanova;пароль 1;").toUtf8()), "zameV");
    const ToolRun listed = runTool({QStringLiteral("list-users"), QStringLiteral("--folder"), folder.path()});
    EXPECT_EQ(listed.code, 0);
    EXPECT_EQ(listed.out, QStringLiteral("ivanova\n"));
    const ToolRun removed =
        runTool({QStringLiteral("remove-user"), QStringLiteral("--folder"), folder.path(), QStringLiteral("ivanova")});
    EXPECT_EQ(removed.code, 0) << removed.err.toStdString();
    // The running server refuses the user after remove-user, without a restart.
    EXPECT_EQ(exchange(server.dispatcherPort, QStringLiteral("zameVDispivanova;пароль 1;").toUtf8()), "error");
}

TEST_F(ServerProcessTest, ItsCredentialsAndDataSurviveARestart)
{
    QByteArray authorization;
    {
        // Scoped so the first server is killed before the second starts on the same folder.
        RunningServer first(folder.path());
        const QList<QByteArray> fields =
            exchange(first.dispatcherPort, QStringLiteral("conecDispivanova;пароль 1").toUtf8()).mid(5).split('$');
        ASSERT_GE(fields.size(), 10);
        authorization = basicAuthorization(QString::fromUtf8(fields.at(8)), QString::fromUtf8(fields.at(9)));
        // Publishes an empty board so there is a date page to find after the restart.
        exchange(first.dispatcherPort, QStringLiteral("publlDispivanova\vпароль 1\v;14.12.2026;||").toUtf8());
    }
    RunningServer second(folder.path());
    // Notes credentials issued by the first run are still accepted by the second.
    EXPECT_EQ(httpGet(second.httpPort, "/zametki/data.ini", authorization).status, 200);
    EXPECT_EQ(httpGet(second.httpPort, "/14.12.2026").status, 200);
}

struct ToolCase {
    QStringList args;
    const char *input;
    int code;
};

TEST_F(ServerProcessTest, WrongCommandLinesAreRefusedInRussian)
{
    const QString dir = folder.path();
    // Every case expects exit code 2: a missing or unknown subcommand, run without a folder, port
    // 70000 beyond 16 bits, a non-address listen value, an unknown option, a login with ';',
    // add-user without a password, and add-note without its fields.
    const ToolCase cases[] = {
        {{}, "", 2},
        {{QStringLiteral("serve")}, "", 2},
        {{QStringLiteral("run")}, "", 2},
        {{QStringLiteral("run"), QStringLiteral("--folder"), dir, QStringLiteral("--port"), QStringLiteral("70000")}, "", 2},
        {{QStringLiteral("run"), QStringLiteral("--folder"), dir, QStringLiteral("--listen"), QStringLiteral("школа")}, "", 2},
        {{QStringLiteral("run"), QStringLiteral("--folder"), dir, QStringLiteral("--verbose")}, "", 2},
        {{QStringLiteral("add-user"), QStringLiteral("--folder"), dir, QStringLiteral("a;b")}, "p\n", 2},
        {{QStringLiteral("add-user"), QStringLiteral("--folder"), dir, QStringLiteral("petrov")}, "", 2},
        {{QStringLiteral("add-note"), QStringLiteral("--folder"), dir, QStringLiteral("--date"), QStringLiteral("14.12.2026")}, "", 2},
    };
    for (const ToolCase &c : cases) {
        const ToolRun run = runTool(c.args, c.input);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        // Each refusal either writes Cyrillic text to standard error or prints a usage text naming
        // the program.
        EXPECT_TRUE(hasCyrillic(run.err) || run.out.contains(QStringLiteral("timetable-server")))
            << c.args.join(' ').toStdString();
    }
}

TEST_F(ServerProcessTest, ABusyPortIsToldAndTheProgramEnds)
{
    RunningServer first(folder.path());
    ASSERT_NE(first.httpPort, 0);
    // The second run asks for the first server's HTTP port, so it must exit with code 1, name that
    // port on standard error and print nothing on standard output.
    const ToolRun second = runTool({QStringLiteral("run"), QStringLiteral("--folder"), folder.path(),
                                    QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--http-port"),
                                    QString::number(first.httpPort)});
    EXPECT_EQ(second.code, 1);
    EXPECT_TRUE(second.err.contains(QString::number(first.httpPort))) << second.err.toStdString();
    EXPECT_TRUE(second.out.isEmpty());
}

}  // namespace
