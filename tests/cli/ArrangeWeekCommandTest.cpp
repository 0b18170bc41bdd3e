// "timetable-cli arrange --week" on a generated school whose grid has every class's lessons
// shuffled over its week, the automatically locked lessons left where they are.

#include "CommandRun.h"
#include "Commands.h"
#include "SchoolGenerator.h"

#include "storage/SchoolLoader.h"
#include "storage/WeekGridStore.h"

#include "TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace timetable;
using timetable::test::runCommand;
using timetable::test::TempFolder;

namespace {

// These must match the generator options in SetUp. kWorkdays limits lookAt and shuffleWeek to
// weekdays 1 to 5, so days 6 and 7 are neither compared nor shuffled.
constexpr int kClasses = 10;
constexpr int kSlots = 6;
constexpr int kWorkdays = 5;

// Uses the same locked subjects as the day test: shuffleWeek leaves them in place and lookAt
// records each of their cells.
bool lockedSubject(const QString &subject)
{
    return subject == QStringLiteral("Физкультура") || subject == QStringLiteral("Технология")
        || subject == QStringLiteral("ОБЖ");
}

using Lessons = std::map<std::pair<QString, QString>, int>;  // (subject, room) -> how often

// Each class's lessons of the grid's week, and every locked subject's cell.
struct GridLook {
    // Counted per class over the whole week, so a lesson moved to another weekday still compares
    // equal.
    std::vector<Lessons> lessons;
    // Comparing two of these maps checks that every locked subject sits in exactly the same
    // weekday, slot and class.
    std::map<std::tuple<int, int, int>, QString> locked;  // (weekday, slot, class) -> subject
};

GridLook lookAt(const WeekGrid &grid)
{
    GridLook look;
    look.lessons.resize(kClasses);
    for (int d = 1; d <= kWorkdays; ++d)
        for (int s = 1; s <= kSlots; ++s)
            for (int c = 1; c <= kClasses; ++c) {
                const QString subject = grid.day(d).subjects.cell(s, c);
                if (subject.isEmpty())
                    continue;
                // The room comes from the same slot and class, so a lesson whose room changed
                // counts as a different lesson.
                ++look.lessons[std::size_t(c - 1)][{subject, grid.day(d).rooms.cell(s, c)}];
                if (lockedSubject(subject))
                    look.locked[{d, s, c}] = subject;
            }
    return look;
}

// Changes the stored grid of the school in `folder` and gives back how it looks then.
template <typename Change>
GridLook changeGrid(const QString &folder, Change change)
{
    Result<SchoolData> school = loadSchool(folder);
    if (!school)
        ADD_FAILURE() << school.message().toStdString();
    // change edits the loaded grid in memory. The grid is then saved with the school's own lesson
    // slot count, and the look returned is of the saved grid.
    change(school->grid);
    EXPECT_TRUE(saveWeekGrid(*school->db, school->grid, school->reference, school->counters.lessonSlots).ok());
    return lookAt(school->grid);
}

GridLook storedGrid(const QString &folder)
{
    // An empty change just loads the grid, saves it back unchanged and returns its look.
    return changeGrid(folder, [](WeekGrid &) {});
}

void shuffleWeek(WeekGrid &grid, std::uint64_t seed)
{
    // One engine serves all classes, so each class's permutation depends on those drawn before it.
    // The same seed always gives the same week.
    std::mt19937_64 random(seed);
    for (int c = 1; c <= kClasses; ++c) {
        std::vector<std::pair<int, int>> places;
        std::vector<std::pair<QString, QString>> cells;
        // Places and cells are gathered over the whole week for one class, so lessons can move
        // between weekdays, not only within one day.
        for (int d = 1; d <= kWorkdays; ++d)
            for (int s = 1; s <= kSlots; ++s) {
                const QString subject = grid.day(d).subjects.cell(s, c);
                if (subject.isEmpty() || lockedSubject(subject))
                    continue;
                places.emplace_back(d, s);
                cells.emplace_back(subject, grid.day(d).rooms.cell(s, c));
            }
        std::shuffle(cells.begin(), cells.end(), random);
        for (std::size_t k = 0; k < places.size(); ++k) {
            grid.day(places[k].first).subjects.setCell(places[k].second, c, cells[k].first);
            grid.day(places[k].first).rooms.setCell(places[k].second, c, cells[k].second);
        }
    }
}

class ArrangeWeekCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SchoolGeneratorOptions options;
        options.classes = kClasses;
        options.slots = kSlots;
        options.seed = 5;
        options.subjectOncePerDay = true;
        ASSERT_TRUE(generateSchool(m_folder.path(), options).ok());
    }
    QString folder() const { return m_folder.path(); }

private:
    TempFolder m_folder;
};

}  // namespace

TEST_F(ArrangeWeekCommandTest, ShuffledWeekIsArrangedAndSavedWithEveryLessonInItsClass)
{
    // The look taken after the shuffle is saved serves as the baseline. check must then report
    // clashes, exit code 1, on every workday.
    const GridLook shuffled = changeGrid(folder(), [](WeekGrid &grid) { shuffleWeek(grid, 3); });
    for (int weekday = 1; weekday <= kWorkdays; ++weekday)
        EXPECT_EQ(runCommand(checkCommand, {"--folder", folder(), "--weekday", QString::number(weekday)}).code, 1)
            << "the shuffled weekday " << weekday << " should have clashes";

    // The JSON report must show the week as acceptable, with no violations in the result, some
    // violations at the start and one entry per workday.
    const auto run = runCommand(arrangeCommand, {"--folder", folder(), "--week", "--max-moves", "300000", "--seed", "2",
                                                 "--save", "--json"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QJsonObject result = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_TRUE(result.value("acceptable").toBool());
    EXPECT_EQ(result.value("result").toObject().value("violations").toInt(), 0);
    EXPECT_GT(result.value("start").toObject().value("violations").toInt(), 0);
    EXPECT_EQ(result.value("result").toObject().value("weekdays").toArray().size(), kWorkdays);

    const GridLook arranged = storedGrid(folder());
    // Each class's week of lessons and every locked cell must come through the arrangement
    // unchanged.
    EXPECT_EQ(arranged.lessons, shuffled.lessons);
    EXPECT_EQ(arranged.locked, shuffled.locked);
    for (int weekday = 1; weekday <= kWorkdays; ++weekday) {
        const auto check = runCommand(checkCommand, {"--folder", folder(), "--weekday", QString::number(weekday)});
        EXPECT_EQ(check.code, 0) << check.out.toStdString();
    }
}

TEST_F(ArrangeWeekCommandTest, TextReportNamesEveryWeekdayAndTheTotals)
{
    changeGrid(folder(), [](WeekGrid &grid) { shuffleWeek(grid, 4); });
    const auto run = runCommand(arrangeCommand, {"--folder", folder(), "--week", "--max-moves", "200000"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    for (const char *weekday : {"Понедельник: ", "Вторник: ", "Среда: ", "Четверг: ", "Пятница: "})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(weekday))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Неделя: нарушений 0 (было "))) << run.out.toStdString();
}

TEST_F(ArrangeWeekCommandTest, LockedLessonsThatBreakARuleRefuseTheWeekBeforeAnySearch)
{
    const GridLook before = changeGrid(folder(), [](WeekGrid &grid) {
        // Wednesday's slots 1 and 2 of class 2 both get locked Физкультура. The search may not
        // move them, so the command must refuse before searching and name this weekday and
        // subject.
        grid.day(3).subjects.setCell(1, 2, QStringLiteral("Физкультура"));
        grid.day(3).subjects.setCell(2, 2, QStringLiteral("Физкультура"));
    });
    const auto run = runCommand(arrangeCommand, {"--folder", folder(), "--week", "--seconds", "30", "--save"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Неделю составить нельзя:"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Закреплённые уроки: "))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("среда — «Физкультура» больше, чем можно в один день")))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    // Despite --save, the stored lessons must be the same as before the run.
    EXPECT_EQ(storedGrid(folder()).lessons, before.lessons);
}

TEST_F(ArrangeWeekCommandTest, BadArgumentsAndAnEmptyGridAreRefused)
{
    // Each bad value must give exit code 2.
    EXPECT_EQ(runCommand(arrangeCommand, {"--folder", folder(), "--week", "--seconds", "0"}).code, 2);
    EXPECT_EQ(runCommand(arrangeCommand, {"--folder", folder(), "--week", "--seconds", "много"}).code, 2);
    EXPECT_EQ(runCommand(arrangeCommand, {"--folder", folder(), "--week", "--seed", "-1"}).code, 2);
    EXPECT_EQ(runCommand(arrangeCommand, {"--folder", folder(), "--week", "--max-moves", "0"}).code, 2);
    changeGrid(folder(), [](WeekGrid &grid) {
        // Clears the subjects of all seven days and leaves the rooms, so no lesson is left
        // anywhere. The command must then exit with 1 and ask for the timetable to be filled in.
        for (int d = 1; d <= 7; ++d)
            for (int s = 1; s <= kSlots; ++s)
                for (int c = 1; c <= kClasses; ++c)
                    grid.day(d).subjects.setCell(s, c, QString());
    });
    const auto run = runCommand(arrangeCommand, {"--folder", folder(), "--week"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Заполните расписание"))) << run.err.toStdString();
}
