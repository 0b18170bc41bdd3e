#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace timetable::schoolserver {

struct HttpRequest {
    QByteArray method;
    QByteArray path;  // without the query
    QByteArray authorization;
};

// How far the bytes received so far make a request head.
struct RequestHead {
    enum class State { Incomplete, Complete, Malformed, TooLarge };
    State state = State::Incomplete;
    HttpRequest request;
};

// Reads the request line and headers once they are complete (ended by an empty line); a head
// longer than `limit` bytes is refused before it is read.
RequestHead parseRequestHead(const QByteArray &received, qsizetype limit);

struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    void addHeader(const QByteArray &name, const QByteArray &value) { headers.append(qMakePair(name, value)); }
    // The whole response; the connection closes after it.
    QByteArray serialised() const;
};

// A short plain-text response for a refusal.
HttpResponse plainResponse(int status, const QString &text);

}  // namespace timetable::schoolserver
