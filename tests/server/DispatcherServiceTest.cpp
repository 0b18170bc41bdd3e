/*
 * Drives DispatcherService over a real ServerStore in a temporary folder, feeding dispatcher lines
 * and checking both the replies and what the store holds afterwards. Each line goes through
 * receive, which either refuses at once or yields a command to check, then passwordCheck, then
 * answer with that check's outcome. One user is stored with a hashed password containing ';'. The
 * tests cover connect, notes query, publish, withdraw and note deletion, wrong credentials,
 * refusal timing, and malformed fields that must leave stored data unchanged.
 */
#include "DispatcherService.h"
#include "NotesFile.h"
#include "ServerSecrets.h"

#include "TestFiles.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace timetable::schoolserver;
using timetable::test::hasCyrillic;

namespace {

// Its ';' must survive the connect command, where ';' also separates login from password.
const QString kPassword = QStringLiteral("пароль;с точкой с запятой");
// Two class headers and one row with a filled first cell and an empty second cell.
const QString kTimetable = QStringLiteral("5А$5Б$||Алгебра$12$Иванова$$$$|");

class DispatcherServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // open returns a result checked with ok(); an ASSERT failing in SetUp stops the test
        // before the store is used.
        auto opened = ServerStore::open(folder.path());
        ASSERT_TRUE(opened.ok());
        store = std::move(*opened);
        ASSERT_TRUE(store->setUser(QStringLiteral("ivanova"), *hashPassword(kPassword)).ok());
        // 8123 is the port the service hands out in field two of the connect reply.
        service = std::make_unique<DispatcherService>(*store, 8123);
    }

    // The three steps of an answer as the dispatcher port takes them.
    DispatcherReply reply(const QString &line)
    {
        const auto received = service->receive(line);
        // A DispatcherReply here means receive refused the line before any password check.
        if (const auto *refused = std::get_if<DispatcherReply>(&received))
            return *refused;
        const CommandToCheck &command = std::get<CommandToCheck>(received);
        // isRight() of the check's result becomes the password outcome given to answer.
        return service->answer(command, service->passwordCheck(command).isRight());
    }
    QString answer(const QString &line) { return QString::fromUtf8(reply(line).text); }
    static QString withFields(const char *word, const QString &rest)
    {
        // Builds the '\v' form of publish, withdraw and delete commands: word, login, password,
        // then the rest.
        return QString::fromLatin1(word) + QStringLiteral("ivanova\v") + kPassword + QLatin1Char('\v') + rest;
    }

    timetable::test::TempFolder folder;
    std::unique_ptr<ServerStore> store;
    std::unique_ptr<DispatcherService> service;
};

TEST_F(DispatcherServiceTest, ConnectHandsOutTheNotesPortLoginAndPassword)
{
    const QString reply = answer(QStringLiteral("conecDispivanova;") + kPassword);
    ASSERT_TRUE(reply.startsWith(QStringLiteral("conec"))) << reply.toStdString();
    // After the five-letter word the reply is '$'-separated.
    const QStringList fields = reply.mid(5).split(QLatin1Char('$'));
    ASSERT_EQ(fields.size(), 11);  // ten fields, each ended by "$"
    EXPECT_TRUE(fields.last().isEmpty());
    EXPECT_EQ(fields.at(1), QStringLiteral("8123"));
    EXPECT_EQ(fields.at(8), QStringLiteral("ivanova"));
    // The notes password is derived from the server key, the login and the stored hash, so the
    // test can recompute it and it differs from the login password.
    EXPECT_EQ(fields.at(9), notesPassword(store->serverKey(), QStringLiteral("ivanova"),
                                          store->passwordHash(QStringLiteral("ivanova"))->value()));
    EXPECT_EQ(fields.at(9).size(), 32);
    EXPECT_NE(fields.at(9), kPassword);
}

TEST_F(DispatcherServiceTest, NotesQueryIsAnsweredWhenTheLoginIsRight)
{
    // An answered notes query is the bare word with nothing after it.
    EXPECT_EQ(answer(QStringLiteral("zameVDispivanova;") + kPassword + QLatin1Char(';')), QStringLiteral("zameV"));
}

TEST_F(DispatcherServiceTest, AWrongLoginOrPasswordGetsErrorWhateverTheCommand)
{
    // Each line fails one way: wrong or empty password, unknown login, a login differing only in
    // case, or an empty password in the '\v' form.
    const QStringList lines = {
        QStringLiteral("conecDispivanova;неверный"),
        QStringLiteral("conecDispivanova;"),
        QStringLiteral("conecDisppetrov;") + kPassword,
        QStringLiteral("zameVDispivanova;неверный;"),
        QStringLiteral("publlDispivanova\vневерный\vШкола;14.12.2026;") + kTimetable,
        QStringLiteral("pubdeDispIVANOVA\v") + kPassword + QStringLiteral("\v14.12.2026"),
        QStringLiteral("zameDDispivanova\v\v14.12.2026\v08:00\v\v1\vПетров\v"),
    };
    for (const QString &line : lines) {
        const DispatcherReply reply = this->reply(line);
        EXPECT_EQ(reply.text, "error") << line.toStdString();
        EXPECT_TRUE(reply.refusal);
    }
    // No refused publish left a publication behind.
    EXPECT_TRUE(store->publications()->isEmpty());
}

TEST_F(DispatcherServiceTest, AnUnknownLoginIsRefusedAsSlowlyAsAWrongPassword)
{
    // Otherwise the time of the "error" reply tells which logins exist.
    const auto refusalTime = [this](const QString &line) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(answer(line), QStringLiteral("error")) << line.toStdString();
        return timer.elapsed();
    };
    const qint64 wrongPassword = refusalTime(QStringLiteral("conecDispivanova;неверный"));
    refusalTime(QStringLiteral("conecDisppetrov;неверный"));
    const qint64 unknownLogin = refusalTime(QStringLiteral("conecDispsidorov;неверный"));
    // A refusal without a password check is a hundred times quicker; the wide margin keeps a
    // busy machine from failing the test.
    EXPECT_GT(unknownLogin * 10, wrongPassword);
}

TEST_F(DispatcherServiceTest, PublishingStoresTheDayAndSaysSo)
{
    // The reply repeats the date as written in the command.
    EXPECT_EQ(answer(withFields("publlDisp", QStringLiteral("Школа №1;14.12.2026;") + kTimetable)),
              QStringLiteral("soobsРасписание на 14.12.2026 опубликовано."));
    const auto stored = store->publication(QDate(2026, 12, 14));
    // publication returns a result wrapping an optional, hence the double dereference.
    ASSERT_TRUE(stored->has_value());
    EXPECT_EQ((*stored)->organisation, QStringLiteral("Школа №1"));
    EXPECT_EQ((*stored)->timetable, kTimetable);
}

TEST_F(DispatcherServiceTest, WithdrawalRemovesThePublicationOnce)
{
    answer(withFields("publlDisp", QStringLiteral("Школа;14.12.2026;") + kTimetable));
    EXPECT_EQ(answer(withFields("pubdeDisp", QStringLiteral("14.12.2026"))),
              QStringLiteral("soobsПубликация расписания на 14.12.2026 отменена."));
    EXPECT_FALSE(store->publication(QDate(2026, 12, 14))->has_value());
    // Withdrawing the same day again is answered with a message saying nothing was published.
    EXPECT_EQ(answer(withFields("pubdeDisp", QStringLiteral("14.12.2026"))),
              QStringLiteral("soobsРасписание на 14.12.2026 не было опубликовано."));
}

TEST_F(DispatcherServiceTest, ANoteIsDeletedByTheKeyTheNotesFileGives)
{
    NoteDraft draft{QStringLiteral("14.12.2026"), QStringLiteral("Петров"), QStringLiteral("учитель"),
                    QStringLiteral("Текст"), QStringLiteral("FF0061B0")};
    store->addNote(*makeNote(draft, QTime(8, 15)));
    // The key is cut from the line the notes file writes, so it matches the stored note whatever
    // fields makeNote filled in.
    const QString line = QString::fromUtf8(notesFileText(*store->notes()));
    // The note key: the first five fields, each with its separator.
    const QString key = line.section(QLatin1Char('\v'), 0, 4) + QLatin1Char('\v');
    EXPECT_EQ(answer(withFields("zameDDisp", key)), QStringLiteral("soobsЗапись удалена."));
    EXPECT_TRUE(store->notes()->isEmpty());
    // Deleting again finds nothing and answers with a message.
    const QString again = answer(withFields("zameDDisp", key));
    EXPECT_TRUE(again.startsWith(QStringLiteral("soobsЗапись не найдена"))) << again.toStdString();
}

TEST_F(DispatcherServiceTest, BrokenFieldsAreRefusedAndChangeNothing)
{
    // A valid publication is stored first, so the test can show that broken commands leave it
    // unchanged.
    answer(withFields("publlDisp", QStringLiteral("Школа;14.12.2026;") + kTimetable));
    const QStringList lines = {
        withFields("publlDisp", QStringLiteral("Школа;14.12.2026;5А$||Алгебра$")),
        withFields("publlDisp", QStringLiteral("Школа без даты;") + kTimetable),
        withFields("pubdeDisp", QStringLiteral("14.12.26")),
        withFields("zameDDisp", QStringLiteral("14.12.2026\v08:15\v")),
        QStringLiteral("stateDispivanova;") + kPassword,
    };
    for (const QString &line : lines) {
        const DispatcherReply reply = this->reply(line);
        // Unlike a wrong login, broken fields get a readable 'soobs' message in Cyrillic rather
        // than the bare 'error'.
        EXPECT_TRUE(reply.refusal) << line.toStdString();
        EXPECT_TRUE(reply.text.startsWith("soobs")) << line.toStdString();
        EXPECT_TRUE(hasCyrillic(QString::fromUtf8(reply.text))) << line.toStdString();
    }
    const auto kept = store->publication(QDate(2026, 12, 14));
    ASSERT_TRUE(kept->has_value());
    EXPECT_EQ((*kept)->timetable, kTimetable);
}

}  // namespace
