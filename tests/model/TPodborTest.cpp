/*
 * Checks the TPodbor grids, which are indexed from 1 by slot (1 to 16) and class (1 to 200) and
 * throw std::out_of_range outside that range, in both their const and non-const forms.
 * copySourceToResult copies each ishod_* grid onto its itog_* twin, limited to a given board size.
 * Also checks that only kStyleLocked counts as a locked style. ArrangementStore is checked too: it
 * keeps var_rasp sized one past the number of passes, and its povtor_svobodur results start empty.
 */
#include "model/TPodbor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

using namespace timetable;

TEST(TPodbor, HoldsSixteenSlotsByTwoHundredClasses)
{
    TPodbor state;
    // The four corners of the 16 by 200 range plus one middle cell; slot 1 and class 1 are the
    // lowest valid indexes.
    const std::pair<int, int> corners[] = {{1, 1}, {1, 200}, {16, 1}, {16, 200}, {8, 100}};
    for (const auto &[slot, klass] : corners)
        state.itog_ur(slot, klass) = QStringLiteral("%1/%2").arg(slot).arg(klass);
    for (const auto &[slot, klass] : corners)
        EXPECT_EQ(state.itog_ur(slot, klass), QStringLiteral("%1/%2").arg(slot).arg(klass));
    // Neighbours of the written cells are untouched.
    EXPECT_TRUE(state.itog_ur(2, 1).isEmpty());
    EXPECT_TRUE(state.itog_ur(1, 2).isEmpty());
    // Writing itog_ur leaves the ishod_ur grid of the same state untouched.
    EXPECT_TRUE(state.ishod_ur(16, 200).isEmpty());
    // A new state starts with sum at -1.
    EXPECT_EQ(state.sum, -1);
}

TEST(TPodbor, CellsOutsideTheCapacityThrow)
{
    TPodbor state;
    // 0 and -1 fall below the 1-based range, and 17 and 201 are one past the top.
    const std::pair<int, int> outside[] = {{0, 1}, {17, 1}, {1, 0}, {1, 201}, {17, 201}, {-1, -1}};
    for (const auto &[slot, klass] : outside) {
        EXPECT_THROW(state.ishod_ur(slot, klass), std::out_of_range) << slot << "," << klass;
        EXPECT_THROW(state.itog_styl(slot, klass), std::out_of_range) << slot << "," << klass;
        // The static inside check gives the same answer as the throwing accessors, without
        // throwing.
        EXPECT_FALSE(SlotClassGrid<int>::inside(slot, klass));
    }
    // The const accessors check the range as well.
    const TPodbor &constState = state;
    EXPECT_THROW(constState.itog_kab(17, 1), std::out_of_range);
}

TEST(TPodbor, CopySourceToResultCopiesOnlyTheBoard)
{
    TPodbor state;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            // A 3 by 3 block of every source grid is filled, one cell wider than the 2 by 2 board
            // copied below.
            state.ishod_ur(i, j) = QStringLiteral("У%1%2").arg(i).arg(j);
            state.ishod_kab(i, j) = QStringLiteral("%1%2").arg(i).arg(j);
            state.ishod_uch(i, j) = QStringLiteral("Иванова");
            state.ishod_styl(i, j) = kStyleLocked;
        }
    }
    // A result cell outside the board is set beforehand to show that the copy leaves cells past
    // the board alone.
    state.itog_ur(3, 3) = QStringLiteral("прежнее");
    // Copies slots 1..2 and classes 1..2 of ur, kab, uch and styl; (2,3) stays empty and
    // itog_styl(3,1) stays 0.
    state.copySourceToResult(2, 2);
    EXPECT_EQ(state.itog_ur(2, 2), QStringLiteral("У22"));
    EXPECT_EQ(state.itog_kab(1, 2), QStringLiteral("12"));
    EXPECT_EQ(state.itog_uch(2, 1), QStringLiteral("Иванова"));
    EXPECT_EQ(state.itog_styl(1, 1), kStyleLocked);
    EXPECT_EQ(state.itog_ur(3, 3), QStringLiteral("прежнее"));
    EXPECT_TRUE(state.itog_ur(2, 3).isEmpty());
    EXPECT_EQ(state.itog_styl(3, 1), 0);

    // A board larger than the capacity is cut to it instead of failing.
    EXPECT_NO_THROW(state.copySourceToResult(17, 201));
    // The 17 by 201 copy above is cut to 16 by 200, so (3,3) now holds its source text.
    EXPECT_EQ(state.itog_ur(3, 3), QStringLiteral("У33"));
}

TEST(FontStyleSet, OnlyBoldWithStrikeOutIsLocked)
{
    // A style counts as locked only when it equals kStyleLocked; kStyleStrikeOut alone is not
    // locked, and neither is kStyleLocked with kStyleItalic added.
    EXPECT_TRUE(isLockedStyle(kStyleLocked));
    EXPECT_EQ(kStyleLocked, 9);
    EXPECT_EQ(kStyleFree, 1);
    EXPECT_FALSE(isLockedStyle(kStyleFree));
    EXPECT_FALSE(isLockedStyle(kStyleStrikeOut));
    EXPECT_FALSE(isLockedStyle(kStyleLocked | kStyleItalic));
}

TEST(ArrangementStore, ResizeVariantsKeepsOneEntryMoreThanPasses)
{
    ArrangementStore store;
    // The pass count goes up, down and to 0, and after each call var_rasp has passes + 1 entries;
    // for example, 40 passes give 41.
    for (const int passes : {1, 10, 40, 3, 0}) {
        store.resizeVariants(passes);
        EXPECT_EQ(store.var_rasp.size(), std::size_t(passes + 1)) << passes;
    }
}

TEST(ArrangementStore, KeptVariantsKeepTheirContents)
{
    ArrangementStore store;
    // With 2 passes var_rasp has indexes 0..2. Entries 1 and 2 are filled, then the list grows to
    // 6 entries and shrinks to 2.
    store.resizeVariants(2);
    store.var_rasp[1].sum = 5;
    store.var_rasp[2].itog_ur(4, 7) = QStringLiteral("Химия");
    store.resizeVariants(5);
    EXPECT_EQ(store.var_rasp[1].sum, 5);
    EXPECT_EQ(store.var_rasp[2].itog_ur(4, 7), QStringLiteral("Химия"));
    // An entry added by growth is a fresh TPodbor, so its sum is -1.
    EXPECT_EQ(store.var_rasp[5].sum, -1);
    store.resizeVariants(1);
    ASSERT_EQ(store.var_rasp.size(), 2u);
    // Shrinking to 1 pass keeps entries 0 and 1, so entry 1's sum of 5 survives.
    EXPECT_EQ(store.var_rasp[1].sum, 5);
}

TEST(ArrangementStore, StartsWithEmptyFreeSlotResults)
{
    const ArrangementStore store;
    // Every povtor_svobodur entry of a new store is empty.
    for (const QString &r : store.povtor_svobodur)
        EXPECT_TRUE(r.isEmpty());
}
