/*
 * These tests cover notesOfDate, which reads the notes file text and returns the notes of one date
 * in the order the file holds them. line() builds a file line the way the file stores it: each
 * field ended by the separator, then CRLF. The tests check date filtering, colours read into
 * numbers, Note::key built from the first five fields, and how a short or damaged line still
 * yields a note with empty fields and the default colour.
 */
#include "server/NotesFile.h"

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

QString line(const QStringList &fields)
{
    QString text;
    for (const QString &field : fields)
        text += field + QChar(11);
    return text + QStringLiteral("\r\n");
}

const QDate kDate(2026, 9, 7);

TEST(NotesOfDate, KeepsTheFilesOrderAndOnlyTheDate)
{
    const QString file =
        line({QStringLiteral("07.09.2026"), QStringLiteral("08:00"), QStringLiteral("ivanova"), QStringLiteral("1"),
              QStringLiteral("Иванова"), QStringLiteral("Завуч"), QStringLiteral("Первая"), QStringLiteral("#FF0061B0")})
        + line({QStringLiteral("08.09.2026"), QStringLiteral("09:00"), QStringLiteral("petrov"), QStringLiteral("2"),
                QStringLiteral("Петров"), QStringLiteral("Учитель"), QStringLiteral("Завтра"), QStringLiteral("#FF008000")})
        + line({QStringLiteral("07.09.2026"), QStringLiteral("10:30"), QStringLiteral("petrov"), QStringLiteral("3"),
                QStringLiteral("Петров"), QStringLiteral("Учитель"), QStringLiteral("Вторая<br>строка"),
                QStringLiteral("xFFC00000")});
    const std::vector<Note> notes = notesOfDate(file, kDate);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].text, QStringLiteral("Первая"));
    EXPECT_EQ(notes[0].colour, 0xFF0061B0u);
    EXPECT_EQ(notes[1].time, QStringLiteral("10:30"));
    EXPECT_EQ(notes[1].author, QStringLiteral("Петров"));
    EXPECT_EQ(notes[1].position, QStringLiteral("Учитель"));
    EXPECT_EQ(notes[1].text, QStringLiteral("Вторая<br>строка"));
    EXPECT_EQ(notes[1].colour, 0xFFC00000u);
    // The key is date, time, login, id and author, each ended by '\v'. For the third line this
    // gives "07.09.2026\v10:30\vpetrov\v3\vПетров\v".
    EXPECT_EQ(notes[1].key(), QStringLiteral("07.09.2026\v10:30\vpetrov\v3\vПетров\v"));
}

TEST(NotesOfDate, NoNoteOfTheDateGivesNone)
{
    const QString other = line({QStringLiteral("08.09.2026"), QStringLiteral("09:00"), QStringLiteral("petrov"),
                                QStringLiteral("2"), QStringLiteral("Петров"), QStringLiteral("Учитель"),
                                QStringLiteral("Завтра"), QStringLiteral("#FF008000")});
    EXPECT_TRUE(notesOfDate(other, kDate).empty());
    EXPECT_TRUE(notesOfDate(QString(), kDate).empty());
    EXPECT_TRUE(notesOfDate(QStringLiteral("07.09.2026"), kDate).empty());
}

TEST(NotesOfDate, ADamagedLineStillShowsWhatItHas)
{
    // Fields after login are missing here, so the text comes out empty and the colour falls back
    // to kDefaultNoteColour.
    const std::vector<Note> notes =
        notesOfDate(QStringLiteral("07.09.2026\v08:00\vivanova\v"), kDate);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].login, QStringLiteral("ivanova"));
    EXPECT_EQ(notes[0].text, QString());
    EXPECT_EQ(notes[0].colour, kDefaultNoteColour);
    // Each of these falls back to the default: a colour without its leading character, one with
    // non-hex digits, one with ten digits, and an empty one.
    for (const char *colour : {"FF0061B0", "#GG0061B0", "#FF0061B0AA", ""})
        EXPECT_EQ(notesOfDate(line({QStringLiteral("07.09.2026"), {}, {}, {}, {}, {}, {}, QString::fromLatin1(colour)}), kDate)
                      .front()
                      .colour,
                  kDefaultNoteColour)
            << colour;
}

}  // namespace
}  // namespace timetable::test
