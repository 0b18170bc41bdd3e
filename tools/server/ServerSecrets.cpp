/*
 * Wraps libsodium for the server's secrets: password hashing and verification, random keys, keyed
 * BLAKE2b digests and comparison in time independent of content. Every public entry first calls
 * initialiseSodium, so no separate start-up step is needed. PasswordChecker pairs a per-checker
 * random key with a set of digests of passwords already found right. A login without a hash is
 * checked against a lazily made decoy hash instead. notesPassword derives a per-user secret from
 * the stored server key with the same digest.
 */
#include "ServerSecrets.h"

#include <sodium.h>

#include <mutex>

namespace timetable::schoolserver {

namespace {

// sodium_init returns 0 on the first call and 1 on later ones, so only a negative value is an
// error, and qFatal then ends the process.
void initialiseSodium()
{
    if (sodium_init() < 0)
        qFatal("libsodium cannot be initialised");
}

// Argon2id with two passes over 19 MiB, the common minimum for logins: the editor waits only a
// second for each reply, on whatever machine serves the school.
constexpr unsigned long long kHashPasses = 2;
constexpr std::size_t kHashMemory = 19 * 1024 * 1024;

QByteArray keyedDigest(const QByteArray &key, const QByteArray &text, int size)
{
    // The output buffer is sized by the caller; digest() asks for crypto_generichash_BYTES and
    // notesPassword asks for 16.
    QByteArray digest(size, '\0');
    crypto_generichash(reinterpret_cast<unsigned char *>(digest.data()), std::size_t(digest.size()),
                       reinterpret_cast<const unsigned char *>(text.constData()), std::size_t(text.size()),
                       reinterpret_cast<const unsigned char *>(key.constData()), std::size_t(key.size()));
    return digest;
}

}  // namespace

Result<QString> hashPassword(const QString &password)
{
    initialiseSodium();
    const QByteArray plain = password.toUtf8();
    // crypto_pwhash_str writes a NUL-terminated ASCII string holding the algorithm, parameters,
    // salt and hash, so fromLatin1 keeps it unchanged.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, plain.constData(), std::size_t(plain.size()), kHashPasses, kHashMemory) != 0)
        return Status::failure(QStringLiteral("Не хватило памяти, чтобы защитить пароль."));
    return QString::fromLatin1(hash);
}

bool passwordMatches(const QString &hash, const QString &password)
{
    initialiseSodium();
    // toLatin1 reverses the fromLatin1 of hashPassword, returning the exact bytes the library
    // wrote.
    const QByteArray stored = hash.toLatin1();
    const QByteArray plain = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), plain.constData(), std::size_t(plain.size())) == 0;
}

QByteArray newServerKey()
{
    initialiseSodium();
    QByteArray key(crypto_generichash_KEYBYTES, '\0');
    randombytes_buf(key.data(), std::size_t(key.size()));
    return key;
}

bool isServerKey(const QByteArray &key)
{
    return key.size() == crypto_generichash_KEYBYTES;
}

// Made on first use, so a server that is never asked for an unknown login pays nothing; the
// first use may be on any worker thread.
class PasswordChecker::DecoyHash {
public:
    const QString &hash()
    {
        // call_once makes concurrent first callers wait while one of them hashes. If hashing
        // fails, m_hash stays empty.
        std::call_once(m_made, [this] {
            // The decoy's password is random hex that nobody is given.
            if (const Result<QString> made = hashPassword(QString::fromLatin1(newServerKey().toHex())))
                m_hash = *made;
        });
        return m_hash;
    }

private:
    std::once_flag m_made;
    QString m_hash;
};

// m_key is fresh for each checker, so remembered digests mean nothing to another checker or to a
// later run.
PasswordChecker::PasswordChecker() : m_key(newServerKey()), m_decoy(std::make_shared<DecoyHash>()) {}

PasswordCheck PasswordChecker::check(const QString &login, const std::optional<QString> &hash,
                                     const QString &password) const
{
    if (!hash) {
        // The verification against the decoy runs only for its time cost; its result is discarded
        // and the answer is always false.
        return {PasswordCheck::Cost::Slow, [decoy = m_decoy, password] {
                    passwordMatches(decoy->hash(), password);
                    return false;
                }};
    }
    if (m_found.contains(digest(login, *hash, password)))
        return {PasswordCheck::Cost::Quick, [] { return true; }};
    // The hash and password are captured by value, so this lambda does not depend on the checker.
    return {PasswordCheck::Cost::Slow, [hash = *hash, password] { return passwordMatches(hash, password); }};
}

void PasswordChecker::remember(const QString &login, const QString &hash, const QString &password)
{
    m_found.insert(digest(login, hash, password));
}

QByteArray PasswordChecker::digest(const QString &login, const QString &hash, const QString &password) const
{
    // NUL separators keep the fields apart, so login "ab" with hash "c" gives different text from
    // login "a" with hash "bc".
    const QByteArray text = login.toUtf8() + '\0' + hash.toUtf8() + '\0' + password.toUtf8();
    return keyedDigest(m_key, text, crypto_generichash_BYTES);
}

QString notesPassword(const QByteArray &serverKey, const QString &login, const QString &passwordHash)
{
    initialiseSodium();
    const QByteArray text = login.toUtf8() + '\0' + passwordHash.toUtf8();
    // 16 digest bytes become 32 hex digits.
    return QString::fromLatin1(keyedDigest(serverKey, text, 16).toHex());
}

bool sameSecret(const QString &a, const QString &b)
{
    initialiseSodium();
    const QByteArray left = a.toUtf8();
    const QByteArray right = b.toUtf8();
    // Unequal lengths return false at once; equal-length contents are compared by sodium_memcmp.
    return left.size() == right.size()
        && sodium_memcmp(left.constData(), right.constData(), std::size_t(left.size())) == 0;
}

}  // namespace timetable::schoolserver
