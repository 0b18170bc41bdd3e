#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkReply;

namespace timetable {

// What a request for the notes file brought.
struct FetchedText {
    enum class Outcome {
        Received,  // an answer, whatever its status
        Failed,    // no connection, no answer in time
        TooLarge,  // an answer longer than kMaxBodyBytes, not read further
    };
    Outcome outcome = Outcome::Received;
    QString body;  // of a status 200; empty for any other status
};

// GETs a text over HTTP with the notes service's Basic authorisation, without blocking:
// 3 seconds to connect and 3 seconds without data end the request as failed. An answer that
// announces or brings more than kMaxBodyBytes is stopped there, so that no server can fill
// the editor's memory.
class NotesFetcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 3000;
    static constexpr qint64 kMaxBodyBytes = 4 * 1024 * 1024;

    explicit NotesFetcher(QObject *parent = nullptr);

    // A new request replaces one still running, whose answer is then dropped.
    void fetch(const QUrl &url, const QString &login, const QString &password);
    void cancel();

Q_SIGNALS:
    void fetched(const FetchedText &result);

private:
    void finished(QNetworkReply *reply);
    // Ends the running request as too large once its answer passes the limit.
    void stopWhenTooLarge(QNetworkReply *reply);

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_running;
};

// The notes file's address: "http://" + host + ":" + port + "/zametki/data.ini". Empty when
// the host or the port cannot make one, so that a value received cannot change the path.
QUrl notesFileUrl(const QString &host, const QString &port);

}  // namespace timetable
