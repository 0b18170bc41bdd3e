/*
 * Checks the dispatcher protocol from the client side: the command strings built for a login, the
 * UTF-8 line they are sent as, the timetable text a board is published as, and how parseReply
 * sorts reply lines into kinds and fields. Each test compares a built string or a parsed reply
 * with a literal. So the expected strings fix the exact separators: ';' in connect and notes-query
 * commands, '\v' between login, password and payload in the other commands, '$' between fields and
 * '|' closing each row.
 */
#include "BoardFixture.h"

#include "server/DispatcherProtocol.h"

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// The password holds a ';', and the connect command passes it through unescaped even though ';'
// also separates login from password there.
const DispatcherLogin kWho{QStringLiteral("завуч"), QStringLiteral("p;1")};

TEST(DispatcherCommands, EachCommandHasItsWordFieldsAndSeparators)
{
    const QDate date(2026, 9, 7);
    EXPECT_EQ(connectCommand(kWho), QStringLiteral("conecDispзавуч;p;1"));
    EXPECT_EQ(notesQueryCommand(kWho), QStringLiteral("zameVDispзавуч;p;1;"));
    // After the second '\v' come organisation, date as dd.MM.yyyy and timetable, joined by ';'.
    // The timetable's own '$' and '|' are copied unchanged.
    EXPECT_EQ(publishCommand(kWho, QStringLiteral("Школа №5"), date, QStringLiteral("5А$||")),
              QStringLiteral("publlDispзавуч\vp;1\vШкола №5;07.09.2026;5А$||"));
    // Empty organisation and timetable still leave both ';' separators, so the date keeps its
    // place between them.
    EXPECT_EQ(publishCommand(kWho, QString(), date, QString()), QStringLiteral("publlDispзавуч\vp;1\v;07.09.2026;"));
    EXPECT_EQ(withdrawCommand(kWho, date), QStringLiteral("pubdeDispзавуч\vp;1\v07.09.2026"));
    // The note key is appended verbatim, trailing '\v' included.
    EXPECT_EQ(deleteNoteCommand(kWho, QStringLiteral("07.09.2026\v10:15\vivanova\v3\vИванова\v")),
              QStringLiteral("zameDDispзавуч\vp;1\v07.09.2026\v10:15\vivanova\v3\vИванова\v"));
}

TEST(DispatcherCommands, ALineIsUtf8EndedByCarriageReturnAndLineFeed)
{
    // Each Cyrillic letter takes two UTF-8 bytes, and the line ends with CR LF.
    EXPECT_EQ(commandLine(QStringLiteral("conecDispя;б")), QByteArray("conecDisp\xD1\x8F;\xD0\xB1\r\n"));
}

TEST(PublicationText, AnEmptyBoardSendsTheHeadersAndThreeEmptyFieldsPerCell)
{
    BoardFixture f(QStringLiteral("5А 5Б"), QString(), 6);
    // Two headers each ended by '$', then '||' closing the header part. Each row is two cells of
    // three empty fields, six '$', and a closing '|'; two rows give two such groups.
    EXPECT_EQ(publicationText(f.board, 2), QStringLiteral("5А$5Б$||$$$$$$|$$$$$$|"));
}

TEST(PublicationText, CellsGiveSubjectRoomAndTeachersUpToTheLastSlotWithinTheBoard)
{
    BoardFixture f(QStringLiteral("5А 5Б"), QString(), 6);
    // The first row has two cells of subject|room|teachers. The second row has an empty first cell
    // and only a subject in the second.
    f.setBoard(QStringLiteral("Алгебра|12|Иванов ; Физика|14|Петров, Сидоров\n"
                              "          ; Химия"));
    // Only the first row is sent when the last slot is 1. A teacher list containing a comma stays
    // one field.
    EXPECT_EQ(publicationText(f.board, 1), QStringLiteral("5А$5Б$||Алгебра$12$Иванов$Физика$14$Петров, Сидоров$|"));
    EXPECT_EQ(publicationText(f.board, 2),
              QStringLiteral("5А$5Б$||Алгебра$12$Иванов$Физика$14$Петров, Сидоров$|$$$Химия$$$|"));
    // Asking for 40 rows still yields only 2 header bars plus 6 row bars, so the board's own size
    // caps the rows sent.
    EXPECT_EQ(publicationText(f.board, 40).count(QLatin1Char('|')), 2 + 6);
}

// The slots sent are the arrangement's: the first shift's maximum, or with the second shift in
// force its maximum plus the slots held back.
TEST(PublicationText, TheBoardsPageSendsTheArrangementsLastSlot)
{
    struct Case {
        bool secondShift;
        int firstShiftClasses;
        int heldBack;
        int expectedRows;
    };
    // Traced: without the second shift the rows are the first shift's 4. With it, one first-shift
    // class and 2 held back give 3 + 2 = 5. With no first-shift classes, or nothing held back, the
    // result is 4.
    for (const Case c : {Case{false, 1, 2, 4}, Case{true, 1, 2, 5}, Case{true, 0, 2, 4}, Case{true, 1, 0, 4}}) {
        BoardFixture f(QStringLiteral("5А 5Б"), QString(), 8);
        f.panels.firstShiftEnd = 4;
        f.panels.secondShiftEnd = 3;
        f.options.secondShift = c.secondShift;
        f.counters.firstShiftClasses = c.firstShiftClasses;
        f.counters.heldBackSlots = c.heldBack;
        // The streamed values name the failing case.
        EXPECT_EQ(publicationText(f.ctx).count(QLatin1Char('|')), 2 + c.expectedRows)
            << c.secondShift << " " << c.firstShiftClasses << " " << c.heldBack;
    }
}

TEST(DispatcherReplies, AreReadByTheReplyTableInItsOrder)
{
    struct Case {
        const char *text;
        ReplyKind kind;
        const char *message;
    };
    // The table is tried in order. 'soobs' takes the rest of the line as message, so "soobserror"
    // is a Message. 'conec' and 'zameV' need nothing after them. 'error' must be the whole line,
    // so a trailing CR LF or an extra letter falls to Other, like a cut word or an empty line.
    const Case cases[] = {
        {"soobsРасписание опубликовано", ReplyKind::Message, "Расписание опубликовано"},
        {"soobs", ReplyKind::Message, ""},
        {"soobserror", ReplyKind::Message, "error"},
        {"conec1$8080$", ReplyKind::Connected, ""},
        {"zameV", ReplyKind::NotesReady, ""},
        {"zameVDisp1", ReplyKind::NotesReady, ""},
        {"error", ReplyKind::Refused, ""},
        {"error\r\n", ReplyKind::Other, ""},
        {"errors", ReplyKind::Other, ""},
        {"soo", ReplyKind::Other, ""},
        {"", ReplyKind::Other, ""},
    };
    for (const Case &c : cases) {
        const DispatcherReply reply = parseReply(QString::fromUtf8(c.text));
        EXPECT_EQ(reply.kind, c.kind) << c.text;
        EXPECT_EQ(reply.message, QString::fromUtf8(c.message)) << c.text;
    }
}

TEST(DispatcherReplies, ConnectedKeepsFieldsTwoNineAndTen)
{
    // Splitting the text after 'conec' on '$' numbers the fields from one. The second is the HTTP
    // port, the ninth and tenth the notes login and password.
    const DispatcherReply reply = parseReply(QStringLiteral("conecf1$8081$f3$f4$f5$f6$f7$f8$notes$секрет$f11$"));
    EXPECT_EQ(reply.access.httpPort, QStringLiteral("8081"));
    EXPECT_EQ(reply.access.login, QStringLiteral("notes"));
    EXPECT_EQ(reply.access.password, QStringLiteral("секрет"));

    // A field not ended by "$" is none; missing fields read as empty.
    const DispatcherReply shortReply = parseReply(QStringLiteral("conecf1$8081$f3$f4$f5$f6$f7$f8$notes$секрет"));
    EXPECT_EQ(shortReply.access.httpPort, QStringLiteral("8081"));
    EXPECT_EQ(shortReply.access.login, QStringLiteral("notes"));
    // The tenth field lacks its closing '$', so the password reads as empty while earlier fields
    // are still taken.
    EXPECT_EQ(shortReply.access.password, QString());
}

}  // namespace
}  // namespace timetable::test
