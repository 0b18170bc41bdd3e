/*
 * Tests the server's secret helpers: a notes password derived from a server key, a login and that
 * login's stored hash, a comparison of two secrets, a PasswordChecker whose remembered passwords
 * stay bound to the hash they were checked against, and salted password hashes. The matches helper
 * pairs check with remember the way a request is handled, so the checker tests see a cache that is
 * filled only by right answers.
 */
#include "ServerSecrets.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace timetable::schoolserver;

namespace {

// The derived password changes whenever any one of its three inputs changes, and repeats when none
// does.
TEST(NotesPassword, DiffersPerLoginPasswordAndServer)
{
    const QByteArray key = newServerKey();
    const QString hash = QStringLiteral("$argon2id$first");
    const QString ivanova = notesPassword(key, QStringLiteral("ivanova"), hash);
    // The pattern is anchored at both ends, so the result is exactly 32 lowercase hexadecimal
    // characters and nothing else.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(ivanova).hasMatch()) << ivanova.toStdString();
    EXPECT_EQ(notesPassword(key, QStringLiteral("ivanova"), hash), ivanova);
    EXPECT_NE(notesPassword(key, QStringLiteral("petrov"), hash), ivanova);
    // A new hash for the same login gives a new notes password, which is what ends an old one
    // after a password change.
    EXPECT_NE(notesPassword(key, QStringLiteral("ivanova"), QStringLiteral("$argon2id$second")), ivanova);
    // Relies on newServerKey giving a different key on each call.
    EXPECT_NE(notesPassword(newServerKey(), QStringLiteral("ivanova"), hash), ivanova);
}

TEST(SecretComparison, NeedsTheSameLengthAndBytes)
{
    EXPECT_TRUE(sameSecret(QStringLiteral("абв"), QStringLiteral("абв")));
    EXPECT_FALSE(sameSecret(QStringLiteral("абв"), QStringLiteral("абг")));
    // An equal prefix is not enough: the longer secret differs only by its extra character.
    EXPECT_FALSE(sameSecret(QStringLiteral("абв"), QStringLiteral("абвг")));
    // An empty QString against a non-empty secret compares as different.
    EXPECT_FALSE(sameSecret(QStringLiteral("абв"), QString()));
}

// A check as the server runs it: the password found right is remembered.
bool matches(PasswordChecker &checker, const QString &login, const QString &hash, const QString &password)
{
    // remember is called only after a right check, so a wrong password is never stored in the
    // checker.
    const bool right = checker.check(login, hash, password).isRight();
    if (right)
        checker.remember(login, hash, password);
    return right;
}

TEST(PasswordCheck, RemembersOnlyPasswordsFoundRightForTheirHash)
{
    PasswordChecker checker;
    // hashPassword returns a result that is dereferenced directly; the test takes success for
    // granted.
    const QString first = *hashPassword(QStringLiteral("первый"));
    EXPECT_FALSE(matches(checker, QStringLiteral("ivanova"), first, QStringLiteral("второй")));
    EXPECT_TRUE(matches(checker, QStringLiteral("ivanova"), first, QStringLiteral("первый")));
    // The repeat may be answered from what the first right check remembered; the answer must stay
    // the same.
    EXPECT_TRUE(matches(checker, QStringLiteral("ivanova"), first, QStringLiteral("первый")));
    EXPECT_FALSE(matches(checker, QStringLiteral("ivanova"), first, QStringLiteral("второй")));
    // A trailing space makes it a different password, remembered or not.
    EXPECT_FALSE(matches(checker, QStringLiteral("ivanova"), first, QStringLiteral("первый ")));
    // After the password was changed the old one is refused, remembered or not.
    const QString changed = *hashPassword(QStringLiteral("второй"));
    EXPECT_FALSE(matches(checker, QStringLiteral("ivanova"), changed, QStringLiteral("первый")));
    EXPECT_TRUE(matches(checker, QStringLiteral("ivanova"), changed, QStringLiteral("второй")));
}

TEST(PasswordHash, IsSaltedAndNeverHoldsThePassword)
{
    const QString one = *hashPassword(QStringLiteral("пароль"));
    const QString two = *hashPassword(QStringLiteral("пароль"));
    // The same password hashed twice gives two different strings, because each hash carries its
    // own salt.
    EXPECT_NE(one, two);
    EXPECT_TRUE(one.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(one.contains(QStringLiteral("пароль")));
    EXPECT_TRUE(passwordMatches(two, QStringLiteral("пароль")));
    // A string that is not a hash gives false rather than an error.
    EXPECT_FALSE(passwordMatches(QStringLiteral("not a hash"), QStringLiteral("пароль")));
}

}  // namespace
