/*
 * Tests unavailableLessons, which lists the lessons on a board whose teacher is marked unavailable
 * in a TeacherAvailability for a given weekday. It also tests how markTeachers uses that list on
 * the grid page to set each cell's teacherUnavailable flag, next to the clash colours. Each lesson
 * is written as "slot;class:teacher" so whole lists can be compared. The tests pin down that names
 * are matched whole, that a room-only cell is not listed, that other weekdays give nothing, and
 * that the flags follow the shown weekday and page.
 */
#include "BoardFixture.h"

#include "analysis/TeacherClashes.h"
#include "analysis/UnavailableLessons.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

QString schoolLoad()
{
    return QStringLiteral("Иванов | 3 | Алгебра | Алгебра | Алгебра\n"
                          "Петров | 5 | Физика  | Физика  | Физика, Алгебра\n"
                          "Ли     | 11| Химия   |         |");
}

// "slot;class:teacher" for every lesson listed.
QStringList described(const QList<UnavailableLesson> &lessons)
{
    QStringList texts;
    for (const UnavailableLesson &l : lessons)
        texts << QStringLiteral("%1;%2:%3").arg(l.slot).arg(l.classColumn).arg(l.teacher);
    return texts;
}

// "U" for a marked cell, "." for an unmarked one, a line per slot.
QStringList marks(const Board &board)
{
    QStringList lines;
    for (int i = 1; i <= board.slotCount(); ++i) {
        QStringList line;
        for (int j = 1; j <= board.classCount(); ++j)
            line << (board.cell(i, j).teacherUnavailable ? QStringLiteral("U") : QStringLiteral("."));
        lines << line.join(QLatin1Char(' '));
    }
    return lines;
}

class UnavailableLessonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.setBoard(QStringLiteral("Алгебра||Иванов ; Физика||Петров ; Алгебра||Иванов, Петров\n"
                                  "Химия||Ли       ;                ; Физика||Петров\n"
                                  "               ; |12|Иванов     ;"));
        // Petrov cannot teach on weekday 2 in slot 1, Иванов on weekday 2 in slot 3, and Ли on
        // weekday 3 in slot 2.
        f.reference.availability.setAvailable(QStringLiteral("Петров"), 2, 1, false);
        f.reference.availability.setAvailable(QStringLiteral("Иванов"), 2, 3, false);
        f.reference.availability.setAvailable(QStringLiteral("Ли"), 3, 2, false);
    }

    BoardFixture f{QStringLiteral("5А 5Б 6А"), schoolLoad(), 3};
};

}  // namespace

TEST_F(UnavailableLessonsTest, LessonsOfATeacherInASlotTakenAwayAreListedByEitherNameOfTheList)
{
    const struct {
        int weekday;
        QStringList expected;
    } cases[] = {
        // Петров on Tuesday's first lesson, alone in 5Б and second of the list in 6А. Иванов's
        // third lesson has no subject: a room without a lesson takes nothing.
        {2, {QStringLiteral("1;2:Петров"), QStringLiteral("1;3:Петров")}},
        {3, {QStringLiteral("2;1:Ли")}},
        {1, {}},
        {7, {}},
    };
    // Weekday 1 has no restriction. Weekday 7 matches nothing either, so an unused weekday number
    // gives an empty list.
    for (const auto &c : cases)
        EXPECT_EQ(described(unavailableLessons(f.board, f.reference.availability, c.weekday)), c.expected) << c.weekday;
}

TEST_F(UnavailableLessonsTest, NamesAreComparedWhole)
{
    TeacherAvailability availability;
    // None of these is a whole teacher name of a cell. The last is a complete list text, which is
    // also not matched, since each name of a list is compared on its own.
    for (const QString &name : {QStringLiteral("Иван"), QStringLiteral("Петров "), QStringLiteral("петров"),
                                QStringLiteral("Иванов, Петров")})
        availability.setAvailable(name, 1, 1, false);
    EXPECT_TRUE(unavailableLessons(f.board, availability, 1).isEmpty());

    availability.setAvailable(QStringLiteral("Иванов"), 1, 1, false);
    // Slot 1 has Иванов alone in 5А and first of the list in 6А, so both are listed.
    EXPECT_EQ(described(unavailableLessons(f.board, availability, 1)),
              (QStringList{QStringLiteral("1;1:Иванов"), QStringLiteral("1;3:Иванов")}));
}

TEST_F(UnavailableLessonsTest, TheGridPageMarksTheLessonsOfItsWeekdayBesideTheClashColours)
{
    f.ctx.page = Page::Grid;
    f.counters.gridWeekday = 2;
    // Only the grid page's weekday counts. With weekday 2 the two Петров cells of slot 1 are
    // flagged.
    markTeachers(f.ctx, QString(), TeacherLists::Keep);
    EXPECT_EQ(marks(f.board), (QStringList{QStringLiteral(". U U"), QStringLiteral(". . ."), QStringLiteral(". . .")}));
    // The clash colours stay on the marked cells.
    EXPECT_EQ(f.fills().at(0), QStringLiteral("3 5 5"));

    f.counters.gridWeekday = 3;
    // Changing the weekday clears the old flags: only Ли's chemistry on weekday 3 slot 2 is
    // flagged now.
    markTeachers(f.ctx, QString(), TeacherLists::Keep);
    EXPECT_EQ(marks(f.board), (QStringList{QStringLiteral(". . ."), QStringLiteral("U . ."), QStringLiteral(". . .")}));

    // The lesson moved to a slot Ли can teach in is no longer marked.
    f.board.setCell(3, 1, f.cell(2, 1));
    // Slot 2 of 5А is emptied after its lesson is copied to slot 3. Ли is available there, so no
    // cell stays flagged.
    f.board.setCell(2, 1, BoardCell());
    markTeachers(f.ctx, QString(), TeacherLists::Keep);
    EXPECT_EQ(marks(f.board), (QStringList{QStringLiteral(". . ."), QStringLiteral(". . ."), QStringLiteral(". . .")}));
}

TEST_F(UnavailableLessonsTest, ADatesTimetableIsNotMarked)
{
    f.ctx.page = Page::Grid;
    f.counters.gridWeekday = 2;
    markTeachers(f.ctx, QString(), TeacherLists::Keep);
    ASSERT_TRUE(f.cell(1, 2).teacherUnavailable);

    f.ctx.page = Page::Timetable;
    f.options.marking = MarkingMode::None;
    // On the timetable page, even with marking off, the call clears the flags set on the grid
    // page.
    markTeachers(f.ctx, QString(), TeacherLists::Keep);
    EXPECT_EQ(marks(f.board), (QStringList{QStringLiteral(". . ."), QStringLiteral(". . ."), QStringLiteral(". . .")}));
}
