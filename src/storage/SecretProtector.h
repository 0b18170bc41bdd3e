#pragma once

#include "model/Result.h"

#include <QString>

namespace timetable {

// Keeps a secret (the server password) out of the database in clear text. The stored form is
// "enc1:" followed by Base64 of a nonce and the sealed text; the key is 32 random bytes in a
// file of the user's own configuration folder, readable by the user alone, so a copy of the
// program folder does not carry the password with it.
class SecretProtector {
public:
    // The key file in the user's configuration folder, shared by the editor and the CLI.
    SecretProtector();
    explicit SecretProtector(QString keyFile);

    QString keyFile() const { return m_keyFile; }

    // The stored form of a secret; the key is created on first use. Empty stays empty.
    Result<QString> protect(const QString &secret) const;
    // The secret of a stored form. A value without the "enc1:" mark is a secret kept in
    // clear by an earlier version and is returned as it is. A value that cannot be opened
    // (another user's or machine's key) is refused.
    Result<QString> reveal(const QString &stored) const;

    static bool isProtected(const QString &stored);

private:
    QString m_keyFile;
};

}  // namespace timetable
