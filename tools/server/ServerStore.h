#pragma once

#include "model/Result.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

class QSqlQuery;

namespace timetable::schoolserver {

struct Publication {
    QDate date;
    QString organisation;
    QString timetable;  // as the editor sent it
};

struct Note {
    qint64 id = 0;
    QString date;  // dd.MM.yyyy
    QString time;
    QString login;
    QString author;
    QString position;
    QString text;  // line breaks written as "<br>"
    QString colour;  // AARRGGBB
};

// The fields that name a note to the dispatcher; the second author field carries the note's id.
struct NoteKey {
    QString date;
    QString time;
    QString login;
    QString id;
    QString author;
};

// The server's own SQLite file in its folder: users with password hashes, publications, notes
// and the server key. Readable by the server's user alone. Every value is a bound parameter.
class ServerStore {
public:
    ~ServerStore();
    ServerStore(const ServerStore &) = delete;
    ServerStore &operator=(const ServerStore &) = delete;

    static inline const QString kFileName = QStringLiteral("timetable-server.db");

    // Creates the folder, the file, the tables and the server key when they are missing.
    static Result<std::unique_ptr<ServerStore>> open(const QString &folder);

    QString filePath() const { return m_filePath; }
    QByteArray serverKey() const { return m_serverKey; }

    Result<std::optional<QString>> passwordHash(const QString &login);
    // Adds the user or replaces the password of an existing one; true when the user is new.
    Result<bool> setUser(const QString &login, const QString &passwordHash);
    // True when there was such a user.
    Result<bool> removeUser(const QString &login);
    // Every user's login in alphabetical order.
    Result<QStringList> logins();

    // A publication replaces the earlier one of its date.
    Status publish(const Publication &publication);
    // True when there was a publication of that date.
    Result<bool> withdraw(const QDate &date);
    Result<std::optional<Publication>> publication(const QDate &date);
    // Every publication without its timetable, the latest date first.
    Result<QList<Publication>> publications();

    // The new note's id.
    Result<qint64> addNote(const Note &note);
    // Every note in the order they were written.
    Result<QList<Note>> notes();
    // True when a note had that key.
    Result<bool> deleteNote(const NoteKey &key);

private:
    ServerStore(QString connectionName, QString filePath);
    Status createSchema();
    Status loadServerKey();
    Result<QSqlQuery> run(const QString &statement, const QVariantList &values = {});
    Status failure(const QString &what, const QString &problem) const;

    QString m_connectionName;
    QString m_filePath;
    QByteArray m_serverKey;
};

}  // namespace timetable::schoolserver
