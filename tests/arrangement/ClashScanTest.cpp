// The clash scan of a step (which lesson of which clash moves) and the score of a variant.

#include "ArrangementTestSupport.h"

#include "analysis/Gaps.h"
#include "analysis/TeacherClashes.h"
#include "arrangement/ArrangementPass.h"
#include "model/TextRules.h"

#include <gtest/gtest.h>

#include <random>

using namespace timetable;
using namespace timetable::test;

namespace {

// A hit prints as "slot;class", and no hit prints as "none", so results compare with the plain
// strings of the cases.
std::string hitText(const std::optional<ScanHit> &hit)
{
    return hit ? std::to_string(hit->slot) + ";" + std::to_string(hit->classColumn) : std::string("none");
}

// Slot 1: Иванов in classes 1 and 2, Петров in 3 and 4; slot 3: Сидоров in 1 and 2, Козлов
// in 3 and 4.
const char *const kCorners = "Алгебра||Иванов ; Геометрия||Иванов ; Физика||Петров ; Химия||Петров\n"
                             " ; ; ;\n"
                             "Русский язык||Сидоров ; Литература||Сидоров ; История||Козлов ; География||Козлов";

// One scan of kCorners: the direction and choice passed to findClash, the last slot the scan may
// reach and the expected hit.
struct DirectionCase {
    int direction, choice;
    // Copied into limits.firstLast before the scan.
    int lastSlot;          // lastArrangedSlot
    const char *hit;       // slot;class of the lesson to move
};

class ScanDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

// The expected hits show the scan order. Directions 1 and 3 start at the top slot, 2 and 4 at the
// last scanned slot. Directions 1 and 4 walk classes rightwards, 2 and 3 leftwards. Choice 1 moves
// the right-hand lesson of the pair and choice 2 the left-hand one. For example, direction 3
// reaches Петров in classes 4 and 3 first, giving 1;4 for choice 1 and 1;3 for choice 2.
TEST_P(ScanDirectionTest, TheFirstClashFromTheCornerOfTheDirection)
{
    const DirectionCase &c = GetParam();
    const CompactTimetable t = compactDay(QString::fromUtf8(kCorners));
    ArrangementLimits limits = wholeDay(t);
    limits.firstLast = c.lastSlot;
    EXPECT_EQ(hitText(findClash(t, limits, c.direction, c.choice)), c.hit)
        << "direction " << c.direction << ", choice " << c.choice << ", end slot " << c.lastSlot;
}

// With end slot 2, direction 2 starts at the empty slot 2, goes up to slot 1 leftwards and meets
// Петров, giving 1;4. Direction 4 meets Иванов and, with choice 2, gives 1;1.
INSTANTIATE_TEST_SUITE_P(Corners, ScanDirectionTest,
                         ::testing::Values(DirectionCase{1, 1, 3, "1;2"}, DirectionCase{1, 2, 3, "1;1"},
                                           DirectionCase{2, 1, 3, "3;4"}, DirectionCase{2, 2, 3, "3;3"},
                                           DirectionCase{3, 1, 3, "1;4"}, DirectionCase{3, 2, 3, "1;3"},
                                           DirectionCase{4, 1, 3, "3;2"}, DirectionCase{4, 2, 3, "3;1"},
                                           // Slots after the end slot are not scanned.
                                           DirectionCase{2, 1, 2, "1;4"}, DirectionCase{4, 2, 2, "1;1"}));

// One slot; which lesson moves for every direction and choice: the hits for directions 1..4
// (classes walked rightwards in 1 and 4, leftwards in 2 and 3), each the same for both choices
// unless given as "choice 1/choice 2".
struct LockCase {
    // A label for failure messages.
    const char *what;
    // A one-slot table in compactDay form.
    const char *slot;
    // The expected hit for each direction, as "choice 1/choice 2" or one answer for both.
    std::array<const char *, 4> hits;
};

class ScanLockTest : public ::testing::TestWithParam<LockCase> {};

// perChoice.value(h - 1, perChoice.first()) makes an answer without "/" apply to both choices,
// while "1;2/1;1" gives 1;2 for choice 1 and 1;1 for choice 2.
TEST_P(ScanLockTest, WhichLessonMoves)
{
    const LockCase &c = GetParam();
    const CompactTimetable t = compactDay(QString::fromUtf8(c.slot));
    for (int d = 1; d <= 4; ++d) {
        const QString expected = QString::fromUtf8(c.hits[std::size_t(d - 1)]);
        const QStringList perChoice = expected.split(QLatin1Char('/'));
        for (int h = 1; h <= 2; ++h) {
            EXPECT_EQ(hitText(findClash(t, wholeDay(t), d, h)), perChoice.value(h - 1, perChoice.first()).toStdString())
                << c.what << ", direction " << d << ", choice " << h;
        }
    }
}

// By these cases, a locked partner makes the free lesson move whatever the choice, and two locked
// lessons give no hit. Teachers match only as whole names within a list, so Иванов and Иванова, or
// Ли and Пак Ли, do not clash. Lessons without a teacher never clash.
INSTANTIATE_TEST_SUITE_P(
    Locks, ScanLockTest,
    ::testing::Values(
        LockCase{"two free lessons", "Алгебра||Иванов ; Химия||Иванов", {"1;2/1;1", "1;2/1;1", "1;2/1;1", "1;2/1;1"}},
        LockCase{"the right one locked", "Алгебра||Иванов ; *Химия||Иванов", {"1;1", "1;1", "1;1", "1;1"}},
        LockCase{"the left one locked", "*Алгебра||Иванов ; Химия||Иванов", {"1;2", "1;2", "1;2", "1;2"}},
        LockCase{"both locked", "*Алгебра||Иванов ; *Химия||Иванов", {"none", "none", "none", "none"}},
        LockCase{"two locked and a free one", "*Алгебра||Иванов ; *Химия||Иванов ; Физика||Иванов",
                 {"1;3", "1;3", "1;3", "1;3"}},
        // Rightwards the free left lesson is met first and its partner is locked; leftwards the
        // locked middle one is met first and the free lesson to its right moves.
        LockCase{"a locked one between two free ones", "Алгебра||Иванов ; *Химия||Иванов ; Физика||Иванов",
                 {"1;1", "1;3", "1;3", "1;1"}},
        LockCase{"a locked one with no partner to its right", "Алгебра||Иванов ; *Химия||Иванов ; Физика||Петров",
                 {"1;1", "1;1", "1;1", "1;1"}},
        LockCase{"a name inside another", "Алгебра||Иванов ; Химия||Иванова", {"none", "none", "none", "none"}},
        LockCase{"a name at the end of another", "Алгебра||Ли ; Химия||Пак Ли", {"none", "none", "none", "none"}},
        LockCase{"a second name", "Алгебра||Иванов, Петров ; Химия||Петров", {"1;2/1;1", "1;2/1;1", "1;2/1;1", "1;2/1;1"}},
        LockCase{"a name of a list of two", "Химия||Петров ; Алгебра||Иванов, Петров",
                 {"1;2/1;1", "1;2/1;1", "1;2/1;1", "1;2/1;1"}},
        LockCase{"lists of three alike in their tails",
                 "Английский язык||Иванов, Петров, Сидоров ; Английский язык||Козлов, Петров, Сидоров",
                 {"1;2/1;1", "1;2/1;1", "1;2/1;1", "1;2/1;1"}},
        LockCase{"lessons without a teacher", "Алгебра ; Химия", {"none", "none", "none", "none"}}));

// The clashes the teacher test sees: two cells of a slot whose first two names share one.
bool pairsClash(const QString &a, const QString &b)
{
    // An empty list clashes with nothing.
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Only the first two names of each list, as splitTeacherList returns them, are compared.
    const TeacherPair x = splitTeacherList(a);
    const TeacherPair y = splitTeacherList(b);
    for (const QString &n : {x.first, x.second}) {
        // The emptiness check keeps two lists with no second name from clashing on their empty
        // second names.
        if (!n.isEmpty() && (n == y.first || n == y.second))
            return true;
    }
    return false;
}

TEST(ClashScanTest, OnRandomDaysEveryClashThatCanBeMendedIsFound)
{
    // Whenever the teacher test fails on a clash of which one lesson is free, the scan finds a
    // free lesson of a clash in every direction; it never finds a clash the day does not have.
    const QStringList lists{QString(),
                            QStringLiteral("Иванов"),
                            QStringLiteral("Иванова"),
                            QStringLiteral("Ли"),
                            QStringLiteral("Пак Ли"),
                            QStringLiteral("Иванов, Ли"),
                            QStringLiteral("Петров, Иванов"),
                            QStringLiteral("Петров"),
                            QStringLiteral("Иванов, Петров, Ли"),
                            QStringLiteral("Сидоров, Петров, Ли")};
    // A fixed seed makes std::mt19937 give the same 400 days on every run.
    std::mt19937 random(5);
    int mendable = 0;
    int lockedOnly = 0;
    for (int round = 0; round < 400; ++round) {
        // At least two classes, so every slot has a pair to compare.
        const int slots = 1 + int(random() % 4);
        const int classes = 2 + int(random() % 4);
        Board board;
        board.resize(slots, classes);
        for (int i = 1; i <= slots; ++i) {
            for (int j = 1; j <= classes; ++j) {
                const QString list = lists.at(int(random() % lists.size()));
                // A cell with a teacher list always gets a lesson; a cell without one is left
                // empty or gets a lesson with no teacher, at even odds.
                board.setSubject(i, j, list.isEmpty() && random() % 2 ? QString() : QStringLiteral("Урок"));
                board.setTeachers(i, j, list);
                // On average one cell in four is locked.
                if (random() % 4 == 0)
                    board.lockCell(i, j);
            }
        }
        const CompactTimetable t = CompactTimetable::fromBoard(board);
        const ArrangementLimits limits = wholeDay(t);
        // canMend is set when some pair in a slot clashes by pairsClash and at most one of the two
        // is locked.
        bool canMend = false;
        for (int i = 1; i <= slots; ++i) {
            for (int j = 1; j <= classes; ++j) {
                for (int m = j + 1; m <= classes; ++m) {
                    if (pairsClash(board.cell(i, j).teachers, board.cell(i, m).teachers)
                        && !(board.cell(i, j).locked() && board.cell(i, m).locked()))
                        canMend = true;
                }
            }
        }
        const bool teachersPass = noTeacherClashes(t, limits);
        mendable += canMend ? 1 : 0;
        lockedOnly += !teachersPass && !canMend ? 1 : 0;
        for (int d = 1; d <= 4; ++d) {
            for (int h = 1; h <= 2; ++h) {
                const std::optional<ScanHit> hit = findClash(t, limits, d, h);
                if (canMend) {
                    // A hit is required only when canMend is set; otherwise a hit is still checked
                    // below.
                    EXPECT_TRUE(hit.has_value()) << "round " << round << ", direction " << d;
                }
                if (!hit)
                    continue;
                const BoardCell &moving = board.cell(hit->slot, hit->classColumn);
                // The lesson to move must be free.
                EXPECT_FALSE(moving.locked()) << "round " << round;
                bool shares = false;
                for (int m = 1; m <= classes; ++m) {
                    if (m == hit->classColumn)
                        continue;
                    // Unlike pairsClash, teacherNames is used here, so a shared name anywhere in
                    // either list counts as real.
                    for (const QString &a : teacherNames(moving.teachers)) {
                        if (teacherNames(board.cell(hit->slot, m).teachers).contains(a))
                            shares = true;
                    }
                }
                EXPECT_TRUE(shares) << "round " << round << ": " << moving.teachers.toStdString();
            }
        }
    }
    // This ensures the seed gives enough mendable days for the checks above to mean something.
    EXPECT_GT(mendable, 50);
    EXPECT_GT(lockedOnly, 0);
}

TEST(ScoreTest, TheGapsOfEveryTeacherAfterEachOfTheirLessons)
{
    // Иванов: slots 1, 1, 4 (two gaps after each lesson of slot 1); Петров: slots 1 and 4.
    const CompactTimetable t = compactDay(QStringLiteral("Алгебра||Иванов ; Химия||Иванов, Петров\n"
                                                         " ; \n"
                                                         " ; \n"
                                                         "Физика||Петров ; Алгебра||Иванов"));
    // Иванов has lessons in slots 1, 1 and 4, so there are 2 empty slots after each slot-1 lesson,
    // which makes 4. Петров has lessons in slots 1 and 4, which adds 2, for 6 in all.
    EXPECT_EQ(scoreOf(t), 6);
    // Иванов has lessons in slots 1, 2 and 4, so there is 1 gap, after the slot-2 lesson.
    EXPECT_EQ(scoreOf(compactDay(QStringLiteral("Алгебра||Иванов\nХимия||Иванов\n\nФизика||Иванов"))), 1);
    // Пак Ли is a different name from Ли, so only Ли's lessons in slots 1 and 3 leave a gap,
    // giving 1.
    EXPECT_EQ(scoreOf(compactDay(QStringLiteral("Алгебра||Ли ; Химия||Пак Ли\n ; \nФизика||Ли"))), 1);
}

TEST(ScoreTest, TheScoreIsTheBoardsGapTotal)
{
    const QStringList lists{QString(),
                            QStringLiteral("Иванов"),
                            QStringLiteral("Иванова"),
                            QStringLiteral("Ли"),
                            QStringLiteral("Пак Ли"),
                            QStringLiteral("Иванов, Ли"),
                            QStringLiteral("Петров, Иванов"),
                            QStringLiteral("Петров"),
                            QStringLiteral("Иванов, Петров, Ли")};
    // The seed is fixed, so the 300 boards are the same on every run.
    std::mt19937 random(9);
    int withGaps = 0;
    for (int round = 0; round < 300; ++round) {
        Board board;
        // The boards have 1 to 9 slots and 1 to 6 classes, with no locked cells.
        board.resize(1 + int(random() % 9), 1 + int(random() % 6));
        for (int i = 1; i <= board.slotCount(); ++i) {
            for (int j = 1; j <= board.classCount(); ++j) {
                const QString list = lists.at(int(random() % lists.size()));
                board.setSubject(i, j, list.isEmpty() ? QString() : QStringLiteral("Урок"));
                board.setTeachers(i, j, list);
            }
        }
        // gapTotal counts on the Board, independently of scoreOf on the compact form.
        const int total = gapTotal(board);
        withGaps += total > 0 ? 1 : 0;
        EXPECT_EQ(scoreOf(CompactTimetable::fromBoard(board)), total) << "round " << round;
    }
    // At least 100 rounds must have gaps, so most of the matches are not just 0 against 0.
    EXPECT_GT(withGaps, 100);
}

}  // namespace
