/*
 * Checks the rules for characters a name may hold when it must fit into a day file.
 * unstorableCharacterRefusal gives a Russian message naming a character that cannot be stored, or
 * nothing when the name is acceptable. withUnstorableCharactersReplaced turns each such character
 * into "?", so a name already stored in a database can still be shown and saved.
 * replaceUnstorableCharacters applies that to one column of a StringTable and returns the names it
 * changed.
 */
#include "storage/NameCharacters.h"

#include <gtest/gtest.h>

using namespace timetable;

namespace {

struct NameCase {
    const char *what;
    QString name;
    // Compared with the middle part of the refusal message, between its fixed start and end.
    QString named;  // how the refusal names the character; empty: the name is taken
    QString shown;  // the name as read from a database that holds it
};

TEST(NameCharacters, NamesThatNoDayFileCanHoldAreRefusedNamingTheCharacter)
{
    // Cyrillic letters, "№", "«" and "»" are accepted. Control characters, characters outside the
    // day file's code page (Greek, emoji) and invisible format characters are refused. An emoji is
    // two UTF-16 units but becomes a single "?", as "5а😀" → "5а?" shows.
    const NameCase cases[] = {
        {"class", QStringLiteral("5а"), QString(), QStringLiteral("5а")},
        {"teacher", QStringLiteral("Иванова А.П."), QString(), QStringLiteral("Иванова А.П.")},
        {"room with letters of the code page", QStringLiteral("Спортзал №1 «Ёлка»"), QString(),
         QStringLiteral("Спортзал №1 «Ёлка»")},
        {"line feed", QStringLiteral("5а\n"), QStringLiteral("перевод строки (LF)"), QStringLiteral("5а?")},
        {"carriage return", QStringLiteral("Иванов\rИ.И."), QStringLiteral("возврат каретки (CR)"),
         QStringLiteral("Иванов?И.И.")},
        {"tab", QStringLiteral("5\tа"), QStringLiteral("табуляцию"), QStringLiteral("5?а")},
        {"NUL", QString::fromUtf16(u"5а\0б", 4), QStringLiteral("нулевой символ (NUL)"), QStringLiteral("5а?б")},
        {"escape", QStringLiteral("5\x1b"), QStringLiteral("управляющий символ U+001B"), QStringLiteral("5?")},
        {"delete", QStringLiteral("5\x7f"), QStringLiteral("управляющий символ U+007F"), QStringLiteral("5?")},
        {"emoji", QStringLiteral("5а😀"), QStringLiteral("символ «😀» (U+1F600)"), QStringLiteral("5а?")},
        {"Greek", QStringLiteral("5α"), QStringLiteral("символ «α» (U+03B1)"), QStringLiteral("5?")},
        {"zero width space", QStringLiteral("5\u200Bа"), QStringLiteral("невидимый символ U+200B"), QStringLiteral("5?а")},
        {"right-to-left override", QStringLiteral("\u202E5а"), QStringLiteral("невидимый символ U+202E"),
         QStringLiteral("?5а")},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QString> refusal = unstorableCharacterRefusal(c.name);
        if (c.named.isEmpty()) {
            // The streamed text is built only when the check fails, that is when a refusal exists,
            // so dereferencing it there is valid.
            EXPECT_FALSE(refusal) << refusal->toStdString();
        } else {
            ASSERT_TRUE(refusal);
            // The whole message is a fixed start, the character's description and a fixed end, so
            // the start and end texts must change together with the code that builds them.
            EXPECT_EQ(*refusal, QStringLiteral("Название не может содержать ") + c.named
                                    + QStringLiteral(": такое название нельзя сохранить в файл расписания."));
        }
        // Accepted names come back unchanged from the replacement.
        EXPECT_EQ(withUnstorableCharactersReplaced(c.name), c.shown);
        // Replacement must always yield a name that is accepted, otherwise a name read from a
        // database could never be saved again.
        EXPECT_FALSE(unstorableCharacterRefusal(withUnstorableCharactersReplaced(c.name)));
    }
}

TEST(NameCharacters, ATableShowsItsNamesReplacedAndListsThem)
{
    StringTable classes;
    // Column 0 holds the row number, column 1 the name being checked.
    classes.appendRow({QStringLiteral("1"), QStringLiteral("5а")});
    // "\r\n" is two refused characters and gives two "?".
    classes.appendRow({QStringLiteral("2"), QStringLiteral("5б\r\n")});
    classes.appendRow({QStringLiteral("3"), QStringLiteral("6😀")});
    // Only the changed names are returned, as they read after replacement and in row order; "5а"
    // is absent because it needed no change.
    EXPECT_EQ(replaceUnstorableCharacters(classes, 1), (QStringList{QStringLiteral("5б??"), QStringLiteral("6?")}));
    EXPECT_EQ(classes.cell(0, 1), QStringLiteral("5а"));
    EXPECT_EQ(classes.cell(1, 1), QStringLiteral("5б??"));
    // Columns other than the one given are left alone.
    EXPECT_EQ(classes.cell(1, 0), QStringLiteral("2"));
    // A second pass finds nothing left to replace and returns an empty list.
    EXPECT_TRUE(replaceUnstorableCharacters(classes, 1).isEmpty());
}

}  // namespace
