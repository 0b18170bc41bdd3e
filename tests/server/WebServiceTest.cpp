/*
 * Tests the HTTP side of the school server. parseRequestHead turns received bytes into a method, a
 * path without its query and an authorization value, or into a state telling that more bytes are
 * needed, that the head is malformed or that it passes the size limit. WebService decides from a
 * request's login whether the notes file may be read and renders the list of published dates and
 * each date's timetable page, escaping every text. The fixture's get helper runs the two steps in
 * order, login and then respond with whether that login checked right; the notes password a client
 * must send is derived from the server key, the login and the user's current hash.
 */
#include "NotesFile.h"
#include "ServerSecrets.h"
#include "WebService.h"

#include "ServerClient.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace timetable::schoolserver;
using timetable::test::basicAuthorization;

namespace {

TEST(RequestHead, ReadsMethodPathWithoutQueryAndAuthorisation)
{
    // The query string is cut from the path, the header name is matched regardless of case, and
    // the value loses its surrounding spaces; bytes after the blank line are not part of the head.
    const RequestHead head = parseRequestHead(
        "GET /zametki/data.ini?x=1 HTTP/1.1\r\nHost: a\r\nauthorization:  Basic YTpi \r\n\r\nbody", 1024);
    ASSERT_EQ(head.state, RequestHead::State::Complete);
    EXPECT_EQ(head.request.method, "GET");
    EXPECT_EQ(head.request.path, "/zametki/data.ini");
    EXPECT_EQ(head.request.authorization, "Basic YTpi");
}

// The bytes received so far and the state the parser must report for them.
struct HeadCase {
    const char *received;
    RequestHead::State state;
};

class RequestHeads : public ::testing::TestWithParam<HeadCase> {};

TEST_P(RequestHeads, AreTold)
{
    // Every case is parsed with a limit of 64 bytes, which the long header cases pass.
    EXPECT_EQ(parseRequestHead(GetParam().received, 64).state, GetParam().state) << GetParam().received;
}

// In order: no blank line yet, a complete HTTP/1.0 head, a request line without version, a
// lowercase method, a path without its leading slash, a header line without a colon, bytes that
// are no request line, and a head over the limit both before and after its end arrived.
INSTANTIATE_TEST_SUITE_P(
    Every, RequestHeads,
    ::testing::Values(HeadCase{"GET / HTTP/1.1\r\nHost: a\r\n", RequestHead::State::Incomplete},
                      HeadCase{"GET / HTTP/1.0\r\n\r\n", RequestHead::State::Complete},
                      HeadCase{"GET /\r\n\r\n", RequestHead::State::Malformed},
                      HeadCase{"get / HTTP/1.1\r\n\r\n", RequestHead::State::Malformed},
                      HeadCase{"GET index.html HTTP/1.1\r\n\r\n", RequestHead::State::Malformed},
                      HeadCase{"GET / HTTP/1.1\r\nno colon here\r\n\r\n", RequestHead::State::Malformed},
                      HeadCase{"\x16\x03\x01\x02\x01\xfc\x03\x03\r\n\r\n", RequestHead::State::Malformed},
                      HeadCase{"GET / HTTP/1.1\r\nX-Long: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n",
                               RequestHead::State::TooLarge},
                      HeadCase{"GET / HTTP/1.1\r\nX-Long: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n\r\n",
                               RequestHead::State::TooLarge}));

class WebServiceTest : public ::testing::Test {
protected:
    // Each test gets a fresh store in its own temporary folder with two users who share the same
    // account password.
    void SetUp() override
    {
        auto opened = ServerStore::open(folder.path());
        ASSERT_TRUE(opened.ok());
        store = std::move(*opened);
        store->setUser(QStringLiteral("ivanova"), *hashPassword(QStringLiteral("пароль")));
        store->setUser(QStringLiteral("petrov"), *hashPassword(QStringLiteral("пароль")));
        // The service works on the store the fixture owns, so the store must outlive it; members
        // are destroyed in reverse order, service first.
        service = std::make_unique<WebService>(*store);
    }

    // The request's login, when it has one, checked as the HTTP port checks it.
    HttpResponse get(const QByteArray &path, const QByteArray &authorization = {})
    {
        // The request fields are method, path and the raw Authorization value.
        const HttpRequest request{"GET", path, authorization};
        const std::optional<LoginAttempt> login = service->login(request);
        // A request with no login attempt counts as not authorised, the same as a wrong one.
        return service->respond(request, login && login->check.isRight());
    }
    // An unknown login's is made with an empty hash.
    QString notesPasswordOf(const char *login) const
    {
        // Logins here are plain ASCII, so Latin-1 conversion keeps them intact.
        const QString name = QString::fromLatin1(login);
        return notesPassword(store->serverKey(), name, store->passwordHash(name)->value_or(QString()));
    }

    timetable::test::TempFolder folder;
    std::unique_ptr<ServerStore> store;
    std::unique_ptr<WebService> service;
};

TEST_F(WebServiceTest, TheNotesFileNeedsAUsersLoginWithTheirNotesPassword)
{
    NoteDraft draft{QStringLiteral("14.12.2026"), QStringLiteral("Петров"), QString(), QStringLiteral("Текст"),
                    QStringLiteral("FF0061B0")};
    // makeNote turns the draft and a time into a note the store can add.
    store->addNote(*makeNote(draft, QTime(8, 15)));
    const HttpResponse allowed = get("/zametki/data.ini", basicAuthorization(QStringLiteral("ivanova"), notesPasswordOf("ivanova")));
    EXPECT_EQ(allowed.status, 200);
    // The body is exactly the notes file made from what the store holds, sent as UTF-8.
    EXPECT_EQ(allowed.body, notesFileText(*store->notes()));
    EXPECT_TRUE(allowed.contentType.contains("utf-8"));

    // Refused in turn: no header, the account password instead of the notes password, another
    // user's notes password, an unknown login with its own derived value, an empty login, a bare
    // password with no login pair, another scheme, and text that is not base64.
    const QList<QByteArray> refused = {
        {},
        basicAuthorization(QStringLiteral("ivanova"), QStringLiteral("пароль")),
        basicAuthorization(QStringLiteral("ivanova"), notesPasswordOf("petrov")),
        basicAuthorization(QStringLiteral("sidorov"), notesPasswordOf("sidorov")),
        basicAuthorization(QString(), notesPasswordOf("")),
        "Basic " + notesPasswordOf("ivanova").toLatin1(),
        "Bearer " + notesPasswordOf("ivanova").toLatin1(),
        "Basic !!!",
    };
    for (const QByteArray &authorization : refused) {
        const HttpResponse response = get("/zametki/data.ini", authorization);
        EXPECT_EQ(response.status, 401) << authorization.toStdString();
        // No refusal may leak any note's author.
        EXPECT_FALSE(response.body.contains("Петров"));
        // Every refusal carries the Basic challenge so a client knows to send credentials.
        EXPECT_TRUE(response.serialised().contains("WWW-Authenticate: Basic"));
    }
}

TEST_F(WebServiceTest, ANewPasswordEndsTheOldNotesPassword)
{
    const QByteArray old = basicAuthorization(QStringLiteral("ivanova"), notesPasswordOf("ivanova"));
    ASSERT_EQ(get("/zametki/data.ini", old).status, 200);
    // The new hash changes the derived notes password, so the old header stops working at once.
    store->setUser(QStringLiteral("ivanova"), *hashPassword(QStringLiteral("новый")));
    EXPECT_EQ(get("/zametki/data.ini", old).status, 401);
    EXPECT_EQ(get("/zametki/data.ini", basicAuthorization(QStringLiteral("ivanova"), notesPasswordOf("ivanova"))).status,
              200);
}

TEST_F(WebServiceTest, OnlyGetOfTheKnownPathsIsServed)
{
    for (const QByteArray method : {"POST", "PUT", "DELETE", "HEAD"}) {
        // Called directly with no authorisation; the method is refused before the path is looked
        // at, even for the root.
        const HttpResponse response = service->respond(HttpRequest{method, "/", {}}, false);
        EXPECT_EQ(response.status, 405) << method.toStdString();
        // The 405 answer names GET as the only method allowed.
        EXPECT_TRUE(response.serialised().contains("Allow: GET"));
    }
    // An unknown file, the notes folder itself, dot segments, a segment after a date, an
    // impossible day, a path climbing out of the folder, and a valid date with nothing published
    // all give 404.
    for (const QByteArray path : {"/favicon.ico", "/zametki/", "/zametki/data.ini/..", "/14.12.2026/x", "/32.12.2026",
                                  "/../timetable-server.db", "/14.12.2026"})
        EXPECT_EQ(get(path).status, 404) << path.toStdString();
}

TEST_F(WebServiceTest, TheDatePageShowsClassesAcrossAndLessonsDown)
{
    // Timetable text as the page reads it: each class name ended by $, then ||, then per lesson
    // three $-ended fields per class, subject, room and teachers, with | ending each lesson.
    store->publish({QDate(2026, 12, 14), QStringLiteral("Школа №1"),
                    QStringLiteral("5А$5Б$||Алгебра$12$Иванова$$$$|$$$Физика$7$Петров$|")});
    const HttpResponse response = get("/14.12.2026");
    ASSERT_EQ(response.status, 200);
    EXPECT_TRUE(response.contentType.startsWith("text/html"));
    const QString page = QString::fromUtf8(response.body);
    EXPECT_TRUE(page.contains(QStringLiteral("Расписание на 14.12.2026, понедельник")));
    EXPECT_TRUE(page.contains(QStringLiteral("Школа №1")));
    // Classes run across the header row after the lesson column.
    EXPECT_TRUE(page.contains(QStringLiteral("<th>Урок</th><th>5А</th><th>5Б</th>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><th>1</th><td><div class=\"subject\">Алгебра</div>"
                                             "<div class=\"room\">12</div><div class=\"teachers\">Иванова</div></td>"
                                             "<td></td></tr>")));
    // The second lesson row has the first class empty and the second class filled.
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><th>2</th><td></td><td><div class=\"subject\">Физика</div>")));
}

TEST_F(WebServiceTest, EveryTextOnThePagesIsEscaped)
{
    // The text holds every character the pages escape: angle brackets, apostrophe, ampersand and
    // double quote.
    const QString hostile = QStringLiteral("<script>alert('x')</script>&\"");
    // The same text is used as organisation, class name, subject, room and teacher, so every place
    // a stored text reaches a page is covered.
    store->publish({QDate(2026, 12, 14), hostile, hostile + QStringLiteral("$||") + hostile + QLatin1Char('$') + hostile
                                                   + QLatin1Char('$') + hostile + QStringLiteral("$|")});
    for (const QByteArray path : {"/", "/14.12.2026"}) {
        const QString page = QString::fromUtf8(get(path).body);
        EXPECT_FALSE(page.contains(QStringLiteral("<script>"))) << path.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("'x'"))) << path.toStdString();
        // The apostrophe is written as a numeric reference, the other four as named entities.
        EXPECT_TRUE(page.contains(QStringLiteral("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;&quot;")))
            << path.toStdString();
    }
}

TEST_F(WebServiceTest, TheListLinksEveryPublishedDateLatestFirst)
{
    // With nothing published the list shows this message instead of links.
    EXPECT_TRUE(QString::fromUtf8(get("/").body).contains(QStringLiteral("Расписание пока не опубликовано.")));
    store->publish({QDate(2026, 12, 1), QStringLiteral("Школа"), QStringLiteral("||")});
    store->publish({QDate(2026, 12, 14), QStringLiteral("Школа"), QStringLiteral("||")});
    const QString page = QString::fromUtf8(get("/").body);
    // Each link carries the date and its weekday; the later date must stand before the earlier
    // one.
    const qsizetype latest = page.indexOf(QStringLiteral("<a href=\"/14.12.2026\">14.12.2026, понедельник</a>"));
    const qsizetype earlier = page.indexOf(QStringLiteral("<a href=\"/01.12.2026\">01.12.2026, вторник</a>"));
    EXPECT_GE(latest, 0);
    EXPECT_GT(earlier, latest);
}

}  // namespace
