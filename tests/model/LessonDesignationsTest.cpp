/*
 * Tests the one-character slot designations. Slots 1 to 9 are the digits and 10 to 16 the letters
 * A to G. slotOfDesignation maps a designation back only if the slot is within the board's
 * lessonSlots and gives 0 otherwise. slotSetText writes a set of slots in ascending order.
 */
#include "model/LessonDesignations.h"

#include <gtest/gtest.h>

using namespace timetable;

TEST(slotDesignation, DigitsThenLettersForSixteenSlots)
{
    QString all;
    for (int slot = 1; slot <= kMaxLessonSlots; ++slot) {
        EXPECT_EQ(slotDesignation(slot).size(), 1) << slot;
        all += slotDesignation(slot);
    }
    EXPECT_EQ(all, QStringLiteral("123456789ABCDEFG"));
    // Slots outside 1 to 16 have no designation.
    EXPECT_TRUE(slotDesignation(0).isEmpty());
    EXPECT_TRUE(slotDesignation(17).isEmpty());
    EXPECT_TRUE(slotDesignation(-1).isEmpty());
}

TEST(SlotOfDesignation, FindsTheSlotAmongTheFirstLessonSlots)
{
    const struct {
        const char *designation;
        int lessonSlots;
        int slot;
    } cases[] = {
        {"1", 6, 1},   {"6", 6, 6},   {"7", 6, 0},   {"9", 9, 9},  {"A", 9, 0},
        {"A", 10, 10}, {"G", 16, 16}, {"G", 15, 0},  {"a", 16, 0}, {"", 16, 0},
        {"13", 16, 0}, {"0", 16, 0},  {"H", 16, 0},  {"1", 0, 0},  {"G", 40, 16},
    };
    for (const auto &c : cases)
        EXPECT_EQ(slotOfDesignation(QString::fromLatin1(c.designation), c.lessonSlots), c.slot)
            << c.designation << " of " << c.lessonSlots;
}

TEST(SlotOfDesignation, ReversesSlotDesignationForEveryBoardSize)
{
    for (int lessonSlots = 6; lessonSlots <= kMaxLessonSlots; ++lessonSlots) {
        // Every slot above the board size maps back to 0.
        for (int slot = 1; slot <= kMaxLessonSlots; ++slot)
            EXPECT_EQ(slotOfDesignation(slotDesignation(slot), lessonSlots), slot <= lessonSlots ? slot : 0) << slot << "/" << lessonSlots;
    }
}

TEST(SlotSetText, WritesDesignationsInAscendingSlotOrder)
{
    EXPECT_EQ(slotSetText({1, 3, 10}), QStringLiteral("13A"));
    // The input order does not matter: {10, 3, 1} also gives "13A".
    EXPECT_EQ(slotSetText({10, 3, 1}), QStringLiteral("13A"));
    EXPECT_EQ(slotSetText({16, 9, 10}), QStringLiteral("9AG"));
    EXPECT_EQ(slotSetText({}), QString());
    QList<int> every;
    for (int slot = kMaxLessonSlots; slot >= 1; --slot)
        every << slot;
    EXPECT_EQ(slotSetText(every), QStringLiteral("123456789ABCDEFG"));
}
