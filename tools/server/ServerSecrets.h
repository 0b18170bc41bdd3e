#pragma once

#include "PasswordCheck.h"

#include "model/Result.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace timetable::schoolserver {

// The users' passwords are kept only as password hashes. The password of the notes service is
// not kept at all: it is derived from the server's random key, the user's login and password
// hash, so each user gets their own, a new password ends the old one, and a copy of the key is
// the only thing to guard.

Result<QString> hashPassword(const QString &password);
bool passwordMatches(const QString &hash, const QString &password);

// The password checks of commands against the stored hashes. A password found right is
// remembered for the run as a keyed digest of the login, the hash and the password, so the
// second command of an exchange is checked at once; a changed password has a new hash.
// A login without a hash is checked against a decoy hash, so that it is refused as slowly as a
// wrong password and the time of a refusal does not tell which logins exist.
class PasswordChecker {
public:
    PasswordChecker();
    // Quick for a password remembered right; the slow check holds its own copies and may run
    // on any thread, even after the checker has gone.
    PasswordCheck check(const QString &login, const std::optional<QString> &hash, const QString &password) const;
    // A password that its check found right.
    void remember(const QString &login, const QString &hash, const QString &password);

private:
    class DecoyHash;

    QByteArray digest(const QString &login, const QString &hash, const QString &password) const;

    QByteArray m_key;
    std::shared_ptr<DecoyHash> m_decoy;
    QSet<QByteArray> m_found;
};

// 32 random bytes, made once per server folder.
QByteArray newServerKey();
bool isServerKey(const QByteArray &key);

// The notes service's password of a login with its password hash: 32 hexadecimal digits.
QString notesPassword(const QByteArray &serverKey, const QString &login, const QString &passwordHash);

// Compares two secrets in a time that does not depend on where they differ.
bool sameSecret(const QString &a, const QString &b);

}  // namespace timetable::schoolserver
