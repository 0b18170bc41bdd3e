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

HttpResponse WebService::respond(const HttpRequest &request)
{
    if (request.method != "GET") {
        HttpResponse refused = plainResponse(405, QStringLiteral("Метод не поддерживается."));
        refused.addHeader("Allow", "GET");
        return refused;
    }
    if (request.path == protocol::wireBytes(protocol::kNotesPath))
        return notesFile(request);
    if (request.path == "/")
        return publicationsList();
    return timetableOfDate(request.path.mid(1));
}

bool WebService::authorised(const QByteArray &authorization)
{
    if (!authorization.startsWith("Basic "))
        return false;
    const auto decoded =
        QByteArray::fromBase64Encoding(authorization.mid(6).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    const QString credentials = QString::fromUtf8(*decoded);
    const qsizetype colon = credentials.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    const QString login = credentials.left(colon);
    const Result<std::optional<QString>> user = m_store.passwordHash(login);
    return user && user->has_value()
        && sameSecret(credentials.mid(colon + 1), notesPassword(m_store.serverKey(), login, **user));
}

HttpResponse WebService::notesFile(const HttpRequest &request)
{
    if (!authorised(request.authorization)) {
        HttpResponse refused = plainResponse(401, QStringLiteral("Нужны логин и пароль службы заметок."));
        refused.addHeader("WWW-Authenticate", "Basic realm=\"notes\", charset=\"UTF-8\"");
        return refused;
    }
    const Result<QList<Note>> notes = m_store.notes();
    if (!notes)
        return serverFault(notes.status());
    HttpResponse response{200, "text/plain; charset=utf-8", notesFileText(*notes), {}};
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
    if (!publication->has_value())
        return htmlResponse(404, missingPage(notPublished));
    const Result<TimetableTable> table = parseTimetable((*publication)->timetable);
    if (!table)
        return serverFault(table.status());
    return htmlResponse(200, timetablePage(**publication, *table));
}

}  // namespace timetable::schoolserver
