// "timetable-cli arrange" on a generated school whose day (or grid weekday) has its lessons
// shuffled inside each class, the automatically locked lessons left where they are.

#include "Commands.h"
#include "SchoolGenerator.h"

#include "model/DateText.h"
#include "storage/SchoolLoader.h"
#include "storage/SettingsStore.h"
#include "storage/WeekGridStore.h"

#include "TestFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

using namespace timetable;
using timetable::test::readBytes;
using timetable::test::readWindows1251;
using timetable::test::TempFolder;
using timetable::test::writeWindows1251;

namespace {

constexpr int kClasses = 10;
constexpr int kSlots = 6;
// Used with dayFileName to find the day file, so kDayText must name the same day in the form the
// command line takes.
const QDate kDay(2026, 9, 8);  // a Tuesday of the generated week
const QString kDayText = QStringLiteral("08.09.2026");
// Grid weekday index for the same weekday as kDay. It is passed to grid.day and, as text, to
// --weekday.
constexpr int kTuesday = 2;

// These subjects count as automatically locked. shuffled and shuffleWeek never move them, and
// expectSameLessonsAndLockedPlaces requires that they stay in place. An empty subject never counts
// as locked.
bool lockedSubject(const QString &subject)
{
    return subject == QStringLiteral("Физкультура") || subject == QStringLiteral("Технология")
        || subject == QStringLiteral("ОБЖ");
}

// Holds the exit code of one command call and all the text it wrote to its out and err streams.
struct CommandRun {
    int code = -1;
    QString out;
    QString err;
};

// The streams live in an inner block, so they are destroyed, and their buffered text flushed into
// r.out and r.err, before r is returned.
CommandRun runCommand(int (*command)(const QStringList &, QTextStream &, QTextStream &), const QStringList &args)
{
    CommandRun r;
    {
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        r.code = command(args, out, err);
    }
    return r;
}

// Slot i of class k as (subject, room); the day file's lines 4.. hold the subjects of slot 1..,
// the next kSlots lines the rooms, each field followed by "#".
using Cell = std::pair<QString, QString>;
using Columns = std::vector<std::vector<Cell>>;  // [class - 1][slot - 1]

// Lines are zero-based, so slot i's subjects are at index 2 + i and its rooms kSlots lines later.
// With six slots, slot 1 is at index 3 and its rooms at index 9. QStringList::value returns an
// empty string for a missing line or field. The trailing "#" leaves one extra empty field per
// line, which the class loop never reads.
Columns readDay(const QString &path)
{
    const QStringList lines = readWindows1251(path);
    Columns columns(kClasses, std::vector<Cell>(kSlots));
    for (int i = 1; i <= kSlots; ++i) {
        const QStringList subjects = lines.value(2 + i).split(QLatin1Char('#'));
        const QStringList rooms = lines.value(2 + kSlots + i).split(QLatin1Char('#'));
        for (int k = 1; k <= kClasses; ++k)
            columns[std::size_t(k - 1)][std::size_t(i - 1)] = {subjects.value(k - 1), rooms.value(k - 1)};
    }
    return columns;
}

// Only the 2 * kSlots subject and room lines are replaced, and every other line read from the file
// is kept. Each line gets back the trailing "#" that readDay's split dropped. lines[] is indexed
// directly, so the file must already hold at least 3 + 2 * kSlots lines.
void writeDay(const QString &path, const Columns &columns)
{
    QStringList lines = readWindows1251(path);
    for (int i = 1; i <= kSlots; ++i) {
        QStringList subjects, rooms;
        for (int k = 1; k <= kClasses; ++k) {
            const Cell &c = columns[std::size_t(k - 1)][std::size_t(i - 1)];
            subjects << c.first;
            rooms << c.second;
        }
        lines[2 + i] = subjects.join(QLatin1Char('#')) + QLatin1Char('#');
        lines[2 + kSlots + i] = rooms.join(QLatin1Char('#')) + QLatin1Char('#');
    }
    writeWindows1251(path, lines);
}

// Each class's lessons that are not locked put in a random order over the slots they held.
Columns shuffled(Columns columns, std::uint64_t seed)
{
    // A seeded engine gives the same permutation on every run, so a test's assumption that the
    // shuffle leaves a clash holds for a fixed seed.
    std::mt19937_64 random(seed);
    for (std::vector<Cell> &column : columns) {
        std::vector<std::size_t> slots;
        // Only non-empty, non-locked cells are collected, and their indices stay in order. For
        // example, a column (A, Физкультура, B, empty, C, D) gives slots 0, 2, 4, 5: only A, B, C
        // and D are permuted among them, and the locked and empty cells keep their places.
        for (std::size_t i = 0; i < column.size(); ++i) {
            if (!column[i].first.isEmpty() && !lockedSubject(column[i].first))
                slots.push_back(i);
        }
        std::vector<Cell> lessons;
        for (const std::size_t i : slots)
            lessons.push_back(column[i]);
        // Subject and room move together as one Cell, so each lesson keeps its room.
        std::shuffle(lessons.begin(), lessons.end(), random);
        for (std::size_t n = 0; n < slots.size(); ++n)
            column[slots[n]] = lessons[n];
    }
    return columns;
}

// What arranging may not change: each class's lessons, and where the locked ones stand.
void expectSameLessonsAndLockedPlaces(const Columns &before, const Columns &after)
{
    // An ASSERT failure returns from this void function, so the loops never index past a shorter
    // after.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t k = 0; k < before.size(); ++k) {
        // These are multisets of non-empty (subject, room) cells for one class. Equal maps mean
        // the same lessons, each the same number of times, whatever their order.
        std::map<Cell, int> was, is;
        for (std::size_t i = 0; i < before[k].size(); ++i) {
            if (!before[k][i].first.isEmpty())
                ++was[before[k][i]];
            if (!after[k][i].first.isEmpty())
                ++is[after[k][i]];
            // Locked positions are taken from before, so a locked lesson that was moved or
            // overwritten fails here even if the counts still agree.
            if (lockedSubject(before[k][i].first)) {
                EXPECT_EQ(after[k][i], before[k][i]) << "class " << k + 1 << ", slot " << i + 1;
            }
        }
        EXPECT_EQ(is, was) << "class " << k + 1;
    }
}

class ArrangeCommandTest : public ::testing::Test {
protected:
    // Generates the school and reads its day, then requires at least one locked lesson, since
    // without one the locked-place checks would prove nothing. Only then is a shuffled copy
    // written back. original keeps the generated day, and start keeps the shuffled day each test
    // begins from.
    void SetUp() override
    {
        SchoolGeneratorOptions options;
        options.classes = kClasses;
        options.slots = kSlots;
        options.seed = 8;
        const Result<GeneratedSchoolSummary> made = generateSchool(folder.path(), options);
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(made.ok()) << made.message().toStdString();
        original = readDay(dayFile());
        int locked = 0;
        for (const std::vector<Cell> &column : original)
            locked += int(std::count_if(column.begin(), column.end(), [](const Cell &c) { return lockedSubject(c.first); }));
        ASSERT_GT(locked, 0) << "no automatically locked lesson in the day";
        // start is built from original, so original itself stays as generated.
        start = shuffled(original, 3);
        writeDay(dayFile(), start);
    }

    QString dayFile() const { return QDir(folder.path()).filePath(dayFileName(kDay)); }

    // Every call puts --folder with the temporary school in front, so the bad-input cases that
    // must run without it call runCommand directly.
    CommandRun arrange(const QStringList &more) const
    {
        return runCommand(arrangeCommand, QStringList{QStringLiteral("--folder"), folder.path()} + more);
    }
    CommandRun check(const QStringList &more) const
    {
        return runCommand(checkCommand, QStringList{QStringLiteral("--folder"), folder.path()} + more);
    }

    // gtest builds a new fixture, and so a new TempFolder and generated school, for every test.
    TempFolder folder;
    Columns original;
    Columns start;
};

// A pass line of the report: number, steps, acceptable, gaps.
struct PassLine {
    int pass;
    qint64 steps;
    bool acceptable;
    int gaps;
};

std::vector<PassLine> passLines(const QString &out)
{
    // Static, so the pattern is compiled once. MultilineOption makes ^ and $ match at each line,
    // so only whole lines of exactly this shape count. The seconds must have three decimals but
    // are not captured. Group 3 is true only for the first alternative.
    static const QRegularExpression line(
        QStringLiteral("^Проход (\\d+): шагов (\\d+), \\d+\\.\\d{3} с, (подходит|не подходит), окон (\\d+)$"),
        QRegularExpression::MultilineOption);
    std::vector<PassLine> lines;
    // globalMatch returns matches in the order they appear, so lines[n] is the n-th pass line
    // printed.
    for (auto it = line.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        lines.push_back({m.captured(1).toInt(), m.captured(2).toLongLong(), m.captured(3) == QStringLiteral("подходит"),
                         m.captured(4).toInt()});
    }
    return lines;
}

}  // namespace

TEST_F(ArrangeCommandTest, AShuffledDayIsArrangedWithALinePerPassAndTheChosenOne)
{
    // First confirms through check's failure code that the shuffled day has a clash. It then keeps
    // the file's bytes to show later that arranging without --save leaves them unchanged.
    const CommandRun before = check({QStringLiteral("--date"), kDayText});
    ASSERT_EQ(before.code, kExitFailure) << "the shuffle left no clash\n" << before.out.toStdString();
    const QByteArray file = readBytes(dayFile());

    const CommandRun r = arrange({QStringLiteral("--date"), kDayText, QStringLiteral("--passes"), QStringLiteral("3"),
                                  QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--max-steps"),
                                  QStringLiteral("20000"), QStringLiteral("--improve-seconds"), QStringLiteral("0")});
    EXPECT_EQ(r.code, kExitOk) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const std::vector<PassLine> lines = passLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out.toStdString();
    // best is the 1-based pass with the fewest gaps. The strict < keeps the earliest pass on a
    // tie: gaps 4, 3, 3 choose pass 2. The command's chosen line must agree with this.
    int best = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        EXPECT_EQ(lines[n].pass, int(n) + 1);
        EXPECT_TRUE(lines[n].acceptable);
        EXPECT_GT(lines[n].steps, 0);
        if (best == 0 || lines[n].gaps < lines[std::size_t(best - 1)].gaps)
            best = int(n) + 1;
    }
    // The chosen line, with its newline, must be the very end of the output.
    const QString chosen = QStringLiteral("Выбран проход %1, окон %2\n").arg(best).arg(lines[std::size_t(best - 1)].gaps);
    EXPECT_TRUE(r.out.endsWith(chosen)) << chosen.toStdString() << r.out.toStdString();
    // Without --save nothing is written.
    EXPECT_EQ(readBytes(dayFile()), file);
}

TEST_F(ArrangeCommandTest, TheJsonReportParses)
{
    const CommandRun r = arrange({QStringLiteral("--date"), kDayText, QStringLiteral("--passes"), QStringLiteral("4"),
                                  QStringLiteral("--seed"), QStringLiteral("9"), QStringLiteral("--max-steps"),
                                  QStringLiteral("20000"), QStringLiteral("--json")});
    EXPECT_EQ(r.code, kExitOk) << r.out.toStdString() << r.err.toStdString();
    QJsonParseError error;
    // The whole of out must parse as one JSON document, so any text printed beside the JSON makes
    // the parse fail.
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << r.out.toStdString();
    const QJsonObject root = doc.object();
    const QJsonArray passes = root.value(QStringLiteral("passes")).toArray();
    ASSERT_EQ(passes.size(), 4);
    int best = 0;
    // Ties are resolved as in the text report: the earliest pass with the fewest gaps.
    int bestGaps = 0;
    for (int n = 0; n < passes.size(); ++n) {
        const QJsonObject p = passes.at(n).toObject();
        EXPECT_EQ(p.value(QStringLiteral("pass")).toInt(), n + 1);
        EXPECT_TRUE(p.value(QStringLiteral("started")).toBool());
        EXPECT_TRUE(p.value(QStringLiteral("acceptable")).toBool());
        EXPECT_GT(p.value(QStringLiteral("steps")).toInteger(), 0);
        // The -1 defaults make a missing or non-numeric key fail the >= checks that follow.
        EXPECT_GE(p.value(QStringLiteral("seconds")).toDouble(-1), 0.0);
        const int gaps = p.value(QStringLiteral("gaps")).toInt(-1);
        EXPECT_GE(gaps, 0);
        if (best == 0 || gaps < bestGaps) {
            best = n + 1;
            bestGaps = gaps;
        }
    }
    EXPECT_EQ(root.value(QStringLiteral("chosen")).toInt(), best);
    // Comparing whole values, not toBool, makes a missing "stopped" key fail instead of reading as
    // false.
    EXPECT_EQ(root.value(QStringLiteral("stopped")), QJsonValue(false));
}

TEST_F(ArrangeCommandTest, ASavedDayHasNoClashAndKeepsItsLessons)
{
    // Kept so the end of the test can show that the line before the slot block and everything
    // after the room lines are not rewritten.
    const QStringList linesBefore = readWindows1251(dayFile());
    const CommandRun r = arrange({QStringLiteral("--date"), kDayText, QStringLiteral("--seed"), QStringLiteral("2"),
                                  QStringLiteral("--max-steps"), QStringLiteral("20000"), QStringLiteral("--save")});
    ASSERT_EQ(r.code, kExitOk) << r.out.toStdString() << r.err.toStdString();
    // The school's own setting: ten passes.
    EXPECT_EQ(passLines(r.out).size(), 10u) << r.out.toStdString();

    // check's exit code and its report line with a zero count show the saved day has no clash.
    const CommandRun after = check({QStringLiteral("--date"), kDayText});
    EXPECT_EQ(after.code, kExitOk) << after.out.toStdString() << after.err.toStdString();
    EXPECT_TRUE(after.out.contains(QStringLiteral("Совпадения учителей: 0\n"))) << after.out.toStdString();
    const Columns saved = readDay(dayFile());
    // Requires that the save changed the shuffled start. Saving the input untouched would pass the
    // lesson checks, but it fails here.
    EXPECT_NE(saved, start);
    expectSameLessonsAndLockedPlaces(start, saved);
    // Class names and the memo are kept.
    const QStringList linesAfter = readWindows1251(dayFile());
    // Index 2 is the line just before the slot block, which readDay skips. mid(3 + 2 * kSlots) is
    // everything after the room lines, from index 15 with six slots.
    EXPECT_EQ(linesAfter.value(2), linesBefore.value(2));
    EXPECT_EQ(linesAfter.mid(3 + 2 * kSlots), linesBefore.mid(3 + 2 * kSlots));
}

TEST_F(ArrangeCommandTest, AWeekdayOfTheGridIsArrangedAndSavedInTheDatabase)
{
    // Shuffle Tuesday of the grid the same way and store it.
    Columns gridStart;
    {
        // The school is loaded, changed and saved inside a block, so this copy is gone before the
        // commands run on the folder.
        Result<SchoolData> school = loadSchool(folder.path());
        ASSERT_TRUE(school.ok()) << school.message().toStdString();
        // cell(i, k) takes the slot first and then the class, the reverse of the
        // Columns[class][slot] order.
        GridDay &day = school->grid.day(kTuesday);
        Columns columns(kClasses, std::vector<Cell>(kSlots));
        for (int k = 1; k <= kClasses; ++k) {
            for (int i = 1; i <= kSlots; ++i)
                columns[std::size_t(k - 1)][std::size_t(i - 1)] = {day.subjects.cell(i, k), day.rooms.cell(i, k)};
        }
        // Uses the same rule as the day file's shuffle: each class's unlocked lessons are permuted
        // among their own slots on this weekday.
        gridStart = shuffled(columns, 4);
        for (int k = 1; k <= kClasses; ++k) {
            for (int i = 1; i <= kSlots; ++i) {
                day.subjects.setCell(i, k, gridStart[std::size_t(k - 1)][std::size_t(i - 1)].first);
                day.rooms.setCell(i, k, gridStart[std::size_t(k - 1)][std::size_t(i - 1)].second);
            }
        }
        // The shuffled weekday is stored with kSlots as the slot count.
        ASSERT_TRUE(saveWeekGrid(*school->db, school->grid, school->reference, kSlots).ok());
    }
    const QString weekday = QString::number(kTuesday);
    // check --weekday must find a clash, which shows the shuffled grid reached the database.
    ASSERT_EQ(check({QStringLiteral("--weekday"), weekday}).code, kExitFailure) << "the shuffle left no clash";
    // The day file's bytes are kept to show that arranging and saving a grid weekday leaves the
    // day file untouched.
    const QByteArray file = readBytes(dayFile());

    const CommandRun r = arrange({QStringLiteral("--weekday"), weekday, QStringLiteral("--passes"), QStringLiteral("2"),
                                  QStringLiteral("--max-steps"), QStringLiteral("20000"), QStringLiteral("--save")});
    ASSERT_EQ(r.code, kExitOk) << r.out.toStdString() << r.err.toStdString();
    const CommandRun after = check({QStringLiteral("--weekday"), weekday});
    EXPECT_EQ(after.code, kExitOk) << after.out.toStdString() << after.err.toStdString();

    // Reloading from the folder reads the grid the command saved, not the copy changed above.
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    const GridDay &day = school->grid.day(kTuesday);
    Columns saved(kClasses, std::vector<Cell>(kSlots));
    for (int k = 1; k <= kClasses; ++k) {
        for (int i = 1; i <= kSlots; ++i)
            saved[std::size_t(k - 1)][std::size_t(i - 1)] = {day.subjects.cell(i, k), day.rooms.cell(i, k)};
    }
    EXPECT_NE(saved, gridStart);
    expectSameLessonsAndLockedPlaces(gridStart, saved);
    // The day file of a Tuesday is not the grid.
    EXPECT_EQ(readBytes(dayFile()), file);
}

TEST_F(ArrangeCommandTest, TheChosenVariantsGapsAreLoweredAndTheTotalsBeforeAndAfterReported)
{
    // A nonzero --improve-seconds adds a timed step after the chosen pass, which is expected to
    // report the gaps before and after.
    const CommandRun r = arrange({QStringLiteral("--date"), kDayText, QStringLiteral("--passes"), QStringLiteral("2"),
                                  QStringLiteral("--seed"), QStringLiteral("6"), QStringLiteral("--max-steps"),
                                  QStringLiteral("20000"), QStringLiteral("--improve-seconds"), QStringLiteral("1"),
                                  QStringLiteral("--save")});
    ASSERT_EQ(r.code, kExitOk) << r.out.toStdString() << r.err.toStdString();
    static const QRegularExpression chosenLine(QStringLiteral("^Выбран проход \\d+, окон (\\d+)$"),
                                               QRegularExpression::MultilineOption);
    static const QRegularExpression improvedLine(
        QStringLiteral("^Уменьшение окон учителей за \\d+\\.\\d{3} с: Окна: (\\d+) → (\\d+)$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch chosen = chosenLine.match(r.out);
    const QRegularExpressionMatch improved = improvedLine.match(r.out);
    ASSERT_TRUE(chosen.hasMatch() && improved.hasMatch()) << r.out.toStdString();
    // The improvement starts from the chosen pass, so its before-count must equal the chosen
    // line's gaps, and it may not raise them.
    EXPECT_EQ(improved.captured(1), chosen.captured(1));
    EXPECT_LE(improved.captured(2).toInt(), improved.captured(1).toInt());
    // The saved day has the gaps reported, counted as the board counts them, and no clash.
    const CommandRun after = check({QStringLiteral("--date"), kDayText});
    EXPECT_EQ(after.code, kExitOk) << after.out.toStdString();
    // The after-count must equal the gap total that check prints for the saved file, so the
    // improved variant is the one written.
    EXPECT_TRUE(after.out.contains(QStringLiteral("Сумма отметок окон на доске (оценка автоподбора): %1\n")
                                       .arg(improved.captured(2))))
        << after.out.toStdString();
    expectSameLessonsAndLockedPlaces(start, readDay(dayFile()));

    // 0 seconds is the described run: no improvement.
    const CommandRun plain = arrange({QStringLiteral("--date"), kDayText, QStringLiteral("--passes"), QStringLiteral("1"),
                                      QStringLiteral("--improve-seconds"), QStringLiteral("0"), QStringLiteral("--json")});
    ASSERT_EQ(plain.code, kExitOk) << plain.out.toStdString() << plain.err.toStdString();
    EXPECT_FALSE(plain.out.contains(QStringLiteral("improvement"))) << plain.out.toStdString();
}

TEST_F(ArrangeCommandTest, ADayWithTwoLockedLessonsOfOneTeacherInOneSlotIsExplainedAndNotRun)
{
    // Физкультура, locked by its subject, in slot 1 of every class: the classes share PE teachers.
    Columns day = start;
    // Slot 1 of every class gets a locked lesson with an empty room. The search may not move
    // locked lessons, so a clash among them cannot be removed.
    for (std::vector<Cell> &column : day)
        column[0] = {QStringLiteral("Физкультура"), QString()};
    writeDay(dayFile(), day);
    const QByteArray file = readBytes(dayFile());
    const CommandRun r = arrange({QStringLiteral("--date"), kDayText, QStringLiteral("--save")});
    // The refusal comes before any pass: nothing on out, an explanation on err, and the file
    // byte-for-byte the same despite --save.
    EXPECT_EQ(r.code, kExitFailure) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Автоподбор не начат: такое расписание составить нельзя.\nУчитель ")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral(" заблокирован на уроке 1 сразу в классах "))) << r.err.toStdString();
    EXPECT_EQ(readBytes(dayFile()), file);
}

TEST_F(ArrangeCommandTest, AStepBoundThatLeavesClashesIsExitOne)
{
    // --max-steps 1 gives each pass a single step, too few to clear the shuffled day's clashes.
    const CommandRun r = arrange({QStringLiteral("--date"), kDayText, QStringLiteral("--passes"), QStringLiteral("2"),
                                  QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("--max-steps"),
                                  QStringLiteral("1")});
    EXPECT_EQ(r.code, kExitFailure) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.err, QStringLiteral("Ни один проход не дал подходящего варианта за 1 шагов. Сделайте несколько "
                                    "перестановок вручную и повторите автоподбор еще раз\n"));
    const std::vector<PassLine> lines = passLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out.toStdString();
    for (const PassLine &line : lines) {
        EXPECT_FALSE(line.acceptable);
        EXPECT_EQ(line.steps, 1);
    }
    // A chosen line is printed even when no pass is acceptable.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Выбран проход "))) << r.out.toStdString();
}

// Steps and gaps of each pass, which tell the pairs rule the passes followed.
std::vector<std::pair<qint64, int>> outcomes(const CommandRun &r)
{
    // Each run must leave err empty. Its pass lines are reduced to (steps, gaps) pairs, so runs
    // with the same seed and options can be compared.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    std::vector<std::pair<qint64, int>> list;
    for (const PassLine &line : passLines(r.out))
        list.emplace_back(line.steps, line.gaps);
    return list;
}

TEST_F(ArrangeCommandTest, TheStoredPairsSettingHoldsUnlessTheCommandLineSaysOtherwise)
{
    const QStringList day{QStringLiteral("--date"), kDayText, QStringLiteral("--passes"), QStringLiteral("3"),
                          QStringLiteral("--seed"), QStringLiteral("4"), QStringLiteral("--max-steps"), QStringLiteral("20000")};
    // Baselines with the rule forced each way. They must differ, or the later comparisons could
    // not tell which rule a run followed.
    const auto kept = outcomes(arrange(day + QStringList{QStringLiteral("--pairs")}));
    const auto split = outcomes(arrange(day + QStringList{QStringLiteral("--no-pairs")}));
    ASSERT_EQ(kept.size(), 3u);
    ASSERT_NE(kept, split) << "the day does not tell the two rules apart";
    // For each stored value, a run without a flag must match that value's baseline, and either
    // flag must override the stored value.
    for (const bool stored : {true, false}) {
        {
            Result<SchoolData> school = loadSchool(folder.path());
            ASSERT_TRUE(school.ok()) << school.message().toStdString();
            // The flag is written to the school's database inside its own block, before the next
            // command opens the folder.
            ASSERT_TRUE(SettingsStore(*school->db).writeFlag(SettingId::KeepPairs, stored).ok());
        }
        EXPECT_EQ(outcomes(arrange(day)), stored ? kept : split) << "stored " << stored;
        EXPECT_EQ(outcomes(arrange(day + QStringList{QStringLiteral("--pairs")})), kept) << "stored " << stored;
        EXPECT_EQ(outcomes(arrange(day + QStringList{QStringLiteral("--no-pairs")})), split) << "stored " << stored;
    }
}

// name becomes the instance's test-name suffix, what labels failure messages, and message is text
// that err must contain.
struct BadCase {
    const char *name;
    const char *what;
    QStringList args;  // after --folder <the school>, unless told otherwise
    const char *message;
    // When false, args are passed to arrangeCommand alone, for the cases about the --folder option
    // itself.
    bool withFolder = true;
};

class ArrangeCommandBadInputTest : public ArrangeCommandTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ArrangeCommandBadInputTest, IsExitTwoWithAMessage)
{
    const BadCase &c = GetParam();
    // Each case must exit with kExitUnreadable, explain itself on err and print nothing on out.
    const CommandRun r = c.withFolder ? arrange(c.args) : runCommand(arrangeCommand, c.args);
    EXPECT_EQ(r.code, kExitUnreadable) << c.what;
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << c.what << ": " << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << c.what << ": " << r.out.toStdString();
}

// The lambda uses each case's name field as its test-name suffix, so the names must be unique and
// valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ArrangeCommandBadInputTest,
    ::testing::Values(
        BadCase{"NeitherDateNorWeekday", "neither date nor weekday", {}, "Укажите либо --date"},
        BadCase{"BothDateAndWeekday", "both date and weekday", {"--date", "08.09.2026", "--weekday", "2"}, "Укажите либо --date"},
        BadCase{"NoSuchDate", "a date that is none", {"--date", "32.13.2026"}, "Укажите дату"},
        BadCase{"Weekday8", "weekday 8", {"--weekday", "8"}, "Укажите день недели"},
        BadCase{"NoPasses", "no passes", {"--date", "08.09.2026", "--passes", "0"}, "--passes должно быть от 1 до 40."},
        BadCase{"FortyOnePasses", "41 passes", {"--date", "08.09.2026", "--passes", "41"}, "--passes должно быть от 1 до 40."},
        BadCase{"NegativeSeed", "a negative seed", {"--date", "08.09.2026", "--seed", "-1"}, "--seed должен быть"},
        BadCase{"NoSteps", "no steps", {"--date", "08.09.2026", "--max-steps", "0"}, "--max-steps должно быть"},
        BadCase{"NegativeImproveSeconds", "negative improvement seconds", {"--date", "08.09.2026", "--improve-seconds", "-1"},
                "--improve-seconds должно быть числом секунд от 0 до 3600."},
        BadCase{"WordyImproveSeconds", "improvement seconds in words", {"--date", "08.09.2026", "--improve-seconds", "много"},
                "--improve-seconds должно быть числом секунд от 0 до 3600."},
        BadCase{"BothPairRules", "pairs kept and split", {"--date", "08.09.2026", "--pairs", "--no-pairs"},
                "Укажите либо --pairs, либо --no-pairs."},
        BadCase{"UnknownOption", "an unknown option", {"--date", "08.09.2026", "--fast"}, "Неизвестный параметр «--fast»"},
        BadCase{"OptionWithoutValue", "an option without its value", {"--date"}, "нет значения"},
        BadCase{"NoDayFile", "a date without a day file", {"--date", "01.01.2030"}, "А расписания на 01.01.2030 не существует"},
        BadCase{"NoFolder", "no folder", {"--date", "08.09.2026"}, "Укажите папку программы", false},
        BadCase{"NoDatabase", "a folder without a database", {"--folder", "/nonexistent/school", "--date", "08.09.2026"},
                "нет базы данных", false}),
    [](const ::testing::TestParamInfo<BadCase> &info) { return std::string(info.param.name); });
