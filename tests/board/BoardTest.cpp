/*
 * Tests the `Board` model together with cell addresses, the palette, class-name case and the board
 * operations that tie the board to the week grid. Tests resize a board to slots × classes, fill
 * it, change it and read back cells, headers, frozen rows, the memo and the signals it emits.
 * `cellNamed` gives each position a cell that differs in every field, so any cell that is moved,
 * lost or left behind fails an equality check. `Notifications` records each signal's arguments in
 * order, and the tests compare them exactly, including the single bounding range a batch of cell
 * changes reports.
 */
#include "board/Board.h"
#include "board/BoardOperations.h"
#include "board/CellAddress.h"
#include "board/Palette.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace timetable;

namespace {

// A cell whose every field tells where it stands, so that a cell that moved is noticed.
BoardCell cellNamed(int slot, int classColumn)
{
    // Example: slot 2, class 1 gives palette index 7, white subject text (3 is odd), red room
    // text, gap text "3" shown, and because 3 is divisible by 3 the cell is locked with the
    // subject hidden.
    BoardCell c;
    const QString at = QString::number(slot) + QLatin1Char(';') + QString::number(classColumn);
    c.subject = QStringLiteral("Предмет ") + at;
    c.room = QStringLiteral("к") + at;
    c.teachers = QStringLiteral("Учитель ") + at;
    c.fill = paletteColour((slot * 3 + classColumn) % kPaletteSize);
    c.subjectColor = (slot + classColumn) % 2 ? kWhite : kBlack;
    c.roomColor = classColumn % 2 ? kRed : kBlack;
    c.gapText = QString::number(slot + classColumn);
    c.gapVisible = slot % 2 == 0;
    // Every third diagonal is locked, so locked cells are among those checked after a resize.
    if ((slot + classColumn) % 3 == 0) {
        c.style = kStyleLocked;
        c.lockLabel = c.subject;
        c.subjectVisible = false;
    }
    return c;
}

void fillNamed(Board &board)
{
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j)
            board.setCell(i, j, cellNamed(i, j));
    }
    // Headers are filled too, so `expectKept` can check that columns kept their names.
    for (int j = 1; j <= board.classCount(); ++j)
        board.setHeader(j, QStringLiteral("Класс ") + QString::number(j));
}

// Every cell inside both shapes keeps its contents; every other cell is empty.
void expectKept(const Board &board, int keptSlots, int keptClasses)
{
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            // Outside the kept rectangle, a cell must equal a default `BoardCell`, not merely have
            // an empty subject.
            const BoardCell expected = i <= keptSlots && j <= keptClasses ? cellNamed(i, j) : BoardCell();
            EXPECT_EQ(board.cell(i, j), expected) << i << ";" << j;
        }
    }
    for (int j = 1; j <= board.classCount(); ++j)
        EXPECT_EQ(board.header(j), j <= keptClasses ? QStringLiteral("Класс ") + QString::number(j) : QString()) << j;
}

// The notifications of a board, each as the list of its arguments.
struct Notifications {
    explicit Notifications(Board &board)
    {
        QObject::connect(&board, &Board::cellsChanged, [this](int a, int b, int c, int d) { cells.append({a, b, c, d}); });
        QObject::connect(&board, &Board::shapeChanged, [this](int a, int b) { shapes.append({a, b}); });
        QObject::connect(&board, &Board::headersChanged, [this] { ++headers; });
        QObject::connect(&board, &Board::rowsChanged, [this] { ++rows; });
        QObject::connect(&board, &Board::memoChanged, [this] { ++memo; });
        QObject::connect(&board, &Board::currentCellChanged, [this](int a, int b) { current.append({a, b}); });
    }
    // Cell ranges as emitted; the tests read them as first slot, first class, last slot, last
    // class.
    QList<QList<int>> cells;
    QList<QList<int>> shapes;
    QList<QList<int>> current;
    int headers = 0;
    int rows = 0;
    int memo = 0;
};

// One class-table row per name: the running number from 1, then the name.
ReferenceData classes(const QStringList &names)
{
    ReferenceData reference;
    for (int k = 0; k < names.size(); ++k)
        reference.classTable.appendRow({QString::number(k + 1), names.at(k)});
    return reference;
}

}  // namespace

TEST(Board, StartsUnbuilt)
{
    Board board;
    // An unbuilt board reports -1 classes, unlike the 0 of a board built with no classes.
    EXPECT_EQ(board.classCount(), -1);
    EXPECT_EQ(board.slotCount(), 0);
    EXPECT_FALSE(board.contains(1, 1));
    EXPECT_THROW(board.cell(1, 1), std::out_of_range);
}

TEST(Board, GrowingAndShrinkingKeepsEverySurvivingCell)
{
    Board board;
    board.resize(6, 3);
    fillNamed(board);
    // Frozen rows follow the rows: they survive a resize that keeps them, and they are lost when
    // cut off.
    board.setRowFrozen(2, true);
    board.setRowFrozen(6, true);

    // From 3 to 5 classes and from 6 to 8 slots.
    board.resize(8, 5);
    EXPECT_EQ(board.slotCount(), 8);
    EXPECT_EQ(board.classCount(), 5);
    expectKept(board, 6, 3);
    EXPECT_TRUE(board.rowFrozen(2));
    EXPECT_TRUE(board.rowFrozen(6));
    EXPECT_FALSE(board.rowFrozen(7));

    // And back: rows 7, 8 and columns 4, 5 go, everything else stays.
    board.resize(6, 3);
    expectKept(board, 6, 3);
    EXPECT_TRUE(board.rowFrozen(6));

    // Fewer slots and more classes at once.
    board.resize(4, 4);
    expectKept(board, 4, 3);
    EXPECT_FALSE(board.contains(5, 1));
    EXPECT_THROW(board.cell(5, 1), std::out_of_range);
    EXPECT_THROW(board.cell(1, 5), std::out_of_range);
    EXPECT_THROW(board.cell(0, 1), std::out_of_range);

    // Growing again brings no old content back.
    board.resize(6, 4);
    // Content that was cut off does not come back when the board grows again.
    EXPECT_EQ(board.cell(5, 1), BoardCell());
    EXPECT_FALSE(board.rowFrozen(6));
}

TEST(Board, ShapeChangesAreAnnouncedOnlyWhenTheShapeChanges)
{
    Board board;
    Notifications said(board);
    board.resize(6, 3);
    board.resize(6, 3);
    board.resize(7, 3);
    // Resizing to the same shape emits nothing, and a resize emits no cell notification.
    EXPECT_EQ(said.shapes, (QList<QList<int>>{{6, 3}, {7, 3}}));
    EXPECT_TRUE(said.cells.isEmpty());

    // No classes at all is a board of size 0, not an unbuilt one.
    board.resize(6, 0);
    EXPECT_EQ(board.classCount(), 0);
    EXPECT_FALSE(board.contains(1, 1));
}

TEST(Board, ABatchIsOneNotificationCoveringEveryChangedCell)
{
    Board board;
    board.resize(6, 5);
    Notifications said(board);
    {
        Board::Batch outer(board);
        board.setSubject(2, 3, QStringLiteral("Алгебра"));
        {
            Board::Batch inner(board);
            board.setFill(4, 1, paletteColour(3));
            board.lockCell(5, 2);
        }
        board.setRoom(3, 4, QStringLiteral("12"));
        EXPECT_TRUE(said.cells.isEmpty());
    }
    // Slots 2..5, classes 1..4.
    EXPECT_EQ(said.cells, (QList<QList<int>>{{2, 1, 5, 4}}));

    // Outside a batch every change is its own notification; setting what is there is none.
    said.cells.clear();
    // These values are already in place, so no notification is emitted.
    board.setSubject(2, 3, QStringLiteral("Алгебра"));
    board.setFill(4, 1, paletteColour(3));
    EXPECT_TRUE(said.cells.isEmpty());
    board.setTeachers(6, 5, QStringLiteral("Иванов"));
    board.setGap(1, 1, QStringLiteral("2"), true);
    EXPECT_EQ(said.cells, (QList<QList<int>>{{6, 5, 6, 5}, {1, 1, 1, 1}}));

    // A batch without a change says nothing.
    {
        Board::Batch batch(board);
        board.setSubject(2, 3, QStringLiteral("Алгебра"));
    }
    // Still the two notifications from before.
    EXPECT_EQ(said.cells.size(), 2);
}

TEST(Board, LockAndUnlockChangeTheLookOfTheCell)
{
    Board board;
    board.resize(2, 2);
    board.setSubject(1, 1, QStringLiteral("Химия"));
    board.setRoom(1, 1, QStringLiteral("21"));
    // Locking keeps the subject and room, copies the subject into `lockLabel` and hides only the
    // subject.
    board.lockCell(1, 1);
    BoardCell c = board.cell(1, 1);
    EXPECT_EQ(c.style, kStyleLocked);
    EXPECT_TRUE(c.locked());
    EXPECT_TRUE(isLockedStyle(c.style));
    EXPECT_EQ(c.lockLabel, QStringLiteral("Химия"));
    EXPECT_FALSE(c.subjectVisible);
    EXPECT_TRUE(c.roomVisible);
    EXPECT_EQ(c.subject, QStringLiteral("Химия"));
    EXPECT_EQ(c.room, QStringLiteral("21"));

    // Unlocking shows the subject again; its text was never removed.
    board.unlockCell(1, 1);
    c = board.cell(1, 1);
    EXPECT_EQ(c.style, kStyleFree);
    EXPECT_FALSE(c.locked());
    EXPECT_TRUE(c.subjectVisible);
    EXPECT_EQ(c.subject, QStringLiteral("Химия"));

    board.lockCell(2, 2);
    EXPECT_TRUE(board.cell(2, 2).locked());
    // Locking an empty cell gives an empty label.
    EXPECT_TRUE(board.cell(2, 2).lockLabel.isEmpty());

    // A style other than exactly bold + strike-out is not a lock.
    BoardCell italic;
    // `locked()` requires exactly bold plus strike-out; an extra italic flag breaks it.
    italic.style = kStyleBold | kStyleStrikeOut | kStyleItalic;
    board.setCell(2, 1, italic);
    EXPECT_FALSE(board.cell(2, 1).locked());
}

TEST(Board, HeadersRowsMemoAndCurrentCellAreAnnounced)
{
    Board board;
    board.resize(3, 2);
    Notifications said(board);

    board.setHeader(2, QStringLiteral("5Б"));
    board.setHeader(2, QStringLiteral("5Б"));
    // Class 3 is outside a two-class board: the header is ignored and nothing is announced, as
    // with frozen row 4 below.
    board.setHeader(3, QStringLiteral("вне доски"));
    EXPECT_EQ(board.header(2), QStringLiteral("5Б"));
    EXPECT_EQ(board.header(3), QString());
    EXPECT_EQ(said.headers, 1);

    board.setRowFrozen(3, true);
    board.setRowFrozen(3, true);
    board.setRowFrozen(4, true);
    EXPECT_TRUE(board.rowFrozen(3));
    EXPECT_FALSE(board.rowFrozen(4));
    EXPECT_EQ(said.rows, 1);

    board.setMemo({QStringLiteral("Экскурсия"), QStringLiteral("Собрание")});
    board.setMemo({QStringLiteral("Экскурсия"), QStringLiteral("Собрание")});
    EXPECT_EQ(said.memo, 1);

    // A board starts with its current cell at slot 1, class 1.
    EXPECT_EQ(board.currentCell(), (CellPos{1, 1}));
    board.setCurrentCell({3, 2});
    board.setCurrentCell({3, 2});
    EXPECT_EQ(board.currentCell(), (CellPos{3, 2}));
    EXPECT_EQ(said.current, (QList<QList<int>>{{3, 2}}));
}

TEST(CellAddress, TextAndTagOfACell)
{
    const struct {
        CellPos pos;
        const char *text;
        int tag;
    } cases[] = {
        {{12, 7}, "12;7", 112107}, {{3, 12}, "3;12", 103112}, {{0, 1}, "0;1", 100101},
        {{16, 200}, "16;200", 116300}, {{1, 0}, "1;0", 101100},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(cellAddressText(c.pos), QLatin1String(c.text));
        // Each address round-trips between text and position, and each tag between position and
        // tag.
        EXPECT_EQ(parseCellAddress(QLatin1String(c.text)), std::optional<CellPos>(c.pos)) << c.text;
        EXPECT_EQ(cellTag(c.pos), c.tag) << c.text;
        EXPECT_EQ(cellOfTag(c.tag), c.pos) << c.tag;
    }
}

TEST(CellAddress, AnUnreadableAddressIsNoCell)
{
    for (const char *text : {"", "12", ";", "12;", ";7", "x;7", "12;y", "1.5;2", "Иванов"})
        EXPECT_FALSE(parseCellAddress(QString::fromUtf8(text)).has_value()) << text;
    // Only the first ";" separates.
    EXPECT_FALSE(parseCellAddress(QStringLiteral("1;2;3")).has_value());
}

TEST(Palette, HoldsTheNineteenTeacherColours)
{
    const Argb expected[kPaletteSize] = {
        0xFFFFFFFF, 0xFF1F3864, 0xFF8E4A4D, 0xFFD54A4D, 0xFF833C0B, 0xFFE0B083, 0xFFED7D31,
        0xFF806000, 0xFFE1D966, 0xFFE1C000, 0xFF385623, 0xFFA8D08D, 0xFF70AD47, 0xFF171717,
        0xFF767171, 0xFF7030A0, 0xFFCB9BE1, 0xFFC00000, 0xFFE17979,
    };
    for (int i = 0; i < kPaletteSize; ++i)
        EXPECT_EQ(paletteColour(i), expected[i]) << i;
    // Indices outside 0..18 fall back to white instead of failing.
    for (int outside : {-1, 19, 100})
        EXPECT_EQ(paletteColour(outside), kWhite) << outside;
}

TEST(shownClassName, ShowsTheClassNameInTheChosenCase)
{
    // Only the letters change case; digits and spaces stay as they are.
    EXPECT_EQ(shownClassName(QStringLiteral("5а"), true), QStringLiteral("5А"));
    EXPECT_EQ(shownClassName(QStringLiteral("10Б"), false), QStringLiteral("10б"));
    EXPECT_EQ(shownClassName(QStringLiteral("11 Мат"), true), QStringLiteral("11 МАТ"));
    EXPECT_EQ(shownClassName(QStringLiteral("11 Мат"), false), QStringLiteral("11 мат"));
}

TEST(fitBoardToClasses, BuildsTheBoardAndTheGridForTheClassesAndSlots)
{
    Board board;
    WeekGrid grid;
    TimetableCounters counters;
    counters.lessonSlots = 6;
    ReferenceData reference = classes({QStringLiteral("5а"), QStringLiteral("5б"), QStringLiteral("6а")});
    fitBoardToClasses(board, grid, reference, counters, false);
    EXPECT_EQ(board.slotCount(), 6);
    EXPECT_EQ(board.classCount(), 3);
    EXPECT_EQ(counters.visibleClasses, 3);
    EXPECT_EQ(counters.builtLessonSlots, 6);
    EXPECT_EQ(board.header(1), QStringLiteral("5а"));
    EXPECT_EQ(board.header(3), QStringLiteral("6а"));
    for (int d = 1; d <= 7; ++d) {
        // Every weekday 1..7 gets slots + 1 rows, and 6 slots with 3 classes give 4 columns; the 9
        // rows and 6 columns below follow the same rule for 8 slots and 5 classes.
        EXPECT_EQ(grid.day(d).subjects.rowCount(), 7) << d;
        EXPECT_EQ(grid.day(d).rooms.rowCount(), 7) << d;
        EXPECT_EQ(grid.day(d).subjects.columnCount(6), 4) << d;
    }
    for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 3; ++j)
            board.setCell(i, j, cellNamed(i, j));
    }
    // Grid content at slot 6, class 3 must survive both the growing and the shrinking below.
    grid.day(4).subjects.setCell(6, 3, QStringLiteral("Химия"));
    grid.day(4).rooms.setCell(6, 3, QStringLiteral("21"));

    // Two classes and two slots more, names in capitals now.
    reference.classTable.appendRow({QStringLiteral("4"), QStringLiteral("7а")});
    reference.classTable.appendRow({QStringLiteral("5"), QStringLiteral("7б")});
    counters.lessonSlots = 8;
    // `true` shows class names in capitals, as the headers checked next show.
    fitBoardToClasses(board, grid, reference, counters, true);
    EXPECT_EQ(board.slotCount(), 8);
    EXPECT_EQ(board.classCount(), 5);
    EXPECT_EQ(counters.visibleClasses, 5);
    EXPECT_EQ(counters.builtLessonSlots, 8);
    EXPECT_EQ(board.header(1), QStringLiteral("5А"));
    EXPECT_EQ(board.header(5), QStringLiteral("7Б"));
    for (int i = 1; i <= 8; ++i) {
        for (int j = 1; j <= 5; ++j)
            EXPECT_EQ(board.cell(i, j), i <= 6 && j <= 3 ? cellNamed(i, j) : BoardCell()) << i << ";" << j;
    }
    EXPECT_EQ(grid.day(4).subjects.rowCount(), 9);
    EXPECT_EQ(grid.day(4).subjects.columnCount(8), 6);
    EXPECT_EQ(grid.day(4).subjects.cell(6, 3), QStringLiteral("Химия"));
    EXPECT_EQ(grid.day(4).rooms.cell(6, 3), QStringLiteral("21"));

    // And back to three classes and six slots.
    reference.classTable.resize(3, 2);
    counters.lessonSlots = 6;
    fitBoardToClasses(board, grid, reference, counters, true);
    EXPECT_EQ(board.slotCount(), 6);
    EXPECT_EQ(board.classCount(), 3);
    for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(board.cell(i, j), cellNamed(i, j)) << i << ";" << j;
    }
    EXPECT_EQ(grid.day(4).subjects.rowCount(), 7);
    EXPECT_EQ(grid.day(4).subjects.cell(6, 3), QStringLiteral("Химия"));
}

TEST(fitBoardToClasses, WithoutClassesTheBoardHasNoCells)
{
    Board board;
    WeekGrid grid;
    TimetableCounters counters;
    // With no classes, the board is built with size 0, and clearing or checking it must not fail.
    fitBoardToClasses(board, grid, ReferenceData(), counters, true);
    EXPECT_EQ(board.classCount(), 0);
    EXPECT_EQ(counters.visibleClasses, 0);
    EXPECT_FALSE(board.contains(1, 1));
    EXPECT_FALSE(boardHasForbiddenCharacters(board));
    clearBoardCells(board);
}

TEST(BoardOperations, ClearingEmptiesEveryCellAndRowInOneNotification)
{
    Board board;
    board.resize(4, 3);
    fillNamed(board);
    board.setRowFrozen(2, true);
    board.setMemo({QStringLiteral("Экскурсия")});
    Notifications said(board);
    clearBoardCells(board);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(board.rowFrozen(i));
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(board.cell(i, j), BoardCell()) << i << ";" << j;
    }
    EXPECT_TRUE(board.memo().isEmpty());
    // Clearing leaves the headers; it only empties cells, frozen rows and the memo.
    EXPECT_EQ(board.header(2), QStringLiteral("Класс 2"));
    // A single range covering all 4 × 3 cells.
    EXPECT_EQ(said.cells, (QList<QList<int>>{{1, 1, 4, 3}}));
}

TEST(BoardOperations, AWeekdayOfTheGridComesOntoTheBoardAndGoesBack)
{
    Board board;
    board.resize(2, 2);
    WeekGrid grid;
    grid.resizeAll(3, 3);
    grid.day(2).subjects.setCell(1, 1, QStringLiteral("Алгебра"));
    grid.day(2).rooms.setCell(1, 1, QStringLiteral("12"));
    grid.day(2).subjects.setCell(2, 2, QStringLiteral("Физика"));
    grid.day(2).rooms.setCell(2, 2, QStringLiteral("14/15"));
    fillNamed(board);

    // Without rooms, only subjects come from the grid; rooms, teachers, colours and visibility all
    // go back to their defaults.
    fillBoardFromGrid(board, grid, 2, false);
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 2; ++j) {
            const BoardCell &c = board.cell(i, j);
            EXPECT_EQ(c.subject, grid.day(2).subjects.cell(i, j));
            EXPECT_TRUE(c.room.isEmpty());
            EXPECT_TRUE(c.teachers.isEmpty());
            EXPECT_EQ(c.subjectColor, kBlack);
            EXPECT_TRUE(c.subjectVisible);
            EXPECT_TRUE(c.roomVisible);
        }
    }
    fillBoardFromGrid(board, grid, 2, true);
    EXPECT_EQ(board.cell(1, 1).room, QStringLiteral("12"));
    EXPECT_EQ(board.cell(2, 2).room, QStringLiteral("14/15"));

    // Back into another weekday; a subject of one blank becomes empty on both sides.
    board.setSubject(1, 2, QStringLiteral(" "));
    board.setSubject(2, 1, QStringLiteral("  "));
    // Copies to weekday 5. A subject of a single blank becomes empty in both the grid and the
    // board, while two blanks are copied as they are.
    copyBoardToGrid(board, grid, 5);
    EXPECT_EQ(grid.day(5).subjects.cell(1, 1), QStringLiteral("Алгебра"));
    EXPECT_EQ(grid.day(5).rooms.cell(2, 2), QStringLiteral("14/15"));
    EXPECT_EQ(grid.day(5).subjects.cell(1, 2), QString());
    EXPECT_EQ(board.cell(1, 2).subject, QString());
    EXPECT_EQ(grid.day(5).subjects.cell(2, 1), QStringLiteral("  "));
    // The weekday the board was filled from is not written back.
    EXPECT_EQ(grid.day(2).subjects.cell(1, 2), QString());
}

TEST(BoardOperations, ForbiddenCharactersInAnySubjectOrRoomAreFound)
{
    const struct {
        QString text;
        bool forbidden;
    } cases[] = {
        {QStringLiteral("Алгебра"), false},       {QStringLiteral("Англ. яз. (1 гр.)"), false},
        {QStringLiteral("12/14"), false},          {QStringLiteral("12\\14"), false},
        {QStringLiteral("Physics-2"), false},      {QStringLiteral("Ёлка"), true},
        {QStringLiteral("ёж"), true},              {QStringLiteral("a#b"), true},
        {QStringLiteral("a,b"), true},             {QStringLiteral("a;b"), true},
        {QStringLiteral("№5"), true},              {QStringLiteral("a\tb"), true},
        {QStringLiteral("a\nb"), true},
    };
    for (const auto &c : cases) {
        for (bool inRoom : {false, true}) {
            Board board;
            board.resize(3, 3);
            // A valid subject elsewhere, so the result depends only on cell 3;3.
            board.setSubject(1, 1, QStringLiteral("Химия"));
            if (inRoom)
                board.setRoom(3, 3, c.text);
            else
                board.setSubject(3, 3, c.text);
            EXPECT_EQ(boardHasForbiddenCharacters(board), c.forbidden) << c.text.toStdString() << " room " << inRoom;
        }
    }
}
