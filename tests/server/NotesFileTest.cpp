/*
 * These tests cover makeNote, which checks a NoteDraft and, with a time, returns a Note or a
 * refusal with a message, and notesFileText, which writes notes out as the file's text. The
 * expected text shows the rules. Each note is one line of eight fields, each field ended by '\v',
 * and each line ended by CRLF. The time keeps only hours and minutes, the colour is written in
 * upper case after '#', and line breaks in the text become "<br>". Refused drafts must say why in
 * Cyrillic.
 */
#include "NotesFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <functional>

using namespace timetable::schoolserver;

namespace {

// A draft that passes every check. Each refused case below changes only one field of it.
NoteDraft draft()
{
    return {QStringLiteral("14.12.2026"), QStringLiteral("Петрова Анна"), QStringLiteral("завуч"),
            QStringLiteral("Замена в 5А"), QStringLiteral("ff0061b0")};
}

TEST(NotesFile, EightFieldsEndedBySeparatorAndLinesByCrLf)
{
    // The time 08:15:42 comes out as "08:15", so the seconds are dropped. The third field comes
    // out empty. The id is set on the Note after makeNote returns.
    Note first = *makeNote(draft(), QTime(8, 15, 42));
    first.id = 3;
    NoteDraft second = draft();
    second.text = QStringLiteral("Первая строка\nвторая *важно*");
    second.colour = QStringLiteral("80FF0000");
    Note next = *makeNote(second, QTime(9, 5));
    next.id = 7;
    // The second line shows "\n" turned into "<br>", the "*важно*" marks kept as they are, and
    // "80FF0000" written as "#80FF0000".
    EXPECT_EQ(QString::fromUtf8(notesFileText({first, next})),
              QStringLiteral("14.12.2026\v08:15\v\v3\vПетрова Анна\vзавуч\vЗамена в 5А\v#FF0061B0\v\r\n"
                             "14.12.2026\v09:05\v\v7\vПетрова Анна\vзавуч\vПервая строка<br>вторая *важно*\v#80FF0000\v\r\n"));
}

TEST(NotesFile, NoNotesIsAnEmptyFile)
{
    // An empty list gives an empty text, not a lone CRLF.
    EXPECT_TRUE(notesFileText({}).isEmpty());
}

TEST(NoteDraftCheck, LineBreaksOfAnyKindBecomeBreakTags)
{
    NoteDraft text = draft();
    text.text = QStringLiteral("a\r\nb\nc");
    // "\r\n" counts as one break, so "a\r\nb\nc" gives two "<br>" tags, not three.
    EXPECT_EQ(makeNote(text, QTime(8, 0))->text, QStringLiteral("a<br>b<br>c"));
}

struct DraftCase {
    const char *what;
    std::function<void(NoteDraft &)> change;
};

class RefusedDrafts : public ::testing::TestWithParam<DraftCase> {};

TEST_P(RefusedDrafts, SayWhyInRussian)
{
    NoteDraft refused = draft();
    // Only the one field is changed, on a copy of the valid draft.
    GetParam().change(refused);
    const auto note = makeNote(refused, QTime(8, 0));
    ASSERT_FALSE(note.ok());
    EXPECT_TRUE(timetable::test::hasCyrillic(note.message()));
}

// "31.11.2026" has the right form, but November has only 30 days. "FF0061" has six digits where
// eight are required. Blank author text made of spaces counts as no author.
INSTANTIATE_TEST_SUITE_P(
    Every, RefusedDrafts,
    ::testing::Values(DraftCase{"date", [](NoteDraft &d) { d.date = QStringLiteral("2026-12-14"); }},
                      DraftCase{"impossible date", [](NoteDraft &d) { d.date = QStringLiteral("31.11.2026"); }},
                      DraftCase{"short colour", [](NoteDraft &d) { d.colour = QStringLiteral("FF0061"); }},
                      DraftCase{"colour not hex", [](NoteDraft &d) { d.colour = QStringLiteral("GG0061B0"); }},
                      DraftCase{"separator in author", [](NoteDraft &d) { d.author += QLatin1Char('\v'); }},
                      DraftCase{"line break in position", [](NoteDraft &d) { d.position += QLatin1Char('\n'); }},
                      DraftCase{"separator in text", [](NoteDraft &d) { d.text += QLatin1Char('\v'); }},
                      DraftCase{"no author", [](NoteDraft &d) { d.author = QStringLiteral("  "); }},
                      DraftCase{"no text", [](NoteDraft &d) { d.text.clear(); }}),
    [](const ::testing::TestParamInfo<DraftCase> &info) { return std::to_string(info.index); });

}  // namespace
