/*
 * Checks room-clash marking and the per-slot room test against hand-written cases on a board with
 * four classes, three slots and an empty load. Boards are written as text: cells are separated by
 * ';', slots by newlines, and each cell is "subject|room". redRooms turns one slot's room colours
 * into a string that each case compares with. pickRoom is checked for where a picked room is
 * written on the timetable page and on the grid page.
 */
#include "BoardFixture.h"

#include "analysis/RoomClashes.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

class MarkRoomClashesTest : public ::testing::Test {
protected:
    // "R" for each cell of the slot whose room text is red, "." for black.
    QString redRooms(int slot) const
    {
        QString text;
        for (int j = 1; j <= f.board.classCount(); ++j) {
            const Argb colour = f.cell(slot, j).roomColor;
            // '?' stands for any colour that is neither red nor black, so a colour set wrongly or
            // never reset shows up in the compared text.
            text += colour == kRed ? QLatin1Char('R') : colour == kBlack ? QLatin1Char('.') : QLatin1Char('?');
        }
        return text;
    }

    BoardFixture f{QStringLiteral("5А 5Б 6А 6Б"), QString(), 3};
};

}  // namespace

TEST_F(MarkRoomClashesTest, MarksEveryPairOfCellsOfASlotThatShareARoom)
{
    // Example traces: "14/12" and "12\14" both give rooms 12 and 14, so both cells turn red; in "1
    // ; 12 ; 21/3 ; 3/11" only the last two cells share a whole number, 3.
    const struct {
        QString rooms;  // the room entries of slot 1, classes 1..4
        QString red;
    } cases[] = {
        {QStringLiteral("12 ; 14 ; 12 ;"), QStringLiteral("R.R.")},
        {QStringLiteral("12 ; 14 ; 15 ; 1"), QStringLiteral("....")},
        {QStringLiteral("12/14 ; 14 ; ;"), QStringLiteral("RR..")},
        {QStringLiteral("12\\14 ; ; 14 ;"), QStringLiteral("R.R.")},
        {QStringLiteral("/14 ; 14 ; ;"), QStringLiteral("RR..")},
        {QStringLiteral("12/ ; ; ; 12"), QStringLiteral("R..R")},
        {QStringLiteral("14/12 ; 12\\14 ; 3 ;"), QStringLiteral("RR..")},
        // A cell whose own two rooms are equal clashes with every cell of the slot that has a room.
        {QStringLiteral("12/12 ; 14 ; ; 3/4"), QStringLiteral("RR.R")},
        {QStringLiteral("; 12/12 ; ;"), QStringLiteral("....")},
        // Only the first backslash counts as a slash: "12\14\" is 12 and "14\".
        {QStringLiteral("12\\14\\ ; 14 ; ;"), QStringLiteral("....")},
        {QStringLiteral("12\\14\\ ; 3\\14\\ ; ;"), QStringLiteral("RR..")},
        {QStringLiteral("спортзал ; Спортзал ; спортзал ;"), QStringLiteral("R.R.")},
        {QStringLiteral("1 ; 12 ; 21/3 ; 3/11"), QStringLiteral("..RR")},
        {QStringLiteral("/ ; / ; 12 ;"), QStringLiteral("....")},
    };
    // Each case is split at ';' into the four cells of slot 1, each given an empty subject and its
    // trimmed room: "12 ; 14 ; 12 ;" becomes "|12;|14;|12;|".
    for (const auto &c : cases) {
        QStringList cells;
        for (const QString &room : c.rooms.split(QLatin1Char(';')))
            cells << QStringLiteral("|") + room.trimmed();
        f.setBoard(cells.join(QLatin1Char(';')));
        markRoomClashes(f.ctx);
        EXPECT_EQ(redRooms(1), c.red) << c.rooms.toStdString();
    }
}

TEST_F(MarkRoomClashesTest, TheSameRoomInDifferentSlotsIsNoClashAndOldMarksAreWiped)
{
    // Room 12 is in three slots and room 14 in two, but neither appears twice in one slot.
    f.setBoard(QStringLiteral("|12 ; |14 ; ;\n"
                              "|14 ; |12 ; ;\n"
                              "|12 ; ; ;"));
    // Every room starts red, so the test sees whether marking resets the colour of cells with no
    // clash and of empty cells.
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 4; ++j)
            f.board.setRoomColor(i, j, kRed);
    }
    markRoomClashes(f.ctx);
    EXPECT_EQ(redRooms(1), QStringLiteral("...."));
    EXPECT_EQ(redRooms(2), QStringLiteral("...."));
    EXPECT_EQ(redRooms(3), QStringLiteral("...."));
}

TEST_F(MarkRoomClashesTest, RoomTestMatchesWholeRoomNumbersOnly)
{
    const struct {
        QString entry;
        QString room;
        bool taken;
    } cases[] = {
        {QStringLiteral("12"), QStringLiteral("1"), false},     {QStringLiteral("21/3"), QStringLiteral("1"), false},
        {QStringLiteral("3/11"), QStringLiteral("1"), false},   {QStringLiteral("3/1"), QStringLiteral("1"), true},
        {QStringLiteral("1/3"), QStringLiteral("1"), true},    {QStringLiteral("1"), QStringLiteral("1"), true},
        {QStringLiteral("3\\1"), QStringLiteral("1"), true},   {QStringLiteral("12/14"), QStringLiteral("14"), true},
        {QStringLiteral("12/14"), QStringLiteral("12/14"), false}, {QStringLiteral(""), QStringLiteral("1"), false},
        {QStringLiteral("спортзал"), QStringLiteral("спортзал"), true},
        {QStringLiteral("спортзал"), QStringLiteral("Спортзал"), false},
    };
    for (const auto &c : cases) {
        // Slot 1 holds four empty cells and slot 2 holds the entry in class 1. For example, the
        // entry "21/3" with room "1" must not count, because "1" is only a part of "21".
        f.setBoard(QStringLiteral(";;;\n|") + c.entry);
        EXPECT_EQ(roomTakenInSlot(f.ctx, 2, c.room), c.taken) << c.entry.toStdString() << " / " << c.room.toStdString();
        // Other slots do not count.
        EXPECT_FALSE(roomTakenInSlot(f.ctx, 1, c.room));
        EXPECT_FALSE(roomTakenInSlot(f.ctx, 3, c.room));
    }
}

TEST_F(MarkRoomClashesTest, RoomTestLooksAtEveryClassOfTheSlot)
{
    f.setBoard(QStringLiteral("|12 ; |21/3 ; ; |5\\7"));
    for (const QString &room : {QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("21"), QStringLiteral("7"),
                                QStringLiteral("5")})
        EXPECT_TRUE(roomTakenInSlot(f.ctx, 1, room)) << room.toStdString();
    // "5\7" as a whole is not a room, because the entry is split into 5 and 7; an empty room name
    // is not taken.
    for (const QString &room : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5\\7"), QString()})
        EXPECT_FALSE(roomTakenInSlot(f.ctx, 1, room)) << room.toStdString();
}

TEST_F(MarkRoomClashesTest, APickedRoomGoesIntoTheCellAndOnTheGridPageIntoTheWeekday)
{
    f.setBoard(QStringLiteral("Алгебра|12 ; Физика ; ;"));
    // The grid page writes the picked room into this weekday.
    f.counters.gridWeekday = 3;

    // Before the page is switched, the room goes only into the board cell. Cell (1, 1) already
    // holds 12, so both cells turn red and no weekday of the grid changes.
    pickRoom(f.ctx, CellPos{1, 2}, QStringLiteral("12"));
    EXPECT_EQ(f.cell(1, 2).room, QStringLiteral("12"));
    EXPECT_EQ(redRooms(1), QStringLiteral("RR.."));
    for (int d = 1; d <= 7; ++d)
        EXPECT_TRUE(f.grid.day(d).rooms.cell(1, 2).isEmpty()) << "timetable page, weekday " << d;

    f.ctx.page = Page::Grid;
    // On the grid page, 14 goes into the cell and into weekday 3, and the clash with cell (1, 1)
    // is gone.
    pickRoom(f.ctx, CellPos{1, 2}, QStringLiteral("14"));
    EXPECT_EQ(f.cell(1, 2).room, QStringLiteral("14"));
    EXPECT_EQ(redRooms(1), QStringLiteral("...."));
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(f.grid.day(d).rooms.cell(1, 2), d == 3 ? QStringLiteral("14") : QString()) << d;
    // Only the room is written into the grid; the subject of that weekday stays empty.
    EXPECT_TRUE(f.grid.day(3).subjects.cell(1, 2).isEmpty());
}
