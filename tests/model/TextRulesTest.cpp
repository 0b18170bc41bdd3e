/*
 * Checks the text rules for entered values. normalisedNumber gives a single number in canonical
 * form with a comma as the decimal sign, or "0" for anything else. wholeNumber reads only plain
 * integers. removeLineFeeds and splitLoadEntry together turn a stored load entry into its list of
 * subject names. splitTeacherList cuts a list at ", ", and hasForbiddenCharacters admits only a
 * fixed set of characters.
 */
#include "model/TextRules.h"

#include <gtest/gtest.h>

using namespace timetable;

TEST(NormalisedNumber, NormalisesNumbersAndRefusesText)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"7", "7"}, {"3.5", "3,5"}, {"2.50", "2,5"}, {"2,50", "2,5"}, {"", "0"},
        {"abc", "0"}, {"80a", "0"}, {"-4", "-4"}, {" 12 ", "12"}, {"1.0", "1"},
        {"0.25", "0,25"}, {"-1.5", "-1,5"}, {"16", "16"}, {"0", "0"}, {" ", "0"},
        {"1.2.3", "0"}, {"1,5.5", "0"}, {".", "0"}, {"пять", "0"}, {"3,5", "3,5"},
    };
    // Both '.' and ',' are read as the decimal sign, and surrounding spaces are dropped, as are
    // trailing zeros and a bare ".0". Anything that is not exactly one number becomes "0": for
    // example "80a", "1.2.3", "1,5.5", "." or an empty string. So "2.50" gives "2,5" and "1.0"
    // gives "1".
    for (const auto &c : cases)
        EXPECT_EQ(normalisedNumber(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(NormalisedNumber, IsStableOnItsOwnResult)
{
    // Feeding a result back in must give it unchanged, so "3,5" with a comma must read as the same
    // number; "x" goes to "0" and stays "0".
    for (const char *in : {"3.5", "2.50", "7", "", "x", "-0.125"}) {
        const QString once = normalisedNumber(QString::fromUtf8(in));
        EXPECT_EQ(normalisedNumber(once), once) << in;
    }
}

TEST(wholeNumber, ReadsWholeNumbersOnly)
{
    EXPECT_EQ(wholeNumber(QStringLiteral("16")), 16);
    EXPECT_EQ(wholeNumber(QStringLiteral("-3")), -3);
    EXPECT_EQ(wholeNumber(QStringLiteral("0")), 0);
    // Decimals in either notation give 0, as text does.
    EXPECT_EQ(wholeNumber(QStringLiteral("2,5")), 0);
    EXPECT_EQ(wholeNumber(QStringLiteral("2.5")), 0);
    EXPECT_EQ(wholeNumber(QStringLiteral("")), 0);
    EXPECT_EQ(wholeNumber(QStringLiteral("80a")), 0);
    EXPECT_EQ(wholeNumber(QStringLiteral("восемь")), 0);
    // An eleven-digit number that is too large to read gives 0 as well.
    EXPECT_EQ(wholeNumber(QStringLiteral("99999999999")), 0);
}

TEST(SplitLoadEntry, SkipsEmptyPiecesAndAnUnterminatedTail)
{
    // Pieces end at '\r', and only pieces that end this way count; the tail after the last '\r' is
    // dropped, so "Алгебра\rГеометрия" yields one subject.
    EXPECT_EQ(splitLoadEntry(QStringLiteral("Алгебра\rГеометрия")), QStringList{QStringLiteral("Алгебра")});
    EXPECT_EQ(splitLoadEntry(QStringLiteral("Алгебра\rГеометрия\r")),
              (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Геометрия")}));
    // Empty pieces from a leading or doubled '\r' are skipped.
    EXPECT_EQ(splitLoadEntry(QStringLiteral("\rАлгебра\r\rГеометрия\r")),
              (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Геометрия")}));
    // A null string gives an empty list.
    EXPECT_TRUE(splitLoadEntry(QString()).isEmpty());
}

TEST(SplitLoadEntry, EntriesWithCrLfAfterTheLineFeedsAreRemoved)
{
    const QStringList both{QStringLiteral("Алгебра"), QStringLiteral("Геометрия")};
    const struct {
        QString stored;
        QStringList subjects;
    } cases[] = {
        // No line break after the last subject: that subject is not counted.
        {QStringLiteral("Алгебра\r\nГеометрия"), {QStringLiteral("Алгебра")}},
        {QStringLiteral("Алгебра\r\nГеометрия\r\n"), both},
        // Leading and doubled line breaks are empty pieces.
        {QStringLiteral("\r\nАлгебра\r\nГеометрия\r\n"), both},
        {QStringLiteral("Алгебра\r\n\r\nГеометрия\r\n"), both},
        {QStringLiteral("Алгебра\rГеометрия\r\n"), both},
        {QStringLiteral("\r\n\r\n"), {}},
        {QStringLiteral("Алгебра"), {}},
        // A subject name holding blanks stays whole.
        {QStringLiteral("Русский язык\r\n"), {QStringLiteral("Русский язык")}},
    };
    // Stored entries may use "\r\n". removeLineFeeds keeps only the '\r', and splitLoadEntry then
    // applies its usual rules, so an entry without a final break loses its last subject and one
    // with no break at all gives nothing.
    for (const auto &c : cases) {
        const QString inMemory = removeLineFeeds(c.stored);
        EXPECT_FALSE(inMemory.contains(QLatin1Char('\n')));
        EXPECT_EQ(splitLoadEntry(inMemory), c.subjects) << c.stored.toStdString();
    }
}

TEST(RemoveLineFeeds, KeepsCarriageReturnsAndText)
{
    // Only '\n' is removed; every '\r' and all other text stay in place.
    EXPECT_EQ(removeLineFeeds(QStringLiteral("Алгебра\r\nГеометрия\r\n")), QStringLiteral("Алгебра\rГеометрия\r"));
    EXPECT_EQ(removeLineFeeds(QStringLiteral("\n\nА\n")), QStringLiteral("А"));
    EXPECT_EQ(removeLineFeeds(QStringLiteral("Физика\r")), QStringLiteral("Физика\r"));
}

TEST(SplitTeacherList, GivesTheFirstTwoNames)
{
    const struct {
        QString list;
        QString first;
        QString second;
    } cases[] = {
        {QString(), QString(), QString()},
        {QStringLiteral("Иванова"), QString(), QStringLiteral("Иванова")},
        {QStringLiteral("Иванова, Петров"), QStringLiteral("Иванова"), QStringLiteral("Петров")},
        {QStringLiteral("Иванова, Петров, Сидоров"), QStringLiteral("Иванова"), QStringLiteral("Петров, Сидоров")},
        // Without ", " the list is one name.
        {QStringLiteral("Иванова,Петров"), QString(), QStringLiteral("Иванова,Петров")},
        {QStringLiteral("Иванов И.И., Ли"), QStringLiteral("Иванов И.И."), QStringLiteral("Ли")},
    };
    // first is the part before the first ", " and second is everything after it, so with three
    // names the last two stay together in second. Without ", ", even when a bare comma is present,
    // the whole list goes into second and first stays empty.
    for (const auto &c : cases) {
        const TeacherPair pair = splitTeacherList(c.list);
        EXPECT_EQ(pair.first, c.first) << c.list.toStdString();
        EXPECT_EQ(pair.second, c.second) << c.list.toStdString();
    }
}

TEST(hasForbiddenCharacters, AdmitsOnlyThePermittedCharacters)
{
    const struct {
        QString text;
        bool refused;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("Иванова Мария Петровна"), false},
        {QStringLiteral("Smith J."), false},
        {QStringLiteral("Алгебра\rГеометрия\r"), false},
        {QStringLiteral("Римская-Корсакова (ст.)"), false},
        {QStringLiteral("Физ-ра 1/2 \\ 3"), false},
        {QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"), false},
        {QStringLiteral("абвгдежзийклмнопрстуфхцчшщъыьэюя"), false},
        {QStringLiteral("0123456789"), false},
        {QStringLiteral("Ёлкин"), true},
        {QStringLiteral("Семёнов"), true},
        {QStringLiteral("Алгебра\nГеометрия"), true},
        {QStringLiteral("Алгебра\tГеометрия"), true},
        {QStringLiteral("O'Brien"), true},
        {QStringLiteral("Иванов, Петров"), true},
        {QStringLiteral("Химия#"), true},
        {QStringLiteral("Иванов!"), true},
        {QStringLiteral("a_b"), true},
        {QStringLiteral("\"Физика\""), true},
        {QStringLiteral("Müller"), true},
        {QStringLiteral("№5"), true},
        {QStringLiteral("Іван"), true},
    };
    // The cases admit Latin and Russian letters except Ё and ё, along with digits, space, '\r',
    // '.', '-', '(', ')', '/' and '\\'. They refuse '\n', tab, apostrophe, comma, '#', '!', '_',
    // double quotes, letters with diacritics, '№' and other Cyrillic letters such as 'І'. An empty
    // string is admitted.
    for (const auto &c : cases)
        EXPECT_EQ(hasForbiddenCharacters(c.text), c.refused) << c.text.toStdString();
}
