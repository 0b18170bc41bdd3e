/*
 * Tests how a version-2 day file is built, written and read. dayFileLines builds the text lines
 * and writeDayFile encodes them to disk. readDayFile loads them into a DayFileBuffer sized by the
 * requested lesson slots and visible classes. readDayFileForBoard also checks the file against the
 * school's ReferenceData and converts an old-format file in memory. Helper days put the slot and
 * class numbers into every cell, so a value read back shows which cell it came from. Each test
 * works in a TempFolder, and most compare the file's bytes before and after a read or a refused
 * write.
 */
#include "storage/DayFile.h"

#include "storage/Windows1251.h"

#include "model/DayFileBuffer.h"
#include "model/TextRules.h"

#include "TestFiles.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::hasCyrillic;
using timetable::test::readBytes;
using timetable::test::readWindows1251;
using timetable::test::TempFolder;
using timetable::test::writeBytes;
using timetable::test::writeWindows1251;

namespace {

QString subjectText(int slot, int cls)
{
    return QStringLiteral("Предмет %1-%2").arg(slot).arg(cls);
}

QString roomText(int slot, int cls)
{
    // The class number is padded to two digits, so every cell gets a distinct room while there are
    // fewer than 100 classes: slot 1, class 3 gives "103" and slot 10, class 1 gives "1001".
    return QStringLiteral("%1%2").arg(slot).arg(cls, 2, 10, QLatin1Char('0'));
}

// A day of `slots` x `classes` with a distinct subject and room in every cell.
DayFileContent numberedDay(int slots, int classes, const QStringList &memo)
{
    DayFileContent day;
    // Class c is named with the number c+4 followed by "а", so classes 1 to 4 are 5а, 6а, 7а and
    // 8а; later tests rely on 6а being class 2.
    for (int c = 1; c <= classes; ++c)
        day.classNames << QStringLiteral("%1а").arg(c + 4);
    // subjects and rooms hold one row per slot with one entry per class, so cell (slot i, class c)
    // sits at [i-1][c-1].
    for (int i = 1; i <= slots; ++i) {
        QStringList subjects;
        QStringList rooms;
        for (int c = 1; c <= classes; ++c) {
            subjects << subjectText(i, c);
            rooms << roomText(i, c);
        }
        day.subjects << subjects;
        day.rooms << rooms;
    }
    day.memoLines = memo;
    return day;
}

// Rows of (running number from 1, name), in the given order; duplicate names are kept, which the
// unfit-school cases need.
StringTable classTable(const QStringList &names)
{
    StringTable table;
    for (int i = 0; i < names.size(); ++i)
        table.appendRow({QString::number(i + 1), names.at(i)});
    return table;
}

// The expected layout is the version line, then a "slots#classes#" header, then the class names,
// then every subject row, then every room row, then all memo lines on one last line. Every field
// ends with '#', so an empty cell shows as "##".
TEST(DayFileLines, FollowTheVersionTwoLayoutLineByLine)
{
    DayFileContent day;
    day.classNames = {QStringLiteral("5а"), QStringLiteral("5б"), QStringLiteral("6а")};
    day.subjects = {{QStringLiteral("Алгебра"), QString(), QStringLiteral("Русский язык")},
                    {QStringLiteral("Физика"), QStringLiteral("ИЗО"), QString()}};
    day.rooms = {{QStringLiteral("12"), QString(), QStringLiteral("12/14")},
                 {QStringLiteral("с/з 1"), QStringLiteral("7"), QString()}};
    day.memoLines = {QStringLiteral("Экскурсия 5а"), QStringLiteral("Дежурный: Иванова А.Б.")};

    // Two slots and three classes give 1 version + 1 header + 1 names + 2 subject rows + 2 room
    // rows + 1 memo line = 8 lines.
    const QStringList expected{
        QStringLiteral("ver.2.0"),
        QStringLiteral("2#3#"),
        QStringLiteral("5а#5б#6а#"),
        QStringLiteral("Алгебра##Русский язык#"),
        QStringLiteral("Физика#ИЗО##"),
        QStringLiteral("12##12/14#"),
        QStringLiteral("с/з 1#7##"),
        QStringLiteral("Экскурсия 5а#Дежурный: Иванова А.Б.#"),
    };
    EXPECT_EQ(dayFileLines(day), expected);
}

TEST(DayFileLines, AnEmptyMemoIsAnEmptyLastLineAndABlankSubjectIsSavedEmpty)
{
    DayFileContent day;
    day.classNames = {QStringLiteral("5а"), QStringLiteral("5б")};
    day.subjects = {{QStringLiteral(" "), QStringLiteral("Химия")}};
    day.rooms = {{QStringLiteral("3"), QStringLiteral("4")}};

    const QStringList lines = dayFileLines(day);
    // One slot and two classes with no memo lines still give 6 lines: the memo line is written
    // even when it is empty.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.at(1), QStringLiteral("1#2#"));
    EXPECT_EQ(lines.at(3), QStringLiteral("#Химия#"));
    EXPECT_EQ(lines.at(5), QString());
}

// The file must be Windows-1251 with CR LF after every line, including the last one.
TEST(DayFileWrite, WritesTheLinesInWindows1251WithCrLf)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("r_data/02.09.2024.ini"));
    DayFileContent day;
    day.classNames = {QStringLiteral("5а")};
    day.subjects = {{QStringLiteral("Алгебра")}};
    day.rooms = {{QStringLiteral("12")}};
    day.memoLines = {QStringLiteral("Линейка")};
    // The parent folder is created by the test before the write.
    QDir().mkpath(folder.file(QStringLiteral("r_data")));
    ASSERT_TRUE(writeDayFile(path, day));

    // The expected bytes are assembled from ASCII pieces and hex literals, so the comparison
    // checks the encoding byte for byte.
    const QByteArray expected = QByteArray("ver.2.0\r\n1#1#\r\n5") + QByteArray::fromHex("E0") + "#\r\n"
        + QByteArray::fromHex("C0EBE3E5E1F0E0") + "#\r\n12#\r\n" + QByteArray::fromHex("CBE8EDE5E9EAE0") + "#\r\n";
    // Both sides are compared as spaced hex dumps, so a mismatch prints readable bytes.
    EXPECT_EQ(readBytes(path).toHex(' '), expected.toHex(' '));
}

// An 8x4 day with a memo is written first and then a 1x1 day with no memo over it. Nothing of the
// larger day may remain, so the file is replaced as a whole and not patched.
TEST(DayFileWrite, AnOverwriteReplacesTheWholeFileAndEmptyMemoEndsWithAnEmptyLine)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("03.09.2024.ini"));
    ASSERT_TRUE(writeDayFile(path, numberedDay(8, 4, {QStringLiteral("первая"), QStringLiteral("вторая")})));
    ASSERT_TRUE(writeDayFile(path, numberedDay(1, 1, {})));
    // The trailing empty QString is the empty memo line.
    EXPECT_EQ(readWindows1251(path),
              (QStringList{QStringLiteral("ver.2.0"), QStringLiteral("1#1#"), QStringLiteral("5а#"),
                           subjectText(1, 1) + QLatin1Char('#'), roomText(1, 1) + QLatin1Char('#'), QString()}));
}

// An emoji has no Windows-1251 byte, so the write must fail. The failure message must contain
// Cyrillic, and the file from the earlier successful write must be byte-identical afterwards.
TEST(DayFileWrite, TextOutsideTheCodePageIsRefusedAndTheSavedDayStays)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("04.09.2024.ini"));
    ASSERT_TRUE(writeDayFile(path, numberedDay(6, 2, {QStringLiteral("старая заметка")})));
    const QByteArray before = readBytes(path);

    // The emoji sits only in the memo, so the cells alone would encode; the memo text is checked
    // too.
    DayFileContent day = numberedDay(6, 2, {QStringLiteral("Заметка 😀")});
    const Status s = writeDayFile(path, day);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(hasCyrillic(s.message()));
    EXPECT_EQ(readBytes(path), before);
}

// Pairs the size a day is written with (fileSlots, fileClasses) with the size readDayFile is asked
// for (lessonSlots, visibleClasses).
struct BufferCase {
    const char *name;
    int fileSlots;
    int fileClasses;
    int lessonSlots;
    int visibleClasses;
};

class ReadDayFileSizes : public ::testing::TestWithParam<BufferCase> {};

// The buffer's cells layout is as follows: row 0 holds class names, rows 1..lessonSlots hold
// subjects, rows lessonSlots+1..2*lessonSlots hold rooms, and row 2*lessonSlots+1 is the memo row.
// Column 0 belongs to no class.
TEST_P(ReadDayFileSizes, FillsWhatBothHaveAndLeavesTheRestEmpty)
{
    const BufferCase &c = GetParam();
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("05.09.2024.ini"));
    ASSERT_TRUE(writeDayFile(path, numberedDay(c.fileSlots, c.fileClasses, {QStringLiteral("Заметка дня")})));

    const Result<DayFileBuffer> buffer = readDayFile(path, c.lessonSlots, c.visibleClasses);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();
    const StringTable &m = buffer->cells;
    // For lessonSlots 7 and visibleClasses 4 this means 16 rows, and every row except the memo row
    // has 5 columns.
    ASSERT_EQ(m.rowCount(), 2 * c.lessonSlots + 2);
    for (int r = 0; r <= 2 * c.lessonSlots; ++r)
        ASSERT_EQ(m.columnCount(r), c.visibleClasses + 1) << "row " << r;

    // Only the overlap of the file's size and the requested size is filled. A 10x6 file read as
    // 6x4 fills slots 1 to 6 of classes 1 to 4. A 6x3 file read as 9x5 leaves slots 7 to 9 and
    // classes 4 and 5 empty.
    const int rows = std::min(c.fileSlots, c.lessonSlots);
    const int columns = std::min(c.fileClasses, c.visibleClasses);
    for (int col = 0; col <= c.visibleClasses; ++col) {
        // Column 0 is never a class, so it must stay empty in every row.
        const bool stored = col >= 1 && col <= columns;
        EXPECT_EQ(m.cell(0, col), stored ? QStringLiteral("%1а").arg(col + 4) : QString()) << "class " << col;
        for (int i = 1; i <= c.lessonSlots; ++i) {
            const bool filled = stored && i <= rows;
            EXPECT_EQ(m.cell(i, col), filled ? subjectText(i, col) : QString()) << "slot " << i << " class " << col;
            EXPECT_EQ(m.cell(c.lessonSlots + i, col), filled ? roomText(i, col) : QString()) << "slot " << i << " class " << col;
        }
        // Column 1 of the memo row is left out of this check; the memo is checked through
        // memoLine() below.
        if (col != 1) {
            EXPECT_EQ(m.cell(2 * c.lessonSlots + 1, col), QString());
        }
    }
    // memoLine keeps the memo in file form, with its trailing '#', and memoLinesFromFileLine
    // splits it back into lines.
    EXPECT_EQ(buffer->memoLine(), QStringLiteral("Заметка дня#"));
    EXPECT_EQ(memoLinesFromFileLine(buffer->memoLine()), QStringList{QStringLiteral("Заметка дня")});
}

// NoClassesOnTheBoard asks for zero visible classes, so each row has only column 0 and the memo is
// the only data left. The last argument names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    DayFile, ReadDayFileSizes,
    ::testing::Values(BufferCase{"SameSize", 7, 4, 7, 4},
                      BufferCase{"FewerSlotsAndClassesInTheFile", 6, 3, 9, 5},
                      BufferCase{"MoreSlotsAndClassesInTheFile", 10, 6, 6, 4},
                      BufferCase{"MoreSlotsFewerClasses", 16, 2, 7, 5},
                      BufferCase{"SixteenSlots", 16, 3, 16, 3},
                      BufferCase{"NoClassesOnTheBoard", 6, 3, 6, 0}),
    [](const ::testing::TestParamInfo<BufferCase> &info) { return std::string(info.param.name); });

// The file declares 8 slots but is read with 6. The memo must still be found after the two subject
// rows and two room rows that the reader does not keep.
TEST(ReadDayFile, SavedWithEightSlotsReadWithSixGivesSlotsOneToSixAndTheMemo)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("06.09.2024.ini"));
    DayFileContent day = numberedDay(8, 3, {QStringLiteral("Линейка в 8:30")});
    ASSERT_TRUE(writeDayFile(path, day));

    const Result<DayFileBuffer> buffer = readDayFile(path, 6, 3);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();
    for (int i = 1; i <= 6; ++i) {
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(buffer->subject(i, c), subjectText(i, c));
            EXPECT_EQ(buffer->room(i, c), roomText(i, c));
        }
    }
    EXPECT_EQ(memoLinesFromFileLine(buffer->memoLine()), QStringList{QStringLiteral("Линейка в 8:30")});
}

// Three memo lines are joined into one file line, each followed by '#', and must split back into
// the same three lines.
TEST(ReadDayFile, AThreeLineMemoIsOneLineWithThreeHashesAndComesBackAsThreeLines)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("07.09.2024.ini"));
    const QStringList memo{QStringLiteral("Дежурный класс: 7б"), QStringLiteral("Педсовет в 15:00"),
                           QStringLiteral("Уроки по 40 минут")};
    ASSERT_TRUE(writeDayFile(path, numberedDay(6, 2, memo)));
    EXPECT_EQ(readWindows1251(path).last(),
              QStringLiteral("Дежурный класс: 7б#Педсовет в 15:00#Уроки по 40 минут#"));

    const Result<DayFileBuffer> buffer = readDayFile(path, 6, 2);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();
    EXPECT_EQ(memoLinesFromFileLine(buffer->memoLine()), memo);
}

// An empty memo must come back as an empty memoLine and no memo lines, not as one empty line.
TEST(ReadDayFile, AnEmptyMemoAndEmptyCellsReadBackEmpty)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("08.09.2024.ini"));
    DayFileContent day;
    day.classNames = {QStringLiteral("5а"), QStringLiteral("5б")};
    for (int i = 0; i < 6; ++i) {
        // Only slot 3 (i == 2) of class 2 has a lesson; every other cell is empty.
        day.subjects << QStringList{QString(), i == 2 ? QStringLiteral("Химия") : QString()};
        day.rooms << QStringList{QString(), i == 2 ? QStringLiteral("21") : QString()};
    }
    ASSERT_TRUE(writeDayFile(path, day));

    const Result<DayFileBuffer> buffer = readDayFile(path, 6, 2);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();
    EXPECT_EQ(buffer->subject(3, 2), QStringLiteral("Химия"));
    EXPECT_EQ(buffer->room(3, 2), QStringLiteral("21"));
    EXPECT_EQ(buffer->subject(3, 1), QString());
    EXPECT_EQ(buffer->memoLine(), QString());
    EXPECT_TRUE(memoLinesFromFileLine(buffer->memoLine()).isEmpty());
}

// A hand-written file with LF line endings and no memo line at all must still be read. Its single
// slot fills slot 1 of a 6-slot buffer.
TEST(ReadDayFile, AFileWrittenByHandWithLineFeedsAndWithoutAMemoLineIsRead)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("09.09.2024.ini"));
    writeWindows1251(path,
                     {QStringLiteral("ver.2.0"), QStringLiteral("1#2#"), QStringLiteral("5а#5б#"),
                      QStringLiteral("Алгебра#Физика#"), QStringLiteral("12#14#")},
                     "\n");
    const Result<DayFileBuffer> buffer = readDayFile(path, 6, 2);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();
    EXPECT_EQ(buffer->className(2), QStringLiteral("5б"));
    EXPECT_EQ(buffer->subject(1, 2), QStringLiteral("Физика"));
    EXPECT_EQ(buffer->room(1, 1), QStringLiteral("12"));
    EXPECT_EQ(buffer->memoLine(), QString());
}

// Each '#' ends one memo line, and text after the last '#' is dropped: "a##b#rest" gives a, an
// empty line and b. A line with no '#' comes back whole, and an empty string gives no lines.
TEST(DayFileMemoLines, SplitAtEachHashAndDropTheRestAfterTheLast)
{
    EXPECT_EQ(memoLinesFromFileLine(QStringLiteral("a#b#c#")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(memoLinesFromFileLine(QStringLiteral("a##b#rest")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_EQ(memoLinesFromFileLine(QStringLiteral("Одна строка без решетки")),
              QStringList{QStringLiteral("Одна строка без решетки")});
    EXPECT_TRUE(memoLinesFromFileLine(QString()).isEmpty());
}

struct DamagedCase {
    const char *name;
    // Raw file bytes for one damaged case; they are written as they are, without re-encoding.
    QByteArray bytes;  // Windows-1251
};

// Builds Windows-1251 file bytes with CR LF after each line. A line that cannot be encoded becomes
// "?", so the case still has bytes.
QByteArray cp1251Lines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += encodeWindows1251(line).value_or(QByteArray("?")) + "\r\n";
    return bytes;
}

class DayFileRefused : public ::testing::TestWithParam<DamagedCase> {};

// Both readers must refuse each damaged file with a Cyrillic message, and readDayFile's message
// must name the file. The file must keep its bytes. readDayFileForBoard is given a class table
// that matches the file's classes, so its refusal comes from the damage and not from the school.
TEST_P(DayFileRefused, WithAMessageAndTheFileUntouched)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("r_data/10.09.2024.ini"));
    writeBytes(path, GetParam().bytes);

    const Result<DayFileBuffer> read = readDayFile(path, 6, 2);
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(hasCyrillic(read.message())) << read.message().toStdString();
    EXPECT_TRUE(read.message().contains(QStringLiteral("10.09.2024.ini"))) << read.message().toStdString();
    EXPECT_EQ(readBytes(path), GetParam().bytes);

    ReferenceData reference;
    reference.classTable = classTable({QStringLiteral("5а"), QStringLiteral("5б")});
    const Result<DayFileBuffer> forBoard = readDayFileForBoard(path, 6, reference);
    ASSERT_FALSE(forBoard.ok());
    EXPECT_TRUE(hasCyrillic(forBoard.message())) << forBoard.message().toStdString();
    EXPECT_EQ(readBytes(path), GetParam().bytes);
}

// A valid 2-slot, 2-class day with a memo, 8 lines in all; each damaged case replaces one of its
// lines or cuts it short.
QStringList goodDay()
{
    return {QStringLiteral("ver.2.0"), QStringLiteral("2#2#"), QStringLiteral("5а#5б#"),
            QStringLiteral("Алгебра#Физика#"), QStringLiteral("Химия#ИЗО#"),
            QStringLiteral("1#2#"), QStringLiteral("3#4#"), QStringLiteral("заметка#")};
}

// The list is taken by value, so each case changes its own copy of goodDay().
QStringList withLine(QStringList lines, int index, const QString &line)
{
    lines[index] = line;
    return lines;
}

// The header must hold a positive slot count and a positive class count, each followed by '#'.
// "7#2#" needs 3 + 7 + 7 = 17 lines before the memo, but only 8 are present. The binary case
// passes the length 19 so the embedded zero bytes are kept.
INSTANTIATE_TEST_SUITE_P(
    DayFile, DayFileRefused,
    ::testing::Values(
        DamagedCase{"SecondLineNoNumbers", cp1251Lines(withLine(goodDay(), 1, QStringLiteral("два#два#")))},
        DamagedCase{"SecondLineNoSlotNumber", cp1251Lines(withLine(goodDay(), 1, QStringLiteral("#2#")))},
        DamagedCase{"SecondLineNoHash", cp1251Lines(withLine(goodDay(), 1, QStringLiteral("2")))},
        DamagedCase{"SecondLineOneHash", cp1251Lines(withLine(goodDay(), 1, QStringLiteral("2#")))},
        DamagedCase{"SecondLineNegative", cp1251Lines(withLine(goodDay(), 1, QStringLiteral("-2#2#")))},
        DamagedCase{"SecondLineEmpty", cp1251Lines(withLine(goodDay(), 1, QString()))},
        DamagedCase{"DeclaresNoSlots", cp1251Lines(withLine(goodDay(), 1, QStringLiteral("0#15#")))},
        DamagedCase{"DeclaresNoClasses", cp1251Lines(withLine(goodDay(), 1, QStringLiteral("2#0#")))},
        DamagedCase{"FewerLinesThanDeclared", cp1251Lines(withLine(goodDay(), 1, QStringLiteral("7#2#")))},
        DamagedCase{"CutAfterTheSubjects", cp1251Lines(goodDay().mid(0, 5))},
        DamagedCase{"OnlyTheVersion", cp1251Lines({QStringLiteral("ver.2.0")})},
        DamagedCase{"Empty", QByteArray()},
        DamagedCase{"Binary", QByteArray("ver.2.0\r\n2#2#\r\n\0\0\xff\0", 19)}),
    [](const ::testing::TestParamInfo<DamagedCase> &info) { return std::string(info.param.name); });

// An old-format file, with '|' separators and an "~end~" line, is refused by readDayFile and left
// unchanged; only readDayFileForBoard converts this format.
TEST(ReadDayFile, AFileOfTheOldFormatIsNotReadAsVersionTwo)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("11.09.2024.ini"));
    writeWindows1251(path, {QStringLiteral("1|Алгебра|"), QStringLiteral("12|"), QString(), QStringLiteral("~end~")});
    const QByteArray before = readBytes(path);
    const Result<DayFileBuffer> read = readDayFile(path, 6, 1);
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(readBytes(path), before);
}

// matchClassesByName returns (file class, board class) pairs of 1-based class numbers for names
// that appear in both. A class renamed after saving has no pair, so its board column gets nothing.
TEST(DayFileMatchClassesByName, ARenamedClassStaysEmptyAndTheOthersAreFilled)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("12.09.2024.ini"));
    DayFileContent day = numberedDay(6, 3, {});  // classes 5а, 6а, 7а
    ASSERT_TRUE(writeDayFile(path, day));
    const Result<DayFileBuffer> buffer = readDayFile(path, 6, 3);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();

    // 6а was renamed to 6в after saving.
    const StringTable classes = classTable({QStringLiteral("5а"), QStringLiteral("6в"), QStringLiteral("7а")});
    const QList<QPair<int, int>> pairs = matchClassesByName(*buffer, classes);
    EXPECT_EQ(pairs, (QList<QPair<int, int>>{{1, 1}, {3, 3}}));

    // What the board shows: the renamed class's column is empty, the others hold their lessons.
    QList<QStringList> board(6, QStringList(3));
    for (const auto &[fileClass, boardClass] : pairs) {
        for (int slot = 1; slot <= 6; ++slot)
            board[slot - 1][boardClass - 1] = buffer->subject(slot, fileClass);
    }
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(board[slot - 1][0], subjectText(slot, 1));
        EXPECT_EQ(board[slot - 1][1], QString());
        EXPECT_EQ(board[slot - 1][2], subjectText(slot, 3));
    }
}

// The file holds 6а, 5а and 7А (capital letter), and the board holds 5а, 6а and 7а. Names are
// matched wherever they stand, giving {1,2} and {2,1}. The comparison is case sensitive, so 7А
// gets no pair.
TEST(DayFileMatchClassesByName, FollowsNamesNotPositionsAndComparesExactly)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("13.09.2024.ini"));
    DayFileContent day = numberedDay(6, 3, {});
    day.classNames = {QStringLiteral("6а"), QStringLiteral("5а"), QStringLiteral("7А")};
    ASSERT_TRUE(writeDayFile(path, day));
    const Result<DayFileBuffer> buffer = readDayFile(path, 6, 3);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();

    const StringTable classes = classTable({QStringLiteral("5а"), QStringLiteral("6а"), QStringLiteral("7а")});
    EXPECT_EQ(matchClassesByName(*buffer, classes), (QList<QPair<int, int>>{{1, 2}, {2, 1}}));
}

// The file has four classes but is read with two visible classes, so only 5а and 6а are in the
// buffer. 8а on the board finds nothing, and 6а pairs file class 2 with board class 2.
TEST(DayFileMatchClassesByName, AFileWithMoreClassesThanTheBoardMatchesOnlyItsFirstClasses)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("14.09.2024.ini"));
    ASSERT_TRUE(writeDayFile(path, numberedDay(6, 4, {})));  // 5а 6а 7а 8а
    const Result<DayFileBuffer> buffer = readDayFile(path, 6, 2);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();
    const StringTable classes = classTable({QStringLiteral("8а"), QStringLiteral("6а")});
    EXPECT_EQ(matchClassesByName(*buffer, classes), (QList<QPair<int, int>>{{2, 2}}));
}

// In the old format each subject row starts with its slot number and fields end with '|'. Room
// rows follow, then the memo and "~end~". The file carries no class names, so the buffer takes
// them from the school's class table in its order. A subject of one space reads back empty, and
// slot 3 is empty because the file has only two subject rows.
TEST(DayFileReadForBoard, ConvertsAnOldFormatFileInMemoryAndLeavesItAsItIs)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("r_data/16.09.2024.ini"));
    writeWindows1251(path, {
                               QStringLiteral("1|Алгебра|Физика|"),
                               QStringLiteral("2|История| |"),
                               QStringLiteral("12|14|"),
                               QStringLiteral("21|с/з 1|"),
                               QStringLiteral("Экскурсия"),
                               QStringLiteral("~end~"),
                           });
    const QByteArray before = readBytes(path);
    ReferenceData reference;
    reference.classTable = classTable({QStringLiteral("5а"), QStringLiteral("5б")});

    const Result<DayFileBuffer> buffer = readDayFileForBoard(path, 6, reference);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();
    EXPECT_EQ(buffer->className(1), QStringLiteral("5а"));
    EXPECT_EQ(buffer->className(2), QStringLiteral("5б"));
    EXPECT_EQ(buffer->subject(1, 1), QStringLiteral("Алгебра"));
    EXPECT_EQ(buffer->subject(1, 2), QStringLiteral("Физика"));
    EXPECT_EQ(buffer->subject(2, 1), QStringLiteral("История"));
    EXPECT_EQ(buffer->subject(2, 2), QString());
    EXPECT_EQ(buffer->room(2, 2), QStringLiteral("с/з 1"));
    EXPECT_EQ(buffer->subject(3, 1), QString());
    EXPECT_EQ(memoLinesFromFileLine(buffer->memoLine()), QStringList{QStringLiteral("Экскурсия")});
    EXPECT_EQ(readBytes(path), before);

    // Against an empty class list (a refused import) it is refused, and still not touched.
    const Result<DayFileBuffer> noClasses = readDayFileForBoard(path, 6, ReferenceData());
    ASSERT_FALSE(noClasses.ok());
    EXPECT_TRUE(hasCyrillic(noClasses.message())) << noClasses.message().toStdString();
    EXPECT_EQ(readBytes(path), before);
}

// A current-format file with LF endings is read without being rewritten. Here the buffer has two
// visible classes for a one-class file read against a two-class school.
TEST(DayFileReadForBoard, ACurrentFormatFileIsNotRewritten)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("r_data/17.09.2024.ini"));
    writeWindows1251(path, {QStringLiteral("ver.2.0"), QStringLiteral("1#1#"), QStringLiteral("5а#"),
                            QStringLiteral("Алгебра#"), QStringLiteral("12#"), QStringLiteral("заметка#")},
                     "\n");
    const QByteArray before = readBytes(path);
    ReferenceData reference;
    reference.classTable = classTable({QStringLiteral("5а"), QStringLiteral("5б")});
    const Result<DayFileBuffer> buffer = readDayFileForBoard(path, 7, reference);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();
    EXPECT_EQ(buffer->subject(1, 1), QStringLiteral("Алгебра"));
    EXPECT_EQ(buffer->visibleClasses(), 2);
    EXPECT_EQ(readBytes(path), before);
}

// ---- a day file that does not belong to the school ----

struct SchoolFitCase {
    // Each case writes a day with these class names, puts subject and room into slot 1 of class 1,
    // and states whether readDayFileForBoard should accept it.
    const char *name;
    QStringList fileClasses;
    QString subject;  // of slot 1 in the first class
    QString room;
    bool accepted;
};

class DayFileForTheSchool : public ::testing::TestWithParam<SchoolFitCase> {};

// By the cases, the file is accepted when at least one of its class names equals a school class
// exactly and each cell fits what can be typed. A subject may have up to 20 characters or be any
// subject in subjectIndex. A room may have up to 10 characters or be any name in roomNames. An
// accepted file keeps its cells as written.
TEST_P(DayFileForTheSchool, IsReadOnlyWhenItsClassesAndCellsCouldComeFromTheEditor)
{
    const SchoolFitCase &c = GetParam();
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("r_data/18.09.2024.ini"));
    // The day gets as many classes as the case names and then takes those names; only slot 1 of
    // class 1 is overwritten.
    DayFileContent day = numberedDay(6, int(c.fileClasses.size()), {});
    day.classNames = c.fileClasses;
    day.subjects[0][0] = c.subject;
    day.rooms[0][0] = c.room;
    ASSERT_TRUE(writeDayFile(path, day));
    const QByteArray before = readBytes(path);

    ReferenceData reference;
    reference.classTable = classTable({QStringLiteral("5а"), QStringLiteral("6а")});
    // These two entries make a 25-character subject and a 16-character room legal only because
    // they match exactly.
    reference.subjectIndex.subjects = {QStringLiteral("Изобразительное искусство")};  // 25 characters
    reference.roomNames = {QStringLiteral("Спортзал большой")};                         // 16 characters

    const Result<DayFileBuffer> buffer = readDayFileForBoard(path, 6, reference);
    EXPECT_EQ(buffer.ok(), c.accepted) << buffer.message().toStdString();
    if (buffer.ok()) {
        EXPECT_EQ(buffer->subject(1, 1), c.subject);
        EXPECT_EQ(buffer->room(1, 1), c.room);
    } else {
        EXPECT_TRUE(buffer.message().contains(QStringLiteral("18.09.2024.ini"))) << buffer.message().toStdString();
    }
    EXPECT_EQ(readBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    DayFile, DayFileForTheSchool,
    ::testing::Values(
        SchoolFitCase{"OneClassOfTheSchool", {QStringLiteral("5а"), QStringLiteral("9в")}, QStringLiteral("Алгебра"),
                      QStringLiteral("12"), true},
        SchoolFitCase{"ClassesInAnotherCase", {QStringLiteral("5А"), QStringLiteral("6А")}, QStringLiteral("Алгебра"),
                      QStringLiteral("12"), false},
        SchoolFitCase{"ClassesOfAnotherSchool", {QStringLiteral("1a"), QStringLiteral("2b")}, QStringLiteral("Алгебра"),
                      QStringLiteral("12"), false},
        SchoolFitCase{"TwentyCharacterSubject", {QStringLiteral("5а")}, QString(20, QChar(u'ж')), QStringLiteral("12"), true},
        SchoolFitCase{"SubjectLongerThanOneCanType", {QStringLiteral("5а")}, QString(21, QChar(u'ж')),
                      QStringLiteral("12"), false},
        SchoolFitCase{"LongSubjectOfTheLoad", {QStringLiteral("5а")}, QStringLiteral("Изобразительное искусство"),
                      QStringLiteral("12"), true},
        SchoolFitCase{"TenCharacterRoom", {QStringLiteral("5а")}, QStringLiteral("Алгебра"), QStringLiteral("1234567890"), true},
        SchoolFitCase{"RoomLongerThanOneCanType", {QStringLiteral("5а")}, QStringLiteral("Алгебра"),
                      QStringLiteral("12345678901"), false},
        SchoolFitCase{"LongRoomOfTheRoomList", {QStringLiteral("5а")}, QStringLiteral("Алгебра"),
                      QStringLiteral("Спортзал большой"), true},
        SchoolFitCase{"HugeCell", {QStringLiteral("5а")}, QString(1 << 20, QChar(u'x')), QStringLiteral("12"), false}),
    [](const ::testing::TestParamInfo<SchoolFitCase> &info) { return std::string(info.param.name); });

// ---- a school whose classes cannot take the day's lessons by name ----

struct UnfitSchoolCase {
    // A school whose class list cannot take the day's lessons by name, and the part of the refusal
    // message that must say why.
    const char *name;
    QStringList schoolClasses;
    QString reason;
};

class DayFileForAnUnfitSchool : public ::testing::TestWithParam<UnfitSchoolCase> {};

// The file itself is valid, with classes 5а and 6а and a memo, so the refusal comes only from the
// school's class list. The message must name the file and contain the reason.
TEST_P(DayFileForAnUnfitSchool, IsRefusedWithTheReasonAndLeftAsItIs)
{
    const UnfitSchoolCase &c = GetParam();
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("r_data/21.09.2024.ini"));
    ASSERT_TRUE(writeDayFile(path, numberedDay(6, 2, {QStringLiteral("заметка")})));
    const QByteArray before = readBytes(path);
    ReferenceData reference;
    reference.classTable = classTable(c.schoolClasses);

    const Result<DayFileBuffer> buffer = readDayFileForBoard(path, 6, reference);
    ASSERT_FALSE(buffer.ok());
    EXPECT_TRUE(buffer.message().contains(QStringLiteral("21.09.2024.ini"))) << buffer.message().toStdString();
    EXPECT_TRUE(buffer.message().contains(c.reason)) << buffer.message().toStdString();
    EXPECT_EQ(readBytes(path), before);
}

// An empty class list is refused, and so is any name that occurs twice. This holds even when the
// duplicate, 7б here, is not a class of the file.
INSTANTIATE_TEST_SUITE_P(
    DayFile, DayFileForAnUnfitSchool,
    ::testing::Values(
        UnfitSchoolCase{"NoClasses", {}, QStringLiteral("в школе нет ни одного класса")},
        UnfitSchoolCase{"TwoClassesOfANameOfTheFile", {QStringLiteral("5а"), QStringLiteral("6а"), QStringLiteral("5а")},
                        QStringLiteral("два класса с названием «5а»")},
        UnfitSchoolCase{"TwoClassesOfAnotherName", {QStringLiteral("5а"), QStringLiteral("7б"), QStringLiteral("7б")},
                        QStringLiteral("два класса с названием «7б»")}),
    [](const ::testing::TestParamInfo<UnfitSchoolCase> &info) { return std::string(info.param.name); });

// Classes the school lacks do not stop the read: all four file classes are read, so visibleClasses
// is 4. fileClassesNotInSchool gives the 1-based file classes with no exact name match. That is
// class 2, whose last letter is Latin and not Cyrillic, and class 4 (7а).
TEST(DayFileReadForBoard, ReadsEveryClassOfTheFileAndTellsThoseTheSchoolLacks)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("r_data/22.09.2024.ini"));
    DayFileContent day = numberedDay(6, 4, {});
    day.classNames = {QStringLiteral("5а"), QStringLiteral("5a"), QStringLiteral("6а"), QStringLiteral("7а")};
    ASSERT_TRUE(writeDayFile(path, day));
    ReferenceData reference;
    reference.classTable = classTable({QStringLiteral("5а"), QStringLiteral("6а")});

    const Result<DayFileBuffer> buffer = readDayFileForBoard(path, 6, reference);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();
    ASSERT_EQ(buffer->visibleClasses(), 4);
    EXPECT_EQ(buffer->className(4), QStringLiteral("7а"));
    EXPECT_EQ(buffer->subject(6, 4), subjectText(6, 4));
    EXPECT_EQ(buffer->room(6, 4), roomText(6, 4));
    EXPECT_EQ(fileClassesNotInSchool(*buffer, reference.classTable), (QList<int>{2, 4}));
    // Only the two classes the school has are paired; file class 3 (6а) goes to board class 2.
    EXPECT_EQ(matchClassesByName(*buffer, reference.classTable), (QList<QPair<int, int>>{{1, 1}, {3, 2}}));
}

// readStoredDayShape reports the stored class names and the last slot holding any subject or room.
// Slots 7 to 9 are cleared, and slot 8 then gets only a room, so the answer is 8 and not 6 or 9.
TEST(DayFileStoredShape, NamesEveryClassAndTheLastSlotWithALesson)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("r_data/23.09.2024.ini"));
    DayFileContent day = numberedDay(9, 3, {});
    for (int i = 7; i <= 9; ++i) {
        day.subjects[i - 1] = QStringList(3);
        day.rooms[i - 1] = QStringList(3);
    }
    // Index [7][1] is slot 8, class 2.
    day.rooms[7][1] = QStringLiteral("12");  // only a room in slot 8
    ASSERT_TRUE(writeDayFile(path, day));

    const std::optional<StoredDayShape> shape = readStoredDayShape(path);
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->classNames, day.classNames);
    EXPECT_EQ(shape->lastSlotWithLesson, 8);

    // A file that does not exist gives no shape, and so does an old-format file.
    EXPECT_FALSE(readStoredDayShape(folder.file(QStringLiteral("r_data/24.09.2024.ini"))).has_value());
    writeWindows1251(path, {QStringLiteral("1|Алгебра|"), QStringLiteral("12|"), QString(), QStringLiteral("~end~")});
    EXPECT_FALSE(readStoredDayShape(path).has_value()) << "an old-format file is kept by the save anyway";
}

// With PreviousDayFile::Keep, the existing current-format file is copied to path + ".old-" +
// today's date (dd.MM.yyyy) before it is overwritten. The new day has two classes, so class 3
// reads back empty.
TEST(DayFileWrite, ACurrentFormatFileIsKeptBesideWhenTheSaverAsks)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("r_data/25.09.2024.ini"));
    ASSERT_TRUE(writeDayFile(path, numberedDay(6, 3, {})));
    const QByteArray previous = readBytes(path);
    // The backup name uses the current date at run time, as writeDayFile is expected to.
    const QString backup = path + QStringLiteral(".old-") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

    ASSERT_TRUE(writeDayFile(path, numberedDay(6, 2, {}), PreviousDayFile::Keep));
    EXPECT_EQ(readBytes(backup), previous);
    EXPECT_EQ(readDayFile(path, 6, 3)->className(2), QStringLiteral("6а"));
    EXPECT_TRUE(readDayFile(path, 6, 3)->className(3).isEmpty());
}

// A memo line is held to kLongestMemoLine like a cell to what one can type: a longer one is damage.
TEST(DayFileReadForBoard, AMemoLineLongerThanAMemoHoldsIsRefusedAndTheFileKept)
{
    // The first case is exactly at kLongestMemoLine, the second is one character over, and the
    // third is 8M characters.
    const struct {
        QStringList memo;
        bool accepted;
    } cases[] = {
        {{QStringLiteral("Экскурсия"), QString(kLongestMemoLine, QChar(u'ж'))}, true},
        {{QStringLiteral("Экскурсия"), QString(kLongestMemoLine + 1, QChar(u'ж'))}, false},
        {{QString(8 << 20, QLatin1Char('x'))}, false},
    };
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("r_data/18.09.2024.ini"));
    ReferenceData reference;
    reference.classTable = classTable({QStringLiteral("5а")});
    for (const auto &c : cases) {
        // Each case is traced by the length of its last memo line.
        SCOPED_TRACE(c.memo.last().size());
        ASSERT_TRUE(writeDayFile(path, numberedDay(6, 1, c.memo)));
        const QByteArray before = readBytes(path);
        const Result<DayFileBuffer> buffer = readDayFileForBoard(path, 6, reference);
        EXPECT_EQ(buffer.ok(), c.accepted) << buffer.message().left(300).toStdString();
        if (buffer.ok()) {
            EXPECT_EQ(memoLinesFromFileLine(buffer->memoLine()), c.memo);
        } else {
            EXPECT_TRUE(buffer.message().contains(QStringLiteral("18.09.2024.ini"))) << buffer.message().toStdString();
            // The message must give the length of the refused memo line; for the 8M case that is
            // the number, not the text.
            EXPECT_TRUE(buffer.message().contains(QStringLiteral("заметки длиной %1 символов").arg(c.memo.last().size())))
                << buffer.message().left(300).toStdString();
            // The message stays under 300 characters, so even an 8M-character line is not copied
            // into it.
            EXPECT_LT(buffer.message().size(), 300);
        }
        EXPECT_EQ(readBytes(path), before);
    }
}

// ---- saving over an old file, and what killed saves leave ----

TEST(DayFileWrite, AnOldFormatFileIsKeptBesideUnderTodaysDateBeforeTheFirstSave)
{
    // The first save over an old-format file keeps the old bytes beside it under today's date. A
    // later save over a current-format file makes no copy. A second old-format file saved on the
    // same day goes to the backup name plus "-2", and the first backup keeps its bytes.
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("r_data/19.09.2024.ini"));
    writeWindows1251(path, {QStringLiteral("1|Алгебра|"), QStringLiteral("12|"), QString(), QStringLiteral("~end~")});
    const QByteArray old = readBytes(path);
    const QString backup = path + QStringLiteral(".old-") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

    ASSERT_TRUE(writeDayFile(path, numberedDay(6, 1, {})));
    EXPECT_EQ(readWindows1251(path).first(), QStringLiteral("ver.2.0"));
    EXPECT_EQ(readBytes(backup), old);

    // A file of the current format is replaced without a copy.
    ASSERT_TRUE(writeDayFile(path, numberedDay(6, 2, {})));
    // Only the day file and one backup exist after the second save, which shows that replacing a
    // current-format file left no copy.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("r_data"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("19.09.2024.ini"), QFileInfo(backup).fileName()}));

    // A second old file of the same date on the same day gets a copy of its own.
    writeWindows1251(path, {QStringLiteral("1|Физика|"), QStringLiteral("14|"), QString(), QStringLiteral("~end~")});
    const QByteArray second = readBytes(path);
    ASSERT_TRUE(writeDayFile(path, numberedDay(6, 1, {})));
    EXPECT_EQ(readBytes(backup), old);
    // The first backup name is already taken, so the second old file gets the "-2" suffix instead
    // of overwriting it.
    EXPECT_EQ(readBytes(backup + QStringLiteral("-2")), second);
}

}  // namespace
