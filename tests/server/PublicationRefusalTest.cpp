/*
 * These tests cover ServerLink::publish checking the board before anything is sent. A '$', '|' or
 * line break in a cell or a class name is reported through the board's dialog, naming the class,
 * the lesson and the character, and the dispatcher then sees no connection at all. A board without
 * such characters is sent as one line starting "publlDisp". The Publication fixture joins a
 * BoardFixture, a FakeDispatcher, Settings pointing at that dispatcher, and the link under test.
 */
#include "BoardFixture.h"
#include "FakeDispatcher.h"

#include "server/ServerLink.h"

#include <QTest>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// The link over a board of three slots, 5А and 5Б, set to publish to a dispatcher inside the
// test, which keeps everything it is sent.
struct Publication {
    // The port is set both as a number and as text, and useServer is switched on so that publish
    // goes to the network.
    Publication()
    {
        board.ctx.date = QDate(2026, 9, 7);
        board.ctx.panels.firstShiftEnd = 3;
        settings.serverHost = QStringLiteral("127.0.0.1");
        settings.serverPort = dispatcher.port();
        settings.serverPortText = QString::number(dispatcher.port());
        settings.serverLogin = QStringLiteral("zavuch");
        settings.serverPassword = QStringLiteral("пароль");
        settings.useServer = true;
    }

    // Members are built in the order they are declared, so link receives settings and board.ctx
    // after both exist. The constructor body fills settings only after that.
    BoardFixture board{QStringLiteral("5А 5Б"), QString(), 3};
    FakeDispatcher dispatcher;
    Settings settings;
    ServerLink link{settings, board.ctx};
};

TEST(PublicationRefusal, ACharacterTheTableCannotCarryIsNamedWithItsPlaceAndNothingIsSent)
{
    // One cell of slots 1..3 filled in: subject, room, teachers, and what the user is told.
    struct Case {
        int slot;
        int classColumn;
        const char *subject;
        const char *room;
        const char *teachers;
        const char *told;  // nullptr: published
    };
    // In these cases classColumn 1 is 5А and 2 is 5Б, as the messages show. A backslash, a slash,
    // parentheses, a hyphen and a comma all pass.
    const Case cases[] = {
        {3, 2, "Химия", "1$2", "", "В 5Б, урок 3, стоит знак «$», который сервер не принимает"},
        {1, 1, "Алг|ебра", "", "", "В 5А, урок 1, стоит знак «|», который сервер не принимает"},
        {2, 1, "Химия", "", "Петров$", "В 5А, урок 2, стоит знак «$», который сервер не принимает"},
        {2, 2, "$", "", "", "В 5Б, урок 2, стоит знак «$», который сервер не принимает"},
        {3, 1, "Труд", "12\\14", "Иванов, Петров", nullptr},
        {3, 1, "Р-Я (доп.)", "12/14", "Иванов", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subject);
        // A fresh fixture for each case starts the told list and the dispatcher's counters empty.
        Publication p;
        Board &board = p.board.board;
        board.setSubject(c.slot, c.classColumn, QString::fromUtf8(c.subject));
        board.setRoom(c.slot, c.classColumn, QString::fromUtf8(c.room));
        board.setTeachers(c.slot, c.classColumn, QString::fromUtf8(c.teachers));
        p.link.publish();
        if (!c.told) {
            // Sending runs through the event loop, so the test waits up to 10 s for the dispatcher
            // to receive a line.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !p.dispatcher.lines().isEmpty(); }, 10000));
            EXPECT_TRUE(p.dispatcher.lines().first().startsWith("publlDisp"));
            EXPECT_TRUE(p.board.dialog.told().isEmpty());
            continue;
        }
        EXPECT_EQ(p.board.dialog.told(), QStringList{QString::fromUtf8(c.told)});
        // The 50 ms pause would let a wrongly started connection reach the dispatcher before the
        // count is checked.
        QTest::qWait(50);
        EXPECT_EQ(p.dispatcher.connections(), 0);
        EXPECT_TRUE(p.dispatcher.received.isEmpty());
    }
}

TEST(PublicationRefusal, ALineEndAndAClassNameAreRefusedToo)
{
    Publication p;
    // A line break is named in words, "перевод строки". After the room is cleared, a '$' in the 5Б
    // header is refused on the second publish. told() keeps both messages in order.
    p.board.board.setRoom(2, 1, QStringLiteral("12\n14"));
    p.link.publish();
    p.board.board.setRoom(2, 1, QString());
    p.board.board.setHeader(2, QStringLiteral("5$Б"));
    p.link.publish();
    EXPECT_EQ(p.board.dialog.told(),
              (QStringList{QStringLiteral("В 5А, урок 2, стоит знак «перевод строки», который сервер не принимает"),
                           QStringLiteral("В названии класса «5$Б» стоит знак «$», который сервер не принимает")}));
    QTest::qWait(50);
    EXPECT_EQ(p.dispatcher.connections(), 0);
}

}  // namespace
}  // namespace timetable::test
