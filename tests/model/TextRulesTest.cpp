#include "model/TextRules.h"

#include <gtest/gtest.h>

using namespace timetable;

TEST(Chislo, NormalisesNumbersAndRefusesText)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"7", "7"}, {"3.5", "3,5"}, {"2.50", "2,5"}, {"2,50", "2,5"}, {"", "0"},
        {"abc", "0"}, {"80a", "0"}, {"-4", "-4"}, {" 12 ", "12"}, {"1.0", "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chislo(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(ChisloInt, ReadsWholeNumbersOnly)
{
    EXPECT_EQ(ChisloInt(QStringLiteral("16")), 16);
    EXPECT_EQ(ChisloInt(QStringLiteral("2,5")), 0);
    EXPECT_EQ(ChisloInt(QStringLiteral("")), 0);
    EXPECT_EQ(ChisloInt(QStringLiteral("80a")), 0);
}

TEST(SplitLoadEntry, SkipsEmptyPiecesAndAnUnterminatedTail)
{
    EXPECT_EQ(splitLoadEntry(QStringLiteral("Алгебра\rГеометрия")), QStringList{QStringLiteral("Алгебра")});
    EXPECT_EQ(splitLoadEntry(QStringLiteral("Алгебра\rГеометрия\r")),
              (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Геометрия")}));
    EXPECT_EQ(splitLoadEntry(QStringLiteral("\rАлгебра\r\rГеометрия\r")),
              (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Геометрия")}));
    EXPECT_TRUE(splitLoadEntry(QString()).isEmpty());
}
