/*
 * Answers GET requests on the HTTP port. The notes path returns the notes file, but only after the
 * caller's Basic login has passed. "/" returns the list of publications. Any other path is read as
 * a date, and that date's published timetable is rendered. login runs before respond: it builds a
 * LoginAttempt whose check compares the given password with the notes password made from the
 * store's server key, the login and the stored hash, and respond then receives the outcome of that
 * check. Store and parse failures become a 500 whose detail goes only to the log.
 */
#include "WebService.h"

#include "DispatcherProtocol.h"
#include "NotesFile.h"
#include "ServerSecrets.h"
#include "TimetablePages.h"

#include "model/DateText.h"

namespace timetable::schoolserver {

namespace {

const QByteArray kHtml = "text/html; charset=utf-8";

HttpResponse htmlResponse(int status, const QString &page)
{
    return HttpResponse{status, kHtml, page.toUtf8(), {}};
}

// The details go to the server's log, not to whoever asked.
HttpResponse serverFault(const Status &status)
{
    qWarning("%s", qUtf8Printable(status.message()));
    return plainResponse(500, QStringLiteral("Ошибка сервера."));
}

}  // namespace

HttpResponse WebService::respond(const HttpRequest &request, bool loginRight)
{
    // Anything but GET is refused before routing, including the notes path, and the Allow header
    // names the only method served.
    if (request.method != "GET") {
        HttpResponse refused = plainResponse(405, QStringLiteral("Метод не поддерживается."));
        refused.addHeader("Allow", "GET");
        return refused;
    }
    if (request.path == protocol::wireBytes(protocol::kNotesPath))
        return notesFile(loginRight);
    if (request.path == "/")
        return publicationsList();
    // mid(1) drops the leading slash; whatever parseDateText then rejects ends as a 404 page.
    return timetableOfDate(request.path.mid(1));
}

std::optional<LoginAttempt> WebService::login(const HttpRequest &request)
{
    if (request.method != "GET" || request.path != protocol::wireBytes(protocol::kNotesPath)
        || !request.authorization.startsWith("Basic "))
        return std::nullopt;
    // mid(6) skips "Basic ". AbortOnBase64DecodingErrors makes malformed text yield no value at
    // all rather than partly decoded bytes.
    const auto decoded =
        QByteArray::fromBase64Encoding(request.authorization.mid(6).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QString credentials = QString::fromUtf8(*decoded);
    const qsizetype colon = credentials.indexOf(QLatin1Char(':'));
    // Rejects both a missing colon (-1) and an empty login (colon at 0). The password is
    // everything after the first colon, so it may itself contain colons.
    if (colon <= 0)
        return std::nullopt;
    const QString login = credentials.left(colon);
    const Result<std::optional<QString>> user = m_store.passwordHash(login);
    const bool known = user && user->has_value();
    // An unknown login or a store failure still yields an attempt, but expected stays empty and
    // its check returns false.
    const QString expected = known ? notesPassword(m_store.serverKey(), login, **user) : QString();
    // The notes password is a keyed digest: comparing it is quick.
    return LoginAttempt{login, {PasswordCheck::Cost::Quick, [known, expected, given = credentials.mid(colon + 1)] {
                                    return known && sameSecret(given, expected);
                                }}};
}

HttpResponse WebService::notesFile(bool loginRight)
{
    if (!loginRight) {
        HttpResponse refused = plainResponse(401, QStringLiteral("Нужны логин и пароль службы заметок."));
        // The challenge asks the client for credentials, and charset asks for them in UTF-8,
        // matching fromUtf8 in login.
        refused.addHeader("WWW-Authenticate", "Basic realm=\"notes\", charset=\"UTF-8\"");
        return refused;
    }
    const Result<QList<Note>> notes = m_store.notes();
    if (!notes)
        return serverFault(notes.status());
    HttpResponse response{200, "text/plain; charset=utf-8", notesFileText(*notes), {}};
    // Keeps the login-protected notes out of caches.
    response.addHeader("Cache-Control", "no-store");
    return response;
}

HttpResponse WebService::publicationsList()
{
    const Result<QList<Publication>> publications = m_store.publications();
    if (!publications)
        return serverFault(publications.status());
    return htmlResponse(200, publicationsPage(*publications));
}

HttpResponse WebService::timetableOfDate(const QByteArray &dateText)
{
    const QString notPublished = QStringLiteral("Расписание на эту дату не опубликовано");
    const std::optional<QDate> date = parseDateText(QString::fromLatin1(dateText));
    if (!date)
        return htmlResponse(404, missingPage(QStringLiteral("Такой страницы нет")));
    const Result<std::optional<Publication>> publication = m_store.publication(*date);
    if (!publication)
        return serverFault(publication.status());
    // The outer Result reports a store failure (500); the inner optional tells whether that date
    // was published (404 if not).
    if (!publication->has_value())
        return htmlResponse(404, missingPage(notPublished));
    // The stored timetable is parsed on every request, and a parse failure counts as a server
    // fault.
    const Result<TimetableTable> table = parseTimetable((*publication)->timetable);
    if (!table)
        return serverFault(table.status());
    return htmlResponse(200, timetablePage(**publication, *table));
}

}  // namespace timetable::schoolserver
