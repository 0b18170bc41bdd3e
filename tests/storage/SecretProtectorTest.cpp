/*
 * Tests SecretProtector, which seals text with the key kept in the file at the path it is given
 * and opens it again. Also tests how SettingsStore stores the server password through it. Sealed
 * values begin with "enc1:". Text without that prefix, and an empty value, pass through unchanged.
 */
#include "storage/Database.h"
#include "storage/SecretProtector.h"
#include "storage/SettingsStore.h"

#include "TestFiles.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::TempFolder;

TEST(SecretProtector, SealedSecretOpensOnlyWithItsKey)
{
    TempFolder folder;
    const SecretProtector mine(folder.file(QStringLiteral("keys/mine.key")));
    const SecretProtector other(folder.file(QStringLiteral("keys/other.key")));
    // Cyrillic text mixed with quote and punctuation characters, checked to come back exactly.
    const QString secret = QStringLiteral("Пароль'; DROP TABLE x;--");

    const Result<QString> sealed = mine.protect(secret);
    ASSERT_TRUE(sealed.ok()) << sealed.message().toStdString();
    EXPECT_TRUE(sealed->startsWith(QStringLiteral("enc1:")));
    EXPECT_FALSE(sealed->contains(QStringLiteral("Пароль")));
    EXPECT_NE(*sealed, *mine.protect(secret)) << "each sealing takes a fresh nonce";

    EXPECT_EQ(*mine.reveal(*sealed), secret);
    // The other protector seals something first so that its key file exists; the failure below
    // then comes from a different key, not a missing one.
    ASSERT_TRUE(other.protect(QStringLiteral("x")).ok());
    const Result<QString> foreign = other.reveal(*sealed);
    EXPECT_FALSE(foreign.ok());
    EXPECT_FALSE(foreign.message().isEmpty());

    const QFileInfo key(mine.keyFile());
    // The key is 32 bytes, and its file grants no read to group or others and no write to others.
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
}

TEST(SecretProtector, ClearValueOfAnEarlierVersionAndEmptyPassThrough)
{
    TempFolder folder;
    const SecretProtector protector(folder.file(QStringLiteral("k.key")));
    EXPECT_EQ(*protector.reveal(QStringLiteral("qwerty")), QStringLiteral("qwerty"));
    EXPECT_EQ(*protector.protect(QString()), QString());
    EXPECT_FALSE(QFileInfo::exists(protector.keyFile())) << "no key is made for an empty password";
    // A value with the prefix but a body that cannot be opened is an error; it is not returned as
    // it is.
    EXPECT_FALSE(protector.reveal(QStringLiteral("enc1:AAAA")).ok());
}

TEST(SecretProtector, ServerPasswordIsNeverStoredInClear)
{
    TempFolder folder;
    auto db = Database::create(folder.file(QStringLiteral("data.bcs")), 6);
    ASSERT_TRUE(db.ok());
    SettingsStore settings(**db, SecretProtector(folder.file(QStringLiteral("k.key"))));
    ASSERT_TRUE(settings.write(SettingId::ServerPassword, QStringLiteral("s3cret")).ok());

    // set_1 position 6 is read past the store to see the stored form.
    const QString stored = (*db)->readValue(QStringLiteral("set_1"), QStringLiteral("Setting"), ReadAs::Text, QStringLiteral("6"));
    EXPECT_TRUE(SecretProtector::isProtected(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    EXPECT_EQ(settings.read(SettingId::ServerPassword), QStringLiteral("s3cret"));
    EXPECT_EQ(settings.load().serverPassword, QStringLiteral("s3cret"));

    // Another user's key cannot open it: the password reads as empty and says why.
    const SettingsStore elsewhere(**db, SecretProtector(folder.file(QStringLiteral("other.key"))));
    EXPECT_EQ(elsewhere.read(SettingId::ServerPassword), QString());
    // readServerPassword reports the failure that read hides behind an empty string.
    EXPECT_FALSE(elsewhere.readServerPassword().ok());
}
