/*
 * Tests the school generator, called directly through generateSchool and through
 * generateSchoolCommand, by loading each written folder back with loadSchool. The parameterised
 * test generates several sizes and checks three things: every name against its pattern and the
 * character rules, that each class's lessons fill slots from 1 without holes, and that no teacher
 * meets two classes in one slot. It also checks that each of the five day files repeats its
 * weekday's grid. Further tests check that a seed reproduces the same school, and that bad sizes
 * or a folder with a database are refused without writing. Others check that a demo database name
 * loads and that the gap-free option gives a week with no teacher gaps.
 */
#include "CommandRun.h"
#include "Commands.h"
#include "SchoolGenerator.h"

#include "analysis/BoardSession.h"
#include "analysis/ClashReport.h"
#include "analysis/Gaps.h"

#include "storage/DayFile.h"
#include "storage/SchoolLoader.h"

#include "model/DateText.h"
#include "model/NameTables.h"
#include "model/TextRules.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::readBytes;
using timetable::test::TempFolder;

namespace {

// A plain 12-class, 7-slot school must load with exactly those counts.
TEST(GenerateSchool, WritesAFolderThatLoads)
{
    TempFolder folder;
    SchoolGeneratorOptions options;
    options.classes = 12;
    options.slots = 7;
    const Result<GeneratedSchoolSummary> summary = generateSchool(folder.path(), options);
    ASSERT_TRUE(summary.ok()) << summary.message().toStdString();
    const Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_EQ(school->reference.classCount(), 12);
    EXPECT_EQ(school->counters.lessonSlots, 7);
}

// The teachers of a cell as the clash search finds them: every teacher whose load in that
// class holds the subject.
QStringList teachersOf(const ReferenceData &reference, int classIndex, const QString &subject)
{
    // A teacher counts when splitLoadEntry of their load in the class holds the subject. The class
    // index is 0-based here, while grid columns start at 1, so callers pass c - 1.
    QStringList teachers;
    for (int t = 0; t < reference.teacherCount(); ++t) {
        if (splitLoadEntry(reference.loadEntry(t, classIndex)).contains(subject))
            teachers << reference.teacherName(t);
    }
    return teachers;
}

void expectPermittedName(const QString &text, const char *what)
{
    // Generated names must pass hasForbiddenCharacters and hold neither case of the letter ё.
    EXPECT_FALSE(hasForbiddenCharacters(text)) << what << ": " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ё")) || text.contains(QStringLiteral("Ё")))
        << what << ": " << text.toStdString();
}

// Each size carries its own fixed seed, so any failure repeats.
struct SchoolSize {
    int classes;
    int slots;
    std::uint64_t seed;
};

class GenerateSchoolSizes : public ::testing::TestWithParam<SchoolSize> {};

TEST_P(GenerateSchoolSizes, GivesALoadableSchoolWithAWeekWithoutClashesOrHoles)
{
    const SchoolSize &size = GetParam();
    TempFolder folder;
    SchoolGeneratorOptions options;
    options.classes = size.classes;
    options.slots = size.slots;
    options.seed = size.seed;
    const Result<GeneratedSchoolSummary> summary = generateSchool(folder.path(), options);
    ASSERT_TRUE(summary.ok()) << summary.message().toStdString();
    EXPECT_EQ(summary->classes, size.classes);
    // Five day files, one for each weekday from Monday to Friday.
    EXPECT_EQ(summary->dayFiles, 5);

    const Result<SchoolData> loaded = loadSchool(folder.path());
    ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
    const SchoolData &school = *loaded;
    const ReferenceData &reference = school.reference;
    // A generated school must load without a single warning.
    EXPECT_TRUE(school.warnings.isEmpty()) << school.warnings.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(reference.classCount(), size.classes);
    EXPECT_EQ(school.counters.lessonSlots, size.slots);
    EXPECT_EQ(school.counters.visibleClasses, size.classes);
    // The counts in the summary must match what loads back.
    EXPECT_EQ(reference.teacherCount(), summary->teachers);
    EXPECT_EQ(reference.subjectIndex.count, summary->subjects);
    EXPECT_EQ(reference.roomNames.size(), summary->rooms);
    EXPECT_GE(school.settings.passes, 1);
    EXPECT_LE(school.settings.passes, 40);

    // Names: classes like "5а", teachers "Фамилия И.О.", only permitted characters, all distinct.
    const QRegularExpression className(QStringLiteral("^([1-9]|10|11)[а-я]$"));
    const QRegularExpression teacherName(QStringLiteral("^[А-Я][а-я]+ [А-Я]\\.[А-Я]\\.$"));
    QSet<QString> classNames;
    for (int k = 0; k < reference.classCount(); ++k) {
        const QString name = reference.className(k);
        EXPECT_TRUE(className.match(name).hasMatch()) << name.toStdString();
        expectPermittedName(name, "class");
        classNames.insert(name);
    }
    // Each name goes into a set, so any duplicate leaves the set smaller than the count.
    EXPECT_EQ(classNames.size(), size.classes);
    QSet<QString> teacherNames;
    for (int t = 0; t < reference.teacherCount(); ++t) {
        const QString name = reference.teacherName(t);
        EXPECT_TRUE(teacherName.match(name).hasMatch()) << name.toStdString();
        expectPermittedName(name, "teacher");
        teacherNames.insert(name);
    }
    EXPECT_EQ(teacherNames.size(), reference.teacherCount());
    for (const QString &subject : reference.subjectIndex.subjects)
        expectPermittedName(subject, "subject");
    for (const QString &room : reference.roomNames) {
        expectPermittedName(room, "room");
        // '/' joins the rooms of groups in a grid cell, so a room name containing it could not be
        // split back.
        EXPECT_FALSE(room.contains(QLatin1Char('/'))) << "a room name with the group separator: " << room.toStdString();
    }
    // There must be at least one blocked-subject row, and column 1 of each row must name a known
    // subject.
    ASSERT_GT(school.blockedSubjects.rowCount(), 0);
    for (int i = 0; i < school.blockedSubjects.rowCount(); ++i)
        EXPECT_GE(reference.subjectIndex.indexOf(school.blockedSubjects.cell(i, 1)), 0);

    int lessons = 0;
    // All seven weekdays are checked. Grid rows and columns are 1-based, while className takes a
    // 0-based index.
    for (int d = 1; d <= 7; ++d) {
        const GridDay &day = school.grid.day(d);
        for (int c = 1; c <= size.classes; ++c) {
            // Lessons fill slots 1..L, nothing after.
            int length = 0;
            // length counts filled slots from slot 1 up to the first empty one, and every later
            // slot must be empty in both subjects and rooms. With 6 slots and lessons in 1–4 and
            // 6, length is 4 and slot 6 is reported as a hole.
            while (length < size.slots && !day.subjects.cell(length + 1, c).isEmpty())
                ++length;
            for (int slot = length + 1; slot <= size.slots; ++slot) {
                EXPECT_EQ(day.subjects.cell(slot, c), QString())
                    << "hole: weekday " << d << " class " << reference.className(c - 1).toStdString() << " slot " << slot;
                EXPECT_EQ(day.rooms.cell(slot, c), QString());
            }
            // Weekdays 6 and 7 must have no lessons at all.
            if (d >= 6) {
                EXPECT_EQ(length, 0) << "weekend lesson in class " << c;
            }
            // The lengths are summed for the gridLessons check below. A lesson after a hole is not
            // counted, so a hole also shows up there.
            lessons += length;
        }
        // No teacher in two classes of one slot.
        for (int slot = 1; slot <= size.slots; ++slot) {
            // Built fresh for each slot, this maps every teacher to the first class seen. A
            // teacher found again in another class of the slot is a clash.
            QHash<QString, int> classOfTeacher;
            for (int c = 1; c <= size.classes; ++c) {
                const QString subject = day.subjects.cell(slot, c);
                if (subject.isEmpty())
                    continue;
                expectPermittedName(subject, "grid subject");
                expectPermittedName(day.rooms.cell(slot, c), "grid room");
                // A room cell is one room, or the rooms of the groups joined by "/".
                for (const QString &room : day.rooms.cell(slot, c).split(QLatin1Char('/')))
                    EXPECT_TRUE(reference.roomNames.contains(room)) << "unknown room " << room.toStdString();
                // Teachers are found the way the clash search finds them. A teacher whose load
                // holds the subjects of two classes in one slot therefore counts as a clash.
                const QStringList teachers = teachersOf(reference, c - 1, subject);
                EXPECT_FALSE(teachers.isEmpty()) << "no teacher for " << subject.toStdString();
                for (const QString &t : teachers) {
                    const auto it = classOfTeacher.constFind(t);
                    EXPECT_TRUE(it == classOfTeacher.constEnd())
                        << "clash: weekday " << d << " slot " << slot << " teacher " << t.toStdString() << " in classes "
                        << (it == classOfTeacher.constEnd() ? 0 : *it) << " and " << c;
                    classOfTeacher.insert(t, c);
                }
            }
        }
    }
    EXPECT_EQ(lessons, summary->gridLessons);

    // Five day files, Monday to Friday, each the grid of its weekday.
    const QStringList dayFiles = QDir(folder.file(QStringLiteral("r_data"))).entryList({QStringLiteral("*.ini")}, QDir::Files);
    EXPECT_EQ(dayFiles.size(), 5);
    for (int d = 0; d < 5; ++d) {
        const QDate date = options.firstDay.addDays(d);
        // Grid day d + 1 is compared with the file dated firstDay + d, so the default first day
        // must be a Monday.
        ASSERT_EQ(weekdayNumber(date), d + 1);
        const QString path = folder.file(dayFileName(date));
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        // Each day file is read with the generated sizes. Every class name, subject and room must
        // equal the loaded grid of that weekday.
        const Result<DayFileBuffer> buffer = readDayFile(path, size.slots, size.classes);
        ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();
        const GridDay &day = school.grid.day(d + 1);
        for (int c = 1; c <= size.classes; ++c) {
            ASSERT_EQ(buffer->className(c), reference.className(c - 1));
            for (int slot = 1; slot <= size.slots; ++slot) {
                ASSERT_EQ(buffer->subject(slot, c), day.subjects.cell(slot, c)) << d << " " << slot << " " << c;
                ASSERT_EQ(buffer->room(slot, c), day.rooms.cell(slot, c)) << d << " " << slot << " " << c;
            }
        }
        // Every day file must carry a non-empty memo line.
        EXPECT_FALSE(memoLinesFromFileLine(buffer->memoLine()).isEmpty());
    }
}

// The 200-class school is generated once: it is the slowest case by far.
INSTANTIATE_TEST_SUITE_P(GenerateSchool, GenerateSchoolSizes,
                         ::testing::Values(SchoolSize{10, 6, 1}, SchoolSize{10, 16, 5}, SchoolSize{30, 16, 2},
                                           SchoolSize{45, 9, 11}, SchoolSize{200, 16, 3}),
                         [](const ::testing::TestParamInfo<SchoolSize> &info) {
                             // Test names look like "10Classes6Slots". The seed is not part of the
                             // name, and gtest needs unique names, so no two sizes may share both
                             // classes and slots.
                             return std::to_string(info.param.classes) + "Classes" + std::to_string(info.param.slots)
                                 + "Slots";
                         });

// Every file of the folder except the database, whose bytes may differ by SQLite's own
// bookkeeping; the database is compared by its contents.
QMap<QString, QByteArray> dayFileBytes(const QString &folder)
{
    // Reads only the files directly inside r_data, keyed by file name.
    QMap<QString, QByteArray> files;
    const QDir dir(QDir(folder).filePath(QStringLiteral("r_data")));
    for (const QString &name : dir.entryList(QDir::Files))
        files.insert(name, readBytes(dir.filePath(name)));
    return files;
}

// What generateAndRead keeps for comparing: the day-file bytes, the loaded class, load and room
// tables, and the subject table of each weekday.
struct Snapshot {
    QMap<QString, QByteArray> dayFiles;
    StringTable classes;
    StringTable load;
    QStringList rooms;
    StringTable grid[7];
};

// The sizes are fixed, so only the seed varies. If loading fails, the snapshot holds just the
// day-file bytes, and the EXPECT has already recorded the failure.
Snapshot generateAndRead(const QString &folder, std::uint64_t seed)
{
    SchoolGeneratorOptions options;
    options.classes = 11;
    options.slots = 7;
    options.seed = seed;
    const Result<GeneratedSchoolSummary> summary = generateSchool(folder, options);
    EXPECT_TRUE(summary.ok()) << summary.message().toStdString();
    Snapshot snapshot;
    snapshot.dayFiles = dayFileBytes(folder);
    const Result<SchoolData> school = loadSchool(folder);
    EXPECT_TRUE(school.ok()) << school.message().toStdString();
    if (!school)
        return snapshot;
    snapshot.classes = school->reference.classTable;
    snapshot.load = school->reference.loadTable;
    snapshot.rooms = school->reference.roomNames;
    for (int d = 1; d <= 7; ++d)
        snapshot.grid[d - 1] = school->grid.day(d).subjects;
    return snapshot;
}

TEST(GenerateSchool, TheSameSeedGivesTheSameSchoolAnotherSeedAnotherGrid)
{
    TempFolder first;
    TempFolder second;
    TempFolder third;
    const Snapshot a = generateAndRead(first.path(), 42);
    const Snapshot b = generateAndRead(second.path(), 42);
    const Snapshot c = generateAndRead(third.path(), 43);

    EXPECT_EQ(a.dayFiles.size(), 5);
    // Generation from the same seed must give identical day-file bytes and identical loaded
    // tables. The database is compared through what loads from it.
    EXPECT_EQ(a.dayFiles, b.dayFiles);
    EXPECT_EQ(a.classes, b.classes);
    EXPECT_EQ(a.load, b.load);
    EXPECT_EQ(a.rooms, b.rooms);
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(a.grid[d], b.grid[d]) << "weekday " << d + 1;

    // Another seed must change the day-file bytes and at least one grid of Monday to Friday.
    EXPECT_NE(a.dayFiles, c.dayFiles);
    bool gridDiffers = false;
    for (int d = 0; d < 5; ++d)
        gridDiffers = gridDiffers || !(a.grid[d] == c.grid[d]);
    EXPECT_TRUE(gridDiffers);
}

TEST(GenerateSchool, RefusesSizesOutsideTheRangeAndCreatesNothing)
{
    TempFolder folder;
    const struct {
        int classes;
        int slots;
    } cases[] = {{0, 7}, {201, 7}, {10, 5}, {10, 17}, {-3, 7}};
    for (const auto &c : cases) {
        SchoolGeneratorOptions options;
        options.classes = c.classes;
        options.slots = c.slots;
        const QString out = folder.file(QStringLiteral("school_%1_%2").arg(c.classes).arg(c.slots));
        const Result<GeneratedSchoolSummary> summary = generateSchool(out, options);
        EXPECT_FALSE(summary.ok()) << c.classes << " " << c.slots;
        EXPECT_FALSE(summary.message().isEmpty());
        // A refusal must not even create the output folder.
        EXPECT_FALSE(QFileInfo::exists(out)) << out.toStdString();
    }
}

TEST(GenerateSchool, RefusesAFolderThatHasADatabaseAndLeavesItAlone)
{
    TempFolder folder;
    SchoolGeneratorOptions options;
    options.classes = 10;
    options.slots = 6;
    ASSERT_TRUE(generateSchool(folder.path(), options).ok());
    // The bytes of the database and the day files are kept so they can be compared after the
    // second run.
    const QByteArray database = readBytes(folder.file(QStringLiteral("data.bcs")));
    const QMap<QString, QByteArray> days = dayFileBytes(folder.path());

    // A different seed makes sure an overwrite would change the bytes.
    options.seed = 99;
    const Result<GeneratedSchoolSummary> again = generateSchool(folder.path(), options);
    ASSERT_FALSE(again.ok());
    EXPECT_TRUE(again.message().contains(QStringLiteral("data.bcs"))) << again.message().toStdString();
    EXPECT_EQ(readBytes(folder.file(QStringLiteral("data.bcs"))), database);
    EXPECT_EQ(dayFileBytes(folder.path()), days);
}

TEST(GenerateSchool, ADemoDatabaseIsWhatStartUpChooses)
{
    TempFolder folder;
    SchoolGeneratorOptions options;
    options.classes = 15;
    options.slots = 7;
    // Only dataDemo.bcs is written, and loadSchool must still find and load the school with the
    // requested sizes.
    options.databaseName = QStringLiteral("dataDemo.bcs");
    ASSERT_TRUE(generateSchool(folder.path(), options).ok());
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("data.bcs"))));
    const Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_EQ(school->reference.classCount(), 15);
    EXPECT_EQ(school->counters.lessonSlots, 7);
}

}  // namespace

namespace {

// The teacher gaps and clashes of each school day of the folder, and whether every class's day
// starts at slot 1 without a hole.
struct WeekCheck {
    int gaps = 0;
    int clashes = 0;
    // compact stays true only if every class of every day has at least one lesson and no lesson
    // after its first empty slot.
    bool compact = true;
};

// Shows each of the five days from the default options' first day. generateSchoolCommand is called
// without a first day, so these are the generated dates. Gaps and clashes are summed over the
// week.
WeekCheck checkWeek(const QString &folder)
{
    WeekCheck week;
    Result<SchoolData> school = loadSchool(folder);
    EXPECT_TRUE(school.ok()) << school.message().toStdString();
    if (!school)
        return week;
    SilentDialog dialog;
    BoardSession session(*school, dialog);
    for (int d = 0; d < 5; ++d) {
        EXPECT_TRUE(session.showDate(SchoolGeneratorOptions().firstDay.addDays(d)).ok());
        const Board &board = session.board();
        week.gaps += gapTotal(board);
        week.clashes += int(teacherClashes(board).size());
        for (int c = 1; c <= board.classCount(); ++c) {
            // last counts filled slots from slot 1. With 8 slots and lessons in 1–5, last is 5 and
            // slots 6–8 must be empty; a class with no lesson sets last to 0, and that also clears
            // compact.
            int last = 0;
            while (last < board.slotCount() && !board.cell(last + 1, c).subject.isEmpty())
                ++last;
            for (int i = last + 1; i <= board.slotCount(); ++i)
                week.compact = week.compact && board.cell(i, c).subject.isEmpty();
            week.compact = week.compact && last > 0;
        }
    }
    return week;
}

}  // namespace

TEST(GenerateSchool, AGapFreeWeekLeavesNoTeacherAGapOnAnyDay)
{
    for (const QString &classes : {QStringLiteral("12"), QStringLiteral("40")}) {
        TempFolder planted;
        TempFolder ordinary;
        // Both folders get the same size, slots and seed, and only the first also gets --gap-free.
        const QStringList args{QStringLiteral("--classes"), classes, QStringLiteral("--slots"), QStringLiteral("8"),
                               QStringLiteral("--seed"), QStringLiteral("4")};
        ASSERT_EQ(test::runCommand(generateSchoolCommand, QStringList{QStringLiteral("--out"), planted.path(),
                                                                      QStringLiteral("--gap-free")} + args)
                      .code,
                  kExitOk);
        ASSERT_EQ(test::runCommand(generateSchoolCommand, QStringList{QStringLiteral("--out"), ordinary.path()} + args).code,
                  kExitOk);
        const WeekCheck gapFree = checkWeek(planted.path());
        EXPECT_EQ(gapFree.gaps, 0) << classes.toStdString();
        EXPECT_EQ(gapFree.clashes, 0) << classes.toStdString();
        EXPECT_TRUE(gapFree.compact) << classes.toStdString();
        const WeekCheck usual = checkWeek(ordinary.path());
        // The ordinary week must have gaps, so the zero above comes from the option. Both weeks
        // must still be clash-free and compact.
        EXPECT_GT(usual.gaps, 0) << "an ordinary week has gaps: " << classes.toStdString();
        EXPECT_EQ(usual.clashes, 0);
        EXPECT_TRUE(usual.compact);
    }
}
