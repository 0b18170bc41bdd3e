/*
 * Tests crash recovery in the editor. Unsaved board or grid work is written to a copy file in the
 * school's recovery folder within two seconds. That copy is deleted once the work is marked saved
 * or given up at the close question. A copy left behind is offered on the next open and restored
 * as unsaved work with nothing to undo. BoardContents and GridContents snapshot a board and the
 * in-memory grid, so restored state can be compared with a twin session that made the same work.
 * leaveGridWork ends a session without the close question, as a crash would. Damaged copies are
 * checked to be renamed aside with a ".damaged" suffix, told in one message and never offered.
 * Each test gives ScriptedDialog its answers and then checks what it was asked and told.
 */
#include "app/EditorSession.h"

#include "GeneratedSchool.h"
#include "ScriptedDialog.h"
#include "TestFiles.h"
#include "UnsavedWork.h"

#include "analysis/ToolbarActions.h"
#include "model/DateText.h"
#include "storage/RecoveryFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace timetable;
using timetable::test::generated;
using timetable::test::ScriptedDialog;
using timetable::test::TempFolder;

namespace {

// The date the sessions open on; both date copy paths and the day file read before and after a
// restore are derived from it.
const QDate kMonday = test::generatedMonday();

// Lets events run until `done` holds or `ms` have passed; returns the time it took.
qint64 waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before each round, so one already true returns at once with almost
    // no elapsed time; processing events lets the session's timers write or delete copies while
    // the test waits.
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The short sleep keeps the loop from spinning when no events are pending.
        QThread::msleep(5);
    }
    // Reaching `ms` is not reported apart from the elapsed time, so callers check the condition
    // again themselves afterwards.
    return clock.elapsed();
}

// A failed open records a nonfatal failure with the result's message and returns null, so each
// caller must ASSERT_TRUE the pointer before using it.
std::unique_ptr<EditorSession> openSession(const QString &path, ScriptedDialog &dialog)
{
    auto opened = EditorSession::open(path, dialog, kMonday);
    EXPECT_TRUE(opened.ok()) << opened.message().toStdString();
    return opened ? std::move(*opened) : nullptr;
}

// Every cell of the board with everything it shows, the frozen slots and the memo.
struct BoardContents {
    std::vector<BoardCell> cells;
    std::vector<bool> frozen;
    QStringList memo;

    // Slots and classes are walked one-based and slot-major: with 7 slots and 8 classes, cells
    // holds 56 entries, and slot 2, class 3 lands at index 1*8+2 = 10; frozen holds one flag per
    // slot.
    explicit BoardContents(const Board &board)
    {
        for (int i = 1; i <= board.slotCount(); ++i) {
            frozen.push_back(board.rowFrozen(i));
            for (int j = 1; j <= board.classCount(); ++j)
                cells.push_back(board.cell(i, j));
        }
        memo = board.memo();
    }
    // The defaulted equality compares cells, frozen flags and memo, so any single differing cell
    // or memo line makes two snapshots unequal.
    bool operator==(const BoardContents &) const = default;
};

// The subjects and rooms of all seven weekdays of the grid in memory, on the board's slots
// and classes.
struct GridContents {
    std::vector<QString> entries;

    // It reads the session's context, so it captures what is in memory rather than what is saved;
    // the grid's bounds come from the board's slot and class counts, and each cell adds its
    // subject and then its room.
    explicit GridContents(const EditorSession &session)
    {
        const BoardContext &ctx = session.context();
        for (int d = 1; d <= kWeekdays; ++d) {
            for (int i = 1; i <= ctx.board.slotCount(); ++i) {
                for (int j = 1; j <= ctx.board.classCount(); ++j) {
                    entries.push_back(ctx.grid.day(d).subjects.cell(i, j));
                    entries.push_back(ctx.grid.day(d).rooms.cell(i, j));
                }
            }
        }
    }
    bool operator==(const GridContents &) const = default;
};

// The grid page's save as the window makes it: the question answered "Да", then the history
// told.
bool saveGrid(EditorSession &session, ScriptedDialog &dialog)
{
    // The answer must be queued before saveBoard, which asks the save question itself.
    dialog.answer({true});
    // On a failed save it returns false without marking the history, so the copy stays.
    if (!saveBoard(session.context(), session.school().programFolder, *session.school().db))
        return false;
    // Marking the history saved is what lets the grid copy be deleted; saving the files alone is
    // not shown to remove it.
    session.history().markSaved();
    return true;
}

// Keeps the stored order of the copy's weekday entries, so tests can check both which weekdays are
// present and their order.
QList<int> weekdaysOf(const GridRecoveryCopy &copy)
{
    QList<int> weekdays;
    for (const GridRecoveryCopy::Weekday &day : copy.weekdays)
        weekdays << day.weekday;
    return weekdays;
}

// What an editor that made grid work and ended without the close question (as a crash would)
// had: the timetable page's board and the grid as saved, and the board and grid with the work.
struct GridWorkLeft {
    // savedBoard is taken on the timetable page as opened; savedGrid is taken right after
    // switching to the grid page; board and grid are taken after the work.
    BoardContents savedBoard;
    GridContents savedGrid;
    BoardContents board;
    GridContents grid;
};

// Returns nullopt only when the open fails; the session is destroyed on return without
// confirmClose, leaving the copy on disk.
std::optional<GridWorkLeft> leaveGridWork(const QString &path)
{
    ScriptedDialog dialog;
    auto session = openSession(path, dialog);
    if (!session)
        return std::nullopt;
    // Taken before the page switch, so it shows the board as the timetable page loaded it.
    BoardContents savedBoard(session->board());
    session->switchPage(Page::Grid);
    GridContents savedGrid(*session);
    test::makeUnsavedGridWork(*session);
    // The copy is written at once instead of waiting for the timer, so it exists before the
    // session is destroyed.
    session->recovery().keepNow();
    // The after-work snapshots are taken while the session still lives.
    return GridWorkLeft{std::move(savedBoard), std::move(savedGrid), BoardContents(session->board()),
                        GridContents(*session)};
}

TEST(BoardRecovery, ACopyIsKeptWithinTwoSecondsOfAChangeAndGoesOnceTheBoardIsSaved)
{
    TempFolder folder;
    ScriptedDialog dialog;
    auto session = openSession(generated(folder), dialog);
    ASSERT_TRUE(session);
    // A date copy's path depends on the school folder and the date.
    const QString copyPath = recoveryFilePath(folder.path(), kMonday);
    EXPECT_FALSE(QFileInfo::exists(copyPath)) << "a board as loaded needs no copy";

    test::makeUnsavedWork(*session);
    // Timed from the change, so the copy must be written within the two seconds checked below; the
    // 3000 ms wait only bounds a failure.
    const qint64 took = waitUntil([&] { return QFileInfo::exists(copyPath); }, 3000);
    ASSERT_TRUE(QFileInfo::exists(copyPath));
    EXPECT_LT(took, 2000);
    // Date copies are kept in the school's recovery subfolder.
    EXPECT_TRUE(copyPath.startsWith(folder.file(QStringLiteral("recovery/"))));
    const Result<RecoveryCopy> copy = readRecoveryCopy(copyPath);
    ASSERT_TRUE(copy.ok()) << copy.message().toStdString();
    RecoveryCopy expected = session->recovery().copyOfBoard();
    // The written time is set when the file is written, so the expected copy takes the file's own
    // value before the remaining fields are compared.
    expected.written = copy->written;
    EXPECT_EQ(*copy, expected);

    // Marking the history saved, without writing the day file, is enough for the copy to be
    // deleted.
    session->history().markSaved();
    waitUntil([&] { return !QFileInfo::exists(copyPath); }, 3000);
    EXPECT_FALSE(QFileInfo::exists(copyPath));

    // Undone past the save, the board is unsaved again and copied again; the close question
    // answered "Да" gives the work up.
    session->history().undo();
    waitUntil([&] { return QFileInfo::exists(copyPath); }, 3000);
    EXPECT_TRUE(QFileInfo::exists(copyPath));
    dialog.answer({true});
    // With "Да" queued, confirmClose returns true and deletes the copy at once, with no waiting.
    ASSERT_TRUE(session->confirmClose());
    EXPECT_FALSE(QFileInfo::exists(copyPath));
}

TEST(BoardRecovery, AnEditorKilledAfterChangesLeavesACopyThatTheNextStartRestoresExactly)
{
    TempFolder folder;
    const QString path = generated(folder);
    // The day file's bytes before the child runs, to show that a restore never writes it.
    const QByteArray dayFile = test::readBytes(folder.file(dayFileName(kMonday)));

    QProcess editor;
    // RECOVERY_CHILD is a compile-time definition naming the helper program; it gets the school
    // folder and the ISO date, and the test expects it to print "changed" once its work is made.
    editor.setProgram(QStringLiteral(RECOVERY_CHILD));
    editor.setArguments({path, kMonday.toString(Qt::ISODate)});
    editor.start();
    ASSERT_TRUE(editor.waitForStarted());
    // Up to 20 seconds for the child to open the school and make its change.
    ASSERT_TRUE(editor.waitForReadyRead(20000));
    EXPECT_EQ(editor.readLine().trimmed(), QByteArray("changed"));
    const QString copyPath = recoveryFilePath(path, kMonday);
    // The copy must be on disk before the kill, or there would be nothing to restore.
    waitUntil([&] { return QFileInfo::exists(copyPath); }, 5000);
    ASSERT_TRUE(QFileInfo::exists(copyPath));
    editor.kill();  // SIGKILL: nothing of the editor runs any more
    ASSERT_TRUE(editor.waitForFinished());
    EXPECT_EQ(editor.exitStatus(), QProcess::CrashExit);

    // The same work made on the same school elsewhere: what the board must show again.
    TempFolder twin;
    ScriptedDialog twinDialog;
    // A second generated school in its own folder, given the same work, gives the board the
    // restore must reproduce.
    auto expected = openSession(generated(twin), twinDialog);
    ASSERT_TRUE(expected);
    test::makeUnsavedWork(*expected);

    ScriptedDialog dialog;
    // "Да" is queued for the offer question.
    dialog.answer({true});
    auto session = openSession(path, dialog);
    ASSERT_TRUE(session);
    const std::optional<BoardRecovery::Restored> restored = session->recovery().offerLeftOverCopies();
    ASSERT_TRUE(restored.has_value());
    ASSERT_EQ(dialog.asked().size(), 1);
    // The question embeds the copy's written time as HH:mm, taken from restored, so the test does
    // not depend on the clock.
    EXPECT_EQ(dialog.asked().first(), QStringLiteral("Найдено несохраненное расписание на 07.09.2026 от ")
                                          + restored->written.toString(QStringLiteral("HH:mm"))
                                          + QStringLiteral(". Восстановить?"));
    EXPECT_TRUE(BoardContents(session->board()) == BoardContents(expected->board()));
    EXPECT_EQ(session->boardDate(), kMonday);
    EXPECT_EQ(session->page(), Page::Timetable);
    EXPECT_TRUE(session->history().unsavedChanges()) << "restored work is unsaved work";
    // Restored work has no undo steps, though it counts as unsaved.
    EXPECT_FALSE(session->history().canUndo());
    EXPECT_EQ(test::readBytes(folder.file(dayFileName(kMonday))), dayFile) << "the day file is not touched";
    EXPECT_TRUE(QFileInfo::exists(copyPath)) << "kept until the board is saved";
}

TEST(BoardRecovery, AnsweringNoDeletesTheCopyAndKeepsTheSavedDay)
{
    TempFolder folder;
    const QString path = generated(folder);
    const QString copyPath = recoveryFilePath(path, kMonday);
    std::unique_ptr<BoardContents> saved;
    {
        ScriptedDialog dialog;
        auto session = openSession(path, dialog);
        ASSERT_TRUE(session);
        saved = std::make_unique<BoardContents>(session->board());
        test::makeUnsavedWork(*session);
        session->recovery().keepNow();
    }  // ended without the close question, as a crash would
    ASSERT_TRUE(QFileInfo::exists(copyPath));

    ScriptedDialog dialog;
    // "Нет" is queued for the offer question.
    dialog.answer({false});
    auto session = openSession(path, dialog);
    ASSERT_TRUE(session);
    // Answering no still asks once, then returns nullopt and deletes the copy.
    EXPECT_FALSE(session->recovery().offerLeftOverCopies().has_value());
    EXPECT_EQ(dialog.asked().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(copyPath));
    // The board is the one saved before the work.
    EXPECT_TRUE(BoardContents(session->board()) == *saved);
    EXPECT_FALSE(session->history().unsavedChanges());
}

TEST(BoardRecovery, ADamagedCopyIsSetAsideWithAMessageAndNotOffered)
{
    TempFolder folder;
    const QString path = generated(folder);
    const QString copyPath = recoveryFilePath(path, kMonday);
    // A copy cut off after the date key cannot be parsed.
    test::writeBytes(copyPath, "{\"format\": \"timetable-recovery-1\", \"date\": ");
    ScriptedDialog dialog;
    auto session = openSession(path, dialog);
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->recovery().offerLeftOverCopies().has_value());
    // A damaged copy is never asked about, only told.
    EXPECT_TRUE(dialog.asked().isEmpty());
    ASSERT_EQ(dialog.told().size(), 1);
    EXPECT_TRUE(test::hasCyrillic(dialog.told().first()));
    EXPECT_FALSE(QFileInfo::exists(copyPath));
    // It is renamed aside with the ".damaged" suffix rather than deleted.
    EXPECT_TRUE(QFileInfo::exists(copyPath + QStringLiteral(".damaged")));
}

TEST(BoardRecovery, TheGridPageKeepsACopyOfEveryWeekdayWithUnsavedWorkUntilTheGridIsSaved)
{
    TempFolder folder;
    ScriptedDialog dialog;
    auto session = openSession(generated(folder), dialog);
    ASSERT_TRUE(session);
    session->switchPage(Page::Grid);
    // The grid copy has one fixed path per school folder, not one per date.
    const QString copyPath = gridRecoveryFilePath(folder.path());
    EXPECT_EQ(copyPath, folder.file(QStringLiteral("recovery/grid.json")));

    test::makeUnsavedGridWork(*session);
    const qint64 took = waitUntil([&] { return QFileInfo::exists(copyPath); }, 3000);
    ASSERT_TRUE(QFileInfo::exists(copyPath));
    EXPECT_LT(took, 2000);
    // recoveryCopyPaths lists only date copies, so the grid copy never appears among them.
    EXPECT_TRUE(recoveryCopyPaths(folder.path()).isEmpty()) << "the grid's copy is no date's copy";
    EXPECT_FALSE(readRecoveryCopy(copyPath).ok()) << "nor read as one";
    Result<GridRecoveryCopy> copy = readGridRecoveryCopy(copyPath);
    ASSERT_TRUE(copy.ok()) << copy.message().toStdString();
    GridRecoveryCopy expected = session->recovery().copyOfGrid();
    expected.written = copy->written;
    EXPECT_EQ(*copy, expected);
    EXPECT_EQ(copy->shownWeekday, test::kGridWorkShown);
    // Only the weekdays with unsaved work are stored, not the saved ones.
    ASSERT_EQ(weekdaysOf(*copy), QList<int>{test::kGridWorkLeft}) << "the weekday left, not the saved ones";
    // Subjects and rooms are zero-based lists: at(1).at(2) is the second slot of the third class.
    EXPECT_EQ(copy->weekdays.first().subjects.at(1).at(2), QStringLiteral("Химия"));
    EXPECT_EQ(copy->weekdays.first().rooms.at(1).at(2), QStringLiteral("215"));
    // The copy also carries the board: its cells, one frozen flag per slot (at(5) is the sixth
    // slot) and each cell's lock flag.
    EXPECT_EQ(copy->cells.at(0).at(0).subject, QStringLiteral("Физика"));
    EXPECT_TRUE(copy->frozen.at(5));
    bool locked = false;
    // A lock on the second class's cell in any row is enough.
    for (const QList<RecoveryBoard::Cell> &row : copy->cells)
        locked = locked || row.at(1).locked;
    EXPECT_TRUE(locked);

    // Another weekday shown: the copy follows, both weekdays of the work still in it.
    session->chooseWeekday(1);
    // The copy is rewritten later, so the file is polled until it records weekday 1 as shown.
    waitUntil([&] {
        const Result<GridRecoveryCopy> now = readGridRecoveryCopy(copyPath);
        return now.ok() && now->shownWeekday == 1;
    }, 3000);
    copy = readGridRecoveryCopy(copyPath);
    ASSERT_TRUE(copy.ok());
    EXPECT_EQ(copy->shownWeekday, 1);
    // The weekday left comes first, then the one shown when the work was made.
    EXPECT_EQ(weekdaysOf(*copy), (QList<int>{test::kGridWorkLeft, test::kGridWorkShown}));

    ASSERT_TRUE(saveGrid(*session, dialog));
    waitUntil([&] { return !QFileInfo::exists(copyPath); }, 3000);
    EXPECT_FALSE(QFileInfo::exists(copyPath)) << "the grid saved needs no copy";

    // New work, then the close question answered "Да": the work and its copy go.
    test::typeSubject(session->context(), {3, 3}, QStringLiteral("Пение"));
    waitUntil([&] { return QFileInfo::exists(copyPath); }, 3000);
    EXPECT_TRUE(QFileInfo::exists(copyPath));
    dialog.answer({true});
    ASSERT_TRUE(session->confirmClose());
    EXPECT_FALSE(QFileInfo::exists(copyPath));
    // Every queued answer was used, one by the save question and one by the close question.
    EXPECT_EQ(dialog.unansweredLeft(), 0);
}

TEST(BoardRecovery, AGridCopyLeftOverIsOfferedAndPutsEveryWeekdayBackAsUnsavedWork)
{
    TempFolder folder;
    const QString path = generated(folder);
    const QString copyPath = gridRecoveryFilePath(path);
    const std::optional<GridWorkLeft> left = leaveGridWork(path);
    ASSERT_TRUE(left.has_value());
    ASSERT_TRUE(QFileInfo::exists(copyPath));

    ScriptedDialog dialog;
    dialog.answer({true});
    auto session = openSession(path, dialog);
    ASSERT_TRUE(session);
    const std::optional<BoardRecovery::Restored> restored = session->recovery().offerLeftOverCopies();
    ASSERT_TRUE(restored.has_value());
    // A grid copy restores onto the grid page.
    EXPECT_EQ(restored->page, Page::Grid);
    ASSERT_EQ(dialog.asked().size(), 1);
    EXPECT_EQ(dialog.asked().first(), QStringLiteral("Найдена несохраненная сетка расписания от ")
                                          + restored->written.toString(QStringLiteral("HH:mm"))
                                          + QStringLiteral(". Восстановить?"));
    EXPECT_EQ(session->page(), Page::Grid);
    // The weekday shown when the copy was written is put back as the grid page's weekday.
    EXPECT_EQ(session->school().counters.gridWeekday, test::kGridWorkShown);
    EXPECT_TRUE(BoardContents(session->board()) == left->board);
    EXPECT_TRUE(GridContents(*session) == left->grid);
    EXPECT_TRUE(session->history().unsavedChanges()) << "restored work is unsaved work";
    EXPECT_FALSE(session->history().canUndo());
    EXPECT_TRUE(QFileInfo::exists(copyPath)) << "kept until the grid is saved";

    // Saved, the grid holds the work, and the copy goes.
    ASSERT_TRUE(saveGrid(*session, dialog));
    waitUntil([&] { return !QFileInfo::exists(copyPath); }, 3000);
    EXPECT_FALSE(QFileInfo::exists(copyPath));
    // The first session is destroyed before the folder is opened again.
    session.reset();
    ScriptedDialog nextDialog;
    auto next = openSession(path, nextDialog);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->recovery().offerLeftOverCopies().has_value());
    EXPECT_TRUE(nextDialog.asked().isEmpty());
    // The grid page is opened on the weekday the work was shown on, as the restored session had
    // it.
    next->school().counters.gridWeekday = test::kGridWorkShown;
    next->switchPage(Page::Grid);
    EXPECT_TRUE(GridContents(*next) == left->grid);
}

TEST(BoardRecovery, AnsweringNoDeletesTheGridCopyAndKeepsTheSavedGrid)
{
    TempFolder folder;
    const QString path = generated(folder);
    const QString copyPath = gridRecoveryFilePath(path);
    const std::optional<GridWorkLeft> left = leaveGridWork(path);
    ASSERT_TRUE(left.has_value());
    ASSERT_TRUE(QFileInfo::exists(copyPath));

    ScriptedDialog dialog;
    dialog.answer({false});
    auto session = openSession(path, dialog);
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->recovery().offerLeftOverCopies().has_value());
    EXPECT_EQ(dialog.asked().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(copyPath));
    // Answering no leaves the session on the timetable page.
    EXPECT_EQ(session->page(), Page::Timetable);
    EXPECT_TRUE(BoardContents(session->board()) == left->savedBoard);
    // The grid is the one saved before the work.
    EXPECT_TRUE(GridContents(*session) == left->savedGrid);
    EXPECT_FALSE(session->history().unsavedChanges());
}

TEST(BoardRecovery, ADamagedGridCopyIsSetAsideWithAMessageAndNotOffered)
{
    TempFolder folder;
    const QString path = generated(folder);
    const QString copyPath = gridRecoveryFilePath(path);
    // Well-formed JSON, but with weekday 9, is still treated as damaged.
    test::writeBytes(copyPath, "{\"format\": \"timetable-grid-recovery-1\", \"weekday\": 9}");
    ScriptedDialog dialog;
    auto session = openSession(path, dialog);
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->recovery().offerLeftOverCopies().has_value());
    EXPECT_TRUE(dialog.asked().isEmpty());
    ASSERT_EQ(dialog.told().size(), 1);
    // The message names the grid.
    EXPECT_TRUE(dialog.told().first().contains(QStringLiteral("сетки"))) << dialog.told().first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(copyPath));
    EXPECT_TRUE(QFileInfo::exists(copyPath + QStringLiteral(".damaged")));
    EXPECT_EQ(session->page(), Page::Timetable);
}

TEST(BoardRecovery, EveryDamagedCopyIsToldInOneMessageInTheUsersWordsBeforeTheGoodOnesAreOffered)
{
    TempFolder folder;
    const QString path = generated(folder);
    // Tuesday's copy is valid and is the only one that should be offered.
    const QDate tuesday = kMonday.addDays(1);
    test::writeBytes(recoveryFilePath(path, kMonday), "{\"format\": \"timetable-recovery-1\", \"date\": ");
    // Plain text in the grid copy's place cannot be read as a copy.
    test::writeBytes(gridRecoveryFilePath(path), "not a copy");
    RecoveryCopy good;
    good.date = tuesday;
    // A fresh written time, since the offer question embeds it.
    good.written = QDateTime::currentDateTime();
    ASSERT_TRUE(writeRecoveryCopy(path, good).ok());
    ScriptedDialog dialog;
    auto session = openSession(path, dialog);
    ASSERT_TRUE(session);
    // "Нет" is queued only after open and still answers the offer.
    dialog.answer({false});

    EXPECT_FALSE(session->recovery().offerLeftOverCopies().has_value());
    // Only the valid copy is asked about, in the text offerQuestion builds.
    EXPECT_EQ(dialog.asked(), QStringList{BoardRecovery::offerQuestion(good)});
    ASSERT_EQ(dialog.told().size(), 1);
    const QString told = dialog.told().first();
    // Both damaged copies go into one message, joined by \r\n, with the date copy first and the
    // grid copy second; the date is formatted by dateText.
    EXPECT_EQ(told, QStringLiteral("Копия несохраненного расписания на ") + dateText(kMonday)
                        + QStringLiteral(" повреждена.\r\nКопия несохраненной сетки повреждена."));
    // No file names or internal folder words reach the user.
    for (const QString &internal : {QStringLiteral(".json"), QStringLiteral("grid"), QStringLiteral("recovery")})
        EXPECT_FALSE(told.contains(internal)) << told.toStdString();
}

TEST(BoardRecovery, ACopyThatCannotBeReadIsNamedInTheUsersWords)
{
    TempFolder folder;
    const QString path = generated(folder);
    // A folder in a copy's place cannot be read as one.
    ASSERT_TRUE(QDir().mkpath(recoveryFilePath(path, kMonday)));
    const Result<RecoveryCopy> copy = readRecoveryCopy(recoveryFilePath(path, kMonday));
    ASSERT_FALSE(copy.ok());
    // The read error names the copy by its date, not by its path.
    EXPECT_EQ(copy.message(),
              QStringLiteral("Не удалось прочитать копию несохраненного расписания на ") + dateText(kMonday) + QLatin1Char('.'));
}

TEST(BoardRecovery, AnEditorKilledAfterGridChangesLeavesACopyThatTheNextStartRestoresExactly)
{
    TempFolder folder;
    const QString path = generated(folder);

    QProcess editor;
    editor.setProgram(QStringLiteral(RECOVERY_CHILD));
    // The third argument asks the child to make grid work.
    editor.setArguments({path, kMonday.toString(Qt::ISODate), QStringLiteral("grid")});
    editor.start();
    ASSERT_TRUE(editor.waitForStarted());
    ASSERT_TRUE(editor.waitForReadyRead(20000));
    EXPECT_EQ(editor.readLine().trimmed(), QByteArray("changed"));
    const QString copyPath = gridRecoveryFilePath(path);
    waitUntil([&] { return QFileInfo::exists(copyPath); }, 5000);
    ASSERT_TRUE(QFileInfo::exists(copyPath));
    editor.kill();  // SIGKILL
    ASSERT_TRUE(editor.waitForFinished());
    EXPECT_EQ(editor.exitStatus(), QProcess::CrashExit);

    // The same work made on the same school elsewhere: what the board and grid must hold again.
    TempFolder twin;
    ScriptedDialog twinDialog;
    auto expected = openSession(generated(twin), twinDialog);
    ASSERT_TRUE(expected);
    // The twin switches to the grid page before its work, as leaveGridWork does.
    expected->switchPage(Page::Grid);
    test::makeUnsavedGridWork(*expected);

    ScriptedDialog dialog;
    dialog.answer({true});
    auto session = openSession(path, dialog);
    ASSERT_TRUE(session);
    const std::optional<BoardRecovery::Restored> restored = session->recovery().offerLeftOverCopies();
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->page, Page::Grid);
    EXPECT_EQ(session->page(), Page::Grid);
    EXPECT_EQ(session->school().counters.gridWeekday, test::kGridWorkShown);
    EXPECT_TRUE(BoardContents(session->board()) == BoardContents(expected->board()));
    EXPECT_TRUE(GridContents(*session) == GridContents(*expected));
    EXPECT_TRUE(session->history().unsavedChanges());
}

}  // namespace
