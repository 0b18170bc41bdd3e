/*
 * Parses an HTTP request head from buffered bytes and serialises responses. parseRequestHead waits
 * for the blank line that ends the head, checks the request line, and keeps the method, the path
 * without its query and the Authorization value; any header line without a name before a colon
 * refuses the head. serialised always writes Content-Length and Connection: close, so one response
 * ends each connection.
 */
#include "HttpMessages.h"

#include <QString>

namespace timetable::schoolserver {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        // Any status not listed here, 500 among them, is sent with this phrase.
        return "Internal Server Error";
    }
}

bool isToken(const QByteArray &text)
{
    // Only uppercase ASCII letters count as a method, so "get" or "M-SEARCH" makes the head
    // malformed.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

RequestHead parseRequestHead(const QByteArray &received, qsizetype limit)
{
    RequestHead head;
    const qsizetype end = received.indexOf("\r\n\r\n");
    // If the end marker lies past the limit, the bytes exceed it too, so the head is too large;
    // with no marker yet, 100 bytes under a limit of 8192 is still incomplete.
    if (end < 0 || end > limit) {
        head.state = received.size() > limit ? RequestHead::State::TooLarge : RequestHead::State::Incomplete;
        return head;
    }
    // Lines are split on LF alone; the request line and each header name and value are trimmed,
    // which drops the CR.
    const QList<QByteArray> lines = received.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !isToken(requestLine.at(0)) || !requestLine.at(1).startsWith('/')
        || !requestLine.at(2).startsWith("HTTP/1.")) {
        head.state = RequestHead::State::Malformed;
        return head;
    }
    head.request.method = requestLine.at(0);
    const QByteArray &target = requestLine.at(1);
    const qsizetype query = target.indexOf('?');
    head.request.path = query < 0 ? target : target.left(query);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or one that starts with it, makes the whole head malformed.
        if (colon <= 0) {
            head.state = RequestHead::State::Malformed;
            return head;
        }
        // Names compare case-insensitively, and a repeated Authorization header keeps the last
        // value.
        if (line.left(colon).trimmed().toLower() == "authorization")
            head.request.authorization = line.mid(colon + 1).trimmed();
    }
    head.state = RequestHead::State::Complete;
    return head;
}

QByteArray HttpResponse::serialised() const
{
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    text += "Content-Type: " + contentType + "\r\n";
    text += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    text += "Connection: close\r\n";
    for (const auto &[name, value] : headers)
        text += name + ": " + value + "\r\n";
    return text + "\r\n" + body;
}

HttpResponse plainResponse(int status, const QString &text)
{
    return HttpResponse{status, "text/plain; charset=utf-8", text.toUtf8() + '\n', {}};
}

}  // namespace timetable::schoolserver
