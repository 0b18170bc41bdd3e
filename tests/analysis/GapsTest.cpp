/*
 * Tests markGaps and TeacherSlots on boards of three classes and six slots. A gap is a run of free
 * slots between two of a teacher's lessons; its length is written on that teacher's lesson just
 * before it, and markGaps returns the sum of all markers written. The GapMarkers mode decides
 * whether markers are rewritten (Show), left as they are (Keep) or hidden and cleared (Hide).
 * markers() reads the board back as one string per slot, so a whole picture can be compared at
 * once.
 */
#include "BoardFixture.h"

#include "analysis/Gaps.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

class MarkGapsTest : public ::testing::Test {
protected:
    // The shown gap markers by rows: the marker text, or "-" for a hidden marker.
    QStringList markers() const
    {
        QStringList rows;
        for (int i = 1; i <= f.board.slotCount(); ++i) {
            QStringList row;
            for (int j = 1; j <= f.board.classCount(); ++j) {
                const BoardCell &c = f.cell(i, j);
                // Visibility and text must agree in every cell: a visible marker has text and a
                // hidden one has none.
                EXPECT_EQ(c.gapVisible, !c.gapText.isEmpty()) << i << ";" << j;
                row << (c.gapVisible ? c.gapText : QStringLiteral("-"));
            }
            rows << row.join(QLatin1Char(' '));
        }
        return rows;
    }

    // No teacher table is given, so every teacher comes from the board text.
    BoardFixture f{QStringLiteral("5А 5Б 6А"), QString(), 6};
};

}  // namespace

TEST_F(MarkGapsTest, AGapIsShownOnTheLessonBeforeIt)
{
    // Дыркин teaches class 1 in slots 1, 2 and 5, so slots 3 and 4 form a gap of 2 marked on slot
    // 2. Сплошной's unbroken run and Один's single lesson have no gap.
    f.setBoard(QStringLiteral("А||Дыркин ; А||Сплошной ; А||Один\n"
                              "А||Дыркин ; А||Сплошной ;\n"
                              "         ; А||Сплошной ;\n"
                              "         ;             ;\n"
                              "А||Дыркин ;            ;\n"
                              "          ;            ;"));
    EXPECT_EQ(markGaps(f.ctx, GapMarkers::Show), 2);
    EXPECT_EQ(markers(), (QStringList{QStringLiteral("- - -"), QStringLiteral("2 - -"), QStringLiteral("- - -"),
                                      QStringLiteral("- - -"), QStringLiteral("- - -"), QStringLiteral("- - -")}));
}

TEST_F(MarkGapsTest, ACellWithTwoTeachersShowsBothGaps)
{
    f.setBoard(QStringLiteral("А||Антонов, Борисов ; Б||Чернов, Борисов ;\n"
                              "                    ;                  ;\n"
                              "                    ;                  ; В||Антонов\n"
                              "                    ;                  ;\n"
                              "                    ; Г||Борисов       ;"));
    // The score adds one value per marker. Борисов's gap is marked in both of his slot-1 cells, so
    // it counts twice.
    EXPECT_EQ(markGaps(f.ctx, GapMarkers::Show), 1 + 3 + 3);
    // Антонов: a gap of 1 after slot 1; Борисов (twice in slot 1): 3 after slot 1; Чернов none.
    EXPECT_EQ(markers().at(0), QStringLiteral("1,3 3 -"));
    // Keep recomputes the same score without rewriting the markers.
    EXPECT_EQ(markGaps(f.ctx, GapMarkers::Keep), 7);
}

TEST_F(MarkGapsTest, ModeTwoCountsEveryGapSlotAndLeavesTheMarkers)
{
    // Two teachers with gaps of 2 and 1: the score is 3.
    f.setBoard(QStringLiteral("А||Первый ;            ;\n"
                              "          ; А||Второй  ;\n"
                              "          ;            ; А||Второй\n"
                              "А||Первый ;            ;\n"
                              "          ; |12|Второй ;"));
    // Every marker is first set to a visible "9" to show that Keep leaves the markers alone.
    for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 3; ++j)
            f.board.setGap(i, j, QStringLiteral("9"), true);
    }
    EXPECT_EQ(markGaps(f.ctx, GapMarkers::Keep), 3);
    // gapTotal on the board agrees with Keep's score even though every marker still reads 9.
    EXPECT_EQ(gapTotal(f.board), 3);
    EXPECT_EQ(markers().at(0), QStringLiteral("9 9 9"));

    EXPECT_EQ(markGaps(f.ctx, GapMarkers::Show), 3);
    // A cell without subject but with a teacher counts: Второй is back in slot 5.
    EXPECT_EQ(markers(), (QStringList{QStringLiteral("2 - -"), QStringLiteral("- - -"), QStringLiteral("- - 1"),
                                      QStringLiteral("- - -"), QStringLiteral("- - -"), QStringLiteral("- - -")}));
}

TEST_F(MarkGapsTest, ModeZeroHidesEveryMarker)
{
    f.setBoard(QStringLiteral("А||Первый ;;\n;;\nА||Первый ;;"));
    markGaps(f.ctx, GapMarkers::Show);
    ASSERT_EQ(markers().at(0), QStringLiteral("1 - -"));
    // Hide returns 0 and clears the marker text as well as hiding it.
    EXPECT_EQ(markGaps(f.ctx, GapMarkers::Hide), 0);
    for (const QString &row : markers())
        EXPECT_EQ(row, QStringLiteral("- - -"));
    EXPECT_TRUE(f.cell(1, 1).gapText.isEmpty());
}

TEST_F(MarkGapsTest, NamesAreComparedWhole)
{
    // Ли (slots 1 and 3) has a gap of 1 and Пак Ли (slots 1 and 4) a gap of 2. Али, in slots 3 and
    // 4, has none, so slot 3 shows nothing and the total is 3.
    f.setBoard(QStringLiteral("А||Ли ; А||Пак Ли ;\n"
                              ";;\n"
                              "; А||Ли ; А||Али\n"
                              "А||Пак Ли, Али ;;"));
    markGaps(f.ctx, GapMarkers::Show);
    EXPECT_EQ(markers().at(0), QStringLiteral("1 2 -"));
    EXPECT_EQ(markers().at(2), QStringLiteral("- - -"));
    EXPECT_EQ(markGaps(f.ctx, GapMarkers::Keep), 3);
}

TEST_F(MarkGapsTest, IdleRunFromIsTheRunBeforeTheNextLesson)
{
    f.setBoard(QStringLiteral("А||Первый ;;\n;;\n;;\n; Б||Первый ;\n;;\n;;"));
    // Built once from the board; Первый teaches only in slots 1 and 4.
    const TeacherSlots slots(f.board);
    // idleRunFrom gives the number of free slots from n up to the teacher's next lesson: 2 from
    // slot 2 and 1 from slot 3. It gives -1 on a lesson slot, after the last lesson, past the
    // board, or for a teacher who is not on it.
    const struct {
        int n;
        int length;
    } cases[] = {{1, -1}, {2, 2}, {3, 1}, {4, -1}, {5, -1}, {6, -1}, {7, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(slots.idleRunFrom(c.n, QStringLiteral("Первый")), c.length) << c.n;
    EXPECT_EQ(slots.idleRunFrom(1, QStringLiteral("Второй")), -1);
}
