/*
 * Tests SessionSettings on a generated school opened through EditorSession. Each setter should
 * write its value at once into the "Setting" entries and update the values() snapshot. Where one
 * applies, a setter also updates the board option, the school counters, the grid tables or a
 * signal. The fixture's restart() reopens the folder, so a test can see what a fresh session reads
 * back. Helpers read the raw stored text and every grid table, so the checks can compare what was
 * written with what the session reports.
 */
#include "app/SessionSettings.h"

#include "GeneratedSchool.h"
#include "ScriptedDialog.h"
#include "TestFiles.h"

#include "storage/Database.h"
#include "storage/SecretProtector.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace timetable;
using timetable::test::ScriptedDialog;
using timetable::test::TempFolder;

namespace {

// The date handed to every EditorSession::open, so each restart opens the school on the same week.
const QDate kMonday = test::generatedMonday();
// Matches the class count given to test::generated; loops over class columns and the board's
// classCount check rely on it.
constexpr int kClasses = 8;

// A generated school of eight classes and eight lesson slots, opened as the editor opens it.
class SessionSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Builds the school with kClasses classes and 8 lesson slots, the numbers the slot and
        // shift tests below count from.
        test::generated(folder, kClasses, 8);
        // Stops SetUp if generating the school reported a failure, rather than opening a folder
        // that was only half built.
        ASSERT_FALSE(HasFailure());
        restart();
    }

    // Closes the session and opens the program folder again, as a new start of the editor does.
    void restart()
    {
        // settings was built from *session, so it is dropped first, before the session it was made
        // from goes.
        settings.reset();
        session.reset();
        // Opening goes through the scripted dialog, so any message the session shows on start ends
        // up in dialog.said.
        Result<std::unique_ptr<EditorSession>> opened = EditorSession::open(folder.path(), dialog, kMonday);
        // A failed ASSERT here only returns from restart(); callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
        session = std::move(*opened);
        settings = std::make_unique<SessionSettings>(*session);
    }

    // The text in the table "Setting" as it is stored, without any reading rule.
    QString stored(const char *group, int position)
    {
        // The group and the position, as decimal text, pick one entry; ReadAs::Text returns it
        // unconverted. For example, stored("set_2", 3) is "6" after setLessonSlots(6).
        return db().readValue(QString::fromLatin1(group), QStringLiteral("Setting"), ReadAs::Text, QString::number(position));
    }

    Database &db() { return *session->school().db; }
    Board &board() { return session->board(); }

    // Every grid table as the file holds it: an empty row 0, then id and class columns.
    QList<StringTable> gridFile()
    {
        // Tables stay in gridTables() order; the slot tests index the result and gridTables() with
        // the same t.
        QList<StringTable> tables;
        for (const QString &table : gridTables()) {
            const Result<StringTable> records =
                db().records(QStringLiteral("*Setka"), table, session->school().reference.classColumns());
            // A failed read is recorded as a test failure but still adds an empty table, so the
            // list keeps one entry per grid table.
            EXPECT_TRUE(records.ok()) << table.toStdString();
            tables << (records.ok() ? *records : StringTable());
        }
        return tables;
    }

    TempFolder folder;
    ScriptedDialog dialog;
    std::unique_ptr<EditorSession> session;
    std::unique_ptr<SessionSettings> settings;
};

// A yes/no option: its setter, where it is stored, how the session reads it and the board
// option it also sets, if any.
struct FlagOption {
    const char *name;
    // Pointer to the setter; called on the live settings object through ->*.
    void (SessionSettings::*set)(bool);
    const char *group;
    int position;
    // Picks this option's field from a values() snapshot; it returns std::optional so the
    // comparison also fails when the value is absent.
    std::function<std::optional<bool>(const Settings &)> read;
    // Left null for options with no board option; the tests check the board only when it is set.
    bool BoardOptions::*boardOption = nullptr;
};

const std::vector<FlagOption> &flagOptions()
{
    // Eleven options; four of them (rooms from the grid, second shift, keep pairs, class names in
    // capitals) also set a BoardOptions member.
    static const std::vector<FlagOption> options{
        {"use server", &SessionSettings::setUseServer, "set_1", 7, [](const Settings &s) { return s.useServer; }},
        {"Word portrait", &SessionSettings::setWordPortrait, "set_1", 8,
         [](const Settings &s) { return s.wordPortrait; }},
        {"class names in a row", &SessionSettings::setClassNamesInRow, "set_1", 9,
         [](const Settings &s) { return s.classNamesInRow; }},
        {"rooms from the grid", &SessionSettings::setRoomsFromGrid, "set_2", 1,
         [](const Settings &s) { return s.roomsFromGrid; }, &BoardOptions::roomsFromGrid},
        {"animate drags", &SessionSettings::setAnimateDrag, "set_2", 2,
         [](const Settings &s) { return s.animateDrag; }},
        {"second shift", &SessionSettings::setSecondShift, "set_2", 6,
         [](const Settings &s) { return s.secondShift; }, &BoardOptions::secondShift},
        {"second shift in one table", &SessionSettings::setSecondShiftOneTable, "set_2", 7,
         [](const Settings &s) { return s.secondShiftOneTable; }},
        {"keep pairs", &SessionSettings::setKeepPairs, "set_2", 8, [](const Settings &s) { return s.keepPairs; },
         &BoardOptions::keepPairs},
        {"rooms in the grid export", &SessionSettings::setRoomsInGridExport, "set_3", 1,
         [](const Settings &s) { return s.roomsInGridExport; }},
        {"keep the window size", &SessionSettings::setKeepWindowSize, "set_3", 2,
         [](const Settings &s) { return s.keepWindowSize; }},
        {"class names in capitals", &SessionSettings::setClassNameCapitals, "set_3", 5,
         [](const Settings &s) { return s.classNameCapitals; }, &BoardOptions::classNameCapitals},
    };
    return options;
}

}  // namespace

// Turns every option on, restarts and checks again, then does the same with every option off. Each
// value must be stored as flagText at once and survive the reopening, with no message shown.
TEST_F(SessionSettingsTest, EveryOptionIsStoredAtOnceAndHoldsAfterARestart)
{
    for (const bool on : {true, false}) {
        for (const FlagOption &option : flagOptions()) {
            SCOPED_TRACE(std::string(option.name) + (on ? " on" : " off"));
            (settings.get()->*option.set)(on);
            EXPECT_EQ(stored(option.group, option.position), flagText(on));
            EXPECT_EQ(option.read(settings->values()), std::optional<bool>(on));
            if (option.boardOption) {
                EXPECT_EQ(session->context().options.*option.boardOption, on);
            }
        }
        // After a restart, both the SessionSettings values and the board options have to come from
        // the stored entries.
        ASSERT_NO_FATAL_FAILURE(restart());
        for (const FlagOption &option : flagOptions()) {
            SCOPED_TRACE(std::string(option.name) + (on ? " on" : " off") + " after the restart");
            EXPECT_EQ(option.read(settings->values()), std::optional<bool>(on));
            if (option.boardOption) {
                EXPECT_EQ(session->context().options.*option.boardOption, on);
            }
        }
    }
    // Any error about a failed write would have been said through the scripted dialog.
    EXPECT_TRUE(dialog.said.isEmpty());
}

// Only three signals are watched. setUseServer announces every call, so true then false gives two
// entries. The single setClassNameCapitals call gives one case change, and setAnimateDrag must not
// trigger any of them.
TEST_F(SessionSettingsTest, OptionsThatTheWindowFollowsAreAnnounced)
{
    QList<bool> server, shift;
    int caseChanges = 0;
    QObject::connect(settings.get(), &SessionSettings::useServerChanged, [&](bool on) { server << on; });
    QObject::connect(settings.get(), &SessionSettings::secondShiftChanged, [&](bool on) { shift << on; });
    QObject::connect(settings.get(), &SessionSettings::classNameCaseChanged, [&] { ++caseChanges; });

    settings->setUseServer(true);
    settings->setUseServer(false);
    settings->setSecondShift(true);
    settings->setClassNameCapitals(false);
    settings->setAnimateDrag(false);

    EXPECT_EQ(server, (QList<bool>{true, false}));
    EXPECT_EQ(shift, QList<bool>{true});
    EXPECT_EQ(caseChanges, 1);
}

// The text is stored exactly as typed, and serverPort is its number, or 0 when the text is not a
// number. After a restart the text is rebuilt from that number: "80a" is stored as typed but shows
// as "0".
TEST_F(SessionSettingsTest, ThePortIsStoredAsTypedAndReadAsANumberAtTheNextStart)
{
    const struct {
        const char *typed;
        int port;
        const char *shownAfterRestart;
    } cases[] = {{"8080", 8080, "8080"}, {"80a", 0, "0"}, {"", 0, "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        settings->setServerPortText(QString::fromLatin1(c.typed));
        // The raw stored entry holds the typed text even when it does not parse, as with "80a" or
        // "".
        EXPECT_EQ(stored("set_1", 4), QString::fromLatin1(c.typed));
        EXPECT_EQ(settings->values().serverPortText, QString::fromLatin1(c.typed));
        EXPECT_EQ(settings->values().serverPort, c.port);
        ASSERT_NO_FATAL_FAILURE(restart());
        EXPECT_EQ(settings->values().serverPortText, QString::fromLatin1(c.shownAfterRestart));
        EXPECT_EQ(settings->values().serverPort, c.port);
    }
}

TEST_F(SessionSettingsTest, ServerTextsAreStoredAndThePasswordIsSealed)
{
    settings->setServerHost(QStringLiteral("raspisanie.school.local"));
    settings->setServerLogin(QStringLiteral("завуч"));
    settings->setServerPassword(QStringLiteral("секрет 42"));
    EXPECT_EQ(stored("set_1", 3), QStringLiteral("raspisanie.school.local"));
    EXPECT_EQ(stored("set_1", 5), QStringLiteral("завуч"));
    // The password entry must be sealed by SecretProtector and must not contain the plain word.
    // The restart below shows it can still be unsealed back to the full text.
    EXPECT_TRUE(SecretProtector::isProtected(stored("set_1", 6)));
    EXPECT_FALSE(stored("set_1", 6).contains(QStringLiteral("секрет")));

    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(settings->values().serverHost, QStringLiteral("raspisanie.school.local"));
    EXPECT_EQ(settings->values().serverLogin, QStringLiteral("завуч"));
    EXPECT_EQ(settings->values().serverPassword, QStringLiteral("секрет 42"));
}

TEST_F(SessionSettingsTest, ChoosingTheSameNumberOfSlotsChangesNothing)
{
    // The whole contents of every grid table, compared afterwards so that nothing has been
    // rewritten.
    const QList<StringTable> before = gridFile();
    settings->setLessonSlots(8);
    EXPECT_EQ(gridFile(), before);
    EXPECT_EQ(session->school().counters.lessonSlots, 8);
    // builtLessonSlots keeps 8 as well, since no rebuild took place.
    EXPECT_EQ(session->school().counters.builtLessonSlots, 8);
}

// Lowering from 8 to 6 cuts each of the 14 grid tables to row 0 plus six slot rows, keeping rows
// 1..6 as they were. Raising back to 8 appends two fresh rows. Across the two calls,
// builtLessonSlots moves 8 → 8 → 6, so it holds the count the grid had before the latest change.
TEST_F(SessionSettingsTest, LoweringAndRaisingTheSlotsFollowsInEveryGridTable)
{
    const QList<StringTable> before = gridFile();
    ASSERT_EQ(before.size(), 14);

    settings->setLessonSlots(6);
    EXPECT_EQ(stored("set_2", 3), QStringLiteral("6"));
    EXPECT_EQ(settings->values().lessonSlots, 6);
    EXPECT_EQ(session->school().counters.lessonSlots, 6);
    EXPECT_EQ(session->school().counters.builtLessonSlots, 8);
    const QList<StringTable> lowered = gridFile();
    for (int t = 0; t < 14; ++t) {
        SCOPED_TRACE(gridTables().at(t).toStdString());
        ASSERT_EQ(lowered.at(t).rowCount(), 1 + 6);
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(lowered.at(t).row(r), before.at(t).row(r)) << "slot " << r << " keeps its record";
    }
    // The in-memory grid is reloaded from the cut tables: day 1 has 1 + 6 rows.
    EXPECT_EQ(session->school().grid.day(1).subjects.rowCount(), 1 + 6) << "the grid was read again";

    settings->setLessonSlots(8);
    EXPECT_EQ(stored("set_2", 3), QStringLiteral("8"));
    EXPECT_EQ(session->school().counters.lessonSlots, 8);
    EXPECT_EQ(session->school().counters.builtLessonSlots, 6);
    const QList<StringTable> raised = gridFile();
    for (int t = 0; t < 14; ++t) {
        SCOPED_TRACE(gridTables().at(t).toStdString());
        ASSERT_EQ(raised.at(t).rowCount(), 1 + 8);
        // The highest record id among the original eight rows of the table.
        int highestOldId = 0;
        for (int r = 1; r <= 8; ++r)
            highestOldId = std::max(highestOldId, before.at(t).cell(r, 0).toInt());
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(raised.at(t).row(r), before.at(t).row(r));
        for (int r = 7; r <= 8; ++r) {
            // The ids of rows 7 and 8 must exceed every original id, so the records dropped by the
            // cut are not reused, and their class cells start empty.
            EXPECT_GT(raised.at(t).cell(r, 0).toInt(), highestOldId) << "a new record, not an old one back";
            for (int c = 1; c <= kClasses; ++c)
                EXPECT_EQ(raised.at(t).cell(r, c), QString());
        }
    }
}

TEST_F(SessionSettingsTest, TheBoardTakesTheNewSlotsWhenABoardPageOpens)
{
    settings->setLessonSlots(6);
    // setLessonSlots only changes the stored data; the board keeps its 8 slots until a board page
    // is opened.
    EXPECT_EQ(board().slotCount(), 8) << "the board waits for the next page";
    session->switchPage(Page::Grid);
    EXPECT_EQ(board().slotCount(), 6);
    EXPECT_EQ(board().classCount(), kClasses);
}

TEST_F(SessionSettingsTest, PassesAreStoredAndBoundTheArrangement)
{
    const struct {
        int chosen;
        int kept;
    } cases[] = {{25, 25}, {1, 1}, {40, 40}};
    for (const auto &c : cases) {
        settings->setPasses(c.chosen);
        EXPECT_EQ(stored("set_2", 9), QString::number(c.kept));
        EXPECT_EQ(settings->values().passes, c.kept);
        EXPECT_EQ(session->school().counters.passes, c.kept);
    }
}

TEST_F(SessionSettingsTest, TheSecondShiftBoundaryLocksTheEmptyCellsBeforeTheSecondShift)
{
    // setSubject takes (slot, class): this empties slot 1 of class 5.
    board().setSubject(1, 5, QString());  // second shift, before its first lesson
    board().setSubject(2, 8, QString());  // second shift, before its first lesson
    board().setSubject(1, 2, QString());  // first shift
    board().setSubject(3, 6, QString());  // second shift, in its own lessons
    // Turns the second shift on, with 2 held-back slots and 3 first-shift classes. Classes 4..8
    // then form the second shift, and their empty cells in slots 1..2 are locked: (1,5) and (2,8).
    // Class 2 is first shift and slot 3 lies inside the second shift's own lessons, so (1,2) and
    // (3,6) stay unlocked.
    settings->setSecondShift(true);
    settings->setSecondShiftSlots(2);
    settings->setSecondShiftClasses(3);

    EXPECT_EQ(stored("set_2", 4), QStringLiteral("2"));
    EXPECT_EQ(stored("set_2", 5), QStringLiteral("3"));
    EXPECT_EQ(session->school().counters.heldBackSlots, 2);
    EXPECT_EQ(session->school().counters.firstShiftClasses, 3);
    EXPECT_TRUE(board().cell(1, 5).locked());
    EXPECT_TRUE(board().cell(2, 8).locked());
    EXPECT_FALSE(board().cell(1, 2).locked());
    EXPECT_FALSE(board().cell(3, 6).locked());

    // Moving the boundary lifts the old block before the new one is laid.
    settings->setSecondShiftClasses(5);
    // With 5 first-shift classes, class 5 leaves the second shift and its cell is unlocked; class
    // 8 stays blocked.
    EXPECT_FALSE(board().cell(1, 5).locked());
    EXPECT_TRUE(board().cell(2, 8).locked());
    // Zero held-back slots leaves nothing before the second shift, so every block is lifted.
    settings->setSecondShiftSlots(0);
    EXPECT_FALSE(board().cell(2, 8).locked());
}

TEST_F(SessionSettingsTest, MovingTheShiftBoundaryOverTheClassesRecountsTheLessons)
{
    // Classes 1..3 have five lessons, the others eight.
    for (int j = 1; j <= kClasses; ++j) {
        for (int i = 1; i <= 8; ++i)
            board().setSubject(i, j, j <= 3 && i > 5 ? QString() : QStringLiteral("Алгебра"));
    }
    settings->setSecondShift(true);
    settings->setSecondShiftSlots(2);

    settings->setSecondShiftClasses(3);
    // The end of the first shift is the last lesson of classes 1..3, slot 5. The second shift ends
    // at 8 - 2 = 6, the slot count minus the held-back slots.
    EXPECT_EQ(session->context().panels.firstShiftEnd, 5);
    EXPECT_EQ(session->context().panels.secondShiftEnd, 8 - 2);
    settings->setSecondShiftClasses(5);
    // Classes 4 and 5, with eight lessons each, are now first shift, so its end moves to slot 8.
    EXPECT_EQ(session->context().panels.firstShiftEnd, 8);
}

TEST_F(SessionSettingsTest, TheColumnWidthIsKeptBetween55And80)
{
    QList<int> announced;
    QObject::connect(settings.get(), &SessionSettings::columnWidthChanged, [&](int w) { announced << w; });
    const struct {
        int chosen;
        int kept;
    } cases[] = {{62, 62}, {100, 80}, {40, 55}, {80, 80}};
    for (const auto &c : cases) {
        settings->setColumnWidth(c.chosen);
        EXPECT_EQ(stored("set_3", 4), QString::number(c.kept));
        EXPECT_EQ(settings->values().columnWidth, c.kept);
    }
    // The signal carries the kept width, not the chosen one, and fires on every call.
    EXPECT_EQ(announced, (QList<int>{62, 80, 55, 80}));
}

TEST_F(SessionSettingsTest, AFailedWriteIsToldAndTheNewValueStays)
{
    {
        // A second connection to the same file drops the "Setting" table, so that every later
        // write of a setting fails.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("breaker"));
        other.setDatabaseName(db().filePath());
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("DROP TABLE Setting")));
        // The handle lives in its own block and is closed before removeDatabase, because Qt warns
        // when a connection is removed while still in use.
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("breaker"));

    const bool animate = settings->values().animateDrag;
    settings->setAnimateDrag(!animate);
    settings->setColumnWidth(66);

    // One message per failed write, two in all. Each is an error, not a question, and worded in
    // Cyrillic.
    ASSERT_EQ(dialog.said.size(), 2);
    for (const ScriptedDialog::Said &s : dialog.said) {
        EXPECT_FALSE(s.question);
        EXPECT_EQ(s.kind, MessageKind::Error);
        EXPECT_TRUE(test::hasCyrillic(s.text)) << s.text.toStdString();
    }
    // A failed write still leaves the new value in values().
    EXPECT_EQ(settings->values().animateDrag, !animate);
    EXPECT_EQ(settings->values().columnWidth, 66);
}
