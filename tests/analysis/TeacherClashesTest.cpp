/*
 * Tests teacherColour and markTeachers on a BoardFixture of three classes and four slots built
 * from a small load table. Board text gives a slot per line and cells split by ";", each cell as
 * subject|room|teachers. fills() gives each slot's palette indexes, with "." for white, and
 * teachers() gives each slot's teacher lists. The tests fix how a teacher's colour is looked up,
 * that names are compared whole, the order in which clash colours overwrite one another, how
 * missing teacher lists are filled from the load, the selected-teacher mode, and that one marking
 * notifies the board once.
 */
#include "BoardFixture.h"

#include "analysis/TeacherClashes.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

// Three classes; Иванов (colour 3) teaches algebra everywhere, Петров (5) physics everywhere
// and algebra in 6А, Сидоров (7) chemistry in the 5th grade, Нулев has colour 0. A second
// row named Иванов (colour 9) teaches chemistry in 6А, but only the first row of a name counts.
QString schoolLoad()
{
    // Each row is name | colour | the subjects taught in 5А, 5Б and 6А, in the fixture's class
    // order. Ли, Али and Пак Ли each teach physics in a single class, so tests can tell a
    // whole-name match from a partial one.
    return QStringLiteral("Иванов  | 3 | Алгебра | Алгебра | Алгебра\n"
                          "Петров  | 5 | Физика  | Физика  | Физика, Алгебра\n"
                          "Сидоров | 7 | Химия   | Химия   |\n"
                          "Нулев   | 0 | Музыка  | Музыка  | Музыка\n"
                          "Иванов  | 9 |         |         | Химия\n"
                          "Ли      | 11| Физика  |         |\n"
                          "Али     | 12|         | Физика  |\n"
                          "Пак Ли  | 14|         |         | Физика");
}

class MarkTeachersTest : public ::testing::Test {
protected:
    // Four slots, which is why every expected fills list has four lines.
    BoardFixture f{QStringLiteral("5А 5Б 6А"), schoolLoad(), 4};
};

}  // namespace

// The zero cases show the match is exact and case-sensitive: a prefix ("Иван"), a lower-case first
// letter, a trailing space and an empty name all find no row. "Ли" gets 11 rather than Пак Ли's
// 14.
TEST_F(MarkTeachersTest, TeacherColourIsTheColourOfTheFirstLoadRowWithThatName)
{
    const struct {
        QString name;
        int colour;
    } cases[] = {
        {QStringLiteral("Иванов"), 3},  {QStringLiteral("Петров"), 5}, {QStringLiteral("Нулев"), 0},
        {QStringLiteral("Пак Ли"), 14}, {QStringLiteral("Ли"), 11},    {QStringLiteral("Иван"), 0},
        {QStringLiteral("иванов"), 0},  {QStringLiteral("Сидоров "), 0}, {QString(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(teacherColour(f.ctx, c.name), c.colour) << c.name.toStdString();
}

TEST_F(MarkTeachersTest, TeacherColourFollowsAChangedLoad)
{
    EXPECT_EQ(teacherColour(f.ctx, QStringLiteral("Петров")), 5);
    // This cell of the load table holds Петров's colour, as the next expectation shows. The new
    // value is returned on the next call, so the colour is read from the load each time and not
    // kept from an earlier call.
    f.reference.loadTable.setCell(1, 2, QStringLiteral("16"));
    EXPECT_EQ(teacherColour(f.ctx, QStringLiteral("Петров")), 16);
}

TEST_F(MarkTeachersTest, WithoutMarkingEveryCellEndsWhiteWithBlackTextButTeacherListsAreFilled)
{
    // In slot 2 Ли teaches in all three classes, which would be a clash if marking were on.
    f.setBoard(QStringLiteral("Алгебра ; Алгебра ; Алгебра\n"
                              "Физика||Ли ; Физика||Ли ; |12|Ли"));
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 3; ++j) {
            // Every cell starts coloured with white text, so the expectations below show that the
            // reset clears both.
            f.board.setFill(i, j, paletteColour(i + j));
            f.board.setSubjectColor(i, j, kWhite);
        }
    }
    f.options.marking = MarkingMode::None;
    // Even with marking off and Ли selected, FillMissing still fills slot 1 from the load: 6А's
    // algebra gets "Иванов, Петров", in load-row order.
    markTeachers(f.ctx, QStringLiteral("Ли"), TeacherLists::FillMissing);
    EXPECT_EQ(f.fills(), (QStringList{QStringLiteral(". . ."), QStringLiteral(". . ."), QStringLiteral(". . ."),
                                      QStringLiteral(". . .")}));
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(f.cell(i, j).subjectColor, kBlack) << i << ";" << j;
    }
    EXPECT_EQ(f.teachers().at(0), (QStringList{QStringLiteral("Иванов"), QStringLiteral("Иванов"),
                                               QStringLiteral("Иванов, Петров")}));
}

// Each case is slot 1 of the board; the fills are palette indexes ("." white).
TEST_F(MarkTeachersTest, ClashesAreMarkedWithTheTeachersColourInScanOrder)
{
    // In the third case 5А shares Петров with 5Б and Иванов with 6А. The match with 6А comes
    // later, so 5А ends with Иванов's 3 while 5Б keeps Петров's 5.
    const struct {
        const char *what;
        QString slot;
        QString fills;
    } cases[] = {
        {"one teacher in two classes", QStringLiteral("Алгебра||Иванов ; Химия ; Алгебра||Иванов"),
         QStringLiteral("3 . 3")},
        {"one teacher in three classes", QStringLiteral("Алгебра||Иванов ; Алгебра||Иванов ; Алгебра||Иванов"),
         QStringLiteral("3 3 3")},
        {"A, B against B and against C, A: the later match overwrites",
         QStringLiteral("Алгебра||Иванов, Петров ; Физика||Петров ; Химия||Сидоров, Иванов"),
         QStringLiteral("3 5 3")},
        {"the same pair twice: the second name's colour stays",
         QStringLiteral("Алгебра||Иванов, Петров ; Физика||Иванов, Петров ; Химия"), QStringLiteral("5 5 .")},
        {"different teachers", QStringLiteral("Алгебра||Иванов ; Физика||Петров ; Химия||Сидоров"),
         QStringLiteral(". . .")},
        {"a cell without subject is a partner", QStringLiteral("|12|Иванов ; Алгебра||Иванов ; Химия"),
         QStringLiteral("3 3 .")},
        {"two cells without subject never clash", QStringLiteral("|12|Иванов ; |14|Иванов ; Химия"),
         QStringLiteral(". . .")},
        {"a colour-0 cell stays unmarked and is visited again",
         QStringLiteral("Музыка||Нулев ; Музыка||Нулев, Петров ; Физика||Петров"), QStringLiteral(". 5 5")},
        {"Ли, Али and Пак Ли are three teachers", QStringLiteral("Физика||Ли ; Физика||Али ; Физика||Пак Ли"),
         QStringLiteral(". . .")},
        {"Ли as second name of Пак Ли, Ли", QStringLiteral("Физика||Пак Ли, Ли ; Физика||Ли ; Физика||Али"),
         QStringLiteral("11 11 .")},
        {"a name is not the start of a longer one", QStringLiteral("Алгебра||Иванов ; Алгебра||Иванова ; Химия"),
         QStringLiteral(". . .")},
    };
    // Each case replaces slot 1 and uses Keep, so only the teacher lists written in the case can
    // clash.
    for (const auto &c : cases) {
        f.setBoard(c.slot);
        markTeachers(f.ctx, QString(), TeacherLists::Keep);
        EXPECT_EQ(f.fills().at(0), c.fills) << c.what;
        for (int j = 1; j <= 3; ++j) {
            // White text goes with a visible colour. The Нулев case is the exception: the clash of
            // its first two cells turns their text white, yet colour 0 leaves the first cell's
            // fill shown as ".", so those two cells are added by hand.
            const bool marked = c.fills.split(QLatin1Char(' ')).at(j - 1) != QStringLiteral(".")
                || (c.slot.contains(QStringLiteral("Нулев")) && j <= 2);
            EXPECT_EQ(f.cell(1, j).subjectColor, marked ? kWhite : kBlack) << c.what << ", class " << j;
        }
    }
}

// Иванов teaches 5А in slots 1 and 2. Clashes are looked for only within a slot, so nothing is
// marked.
TEST_F(MarkTeachersTest, OneTeacherInOneClassInTwoSlotsIsNoClash)
{
    f.setBoard(QStringLiteral("Алгебра||Иванов ; Физика||Петров ;\n"
                              "Алгебра||Иванов ; Химия||Сидоров ;\n"
                              "; Физика||Петров ;"));
    markTeachers(f.ctx, QString(), TeacherLists::FillMissing);
    EXPECT_EQ(f.fills(), (QStringList{QStringLiteral(". . ."), QStringLiteral(". . ."), QStringLiteral(". . ."),
                                      QStringLiteral(". . .")}));
}

TEST_F(MarkTeachersTest, FillingTakesTheTeachersOfTheClassInLoadRowOrder)
{
    f.setBoard(QStringLiteral("Алгебра ; Алгебра ; Алгебра\n"
                              "Химия   ; Физика  ; Химия\n"
                              "Пение   ; Физика||Сидоров ; Физика\n"
                              "|12|    ; Музыка  ; "));
    // Expected rows: 5А's Химия takes Сидоров and 5Б's Физика takes "Петров, Али". The room-only
    // cell "|12|" gets no teacher, and 5Б's Музыка in slot 4 takes Нулев.
    markTeachers(f.ctx, QString(), TeacherLists::FillMissing);
    EXPECT_EQ(f.teachers(),
              (QList<QStringList>{
                  {QStringLiteral("Иванов"), QStringLiteral("Иванов"), QStringLiteral("Иванов, Петров")},
                  // Химия in 6А is taught by the second row named Иванов only: not examined.
                  {QStringLiteral("Сидоров"), QStringLiteral("Петров, Али"), QString()},
                  // Nobody teaches Пение; a cell with a teacher keeps it.
                  {QString(), QStringLiteral("Сидоров"), QStringLiteral("Петров, Пак Ли")},
                  {QString(), QStringLiteral("Нулев"), QString()},
              }));
}

TEST_F(MarkTeachersTest, WithoutFillingTeacherListsStayEmpty)
{
    f.setBoard(QStringLiteral("Алгебра ; Алгебра ; Алгебра"));
    // Keep leaves the three algebra cells without teachers, so there is nothing to clash on.
    markTeachers(f.ctx, QString(), TeacherLists::Keep);
    EXPECT_EQ(f.teachers().at(0), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(f.fills().at(0), QStringLiteral(". . ."));
}

TEST_F(MarkTeachersTest, FilledTeacherListsTakePartInTheClashes)
{
    f.setBoard(QStringLiteral("Алгебра ; Физика ; Алгебра\n"
                              "Физика ; Физика ; Физика"));
    markTeachers(f.ctx, QString(), TeacherLists::FillMissing);
    // Slot 1: Иванов in 5А and 6А, Петров in 5Б and 6А; 6А ("Иванов, Петров") is visited
    // first as a partner of 5А (colour 3), then with 5Б (colour 5).
    EXPECT_EQ(f.fills().at(0), QStringLiteral("3 5 5"));
    // Slot 2: Петров everywhere; Ли, Али and Пак Ли are not one teacher.
    EXPECT_EQ(f.teachers().at(1), (QStringList{QStringLiteral("Петров, Ли"), QStringLiteral("Петров, Али"),
                                               QStringLiteral("Петров, Пак Ли")}));
    // Each list of slot 2 holds Петров, so all three cells take his 5. The second names differ and
    // add no further match.
    EXPECT_EQ(f.fills().at(1), QStringLiteral("5 5 5"));
}

TEST_F(MarkTeachersTest, SelectedTeacherMarksEveryLessonOfTheSelection)
{
    f.options.marking = MarkingMode::SelectedTeacher;
    // Cell (2,1) has a room and a teacher but no subject. Cell (3,2) names Иванова, which must not
    // match Иванов.
    f.setBoard(QStringLiteral("Алгебра||Иванов ; Физика||Петров ; Алгебра||Иванов, Петров\n"
                              "|12|Иванов ; Физика||Пак Ли ; Физика||Ли\n"
                              "Химия||Сидоров ; Алгебра||Иванова ; Алгебра||Петров, Иванов"));
    const struct {
        QString selection;
        QStringList fills;
    } cases[] = {
        {QStringLiteral("Иванов"), {QStringLiteral("3 . 3"), QStringLiteral("3 . ."), QStringLiteral(". . 3"),
                                    QStringLiteral(". . .")}},
        // Both names: the second name of a cell wins.
        {QStringLiteral("Петров, Иванов"), {QStringLiteral("3 5 5"), QStringLiteral("3 . ."), QStringLiteral(". . 3"),
                                            QStringLiteral(". . .")}},
        {QStringLiteral("Ли"), {QStringLiteral(". . ."), QStringLiteral(". . 11"), QStringLiteral(". . ."),
                                QStringLiteral(". . .")}},
        {QStringLiteral("Кузнецов"), {QStringLiteral(". . ."), QStringLiteral(". . ."), QStringLiteral(". . ."),
                                      QStringLiteral(". . .")}},
    };
    for (const auto &c : cases) {
        // Each call starts from a reset. That is why "Кузнецов", who has no lesson, leaves the
        // board fully white after the earlier selections.
        markTeachers(f.ctx, c.selection, TeacherLists::Keep);
        EXPECT_EQ(f.fills(), c.fills) << c.selection.toStdString();
        // The room-only cell's text colour must follow its marking in every case: white when
        // marked, black otherwise.
        EXPECT_EQ(f.cell(2, 1).subjectColor, f.cell(2, 1).marked() ? kWhite : kBlack);
    }
}

TEST_F(MarkTeachersTest, SelectedTeacherWithoutNameTakesTheFocusedCell)
{
    f.options.marking = MarkingMode::SelectedTeacher;
    f.setBoard(QStringLiteral("Алгебра||Иванов ; Физика||Петров ; Алгебра||Иванов, Петров\n"
                              "Химия||Сидоров ; Физика ; Физика||Петров"));
    // Without a name, the teachers of the focused cell (1,2), Петров, are marked. That covers
    // (1,2), (1,3) and (2,3) with 5.
    markTeachers(f.ctx, QString(), TeacherLists::Keep, CellPos{1, 2});
    EXPECT_EQ(f.fills(), (QStringList{QStringLiteral(". 5 5"), QStringLiteral(". . 5"), QStringLiteral(". . ."),
                                      QStringLiteral(". . .")}));
    // The focus (1,3) holds "Иванов, Петров", so both are marked. Cell (1,3) itself keeps 5, the
    // colour of its second name.
    markTeachers(f.ctx, QString(), TeacherLists::Keep, CellPos{1, 3});
    EXPECT_EQ(f.fills(), (QStringList{QStringLiteral("3 5 5"), QStringLiteral(". . 5"), QStringLiteral(". . ."),
                                      QStringLiteral(". . .")}));

    // No focused cell, a focused cell without teachers, or outside the board: nothing marked.
    for (const std::optional<CellPos> &focus : {std::optional<CellPos>(), std::optional<CellPos>(CellPos{2, 2}),
                                                std::optional<CellPos>(CellPos{0, 1}),
                                                std::optional<CellPos>(CellPos{5, 1})}) {
        // (2,2) is "Физика" with no list, because Keep fills nothing. Slots 0 and 5 lie outside
        // the four-slot board.
        markTeachers(f.ctx, QString(), TeacherLists::Keep, focus);
        EXPECT_EQ(f.fills(), (QStringList{QStringLiteral(". . ."), QStringLiteral(". . ."), QStringLiteral(". . ."),
                                          QStringLiteral(". . .")}));
    }
}

TEST_F(MarkTeachersTest, AFullMarkingIsOneChangeOfTheBoard)
{
    f.setBoard(QStringLiteral("Алгебра ; Алгебра ; Алгебра\n"
                              "Физика ; Химия ; Физика"));
    int notifications = 0;
    QObject::connect(&f.board, &Board::cellsChanged, [&](int, int, int, int) { ++notifications; });
    markTeachers(f.ctx, QString(), TeacherLists::FillMissing);
    // Resetting, filling and marking two slots of three classes must reach listeners as one
    // cellsChanged signal.
    EXPECT_EQ(notifications, 1);
}
