/*
 * Tests the undo and redo history of an EditorSession opened on a generated school file. Shown
 * takes a snapshot of all that a change may alter, and firstDifference names where two snapshots
 * part. Each Kind makes one change the way the window does, usually inside a BoardStep that names
 * it. The test checks that undo gives back the snapshot before the change and redo the one after,
 * along with the step's hint text and the unsaved flag. Other tests cover mixed changes, one step
 * per typed box, unnamed changes, the history being cleared on a date or weekday change, moves to
 * another weekday, and a running arrangement blocking undo.
 */
#include "app/EditorSession.h"

#include "GeneratedSchool.h"
#include "ScriptedDialog.h"
#include "TestFiles.h"
#include "UnsavedWork.h"

#include "analysis/CellPicks.h"
#include "analysis/Gaps.h"
#include "analysis/RoomClashes.h"
#include "analysis/ToolbarActions.h"
#include "app/SessionSettings.h"
#include "model/DateText.h"
#include "storage/Database.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

using namespace timetable;
using timetable::test::generated;
using timetable::test::ScriptedDialog;
using timetable::test::TempFolder;

namespace {

const QDate kMonday = test::generatedMonday();

// Everything of the board a step may change or the user sees: every property of every
// cell (the marking included), the frozen slots, the memo, the subject ticks, the grid in
// memory and the shown weekday.
struct Shown {
    std::vector<BoardCell> cells;
    std::vector<bool> frozen;
    QStringList memo;
    QList<bool> ticks;
    std::vector<StringTable> grid;
    int weekday = 0;

    // Cells are stored slot by slot, class by class, so index k is slot k / classes + 1. The grid
    // of each weekday adds its subject table and then its room table.
    explicit Shown(const BoardContext &ctx)
    {
        const Board &board = ctx.board;
        for (int i = 1; i <= board.slotCount(); ++i) {
            frozen.push_back(board.rowFrozen(i));
            for (int j = 1; j <= board.classCount(); ++j)
                cells.push_back(board.cell(i, j));
        }
        memo = board.memo();
        for (int x = 0; x < ctx.subjectLocks.count(); ++x)
            ticks << ctx.subjectLocks.isChecked(x);
        for (int d = 1; d <= kWeekdays; ++d) {
            grid.push_back(ctx.grid.day(d).subjects);
            grid.push_back(ctx.grid.day(d).rooms);
        }
        weekday = ctx.counters.gridWeekday;
    }
    // Defaulted equality compares every field, so a change in a fill colour or a gap marker alone
    // makes two snapshots differ.
    bool operator==(const Shown &) const = default;
};

// Where two boards differ, for the failure message.
std::string firstDifference(const Shown &a, const Shown &b, int classes)
{
    // Only the first differing cell is reported, with its fill in hex. With 7 classes, k = 9
    // prints cell 2;3. The other parts are checked only once all cells agree.
    for (std::size_t k = 0; k < std::min(a.cells.size(), b.cells.size()); ++k) {
        if (!(a.cells[k] == b.cells[k])) {
            const BoardCell &x = a.cells[k];
            const BoardCell &y = b.cells[k];
            return QStringLiteral("cell %1;%2: %3/%4/%5 locked %6 fill %7 gap %8 vs %9/%10/%11 locked %12 fill %13 gap %14")
                .arg(int(k) / classes + 1).arg(int(k) % classes + 1)
                .arg(x.subject, x.room, x.teachers).arg(x.locked()).arg(x.fill, 0, 16).arg(x.gapText)
                .arg(y.subject, y.room, y.teachers).arg(y.locked()).arg(y.fill, 0, 16).arg(y.gapText)
                .toStdString();
        }
    }
    if (a.frozen != b.frozen)
        return "frozen slots";
    if (a.memo != b.memo)
        return "memo";
    if (a.ticks != b.ticks)
        return "subject ticks";
    if (a.grid != b.grid)
        return "grid";
    if (a.weekday != b.weekday)
        return "weekday";
    return "nothing";
}

// The kinds of change below drive it from outside, so all of it is public.
class BoardHistoryTest : public ::testing::Test {
public:
    void SetUp() override { open(kMonday); }

    void open(const QDate &day)
    {
        // Any earlier session is closed before the file is opened again.
        session.reset();
        auto opened = EditorSession::open(path, dialog, day);
        ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
        session = std::move(*opened);
        // Gap markers are shown so that gap marking is part of every snapshot. The restart then
        // makes this setup the loaded state: it is not undoable and counts as saved.
        ctx().options.showGaps = true;
        markGaps(ctx(), GapMarkers::Show);
        history().restart(BoardHistory::Restart::Loaded);
    }

    BoardContext &ctx() { return session->context(); }
    Board &board() { return session->board(); }
    BoardHistory &history() { return session->history(); }

    void expectShown(const Shown &expected, const char *when)
    {
        const Shown now(ctx());
        EXPECT_TRUE(now == expected) << when << ": " << firstDifference(now, expected, board().classCount());
    }

    // A cell with a lesson in class `classColumn` whose teachers teach elsewhere too.
    CellPos lessonOf(int classColumn, int from = 1)
    {
        // This takes the first slot from `from` on whose cell in that class has a subject and is
        // unlocked. If there is none, the failure is recorded and slot 1 is returned so the caller
        // can go on.
        for (int i = from; i <= board().slotCount(); ++i) {
            if (!board().cell(i, classColumn).subject.isEmpty() && !board().cell(i, classColumn).locked())
                return {i, classColumn};
        }
        ADD_FAILURE() << "no lesson in class " << classColumn;
        return {1, classColumn};
    }

    TempFolder folder;
    // This member relies on folder, which is declared above it and so is built first.
    QString path = generated(folder);
    ScriptedDialog dialog;
    std::unique_ptr<EditorSession> session;
};

// One change of each kind the user can make, made as the window makes it.
struct Kind {
    const char *what;
    QString step;
    std::function<void(BoardHistoryTest &, BoardContext &)> change;
    // What the board needs before the change can show, as if loaded so.
    std::function<void(BoardContext &)> prepare = [](BoardContext &) {};
};

class EachKindOfChange : public BoardHistoryTest, public ::testing::WithParamInterface<int> {
public:
    static std::vector<Kind> kinds();
};

std::vector<Kind> EachKindOfChange::kinds()
{
    // The BoardStep lives until the change returns, so everything the change does is recorded as
    // one step under `name`.
    const auto inStep = [](QString name, std::function<void(BoardContext &)> change) {
        return [name, change](BoardHistoryTest &, BoardContext &ctx) {
            const BoardStep recorded(ctx, name);
            change(ctx);
        };
    };
    return {
        {"typing a subject", step::typingSubject(),
         [](BoardHistoryTest &, BoardContext &ctx) { test::typeSubject(ctx, {3, 2}, QStringLiteral("Физика")); }},
        {"typing a room", step::typingRoom(),
         [](BoardHistoryTest &, BoardContext &ctx) {
             const BoardStep typing(ctx, step::typingRoom(), QStringLiteral("room 2;4"));
             ctx.board.setRoom(2, 4, QStringLiteral("17"));
             // As in the window, the room is set directly and the key release is then reported
             // inside the typing step.
             roomKeyReleased(ctx, {2, 4}, EditKey::Other);
         }},
        {"a subject picked", step::pickingSubject(),
         inStep(step::pickingSubject(), [](BoardContext &ctx) {
             pickSubject(ctx, {5, 1}, subjectChoices(ctx, 1).value(0));
         })},
        {"a room picked", step::pickingRoom(),
         inStep(step::pickingRoom(), [](BoardContext &ctx) { pickRoom(ctx, {1, 2}, freeRooms(ctx, 1).value(0)); })},
        {"a lesson dragged", step::movingLesson(),
         [](BoardHistoryTest &t, BoardContext &ctx) {
             const CellPos c = t.lessonOf(3);
             const BoardStep recorded(ctx, step::movingLesson());
             // The lesson is moved to the last slot, or to slot 1 when it already sits in the last
             // slot, so source and target always differ.
             exchangeLessons(ctx, c.slot == ctx.board.slotCount() ? 1 : ctx.board.slotCount(), c.slot, 3);
         }},
        {"a cell locked", step::lockingCell(),
         [](BoardHistoryTest &t, BoardContext &ctx) {
             const CellPos c = t.lessonOf(4);
             const BoardStep recorded(ctx, step::lockingCell());
             lockLesson(ctx, c.slot, c.classColumn);
         }},
        {"empty cells locked", step::lockingCells(),
         inStep(step::lockingCells(), [](BoardContext &ctx) { lockEmptyCells(ctx, 1, 1, 8, 7); })},
        {"a teacher locked", step::lockingTeacher(),
         [](BoardHistoryTest &t, BoardContext &ctx) {
             const CellPos c = t.lessonOf(6);
             const BoardStep recorded(ctx, step::lockingTeacher());
             lockTeachersOfCell(ctx, c.slot, c.classColumn);
         }},
        {"a subject ticked", step::lockingSubject(),
         [](BoardHistoryTest &t, BoardContext &ctx) {
             const int item = ctx.subjectLocks.indexOf(t.board().cell(t.lessonOf(2)).subject);
             // The tick is flipped before the step opens, as the user's click does. Only the
             // reaction to the toggle happens inside the step.
             ctx.subjectLocks.setChecked(item, !ctx.subjectLocks.isChecked(item));
             const BoardStep recorded(ctx, step::lockingSubject());
             subjectLockToggled(ctx, item);
         }},
        {"every lock taken off", step::unlockingEverything(),
         inStep(step::unlockingEverything(), [](BoardContext &ctx) {
             // Empty cells are locked first in the same step, so unlocking has locks to remove.
             lockEmptyCells(ctx, 1, 1, 3, 2);
             unlockEverything(ctx);
         })},
        {"a slot frozen", step::freezingSlot(),
         inStep(step::freezingSlot(), [](BoardContext &ctx) { toggleFrozenSlot(ctx, 3); })},
        {"the board cleared", step::clearing(),
         [](BoardHistoryTest &t, BoardContext &ctx) {
             // Confirms the question the clear asks. The final unansweredLeft check shows every
             // scripted answer was used.
             t.dialog.answer({true});
             const BoardStep recorded(ctx, step::clearing());
             clearBoard(ctx);
         }},
        {"the board loaded from the grid", step::loadingFromGrid(),
         [](BoardHistoryTest &t, BoardContext &ctx) {
             t.dialog.answer({true});
             const BoardStep recorded(ctx, step::loadingFromGrid());
             loadDayFromGrid(ctx);
         }},
        {"another date's timetable copied", step::copyingTimetable(),
         [](BoardHistoryTest &t, BoardContext &) {
             t.dialog.answer({true});
             // No BoardStep is opened here: copying from a date records its own step.
             t.session->copyFromDate(kMonday.addDays(2));
         }},
        {"an automatic arrangement", step::arranging(),
         [](BoardHistoryTest &t, BoardContext &) {
             t.dialog.answer({true});
             ASSERT_TRUE(t.session->arrangement().start(7, 3000));
             // The test waits for the arrangement to finish, so its result is on the board before
             // the snapshot is taken.
             t.session->arrangement().waitForFinished();
         }},
        {"the second shift's boundary", step::secondShiftBoundary(),
         [](BoardHistoryTest &t, BoardContext &) {
             SessionSettings settings(*t.session);
             settings.setSecondShift(true);
             settings.setSecondShiftClasses(4);
             settings.setSecondShiftSlots(2);
         },
         [](BoardContext &ctx) { ctx.board.setCell(1, 6, BoardCell{}); }},
    };
}

TEST_P(EachKindOfChange, IsUndoneAndRedoneWithCellsLocksAndMarkingExactly)
{
    // The list is rebuilt on each call, so each test gets its own fresh closures.
    const Kind kind = kinds().at(std::size_t(GetParam()));
    SCOPED_TRACE(kind.what);
    kind.prepare(ctx());
    // The restart comes after prepare, so the prepared board is the loaded state and undoing must
    // not reach past it.
    history().restart(BoardHistory::Restart::Loaded);
    const Shown before(ctx());
    kind.change(*this, ctx());
    // Lets queued events run before the snapshot. A direct setRoom, as in
    // AChangeNoActionNamedIsStillAStep, becomes a step only after processEvents.
    QCoreApplication::processEvents();
    const Shown after(ctx());
    ASSERT_FALSE(after == before) << "the change changed nothing";
    ASSERT_TRUE(history().canUndo());
    EXPECT_EQ(history().undoHint(), QStringLiteral("Отменить: ") + kind.step);
    EXPECT_TRUE(history().unsavedChanges());

    ASSERT_TRUE(history().undo());
    expectShown(before, "undone");
    EXPECT_FALSE(history().canUndo());
    EXPECT_EQ(history().redoHint(), QStringLiteral("Повторить: ") + kind.step);
    // Undoing back to the loaded state counts as saved again.
    EXPECT_FALSE(history().unsavedChanges());

    ASSERT_TRUE(history().redo());
    expectShown(after, "redone");
    EXPECT_FALSE(history().canRedo());
    EXPECT_EQ(dialog.unansweredLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(BoardHistory, EachKindOfChange,
                         ::testing::Range(0, int(EachKindOfChange::kinds().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // Non-alphanumeric characters become '_' to form a valid test name,
                             // so "a cell locked" becomes "a_cell_locked".
                             std::string name = EachKindOfChange::kinds().at(std::size_t(info.param)).what;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST_F(BoardHistoryTest, MixedChangesUndoneToTheStartGiveTheLoadedBoardBack)
{
    const Shown loaded(ctx());
    test::makeUnsavedWork(*session);
    dialog.answer({true});
    {
        const BoardStep recorded(ctx(), step::clearing());
        clearBoard(ctx());
    }
    test::typeSubject(ctx(), {1, 1}, QStringLiteral("Литература"));
    const Shown last(ctx());
    // Seven steps are expected in all: those of makeUnsavedWork, plus the clear and the typing.
    EXPECT_EQ(history().stack().count(), 7);

    int undone = 0;
    // undo returns false once nothing is left, which ends the loop. The count checks that no step
    // was lost or merged.
    while (history().undo())
        ++undone;
    EXPECT_EQ(undone, 7);
    expectShown(loaded, "all undone");
    EXPECT_FALSE(history().unsavedChanges());
    while (history().redo()) {
    }
    expectShown(last, "all redone");
}

TEST_F(BoardHistoryTest, KeysTypedIntoOneBoxAreOneStepAndAnotherBoxStartsAnother)
{
    const QString first = board().cell(2, 2).subject;
    const QString second = board().cell(3, 2).subject;
    // Typing in another cell's box starts a new step, so the first undo only reverts the second
    // cell.
    test::typeSubject(ctx(), {2, 2}, QStringLiteral("Алгебра"));
    test::typeSubject(ctx(), {3, 2}, QStringLiteral("Право"));
    EXPECT_EQ(history().stack().count(), 2);
    history().undo();
    EXPECT_EQ(board().cell(2, 2).subject, QStringLiteral("Алгебра"));
    EXPECT_EQ(board().cell(3, 2).subject, second);
    history().undo();
    EXPECT_EQ(board().cell(2, 2).subject, first);
    EXPECT_FALSE(history().canUndo());
}

TEST_F(BoardHistoryTest, AChangeNoActionNamedIsStillAStep)
{
    // The room is set with no BoardStep, so the history records it under the generic name
    // "изменение".
    board().setRoom(1, 1, QStringLiteral("99"));
    QCoreApplication::processEvents();
    EXPECT_EQ(history().undoHint(), QStringLiteral("Отменить: изменение"));
    history().undo();
    EXPECT_NE(board().cell(1, 1).room, QStringLiteral("99"));
}

TEST_F(BoardHistoryTest, IsClearedWhenAnotherDateOrWeekdayIsOpenedButNotBySaving)
{
    test::makeUnsavedWork(*session);
    ASSERT_TRUE(history().canUndo());

    dialog.answer({true});
    // Saving asks a question, answered yes above. markSaved keeps the steps but clears the unsaved
    // flag.
    ASSERT_TRUE(saveBoard(ctx(), path, *session->school().db));
    history().markSaved();
    EXPECT_TRUE(history().canUndo()) << "saving keeps the history";
    EXPECT_FALSE(history().unsavedChanges());
    history().undo();
    EXPECT_TRUE(history().unsavedChanges()) << "undone past the save, the board is unsaved again";

    // Changing the date drops the history, yet the board stays unsaved because its lessons were
    // never saved for that date.
    session->setBoardDate(kMonday.addDays(1));
    EXPECT_FALSE(history().canUndo());
    EXPECT_FALSE(history().canRedo());
    EXPECT_TRUE(history().unsavedChanges()) << "the lessons are still not saved for the new date";

    test::typeSubject(ctx(), {1, 1}, QStringLiteral("Химия"));
    dialog.answer({true});
    // Opening another date loads that date's lessons, after the question is answered, so nothing
    // is unsaved and there is nothing to undo.
    ASSERT_TRUE(session->editDate(kMonday.addDays(2)));
    EXPECT_FALSE(history().canUndo());
    EXPECT_FALSE(history().unsavedChanges());

    dialog.answer({true});
    ASSERT_TRUE(session->chooseTab(Page::Grid));
    test::typeSubject(ctx(), {1, 1}, QStringLiteral("Химия"));
    ASSERT_TRUE(history().canUndo());
    // Choosing another weekday on the grid page also drops the history. The edited weekday stays
    // unsaved in the grid.
    session->chooseWeekday(3);
    EXPECT_FALSE(history().canUndo());
    EXPECT_TRUE(history().unsavedChanges()) << "the weekday left is still unsaved in the grid";
}

TEST_F(BoardHistoryTest, ALessonMovedToAnotherWeekdayComesBackWithItsWeekday)
{
    dialog.answer({true});
    ASSERT_TRUE(session->chooseTab(Page::Grid));
    session->chooseWeekday(1);
    const Shown before(ctx());
    int free = 0;
    // Looks for the first slot where class 2 has no subject on weekday 4, so the lesson has
    // somewhere to go.
    for (int i = 1; i <= board().slotCount() && !free; ++i) {
        if (ctx().grid.day(4).subjects.cell(i, 2).isEmpty())
            free = i;
    }
    ASSERT_GT(free, 0);
    // The move switches the shown weekday to 4. Undo must both restore the lesson and bring
    // weekday 1 back.
    ASSERT_TRUE(session->moveLessonToWeekday(lessonOf(2), 4, free, false));
    EXPECT_EQ(ctx().counters.gridWeekday, 4);
    const Shown after(ctx());
    EXPECT_EQ(history().undoHint(), QStringLiteral("Отменить: перенос урока на другой день"));
    ASSERT_TRUE(history().undo());
    expectShown(before, "undone");
    EXPECT_EQ(ctx().counters.gridWeekday, 1);
    ASSERT_TRUE(history().redo());
    expectShown(after, "redone");
}

TEST_F(BoardHistoryTest, NothingIsUndoneWhileAnArrangementRuns)
{
    test::typeSubject(ctx(), {1, 1}, QStringLiteral("Химия"));
    dialog.answer({true});
    ASSERT_TRUE(session->arrangement().start(3, 200000));
    // While the arrangement runs, undo is reported as unavailable and refused, even though a typed
    // step exists.
    EXPECT_FALSE(history().canUndo());
    EXPECT_FALSE(history().undo());
    session->arrangement().requestStop();
    session->arrangement().waitForFinished();
    // Once the arrangement has stopped, the earlier typed step can be undone again.
    EXPECT_TRUE(history().canUndo());
}

}  // namespace
