/*
 * Tests ServerStore, the database file a school server keeps in its folder. Opening a folder makes
 * a server key there once and reads the same key back later, and the file gets owner-only
 * permissions. Users map a login to a password hash, publications are kept one per date and listed
 * latest first, and notes keep their writing order and are deleted only when every field of their
 * key matches. A file in the store's place that is not a database is refused with a Russian
 * message. openStore and note build the fixtures the tests share.
 */
#include "ServerSecrets.h"
#include "ServerStore.h"

#include "TestFiles.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

using namespace timetable::schoolserver;
using timetable::test::TempFolder;

namespace {

// Reports the open failure through the expectation and gives nullptr in that case, so a failing
// test shows the store's message.
std::unique_ptr<ServerStore> openStore(const QString &folder)
{
    auto store = ServerStore::open(folder);
    EXPECT_TRUE(store.ok()) << store.message().toStdString();
    // The result converts to true only on success; the store is moved out of it.
    return store ? std::move(*store) : nullptr;
}

// Only date, time and author come from the arguments; position, text and colour are the same for
// every note made here.
Note note(const char *date, const char *time, const char *author)
{
    Note made;
    made.date = QString::fromUtf8(date);
    made.time = QString::fromUtf8(time);
    made.author = QString::fromUtf8(author);
    made.position = QStringLiteral("учитель");
    made.text = QStringLiteral("Текст");
    made.colour = QStringLiteral("FF0061B0");
    return made;
}

TEST(ServerStore, MakesOneKeyPerFolderAndKeepsIt)
{
    TempFolder folder;
    TempFolder other;
    QByteArray first;
    {
        // The nested folder does not exist yet; opening it must make it.
        const auto store = openStore(folder.file(QStringLiteral("new/folder")));
        first = store->serverKey();
    }
    EXPECT_TRUE(isServerKey(first));
    EXPECT_EQ(openStore(folder.file(QStringLiteral("new/folder")))->serverKey(), first);
    // A different folder gets its own key.
    EXPECT_NE(openStore(other.path())->serverKey(), first);
}

TEST(ServerStore, TheFileIsForTheServersUserAlone)
{
    TempFolder folder;
    const auto store = openStore(folder.path());
    const QFileDevice::Permissions permissions = QFileInfo(store->filePath()).permissions();
    // No read or write bit for group or others may be set on the database file.
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                | QFileDevice::WriteOther));
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
}

TEST(ServerStore, AddsAUserAndReplacesTheirPassword)
{
    TempFolder folder;
    const auto store = openStore(folder.path());
    // passwordHash gives a result holding an optional; a login never set gives an empty optional.
    EXPECT_FALSE(store->passwordHash(QStringLiteral("ivanova"))->has_value());
    // setUser gives true when it adds a login and false when it replaces the hash of one already
    // there.
    EXPECT_TRUE(*store->setUser(QStringLiteral("ivanova"), *hashPassword(QStringLiteral("первый"))));
    EXPECT_FALSE(*store->setUser(QStringLiteral("ivanova"), *hashPassword(QStringLiteral("второй"))));
    const QString hash = store->passwordHash(QStringLiteral("ivanova"))->value();
    // The stored value is the hash from hashPassword, never the password text.
    EXPECT_FALSE(hash.contains(QStringLiteral("второй")));
    EXPECT_TRUE(passwordMatches(hash, QStringLiteral("второй")));
    EXPECT_FALSE(passwordMatches(hash, QStringLiteral("первый")));
}

TEST(ServerStore, APublicationReplacesTheOneOfItsDateAndCanBeWithdrawn)
{
    TempFolder folder;
    const auto store = openStore(folder.path());
    const QDate monday(2026, 12, 14);
    // A publication holds a date, an organisation and the timetable text.
    ASSERT_TRUE(store->publish({monday, QStringLiteral("Школа"), QStringLiteral("5А$||$$$|")}).ok());
    // An empty organisation and a timetable with no classes are accepted.
    ASSERT_TRUE(store->publish({QDate(2026, 12, 1), QString(), QStringLiteral("||")}).ok());
    // A second publication for the same date replaces the first instead of adding a row.
    ASSERT_TRUE(store->publish({monday, QStringLiteral("Лицей"), QStringLiteral("6Б$||$$$|")}).ok());
    const auto found = store->publication(monday);
    ASSERT_TRUE(found->has_value());
    EXPECT_EQ((*found)->organisation, QStringLiteral("Лицей"));
    EXPECT_EQ((*found)->timetable, QStringLiteral("6Б$||$$$|"));
    const auto list = store->publications();
    // Two entries, not three, because the later publication for the Monday replaced the earlier
    // one.
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0).date, monday);  // the latest first
    EXPECT_EQ(list->at(1).date, QDate(2026, 12, 1));
    // withdraw gives true when it removed a publication and false when there was none for that
    // date.
    EXPECT_TRUE(*store->withdraw(monday));
    EXPECT_FALSE(*store->withdraw(monday));
    EXPECT_FALSE(store->publication(monday)->has_value());
}

TEST(ServerStore, ANoteIsDeletedOnlyByItsWholeKey)
{
    TempFolder folder;
    const auto store = openStore(folder.path());
    // addNote gives the new note's id, which the key must repeat as text.
    const qint64 id = *store->addNote(note("14.12.2026", "08:15", "Петров"));
    const QString number = QString::number(id);
    // The key's fields are date, time, login, id and author; the login is left empty here as it
    // was never set on the note.
    const NoteKey right{QStringLiteral("14.12.2026"), QStringLiteral("08:15"), QString(), number, QStringLiteral("Петров")};
    // Each change alters exactly one field of an otherwise right key.
    const std::function<void(NoteKey &)> changes[] = {
        [](NoteKey &key) { key.date = QStringLiteral("15.12.2026"); },
        [](NoteKey &key) { key.time = QStringLiteral("08:16"); },
        [](NoteKey &key) { key.login = QStringLiteral("x"); },
        [&](NoteKey &key) { key.id = number + QStringLiteral(" OR 1=1"); },
        [](NoteKey &key) { key.author = QStringLiteral("Петрова"); },
    };
    for (const auto &change : changes) {
        NoteKey wrong = right;
        change(wrong);
        EXPECT_FALSE(*store->deleteNote(wrong));
    }
    // None of the wrong keys removed the note.
    EXPECT_EQ(store->notes()->size(), 1);
    EXPECT_TRUE(*store->deleteNote(right));
    EXPECT_TRUE(store->notes()->isEmpty());
}

TEST(ServerStore, NotesComeInTheOrderTheyWereWritten)
{
    TempFolder folder;
    const auto store = openStore(folder.path());
    // The first note written has the later date, so the order seen below is the order of writing,
    // not of dates.
    store->addNote(note("15.12.2026", "09:00", "Первый"));
    store->addNote(note("14.12.2026", "10:00", "Второй"));
    const auto notes = store->notes();
    ASSERT_EQ(notes->size(), 2);
    EXPECT_EQ(notes->at(0).author, QStringLiteral("Первый"));
    EXPECT_EQ(notes->at(1).author, QStringLiteral("Второй"));
    // Ids grow with each note written.
    EXPECT_LT(notes->at(0).id, notes->at(1).id);
}

TEST(ServerStore, AFileThatIsNotADatabaseIsRefused)
{
    TempFolder folder;
    // 4096 bytes of one letter placed where the store's database file goes.
    timetable::test::writeBytes(folder.file(ServerStore::kFileName), QByteArray(4096, 'x'));
    const auto store = ServerStore::open(folder.path());
    ASSERT_FALSE(store.ok());
    // The refusal is told in Russian.
    EXPECT_TRUE(timetable::test::hasCyrillic(store.message()));
}

}  // namespace
