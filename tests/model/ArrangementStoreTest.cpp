/*
 * Tests the arrangement grids and store. Cells of an ArrangementState are addressed 1-based by
 * slot and class column, up to 16 by 200, and a call outside that range throws std::out_of_range.
 * copySourceToResult copies the top-left block of the given size from the source grids to the
 * result grids and clips it to the capacity. ArrangementStore keeps passes + 1 variants, and
 * existing entries survive a resize.
 */
#include "model/ArrangementStore.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

using namespace timetable;

TEST(ArrangementState, HoldsSixteenSlotsByTwoHundredClasses)
{
    ArrangementState state;
    // The four corners and one middle cell show that both ends of each range can be used.
    const std::pair<int, int> corners[] = {{1, 1}, {1, 200}, {16, 1}, {16, 200}, {8, 100}};
    for (const auto &[slot, classColumn] : corners)
        state.resultSubjects(slot, classColumn) = QStringLiteral("%1/%2").arg(slot).arg(classColumn);
    for (const auto &[slot, classColumn] : corners)
        EXPECT_EQ(state.resultSubjects(slot, classColumn), QStringLiteral("%1/%2").arg(slot).arg(classColumn));
    // Neighbours of the written cells are untouched.
    EXPECT_TRUE(state.resultSubjects(2, 1).isEmpty());
    EXPECT_TRUE(state.resultSubjects(1, 2).isEmpty());
    EXPECT_TRUE(state.sourceSubjects(16, 200).isEmpty());
    // A new state starts with sum -1.
    EXPECT_EQ(state.sum, -1);
}

TEST(ArrangementState, CellsOutsideTheCapacityThrow)
{
    ArrangementState state;
    // Zero, one past each maximum and negative values all throw, and inside() gives the same
    // answer without throwing.
    const std::pair<int, int> outside[] = {{0, 1}, {17, 1}, {1, 0}, {1, 201}, {17, 201}, {-1, -1}};
    for (const auto &[slot, classColumn] : outside) {
        EXPECT_THROW(state.sourceSubjects(slot, classColumn), std::out_of_range) << slot << "," << classColumn;
        EXPECT_THROW(state.resultStyles(slot, classColumn), std::out_of_range) << slot << "," << classColumn;
        EXPECT_FALSE(SlotClassGrid<int>::inside(slot, classColumn));
    }
    // The const accessors check their bounds too.
    const ArrangementState &constState = state;
    EXPECT_THROW(constState.resultRooms(17, 1), std::out_of_range);
}

TEST(ArrangementState, CopySourceToResultCopiesOnlyTheBoard)
{
    ArrangementState state;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            state.sourceSubjects(i, j) = QStringLiteral("У%1%2").arg(i).arg(j);
            state.sourceRooms(i, j) = QStringLiteral("%1%2").arg(i).arg(j);
            state.sourceTeachers(i, j) = QStringLiteral("Иванова");
            state.sourceStyles(i, j) = kStyleLocked;
        }
    }
    state.resultSubjects(3, 3) = QStringLiteral("прежнее");
    // Copies only slots 1 and 2 of class columns 1 and 2. Row 3 and column 3 of the result keep
    // what they had, and an untouched style stays 0.
    state.copySourceToResult(2, 2);
    EXPECT_EQ(state.resultSubjects(2, 2), QStringLiteral("У22"));
    EXPECT_EQ(state.resultRooms(1, 2), QStringLiteral("12"));
    EXPECT_EQ(state.resultTeachers(2, 1), QStringLiteral("Иванова"));
    EXPECT_EQ(state.resultStyles(1, 1), kStyleLocked);
    EXPECT_EQ(state.resultSubjects(3, 3), QStringLiteral("прежнее"));
    EXPECT_TRUE(state.resultSubjects(2, 3).isEmpty());
    EXPECT_EQ(state.resultStyles(3, 1), 0);

    // A board larger than the capacity is cut to it instead of failing.
    EXPECT_NO_THROW(state.copySourceToResult(17, 201));
    EXPECT_EQ(state.resultSubjects(3, 3), QStringLiteral("У33"));
}

TEST(FontStyleSet, OnlyBoldWithStrikeOutIsLocked)
{
    EXPECT_TRUE(isLockedStyle(kStyleLocked));
    // isLockedStyle rejects kStyleLocked with kStyleItalic added, so it compares the whole value
    // rather than testing the locked bits alone.
    EXPECT_EQ(kStyleLocked, 9);
    EXPECT_EQ(kStyleFree, 1);
    EXPECT_FALSE(isLockedStyle(kStyleFree));
    EXPECT_FALSE(isLockedStyle(kStyleStrikeOut));
    EXPECT_FALSE(isLockedStyle(kStyleLocked | kStyleItalic));
}

TEST(ArrangementStore, ResizeVariantsKeepsOneEntryMoreThanPasses)
{
    ArrangementStore store;
    // There is one entry more than the number of passes, so 0 passes still leave one variant; the
    // sizes go up and down in turn.
    for (const int passes : {1, 10, 40, 3, 0}) {
        store.resizeVariants(passes);
        EXPECT_EQ(store.variants.size(), std::size_t(passes + 1)) << passes;
    }
}

TEST(ArrangementStore, KeptVariantsKeepTheirContents)
{
    ArrangementStore store;
    store.resizeVariants(2);
    store.variants[1].sum = 5;
    store.variants[2].resultSubjects(4, 7) = QStringLiteral("Химия");
    // Growing keeps entries 1 and 2 and adds new ones with sum -1; shrinking back to 1 pass still
    // keeps entry 1.
    store.resizeVariants(5);
    EXPECT_EQ(store.variants[1].sum, 5);
    EXPECT_EQ(store.variants[2].resultSubjects(4, 7), QStringLiteral("Химия"));
    EXPECT_EQ(store.variants[5].sum, -1);
    store.resizeVariants(1);
    ASSERT_EQ(store.variants.size(), 2u);
    EXPECT_EQ(store.variants[1].sum, 5);
}

TEST(ArrangementStore, StartsWithEmptyFreeSlotResults)
{
    const ArrangementStore store;
    // Each result for the free slots starts out empty.
    for (const QString &r : store.lastFreeSlots)
        EXPECT_TRUE(r.isEmpty());
}
