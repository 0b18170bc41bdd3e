/*
 * Tests the HTML clipboard helpers: the header-prefixed fragment format, entity escaping and
 * tab-separated plain text. htmlClipboardData puts a UTF-8 fragment after a header of fixed width
 * whose offsets count bytes, then appends CR LF and a zero byte.
 */
#include "output/HtmlClipboard.h"

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// The offsets have six digits, so the header always takes 81 bytes up to the fragment. EndFragment
// is the only field that changes.
const QByteArray kHeaderStart = "Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:000081\r\nEndFragment:";

TEST(HtmlClipboard, AnEmptyFragmentIsTheHeaderLineEndAndZero)
{
    const QByteArray data = htmlClipboardData(QByteArray());
    // An empty fragment gives EndFragment 81 + 0 + 2 = 83, covering the CR LF, and the zero byte
    // brings the size to 84.
    EXPECT_EQ(data, kHeaderStart + "000083\r\n\r\n" + QByteArray(1, '\0'));
    EXPECT_EQ(data.size(), 84);
}

TEST(HtmlClipboard, CyrillicCountsItsUtf8Bytes)
{
    const QByteArray fragment = QStringLiteral("<b>Учитель</b>").toUtf8();
    // "<b>" and "</b>" take 7 bytes and each of the 7 Cyrillic letters takes 2 in UTF-8, so 21
    // bytes in all and EndFragment 81 + 21 + 2 = 104.
    ASSERT_EQ(fragment.size(), 21);
    EXPECT_EQ(htmlClipboardData(fragment), kHeaderStart + "000104\r\n" + fragment + "\r\n" + QByteArray(1, '\0'));
}

TEST(HtmlClipboard, TheEndOfTheFragmentIsWhereTheDataEnds)
{
    // The sizes cross digit counts: 916 gives EndFragment 999 and 917 gives 1000, both still
    // padded to six digits; 200000 gives 200083.
    for (const qsizetype size : {1, 916, 917, 5000, 200000}) {
        const QByteArray fragment(size, 'x');
        const QByteArray data = htmlClipboardData(fragment);
        SCOPED_TRACE(size);
        ASSERT_EQ(data.size(), 81 + size + 3);
        EXPECT_TRUE(data.startsWith(kHeaderStart));
        EXPECT_EQ(data.mid(kHeaderStart.size(), 8), QByteArray::number(81 + size + 2).rightJustified(6, '0') + "\r\n");
        EXPECT_EQ(data.mid(81, size), fragment);
        EXPECT_TRUE(data.endsWith(QByteArray("\r\n") + '\0'));
    }
}

TEST(HtmlClipboard, MarkupCharactersAreWrittenAsEntities)
{
    // Only <, >, & and " are escaped, and the apostrophe is kept. An entity already in the text is
    // escaped again, and an empty text stays empty.
    const struct {
        QString text;
        QString escaped;
    } cases[] = {
        {QStringLiteral("Физика <углубл.>"), QStringLiteral("Физика &lt;углубл.&gt;")},
        {QStringLiteral("Труд & ИЗО"), QStringLiteral("Труд &amp; ИЗО")},
        {QStringLiteral("\"Эврика\""), QStringLiteral("&quot;Эврика&quot;")},
        {QStringLiteral("&lt;"), QStringLiteral("&amp;lt;")},
        {QStringLiteral("О'Нил ( 5А )"), QStringLiteral("О'Нил ( 5А )")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(escapedHtml(c.text), c.escaped) << c.text.toStdString();
}

TEST(HtmlClipboard, PlainTextIsTabsAndLinesWithBreaksAsBlanks)
{
    // A CR, a CR LF or a LF inside a cell each become one space. Rows are joined with CR LF and no
    // line end follows the last row. No rows give an empty string.
    const QList<QStringList> rows{{"№", "Понедельник", "Вторник"},
                                  {"1", "Алгебра ( 5А )\rАлгебра ( 6Б )", ""},
                                  {"2", "", "Физика\r\nХимия\nМузыка"}};
    EXPECT_EQ(tabSeparated(rows), QStringLiteral("№\tПонедельник\tВторник\r\n"
                                                 "1\tАлгебра ( 5А ) Алгебра ( 6Б )\t\r\n"
                                                 "2\t\tФизика Химия Музыка"));
    EXPECT_EQ(tabSeparated({}), QString());
}

}  // namespace
}  // namespace timetable::test
