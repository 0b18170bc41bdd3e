/*
 * Tests the Windows-1251 codec and the line-based text file reader and writer. encodeWindows1251
 * gives no value for text outside the code page, and decodeWindows1251 maps bytes back.
 * writeTextFileLines encodes each line, ends it with CR LF and replaces the file whole.
 * readTextFileLines splits on CR LF or LF and refuses empty files, NUL and control bytes, and
 * binary content. Every failure must give a Russian message naming the file and leave the file on
 * disk unchanged.
 */
#include "storage/TextFile.h"
#include "storage/Windows1251.h"

#include "TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::hasCyrillic;
using timetable::test::readBytes;
using timetable::test::TempFolder;
using timetable::test::writeBytes;

namespace {

// A text, the exact code page bytes it must encode to, and the name used for the test case.
struct KnownBytes {
    const char *name;
    QString text;
    QByteArray bytes;
};

class TextFileWindows1251Known : public ::testing::TestWithParam<KnownBytes> {};

TEST_P(TextFileWindows1251Known, EncodesAndDecodesToTheCodePageBytes)
{
    const KnownBytes &c = GetParam();
    const std::optional<QByteArray> encoded = encodeWindows1251(c.text);
    ASSERT_TRUE(encoded.has_value());
    // Compared as spaced hex, so a failing case prints bytes rather than raw code page text.
    EXPECT_EQ(encoded->toHex(' '), c.bytes.toHex(' '));
    // Decoding the same bytes must give the text back.
    EXPECT_EQ(decodeWindows1251(c.bytes), c.text);
}

// Case names come from the name field through the lambda at the end.
INSTANTIATE_TEST_SUITE_P(
    TextFile, TextFileWindows1251Known,
    ::testing::Values(
        KnownBytes{"Algebra", QStringLiteral("Алгебра"), QByteArray::fromHex("C0EBE3E5E1F0E0")},
        KnownBytes{"ClassName", QStringLiteral("5 а"), QByteArray::fromHex("3520E0")},
        KnownBytes{"AlphabetEnds", QStringLiteral("АЯая"), QByteArray::fromHex("C0DFE0FF")},
        KnownBytes{"Yo", QStringLiteral("Ёё"), QByteArray::fromHex("A8B8")},
        KnownBytes{"NumeroAndDash", QStringLiteral("№ 5 – 6"), QByteArray::fromHex("B9203520962036")},
        KnownBytes{"Ascii", QStringLiteral("ver.2.0 7#12#|;~end~"), QByteArray("ver.2.0 7#12#|;~end~")},
        KnownBytes{"Empty", QString(), QByteArray()}),
    [](const ::testing::TestParamInfo<KnownBytes> &info) { return std::string(info.param.name); });

// Round trip over the whole byte range instead of chosen examples.
TEST(TextFileWindows1251, EveryAssignedByteSurvivesDecodeAndEncode)
{
    QByteArray all;
    // Every value from 0 to 255 but one, 255 bytes in all, must come back unchanged after decode
    // and encode.
    for (int b = 0; b < 256; ++b) {
        if (b != 0x98)  // unassigned in the code page
            all.append(char(b));
    }
    const std::optional<QByteArray> again = encodeWindows1251(decodeWindows1251(all));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, all);
}

TEST(TextFileWindows1251, CharactersOutsideTheCodePageAreRefused)
{
    // A Latin letter with a diacritic, a CJK character, an emoji beyond the BMP and a lone letter
    // given by code point. None has a code page byte, so the encoder must give no value instead of
    // substituting a character.
    for (const QString &text : {QStringLiteral("Müller"), QStringLiteral("字"), QStringLiteral("Урок 😀"),
                                QStringLiteral("\u00E4")}) {
        EXPECT_FALSE(encodeWindows1251(text).has_value()) << text.toStdString();
    }
}

TEST(TextFileWrite, WritesWindows1251WithCrLfAfterEveryLine)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("01.09.2024.ini"));
    // The empty last string still gets its own CR LF, so three lines give three line ends.
    ASSERT_TRUE(writeTextFileLines(path, {QStringLiteral("ver.2.0"), QStringLiteral("Алгебра#"), QString()},
                                   QStringLiteral("01.09.2024.ini")));
    EXPECT_EQ(readBytes(path), QByteArray("ver.2.0\r\n") + QByteArray::fromHex("C0EBE3E5E1F0E0") + "#\r\n\r\n");
}

TEST(TextFileWrite, ReplacesAnExistingFileWhole)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("day.ini"));
    // The old content is far longer than the new, so any bytes of it left after the write would
    // show in the comparison.
    writeBytes(path, QByteArray(4000, 'x') + "\r\n");
    ASSERT_TRUE(writeTextFileLines(path, {QStringLiteral("Физика")}, QStringLiteral("day.ini")));
    EXPECT_EQ(readBytes(path), QByteArray::fromHex("D4E8E7E8EAE0") + "\r\n");
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("day.ini")});
}

TEST(TextFileWrite, TextOutsideTheCodePageIsRefusedAndTheOldFileStays)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("day.ini"));
    // Existing content that must survive the refused write byte for byte.
    const QByteArray before = QByteArray("ver.2.0\r\n6#1#\r\n") + QByteArray::fromHex("35E0") + "#\r\n";
    writeBytes(path, before);

    // The ü has no code page byte, so the whole write is refused.
    const Status s = writeTextFileLines(path, {QStringLiteral("ver.2.0"), QStringLiteral("Müller#")},
                                        QStringLiteral("day.ini"));
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(hasCyrillic(s.message())) << s.message().toStdString();
    EXPECT_TRUE(s.message().contains(QStringLiteral("day.ini"))) << s.message().toStdString();
    EXPECT_EQ(readBytes(path), before);
    // Only the original file is listed, so the refused write left no other file beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("day.ini")});
}

TEST(TextFileWrite, AFolderThatDoesNotExistIsReportedNotCreated)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("missing/day.ini"));
    // The writer must report the missing folder and must not create it.
    const Status s = writeTextFileLines(path, {QStringLiteral("ver.2.0")}, QStringLiteral("day.ini"));
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(hasCyrillic(s.message())) << s.message().toStdString();
    EXPECT_FALSE(QDir(folder.file(QStringLiteral("missing"))).exists());
}

// Raw file bytes and the lines the reader must return for them.
struct ReadCase {
    const char *name;
    QByteArray bytes;
    QStringList lines;
};

class TextFileReadLines : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextFileReadLines, SplitsIntoLines)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("f.ini"));
    // Each case writes its own bytes into a fresh folder before reading.
    writeBytes(path, GetParam().bytes);
    const Result<QStringList> lines = readTextFileLines(path, QStringLiteral("f.ini"));
    ASSERT_TRUE(lines.ok()) << lines.message().toStdString();
    EXPECT_EQ(*lines, GetParam().lines);
}

// CR LF and LF both end a line and are not part of it. One trailing line end adds no line, but an
// empty line before it is kept, so "ver.2.0\r\n#\r\n\r\n" gives three lines, the last empty. A
// last line without a line end is still read, and a file holding only CR LF gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    TextFile, TextFileReadLines,
    ::testing::Values(
        ReadCase{"CrLf", QByteArray("ver.2.0\r\n") + QByteArray::fromHex("C0EBE3E5E1F0E0") + "#\r\n",
                 {QStringLiteral("ver.2.0"), QStringLiteral("Алгебра#")}},
        ReadCase{"LineFeedOnly", QByteArray("a|\n") + QByteArray::fromHex("E1") + "|\n~end~\n",
                 {QStringLiteral("a|"), QStringLiteral("б|"), QStringLiteral("~end~")}},
        ReadCase{"EmptyLastLineKept", "ver.2.0\r\n#\r\n\r\n", {QStringLiteral("ver.2.0"), QStringLiteral("#"), QString()}},
        ReadCase{"EmptyLinesInside", "a\r\n\r\n\r\nb\r\n", {QStringLiteral("a"), QString(), QString(), QStringLiteral("b")}},
        ReadCase{"NoLineEndAtTheEnd", "a\r\nb", {QStringLiteral("a"), QStringLiteral("b")}},
        ReadCase{"OnlyALineEnd", "\r\n", {QString()}}),
    [](const ::testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// Bytes the reader must refuse.
struct RefusedCase {
    const char *name;
    QByteArray bytes;
};

class TextFileRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TextFileRefused, WithARussianMessageThatNamesTheFile)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("15.09.2024.ini"));
    writeBytes(path, GetParam().bytes);
    const Result<QStringList> lines = readTextFileLines(path, QStringLiteral("15.09.2024.ini"));
    ASSERT_FALSE(lines.ok());
    EXPECT_TRUE(hasCyrillic(lines.message())) << lines.message().toStdString();
    EXPECT_TRUE(lines.message().contains(QStringLiteral("15.09.2024.ini"))) << lines.message().toStdString();
    // The refused file must stay byte for byte as it was written.
    EXPECT_EQ(readBytes(path), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    TextFile, TextFileRefused,
    ::testing::Values(RefusedCase{"Empty", QByteArray()},
                      RefusedCase{"NulBytes", QByteArray("ver.2.0\r\n6#2#\r\n\0\0\0\0", 19)},
                      RefusedCase{"Png", QByteArray::fromHex("89504E470D0A1A0A0000000D49484452")},
                      RefusedCase{"ControlBytes", QByteArray("ver.2.0\r\n\x01\x02\x03\r\n")}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST(TextFileRead, AMissingFileIsRefusedWithAMessage)
{
    TempFolder folder;
    // A file that does not exist is refused with a message that still names it.
    const Result<QStringList> lines = readTextFileLines(folder.file(QStringLiteral("nope.ini")), QStringLiteral("nope.ini"));
    ASSERT_FALSE(lines.ok());
    EXPECT_TRUE(hasCyrillic(lines.message()));
    EXPECT_TRUE(lines.message().contains(QStringLiteral("nope.ini")));
}

TEST(TextFileRoundTrip, RussianTextRoundTripsThroughWriteAndRead)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("round.ini"));
    // Names with initials and separators, punctuation, an empty line, Ё and № exercise the code
    // page beyond plain Cyrillic letters.
    const QStringList lines{QStringLiteral("ver.2.0"), QStringLiteral("Иванова А.Б.#Петров В.Г.#"),
                            QStringLiteral("Экскурсия: 5а, 6б (с/з 1)"), QString(), QStringLiteral("Ёлка №3")};
    ASSERT_TRUE(writeTextFileLines(path, lines, QStringLiteral("round.ini")));
    const Result<QStringList> read = readTextFileLines(path, QStringLiteral("round.ini"));
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    EXPECT_EQ(*read, lines);
    // A second reader, the test helper readWindows1251, must see the same lines in the file.
    EXPECT_EQ(timetable::test::readWindows1251(path), lines);
}

}  // namespace
