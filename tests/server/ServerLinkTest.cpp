/*
 * Drives ServerLink, the editor's side of the server, against two kinds of peer: a real
 * timetable-server process seeded with a user and notes, or a FakeDispatcher and HttpAnswerPeer
 * that the test scripts byte by byte. LinkFixture owns the board, the Settings the link reads, and
 * a counter of notesPanelChanged signals. Each test calls openExchange, publish, withdraw or
 * deleteNote, then polls the notes panel state or the dialog's told and asked lists with
 * QTest::qWaitFor. Polling this way keeps the event loop running, so the link's sockets can make
 * progress between checks.
 */
#include "BoardFixture.h"
#include "FakeDispatcher.h"
#include "HttpAnswerPeer.h"
#include "ServerProcess.h"
#include "TestFiles.h"

#include "server/ServerLink.h"

#include <QTest>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// Path to the server executable, supplied at build time through the TIMETABLE_SERVER_PROGRAM macro
// and started by ServerProcess.
const QString kProgram = QStringLiteral(TIMETABLE_SERVER_PROGRAM);
// The board's date: the seeded notes dated 07.09.2026 match it, and the one dated 08.09.2026 must
// be left out.
const QDate kDate(2026, 9, 7);

// The editor's side of the server over a small board, with settings as the settings page keeps
// them and the messages the user was told.
struct LinkFixture {
    // The password and organisation hold Cyrillic text and a space, so every request carries
    // multi-byte UTF-8.
    LinkFixture()
    {
        board.ctx.date = kDate;
        settings.serverHost = QStringLiteral("127.0.0.1");
        settings.serverLogin = QStringLiteral("zavuch");
        settings.serverPassword = QStringLiteral("пароль 1");
        settings.organisation = QStringLiteral("Школа №5");
        settings.useServer = true;
        // Connected in the constructor so that panelChanges counts every emission from the first
        // request on.
        QObject::connect(&link, &ServerLink::notesPanelChanged, [this] { ++panelChanges; });
    }
    // Sets the numeric port and its text form together, since the settings keep both; tests call
    // this once they know the port of the peer they started.
    void useServerAt(quint16 port)
    {
        settings.serverPort = port;
        settings.serverPortText = QString::number(port);
    }
    // A reference into the link's live state, so the waits below see updates as the event loop
    // delivers them.
    const NotesPanelState &panel() const { return link.notesPanel(); }
    QStringList noteTexts() const
    {
        QStringList texts;
        for (const Note &note : panel().notes)
            texts << note.text;
        return texts;
    }
    bool waitForStatus(const QString &status, int ms = 10000)
    {
        // Requires statusShown as well as the text, so a status that was hidden but left in place
        // does not satisfy the wait.
        return QTest::qWaitFor([&] { return panel().statusShown && panel().status == status; }, ms);
    }
    bool waitForMessages(int count, int ms = 10000)
    {
        // Waits for at least count messages; tests that need the exact list compare it afterwards.
        return QTest::qWaitFor([&] { return board.dialog.told().size() >= count; }, ms);
    }

    BoardFixture board{QStringLiteral("5А 5Б"), QString(), 6};
    Settings settings;
    // Declared after settings and board because the link is built from references to both, and
    // members are constructed in declaration order.
    ServerLink link{settings, board.ctx};
    int panelChanges = 0;
};

// The real timetable-server on free ports, with the editor's user and notes of two dates.
class ServerLinkTest : public ::testing::Test {
protected:
    // Seeds three notes, two on the board's date and one on the next day, in this order; the first
    // test expects that order back and the next-day note left out.
    void SetUp() override
    {
        ASSERT_TRUE(server.ready());
        ASSERT_TRUE(server.addUser(QStringLiteral("zavuch"), QStringLiteral("пароль 1")));
        ASSERT_TRUE(server.addNote(QStringLiteral("07.09.2026"), QStringLiteral("Иванова"), QStringLiteral("Завуч"),
                                   QStringLiteral("*Педсовет* в 15:00"), QStringLiteral("FF0061B0")));
        ASSERT_TRUE(server.addNote(QStringLiteral("08.09.2026"), QStringLiteral("Петров"), QStringLiteral("Учитель"),
                                   QStringLiteral("Завтра"), QStringLiteral("FF008000")));
        ASSERT_TRUE(server.addNote(QStringLiteral("07.09.2026"), QStringLiteral("Петров"), QStringLiteral("Учитель"),
                                   QStringLiteral("Замена в 5А"), QStringLiteral("FFC00000")));
        // Called here, not at construction, because the dispatcher port is known only once the
        // server has started.
        f.useServerAt(server.dispatcherPort);
    }

    // Declared before server so the folder exists when the server starts and is removed only after
    // the server is destroyed.
    TempFolder folder;
    ServerProcess server{kProgram, folder.path()};
    LinkFixture f;
};

TEST_F(ServerLinkTest, AnExchangeBringsTheNotesOfTheBoardsDateInTheFilesOrder)
{
    f.link.openExchange();
    // The updating status appears synchronously inside openExchange, before any reply arrives.
    EXPECT_TRUE(f.panel().statusShown);
    EXPECT_EQ(f.panel().status, ServerLink::updatingText());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.panel().notes.empty(); }, 10000));
    // Only the two 07.09.2026 notes, in the order they were added.
    EXPECT_EQ(f.noteTexts(), (QStringList{QStringLiteral("*Педсовет* в 15:00"), QStringLiteral("Замена в 5А")}));
    EXPECT_EQ(f.panel().notes[0].author, QStringLiteral("Иванова"));
    // The colour text FFC00000 is turned into the number 0xFFC00000.
    EXPECT_EQ(f.panel().notes[1].colour, 0xFFC00000u);
    EXPECT_FALSE(f.panel().statusShown);
    // The HTTP port comes from the dispatcher's conec reply, not from the settings.
    EXPECT_EQ(f.link.notesAccess().httpPort, QString::number(server.httpPort));
    EXPECT_FALSE(f.link.client().busy());
    EXPECT_TRUE(f.board.dialog.told().isEmpty());
}

TEST_F(ServerLinkTest, ADateWithoutNotesShowsEmpty)
{
    // No note is seeded for 09.09.2026, so the exchange ends with the empty text.
    f.board.ctx.date = QDate(2026, 9, 9);
    f.link.openExchange();
    ASSERT_TRUE(f.waitForStatus(ServerLink::emptyText()));
    EXPECT_TRUE(f.panel().notes.empty());
}

TEST_F(ServerLinkTest, PublicationAndWithdrawalShowTheServersAnswers)
{
    f.board.setBoard(QStringLiteral("Алгебра|12|Иванов ; Физика|14|Петров"));
    f.link.publish();
    ASSERT_TRUE(f.waitForMessages(1));
    f.link.withdraw();
    ASSERT_TRUE(f.waitForMessages(2));
    const QStringList told = f.board.dialog.told();
    // The exact answer texts belong to the server, so the test rules out only empty, unavailable
    // and no-access answers.
    for (const QString &answer : told) {
        EXPECT_FALSE(answer.isEmpty());
        EXPECT_NE(answer, QStringLiteral("Сервер временно недоступен"));
        EXPECT_NE(answer, QStringLiteral("У вас нет прав доступа к серверу расписания"));
    }
    EXPECT_NE(told[0], told[1]);
    EXPECT_FALSE(f.link.client().busy());
}

TEST_F(ServerLinkTest, AWrongPasswordIsToldAndEndsTheExchange)
{
    // The server rejects this password, and the link shows that as the no-access message and stops
    // without loading notes.
    f.settings.serverPassword = QStringLiteral("не тот");
    f.link.openExchange();
    ASSERT_TRUE(f.waitForMessages(1));
    EXPECT_EQ(f.board.dialog.told(), QStringList{QStringLiteral("У вас нет прав доступа к серверу расписания")});
    EXPECT_TRUE(f.panel().notes.empty());
    EXPECT_FALSE(f.link.client().busy());
}

TEST_F(ServerLinkTest, DeletingANoteAsksSendsWaitsAndLoadsAgain)
{
    f.link.openExchange();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.panel().notes.size() == 2; }, 10000));
    // The key is read now because starting the deletion clears the panel.
    const QString key = f.panel().notes[0].key();

    // The yes answer is queued before deleteNote because the confirmation question is asked inside
    // that call.
    f.board.dialog.answer({true});
    f.link.deleteNote(key);
    EXPECT_EQ(f.board.dialog.asked(), QStringList{QStringLiteral("Удалить запись?")});
    // Before any reply, the panel is already emptied, refresh is disabled and the status says
    // updating.
    EXPECT_TRUE(f.panel().notes.empty());
    EXPECT_FALSE(f.panel().refreshEnabled);
    EXPECT_EQ(f.panel().status, ServerLink::updatingText());
    ASSERT_TRUE(f.waitForMessages(1));  // the server's answer to the deletion

    // After the server answers, the link reloads on its own; on failure the status and messages
    // are printed to help diagnosis.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.panel().notes.empty(); }, 10000))
        << f.panel().status.toStdString() << " " << f.board.dialog.told().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.noteTexts(), QStringList{QStringLiteral("Замена в 5А")});
    EXPECT_TRUE(f.panel().refreshEnabled);
}

TEST_F(ServerLinkTest, DecliningTheDeletionKeepsTheNotes)
{
    f.link.openExchange();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.panel().notes.size() == 2; }, 10000));
    // Answering no sends nothing, so the notes stay and the client is left idle.
    f.board.dialog.answer({false});
    f.link.deleteNote(f.panel().notes[0].key());
    EXPECT_EQ(f.panel().notes.size(), 2u);
    EXPECT_TRUE(f.panel().refreshEnabled);
    EXPECT_FALSE(f.link.client().busy());
}

TEST(ServerLink, AnUnreachableServerIsShownInThePanelAndToldOnRequests)
{
    LinkFixture f;
    f.useServerAt(closedPort());
    f.link.openExchange();
    // During an exchange, an unreachable server is shown only in the panel; a later publish tells
    // the user through the dialog.
    ASSERT_TRUE(f.waitForStatus(ServerLink::unavailableText()));
    EXPECT_TRUE(f.board.dialog.told().isEmpty());
    f.link.publish();
    ASSERT_TRUE(f.waitForMessages(1));
    EXPECT_EQ(f.board.dialog.told(), QStringList{QStringLiteral("Сервер временно недоступен")});
}

TEST(ServerLink, AServerThatNeverAnswersEndsTheExchangeAsUnavailable)
{
    // This peer records the lines it receives but answers only when the test tells it to.
    FakeDispatcher peer;
    LinkFixture f;
    f.useServerAt(peer.port());
    f.link.openExchange();
    // Once the conec line has arrived the status still says updating; the later switch to
    // unavailable can come only from the link giving up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().size() == 1; }, 5000));
    EXPECT_EQ(f.panel().status, ServerLink::updatingText());
    ASSERT_TRUE(f.waitForStatus(ServerLink::unavailableText(), 5000));
    EXPECT_FALSE(f.link.client().busy());
}

// Told when a publish or withdraw gets no reply, because the server may still have carried out the
// command.
const QString kNoTimelyReply =
    QStringLiteral("Сервер не ответил вовремя. Команда могла быть выполнена: проверьте публикацию позже.");

// How a dispatcher fails to answer a request it has received.
struct LateCase {
    const char *what;
    bool hangsUp;
};

class LateReplies : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateReplies, AreToldAsACommandThatMayHaveBeenCarriedOut)
{
    // Member-function pointers let both requests run the same scenario, each with a fresh peer and
    // fixture.
    for (const auto request : {&ServerLink::publish, &ServerLink::withdraw}) {
        FakeDispatcher peer;
        LinkFixture f;
        f.useServerAt(peer.port());
        (f.link.*request)();
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().size() == 1; }, 5000));
        // Without hangUp the peer stays silent, and only the link's own read time-out can end the
        // request.
        if (GetParam().hangsUp)
            peer.hangUp();
        ASSERT_TRUE(f.waitForMessages(1, 5000));
        EXPECT_EQ(f.board.dialog.told(), QStringList{kNoTimelyReply});
        EXPECT_FALSE(f.link.client().busy());
    }
}

// Test names use the index because the what labels contain spaces, which gtest does not allow in
// parameter names.
INSTANTIATE_TEST_SUITE_P(Every, LateReplies,
                         ::testing::Values(LateCase{"silence past the read time-out", false},
                                           LateCase{"the connection closed without a reply", true}),
                         [](const ::testing::TestParamInfo<LateCase> &info) { return std::to_string(info.index); });

// Texts the reply table ignores, each sent as one piece a poll apart.
class IgnoredReplies : public ::testing::TestWithParam<QList<QByteArray>> {};

TEST_P(IgnoredReplies, AreIgnoredWithoutAMessage)
{
    FakeDispatcher peer;
    LinkFixture f;
    f.useServerAt(peer.port());
    f.link.publish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().size() == 1; }, 5000));
    for (const QByteArray &piece : GetParam()) {
        // Each piece is followed by two poll intervals so the client reads it as a separate chunk.
        peer.answer(piece);
        QTest::qWait(DispatcherClient::kPollIntervalMs * 2);
    }
    // After the client goes idle, one more poll interval gives any late message time to appear
    // before the check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.link.client().busy(); }, 5000));
    QTest::qWait(DispatcherClient::kPollIntervalMs);
    EXPECT_TRUE(f.board.dialog.told().isEmpty()) << f.board.dialog.told().join(QLatin1Char('|')).toStdString();
}

// Cases: a longer word, upper case, a leading space, and a known prefix split across two pieces;
// none of them matches a reply the link acts on.
INSTANTIATE_TEST_SUITE_P(Every, IgnoredReplies,
                         ::testing::Values(QList<QByteArray>{"errorX"}, QList<QByteArray>{"ERROR"},
                                           QList<QByteArray>{" soobsГотово"}, QList<QByteArray>{"soo", "bsГотово"},
                                           QList<QByteArray>{"err", "or"}),
                         [](const ::testing::TestParamInfo<QList<QByteArray>> &info) {
                             return std::to_string(info.index);
                         });

TEST(ServerLink, AConecReplyInOnePieceAsksForTheNotesOnTheSameConnection)
{
    FakeDispatcher peer;
    LinkFixture f;
    f.useServerAt(peer.port());
    f.link.openExchange();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().size() == 1; }, 5000));
    // The first line is the conec command, with login and password joined by a semicolon.
    EXPECT_EQ(peer.lines()[0], QStringLiteral("conecDispzavuch;пароль 1").toUtf8());
    const QByteArray reply = QStringLiteral("conec1$8081$3$4$5$6$7$8$чтение$секрет$").toUtf8();
    // Splits the reply inside the port: indexOf("$8081") is 6, so the first piece is "conec1$80"
    // and the second begins with "81$", and the client must join them.
    peer.answer(reply.left(reply.indexOf("$8081") + 3));
    peer.answer(reply.mid(reply.indexOf("$8081") + 3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().size() == 2; }, 5000));
    // The notes request follows on the same connection, with a trailing semicolon after the
    // password.
    EXPECT_EQ(peer.lines()[1], QStringLiteral("zameVDispzavuch;пароль 1;").toUtf8());
    EXPECT_EQ(peer.connections(), 1);
    // These are fields 1, 8 and 9 of the $-separated reply.
    EXPECT_EQ(f.link.notesAccess().httpPort, QStringLiteral("8081"));
    EXPECT_EQ(f.link.notesAccess().login, QStringLiteral("чтение"));
    EXPECT_EQ(f.link.notesAccess().password, QStringLiteral("секрет"));
}

TEST(ServerLink, ANotesFileOverTheLimitIsToldOnTheNotesLabelAndNotShown)
{
    // A notes server that sends this head and then a body marked kEndless, so the file never ends
    // on its own.
    HttpAnswerPeer notes("HTTP/1.1 200 OK\r\n\r\n", HttpAnswerPeer::kEndless, false);
    FakeDispatcher peer;
    LinkFixture f;
    f.useServerAt(peer.port());
    f.link.openExchange();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().size() == 1; }, 5000));
    // The conec reply points the notes HTTP port at that peer.
    peer.answer(QStringLiteral("conec1$%1$3$4$5$6$7$8$чтение$секрет$").arg(notes.port()).toUtf8());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().size() == 2; }, 5000));
    peer.answer("zameV");
    // Up to 30 s are allowed for the link to read up to its size limit and stop.
    ASSERT_TRUE(f.waitForStatus(QStringLiteral("Файл заметок слишком большой"), 30000));
    EXPECT_TRUE(f.panel().notes.empty());
    EXPECT_TRUE(f.board.dialog.told().isEmpty());
    // The link drops the HTTP connection instead of reading forever.
    EXPECT_TRUE(QTest::qWaitFor([&] { return notes.clientLeft(); }, 10000));
}

TEST(ServerLink, MissingSettingsAndAnUntickedServerAreToldAndNothingIsSent)
{
    FakeDispatcher peer;
    LinkFixture f;
    f.useServerAt(peer.port());
    f.settings.serverLogin.clear();
    // With the login empty, then with the server unticked, each pair of calls adds one message, so
    // four calls give exactly two.
    f.link.openExchange();
    f.link.publish();
    f.settings.serverLogin = QStringLiteral("zavuch");
    f.settings.useServer = false;
    f.link.openExchange();
    f.link.withdraw();
    QTest::qWait(300);
    EXPECT_EQ(f.board.dialog.told(),
              (QStringList{QStringLiteral("Вы не указали настройки сервера"),
                           QStringLiteral("Для использования этой функции необходимо указать данные сервера в "
                                          "Настройках программы")}));
    // Nothing ever connects to the peer, and the panel never shows a status.
    EXPECT_EQ(peer.connections(), 0);
    EXPECT_FALSE(f.panel().statusShown);
}

}  // namespace
}  // namespace timetable::test
