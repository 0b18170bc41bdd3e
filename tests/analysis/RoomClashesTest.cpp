#include "BoardFixture.h"

#include "analysis/RoomClashes.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

class KabPoiskTest : public ::testing::Test {
protected:
    // "R" for each cell of the slot whose room text is red, "." for black.
    QString redRooms(int slot) const
    {
        QString text;
        for (int j = 1; j <= f.board.classCount(); ++j) {
            const Argb colour = f.cell(slot, j).roomColor;
            text += colour == kRed ? QLatin1Char('R') : colour == kBlack ? QLatin1Char('.') : QLatin1Char('?');
        }
        return text;
    }

    BoardFixture f{QStringLiteral("5А 5Б 6А 6Б"), QString(), 3};
};

}  // namespace

TEST_F(KabPoiskTest, MarksEveryPairOfCellsOfASlotThatShareARoom)
{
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
    for (const auto &c : cases) {
        QStringList cells;
        for (const QString &room : c.rooms.split(QLatin1Char(';')))
            cells << QStringLiteral("|") + room.trimmed();
        f.setBoard(cells.join(QLatin1Char(';')));
        EXPECT_EQ(KabPoisk(f.ctx, 1, 0, QString()), 0);
        EXPECT_EQ(redRooms(1), c.red) << c.rooms.toStdString();
    }
}

TEST_F(KabPoiskTest, TheSameRoomInDifferentSlotsIsNoClashAndOldMarksAreWiped)
{
    f.setBoard(QStringLiteral("|12 ; |14 ; ;\n"
                              "|14 ; |12 ; ;\n"
                              "|12 ; ; ;"));
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 4; ++j)
            f.board.setRoomColor(i, j, kRed);
    }
    KabPoisk(f.ctx, 1, 0, QString());
    EXPECT_EQ(redRooms(1), QStringLiteral("...."));
    EXPECT_EQ(redRooms(2), QStringLiteral("...."));
    EXPECT_EQ(redRooms(3), QStringLiteral("...."));
}

TEST_F(KabPoiskTest, RoomTestMatchesWholeRoomNumbersOnly)
{
    const struct {
        QString entry;
        QString room;
        int taken;
    } cases[] = {
        {QStringLiteral("12"), QStringLiteral("1"), 0},     {QStringLiteral("21/3"), QStringLiteral("1"), 0},
        {QStringLiteral("3/11"), QStringLiteral("1"), 0},   {QStringLiteral("3/1"), QStringLiteral("1"), 1},
        {QStringLiteral("1/3"), QStringLiteral("1"), 1},    {QStringLiteral("1"), QStringLiteral("1"), 1},
        {QStringLiteral("3\\1"), QStringLiteral("1"), 1},   {QStringLiteral("12/14"), QStringLiteral("14"), 1},
        {QStringLiteral("12/14"), QStringLiteral("12/14"), 0}, {QStringLiteral(""), QStringLiteral("1"), 0},
        {QStringLiteral("спортзал"), QStringLiteral("спортзал"), 1},
        {QStringLiteral("спортзал"), QStringLiteral("Спортзал"), 0},
    };
    for (const auto &c : cases) {
        f.setBoard(QStringLiteral(";;;\n|") + c.entry);
        EXPECT_EQ(KabPoisk(f.ctx, 2, 2, c.room), c.taken) << c.entry.toStdString() << " / " << c.room.toStdString();
        // Other slots do not count.
        EXPECT_EQ(KabPoisk(f.ctx, 2, 1, c.room), 0);
        EXPECT_EQ(KabPoisk(f.ctx, 2, 3, c.room), 0);
    }
}

TEST_F(KabPoiskTest, RoomTestLooksAtEveryClassOfTheSlot)
{
    f.setBoard(QStringLiteral("|12 ; |21/3 ; ; |5\\7"));
    for (const QString &room : {QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("21"), QStringLiteral("7"),
                                QStringLiteral("5")})
        EXPECT_EQ(KabPoisk(f.ctx, 2, 1, room), 1) << room.toStdString();
    for (const QString &room : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5\\7"), QString()})
        EXPECT_EQ(KabPoisk(f.ctx, 2, 1, room), 0) << room.toStdString();
}

TEST_F(KabPoiskTest, AnotherModeChangesNothing)
{
    f.setBoard(QStringLiteral("|12 ; |12 ; ;"));
    for (int ind : {0, 3, -1})
        EXPECT_EQ(KabPoisk(f.ctx, ind, 1, QStringLiteral("12")), 0);
    EXPECT_EQ(redRooms(1), QStringLiteral("...."));
}

TEST_F(KabPoiskTest, APickedRoomGoesIntoTheCellAndOnTheGridPageIntoTheWeekday)
{
    f.setBoard(QStringLiteral("Алгебра|12 ; Физика ; ;"));
    f.counters.vibr_den_set = 3;

    pickRoom(f.ctx, CellPos{1, 2}, QStringLiteral("12"));
    EXPECT_EQ(f.cell(1, 2).room, QStringLiteral("12"));
    EXPECT_EQ(redRooms(1), QStringLiteral("RR.."));
    for (int d = 1; d <= 7; ++d)
        EXPECT_TRUE(f.grid.Setka(d).SetkaMasKab.cell(1, 2).isEmpty()) << "timetable page, weekday " << d;

    f.ctx.page = Page::Grid;
    pickRoom(f.ctx, CellPos{1, 2}, QStringLiteral("14"));
    EXPECT_EQ(f.cell(1, 2).room, QStringLiteral("14"));
    EXPECT_EQ(redRooms(1), QStringLiteral("...."));
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(f.grid.Setka(d).SetkaMasKab.cell(1, 2), d == 3 ? QStringLiteral("14") : QString()) << d;
    EXPECT_TRUE(f.grid.Setka(3).SetkaMasUr.cell(1, 2).isEmpty());
}
