// "timetable-cli check" on a generated school whose day file is changed by hand.

#include "Commands.h"
#include "SchoolGenerator.h"

#include "analysis/BoardSession.h"
#include "analysis/Gaps.h"
#include "analysis/TeacherClashes.h"
#include "model/DateText.h"
#include "storage/SchoolLoader.h"
#include "storage/TeacherAvailabilityStore.h"

#include "TestFiles.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::readWindows1251;
using timetable::test::TempFolder;
using timetable::test::writeWindows1251;

namespace {

constexpr int kSlots = 6;
const QDate kDay(2026, 9, 8);  // a Tuesday of the generated week
const QString kDayText = QStringLiteral("08.09.2026");

struct CheckRun {
    int code = -1;
    QString out;
    QString err;
};

CheckRun checkWeekday(const QString &folder, int weekday)
{
    CheckRun r;
    {
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        r.code = checkCommand({QStringLiteral("--folder"), folder, QStringLiteral("--weekday"), QString::number(weekday)}, out, err);
    }
    return r;
}

CheckRun check(const QString &folder, const QString &date)
{
    CheckRun r;
    {
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        r.code = checkCommand({QStringLiteral("--folder"), folder, QStringLiteral("--date"), date}, out, err);
    }
    return r;
}

// A day file as lines of fields: line 4 + i - 1 holds the subjects of slot i, line 4 + S + i - 1
// the rooms, each field followed by "#".
class DayFileLines {
public:
    explicit DayFileLines(const QString &path) : m_path(path), m_lines(readWindows1251(path)) {}

    QString field(int line, int classColumn) const { return m_lines.value(line).split(QLatin1Char('#')).value(classColumn - 1); }
    void setField(int line, int classColumn, const QString &text)
    {
        QStringList fields = m_lines.value(line).split(QLatin1Char('#'));
        fields[classColumn - 1] = text;
        m_lines[line] = fields.join(QLatin1Char('#'));
    }
    static int subjectLine(int slot) { return 2 + slot; }
    static int roomLine(int slot) { return 2 + kSlots + slot; }
    void write() const { writeWindows1251(m_path, m_lines); }

private:
    QString m_path;
    QStringList m_lines;
};

class CheckCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SchoolGeneratorOptions options;
        options.classes = 10;
        options.slots = kSlots;
        options.seed = 8;
        const Result<GeneratedSchoolSummary> made = generateSchool(folder.path(), options);
        ASSERT_TRUE(made.ok()) << made.message().toStdString();
    }

    QString dayFile() const { return QDir(folder.path()).filePath(dayFileName(kDay)); }

    // The class names as the board shows them.
    QStringList headers() const
    {
        Result<SchoolData> school = loadSchool(folder.path());
        EXPECT_TRUE(school.ok()) << school.message().toStdString();
        if (!school)
            return {};
        SilentDialog dialog;
        BoardSession session(*school, dialog);
        QStringList names;
        for (int k = 1; k <= session.board().classCount(); ++k)
            names << session.board().header(k);
        return names;
    }

    TempFolder folder;
};

}  // namespace

TEST_F(CheckCommandTest, AGeneratedDayHasNoClash)
{
    const CheckRun r = check(folder.path(), kDayText);
    EXPECT_EQ(r.code, kExitOk) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Расписание на 08.09.2026, Вторник\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Совпадения учителей: 0\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Совпадения кабинетов: 0\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Уроки без учителя: нет\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST_F(CheckCommandTest, ALessonMovedByHandIntoATeachersBusySlotIsATeacherClash)
{
    // Find a teacher who teaches class a in slot s and class b in another slot t, then move the
    // lesson of class b from slot t to slot s by exchanging the two lessons of class b.
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    SilentDialog dialog;
    BoardSession session(*school, dialog);
    ASSERT_TRUE(session.showDate(kDay).ok());
    const Board &board = session.board();

    int s = 0, a = 0, b = 0, t = 0;
    QString teacher;
    for (int i = 1; i <= board.slotCount() && teacher.isEmpty(); ++i) {
        for (int j = 1; j <= board.classCount() && teacher.isEmpty(); ++j) {
            const QString list = board.cell(i, j).teachers;
            if (board.cell(i, j).subject.isEmpty() || list.isEmpty() || list.contains(QLatin1Char(',')))
                continue;
            for (int k = 1; k <= board.classCount() && teacher.isEmpty(); ++k) {
                for (int m = 1; m <= board.slotCount() && teacher.isEmpty(); ++m) {
                    if (k != j && m != i && board.cell(m, k).teachers == list && !board.cell(i, k).teachers.contains(list)) {
                        s = i, a = j, b = k, t = m;
                        teacher = list;
                    }
                }
            }
        }
    }
    ASSERT_FALSE(teacher.isEmpty()) << "no teacher of two classes in the generated day";

    DayFileLines file(dayFile());
    for (auto line : {&DayFileLines::subjectLine, &DayFileLines::roomLine}) {
        const QString inS = file.field(line(s), b);
        file.setField(line(s), b, file.field(line(t), b));
        file.setField(line(t), b, inS);
    }
    file.write();

    const CheckRun r = check(folder.path(), kDayText);
    EXPECT_EQ(r.code, kExitFailure) << r.out.toStdString() << r.err.toStdString();
    const QString classes = a < b ? board.header(a) + QStringLiteral(", ") + board.header(b)
                                  : board.header(b) + QStringLiteral(", ") + board.header(a);
    const QString line = QStringLiteral("  урок %1: %2 — классы %3\n").arg(s).arg(teacher, classes);
    EXPECT_TRUE(r.out.contains(line)) << line.toStdString() << "\n" << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Совпадения учителей: 0\n")));
}

// A teacher who has a gap after slot s is put into a second class in slot s: the board's markers
// count that gap twice, the list once; each printed figure says which it is and agrees with it.
TEST_F(CheckCommandTest, TheGapFiguresAgreeWithTheListAndSayWhatTheyCount)
{
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    SilentDialog dialog;
    BoardSession session(*school, dialog);
    ASSERT_TRUE(session.showDate(kDay).ok());
    Board &board = session.board();
    const TeacherSlots slots(board);
    int s = 0, b = 0, t = 0;
    for (int i = 1; i <= board.slotCount() && !s; ++i) {
        for (int a = 1; a <= board.classCount() && !s; ++a) {
            const QString teacher = board.cell(i, a).teachers;
            if (teacher.isEmpty() || teacher.contains(QLatin1Char(',')) || slots.idleRunFrom(i + 1, teacher) <= 0)
                continue;
            for (int k = 1; k <= board.classCount() && !s; ++k) {
                for (int m = 1; m <= board.slotCount() && !s; ++m) {
                    if (k != a && m != i && board.cell(m, k).teachers == teacher && board.cell(i, k).teachers != teacher)
                        s = i, b = k, t = m;
                }
            }
        }
    }
    ASSERT_GT(s, 0) << "no teacher with a gap who teaches two classes";
    DayFileLines file(dayFile());
    file.setField(DayFileLines::subjectLine(s), b, file.field(DayFileLines::subjectLine(t), b));
    file.write();
    ASSERT_TRUE(session.showDate(kDay).ok());

    const CheckRun r = check(folder.path(), kDayText);
    const QRegularExpressionMatch head =
        QRegularExpression(QStringLiteral("\nОкна учителей: (\\d+), уроков простоя: (\\d+)\n((?:  .*\n)*)")).match(r.out);
    ASSERT_TRUE(head.hasMatch()) << r.out.toStdString();
    const QStringList listed = head.captured(3).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int idle = 0;
    for (const QString &line : listed)
        idle += line.section(QStringLiteral(" — "), -1).toInt();
    EXPECT_EQ(head.captured(1).toInt(), listed.size()) << r.out.toStdString();
    EXPECT_EQ(head.captured(2).toInt(), idle) << r.out.toStdString();
    const int markers = gapTotal(board);
    EXPECT_GT(markers, idle) << "the doubled gap is what the markers count twice";
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nСумма отметок окон на доске (оценка автоподбора): %1\n").arg(markers)))
        << r.out.toStdString();
}

TEST_F(CheckCommandTest, TheSameRoomInTwoClassesOfASlotIsARoomClash)
{
    DayFileLines file(dayFile());
    file.setField(DayFileLines::roomLine(2), 1, QStringLiteral("999"));
    file.setField(DayFileLines::roomLine(2), 4, QStringLiteral("999"));
    file.write();
    const QStringList names = headers();
    ASSERT_EQ(names.size(), 10);

    const CheckRun r = check(folder.path(), kDayText);
    EXPECT_EQ(r.code, kExitFailure) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Совпадения учителей: 0\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Совпадения кабинетов: 1\n"))) << r.out.toStdString();
    const QString line = QStringLiteral("  урок 2: кабинет 999 — классы %1, %2\n").arg(names.at(0), names.at(3));
    EXPECT_TRUE(r.out.contains(line)) << line.toStdString() << "\n" << r.out.toStdString();
}

TEST_F(CheckCommandTest, AMissingDayFileCannotBeChecked)
{
    const CheckRun r = check(folder.path(), QStringLiteral("01.01.2030"));
    EXPECT_EQ(r.code, kExitUnreadable);
    EXPECT_TRUE(r.err.contains(QStringLiteral("А расписания на 01.01.2030 не существует"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
}

TEST_F(CheckCommandTest, ADamagedDayFileCannotBeChecked)
{
    writeWindows1251(dayFile(), {QStringLiteral("ver.2.0"), QStringLiteral("шесть#10#")});
    const CheckRun r = check(folder.path(), kDayText);
    EXPECT_EQ(r.code, kExitUnreadable);
    EXPECT_FALSE(r.err.isEmpty());
}

TEST_F(CheckCommandTest, GridLessonsInATeachersFreeTimeAreCountedForTheWeekdayOnly)
{
    constexpr int kWeekday = 2;
    const CheckRun before = checkWeekday(folder.path(), kWeekday);
    ASSERT_EQ(before.code, kExitOk) << before.out.toStdString() << before.err.toStdString();
    EXPECT_TRUE(before.out.startsWith(QStringLiteral("Сетка: Вторник\n"))) << before.out.toStdString();
    EXPECT_TRUE(before.out.contains(QStringLiteral("Уроки в несвободное время учителя: 0\n"))) << before.out.toStdString();

    // The first teacher of the weekday's grid is made free in the slot of that lesson.
    QStringList expected;
    {
        Result<SchoolData> school = loadSchool(folder.path());
        ASSERT_TRUE(school.ok()) << school.message().toStdString();
        SilentDialog dialog;
        BoardSession session(*school, dialog);
        session.showWeekday(kWeekday);
        const Board &board = session.board();
        QString teacher;
        int slot = 0;
        for (int i = 1; i <= board.slotCount() && teacher.isEmpty(); ++i) {
            for (int j = 1; j <= board.classCount() && teacher.isEmpty(); ++j) {
                const QString list = board.cell(i, j).teachers;
                if (!board.cell(i, j).subject.isEmpty() && !list.isEmpty() && !list.contains(QLatin1Char(',')))
                    teacher = list, slot = i;
            }
        }
        ASSERT_FALSE(teacher.isEmpty()) << "no lesson with one teacher on the generated weekday";
        for (int j = 1; j <= board.classCount(); ++j) {
            if (!board.cell(slot, j).subject.isEmpty() && teacherNames(board.cell(slot, j).teachers).contains(teacher))
                expected << QStringLiteral("  урок %1: %2 — %3, %4\n").arg(slot).arg(teacher, board.header(j), board.cell(slot, j).subject);
        }
        TeacherAvailability availability;
        availability.setAvailable(teacher, kWeekday, slot, false);
        availability.setAvailable(teacher, kWeekday + 1, slot, false);
        ASSERT_TRUE(saveTeacherAvailability(*school->db, teacher, availability).ok());
    }

    const CheckRun r = checkWeekday(folder.path(), kWeekday);
    EXPECT_EQ(r.code, kExitFailure) << r.out.toStdString() << r.err.toStdString();
    const QString count = QStringLiteral("Уроки в несвободное время учителя: %1\n").arg(expected.size());
    EXPECT_TRUE(r.out.contains(count + expected.join(QString()))) << count.toStdString() << expected.join(QString()).toStdString()
                                                                  << "\n" << r.out.toStdString();

    // A date's timetable is not the grid: nothing of it is told.
    const CheckRun day = check(folder.path(), kDayText);
    EXPECT_EQ(day.code, kExitOk) << day.out.toStdString() << day.err.toStdString();
    EXPECT_FALSE(day.out.contains(QStringLiteral("несвободное"))) << day.out.toStdString();
}
