/*
 * Fetches the notes file over HTTP without blocking and reports the tracked request through
 * fetched. At most one request is tracked in m_running. fetch cancels the previous one first. The
 * size checks run on each header change and each arrival of data. finished turns the network
 * manager's end of the tracked reply into an outcome, while replies no longer tracked are only
 * deleted.
 */
#include "NotesFetcher.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>

namespace timetable {

namespace {

// The body as text: UTF-8 unless the answer names another character set.
QString bodyText(QNetworkReply *reply)
{
    const QByteArray body = reply->readAll();
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    static const QRegularExpression charsetPattern(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch charset = charsetPattern.match(type);
    // Example: "text/plain; charset=\"windows-1251\"" yields windows-1251. With no charset, or a
    // name Qt cannot decode, the text falls back to UTF-8.
    const QByteArray name = charset.hasMatch() ? charset.captured(1).toLatin1() : QByteArray("UTF-8");
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder(body);
    // A body of a single line feed counts as empty.
    return text == QLatin1String("\n") ? QString() : text;
}

bool exceedsLimit(const QNetworkReply *reply)
{
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // Either the bytes already buffered or the announced Content-Length passing the limit is
    // enough, so a large answer can be stopped before its body is read.
    return reply->bytesAvailable() > NotesFetcher::kMaxBodyBytes
        || (announced.isValid() && announced.toLongLong() > NotesFetcher::kMaxBodyBytes);
}

}  // namespace

NotesFetcher::NotesFetcher(QObject *parent) : QObject(parent)
{
    connect(&m_network, &QNetworkAccessManager::finished, this, &NotesFetcher::finished);
}

void NotesFetcher::fetch(const QUrl &url, const QString &login, const QString &password)
{
    cancel();
    // An invalid URL still reports Failed, at once and before any network call.
    if (!url.isValid()) {
        Q_EMIT fetched({FetchedText::Outcome::Failed, QString()});
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    // A redirect counts as any other status; the credentials go nowhere else.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Authorization", "Basic " + (login + QLatin1Char(':') + password).toUtf8().toBase64());
    request.setRawHeader("Connection", "close");
    QNetworkReply *reply = m_network.get(request);
    m_running = reply;
    // Qt stops taking data off the connection while this much waits unread; one byte more than
    // the limit is enough to know the answer is too large.
    reply->setReadBufferSize(kMaxBodyBytes + 1);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { stopWhenTooLarge(reply); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { stopWhenTooLarge(reply); });
}

void NotesFetcher::stopWhenTooLarge(QNetworkReply *reply)
{
    // A late signal from a reply already replaced or cancelled is ignored.
    if (reply != m_running.data() || !exceedsLimit(reply))
        return;
    cancel();
    Q_EMIT fetched({FetchedText::Outcome::TooLarge, QString()});
}

void NotesFetcher::cancel()
{
    if (QNetworkReply *running = m_running.data()) {
        // Clearing first makes finished, which abort reaches, see the reply as no longer tracked
        // and emit nothing for it.
        m_running.clear();
        running->abort();
    }
}

void NotesFetcher::finished(QNetworkReply *reply)
{
    // Every reply is freed, tracked or not.
    reply->deleteLater();
    if (reply != m_running.data())
        return;
    m_running.clear();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means no HTTP answer came, as on a connection failure or the transfer time-out.
    if (!status.isValid()) {
        Q_EMIT fetched({FetchedText::Outcome::Failed, QString()});
        return;
    }
    Q_EMIT fetched({FetchedText::Outcome::Received, status.toInt() == 200 ? bodyText(reply) : QString()});
}

QUrl notesFileUrl(const QString &host, const QString &port)
{
    bool numeric = false;
    // Example: " 8080 " gives 8080, while "0", "70000" or "80a" give an empty URL.
    const int number = port.trimmed().toInt(&numeric);
    if (host.trimmed().isEmpty() || !numeric || number < 1 || number > 65535)
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.trimmed());
    url.setPort(number);
    url.setPath(QStringLiteral("/zametki/data.ini"));
    return url;
}

}  // namespace timetable
