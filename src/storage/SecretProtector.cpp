/*
 * Seals and opens the server password with libsodium's secretbox, using a key kept in a file of
 * its own. protect reads the key, or makes one when the file is absent or has the wrong size,
 * draws a fresh nonce and returns the mark followed by Base64 of nonce, MAC and ciphertext. reveal
 * passes unmarked values through, then decodes, checks the length and opens the box. Every way
 * reveal can fail gives the same refusal. The constructor starts libsodium before either call can
 * use it.
 */
#include "SecretProtector.h"

#include "SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sodium.h>

#include <optional>

namespace timetable {

namespace {

// reveal skips exactly this many characters before decoding, so the mark and the Base64 text must
// not be separated by anything.
const QString kMark = QStringLiteral("enc1:");

// A file that cannot be opened and one of the wrong size both count as no key.
std::optional<QByteArray> readKey(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray key = file.readAll();
    if (key.size() != crypto_secretbox_KEYBYTES)
        return std::nullopt;
    return key;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves no half-written key behind.
Result<QByteArray> createKey(const QString &path)
{
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), std::size_t(key.size()));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Status::failure(QStringLiteral("Не удалось создать папку для ключа «%1».").arg(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("Не удалось записать ключ «%1»: %2").arg(path, fileProblem(file)));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(key);
    if (!file.commit())
        return Status::failure(QStringLiteral("Не удалось записать ключ «%1»: %2").arg(path, fileProblem(file)));
    return key;
}

}  // namespace

SecretProtector::SecretProtector()
    : SecretProtector(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                      + QStringLiteral("/timetable-editor/server-secret.key"))
{
}

SecretProtector::SecretProtector(QString keyFile) : m_keyFile(std::move(keyFile))
{
    // Each instance calls sodium_init; a second call returns 1, not a negative value, so only a
    // real failure stops the program.
    if (sodium_init() < 0)
        qFatal("libsodium cannot be initialised");
}

bool SecretProtector::isProtected(const QString &stored)
{
    return stored.startsWith(kMark);
}

Result<QString> SecretProtector::protect(const QString &secret) const
{
    // An empty secret neither reads nor creates the key file, so clearing the password never makes
    // a key.
    if (secret.isEmpty())
        return QString();
    std::optional<QByteArray> key = readKey(m_keyFile);
    // A key file of the wrong size is replaced here by a new key, and values sealed with the old
    // one can then no longer be revealed.
    if (!key) {
        Result<QByteArray> created = createKey(m_keyFile);
        if (!created)
            return created.status();
        key = *created;
    }
    const QByteArray plain = secret.toUtf8();
    // Layout: nonce (24 bytes), MAC (16), ciphertext as long as the text. An 8-byte password gives
    // 48 bytes, 64 Base64 characters, 69 with the mark.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A new nonce on every call, so sealing the same password twice gives two different stored
    // forms.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()), std::size_t(plain.size()),
                          nonce, reinterpret_cast<const unsigned char *>(key->constData()));
    // Base64 is plain ASCII, so reading it as Latin-1 loses nothing.
    return kMark + QString::fromLatin1(sealed.toBase64());
}

Result<QString> SecretProtector::reveal(const QString &stored) const
{
    if (!isProtected(stored))
        return stored;
    const QString refused = QStringLiteral("Сохраненный пароль сервера нельзя прочитать на этом компьютере. "
                                           "Введите пароль еще раз в настройках.");
    const std::optional<QByteArray> key = readKey(m_keyFile);
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(kMark.size()).toLatin1());
    // Fewer than 40 bytes cannot hold a nonce and a MAC; the check also keeps the size of plain
    // from going negative.
    if (!key || sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return Status::failure(refused);
    QByteArray plain(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    // The MAC and ciphertext start after the nonce. A non-zero result means another key was used
    // or the text was changed.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   std::size_t(sealed.size()) - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char *>(key->constData()))
        != 0)
        return Status::failure(refused);
    return QString::fromUtf8(plain);
}

}  // namespace timetable
