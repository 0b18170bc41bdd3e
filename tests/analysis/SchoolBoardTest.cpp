// Loading and saving the board of a real program folder: a generated school with its
// database and day files.

#include "GeneratedSchool.h"
#include "ScriptedDialog.h"

#include "analysis/BoardLoading.h"
#include "analysis/BoardSession.h"
#include "analysis/ToolbarActions.h"
#include "model/DateText.h"
#include "model/TextRules.h"
#include "storage/DayFile.h"
#include "storage/WeekGridStore.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

// Both counts must match what the generator is given; the saved file header carries them as
// "6#10#".
constexpr int kClasses = 10;
constexpr int kSlots = 6;
const QDate kMonday = generatedMonday();  // the generator writes day files for this week
const QDate kWednesday(2026, 9, 16);      // a day without a file

class SchoolBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        generated(folder, kClasses, kSlots, 4);
        // A failed ASSERT in a helper leaves only the helper, so SetUp checks HasFailure itself
        // before loading from a folder that may be incomplete.
        ASSERT_FALSE(HasFailure());
        Result<SchoolData> loaded = loadSchool(folder.path());
        ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
        school = std::make_unique<SchoolData>(std::move(*loaded));
        session = std::make_unique<BoardSession>(*school, dialog);
    }

    BoardContext &ctx() { return session->context(); }
    Board &board() { return session->board(); }

    // Copies the cells slot by slot, so two whole boards can be compared.
    std::vector<BoardCell> snapshot()
    {
        std::vector<BoardCell> cells;
        for (int i = 1; i <= board().slotCount(); ++i) {
            for (int j = 1; j <= board().classCount(); ++j)
                cells.push_back(board().cell(i, j));
        }
        return cells;
    }

    QString dayFile(const QDate &date) const { return QDir(folder.path()).filePath(dayFileName(date)); }

    // Members are destroyed in reverse order, so the session goes before the dialog and school it
    // was built from, and the folder goes last.
    TempFolder folder;
    std::unique_ptr<SchoolData> school;
    ScriptedDialog dialog;
    std::unique_ptr<BoardSession> session;
};

}  // namespace

TEST_F(SchoolBoardTest, ADayFileComesOntoTheBoardWithEverythingRecomputed)
{
    // The file is read apart from the session, to give the expected subjects and rooms.
    const Result<DayFileBuffer> file = readDayFile(dayFile(kMonday), kSlots, kClasses);
    ASSERT_TRUE(file.ok()) << file.message().toStdString();
    ASSERT_TRUE(session->showDate(kMonday).ok());
    for (int i = 1; i <= kSlots; ++i) {
        for (int j = 1; j <= kClasses; ++j) {
            EXPECT_EQ(board().cell(i, j).subject, file->subject(i, j)) << i << ";" << j;
            EXPECT_EQ(board().cell(i, j).room, file->room(i, j)) << i << ";" << j;
            // Every lesson of the generated school has its teachers in the load.
            EXPECT_EQ(board().cell(i, j).teachers.isEmpty(), file->subject(i, j).isEmpty()) << i << ";" << j;
        }
    }
    EXPECT_EQ(board().memo(), memoLinesFromFileLine(file->memoLine()));
    // No lesson of the loaded day lacks a teacher.
    EXPECT_TRUE(ctx().panels.missingTeachers.isEmpty());
    // The subjects the school locks automatically are checked and locked.
    bool someLocked = false;
    for (int i = 1; i <= kSlots; ++i) {
        for (int j = 1; j <= kClasses; ++j) {
            const BoardCell &c = board().cell(i, j);
            const bool automatic = c.subject == QStringLiteral("Физкультура") || c.subject == QStringLiteral("Технология")
                || c.subject == QStringLiteral("ОБЖ");
            EXPECT_EQ(c.locked(), automatic) << i << ";" << j << " " << c.subject.toStdString();
            someLocked = someLocked || automatic;
        }
    }
    // Makes sure the generated week has at least one such subject; otherwise the lock loop proves
    // nothing.
    EXPECT_TRUE(someLocked);
    // Loading showed no message and asked no question.
    EXPECT_TRUE(dialog.said.isEmpty());
}

TEST_F(SchoolBoardTest, SavingTheDayAsksForTheWeekdayAndWritesTheFile)
{
    ASSERT_TRUE(session->showDate(kMonday).ok());
    // The date is changed after loading, so the save targets a day without a file and the Monday
    // file stays as generated.
    ctx().date = kWednesday;
    board().setSubject(1, 1, QStringLiteral("Астрономия"));
    board().setRoom(1, 1, QStringLiteral("12\\14"));
    // A blank subject, which the save must store as empty.
    board().setSubject(2, 2, QStringLiteral(" "));
    board().setMemo({QStringLiteral("Экскурсия"), QStringLiteral("Собрание (14.00)")});

    // The first save is declined: it returns false and writes no file.
    dialog.answer({false});
    EXPECT_FALSE(saveBoard(ctx(), folder.path(), *school->db));
    EXPECT_FALSE(QFileInfo::exists(dayFile(kWednesday)));

    dialog.answer({true});
    EXPECT_TRUE(saveBoard(ctx(), folder.path(), *school->db));
    // Both saves ask the same question, and only the accepted one reports success.
    EXPECT_EQ(dialog.asked(), (QStringList{QStringLiteral("Сохранить расписание на среду?"),
                                           QStringLiteral("Сохранить расписание на среду?")}));
    EXPECT_EQ(dialog.told(), QStringList{QStringLiteral("Расписание на среду успешно сохранено")});
    EXPECT_EQ(dialog.said.last().kind, MessageKind::Ordinary);
    // The blank subject is emptied on the board too.
    EXPECT_TRUE(board().cell(2, 2).subject.isEmpty());

    const QStringList lines = readWindows1251(dayFile(kWednesday));
    // Layout: version line, "slots#classes#", the class names, kSlots subject lines, kSlots room
    // lines and the memo line, here 3 + 12 + 1 = 16 lines.
    ASSERT_EQ(lines.size(), 3 + 2 * kSlots + 1);
    EXPECT_EQ(lines.at(0), QStringLiteral("ver.2.0"));
    EXPECT_EQ(lines.at(1), QStringLiteral("6#10#"));
    QStringList names;
    for (int k = 0; k < kClasses; ++k)
        names << school->reference.className(k) + QLatin1Char('#');
    EXPECT_EQ(lines.at(2), names.join(QString()));
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("Астрономия#"))) << lines.at(3).toStdString();
    EXPECT_TRUE(lines.at(3 + kSlots).startsWith(QStringLiteral("12\\14#"))) << lines.at(3 + kSlots).toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("Экскурсия#Собрание (14.00)#"));

    // And back: the same lessons, rooms and memo.
    const std::vector<BoardCell> saved = snapshot();
    // The board is emptied first, so the reload cannot pass on cells left over from before the
    // save.
    emptyBoard(ctx());
    ASSERT_TRUE(session->showDate(kWednesday).ok());
    const std::vector<BoardCell> loaded = snapshot();
    ASSERT_EQ(loaded.size(), saved.size());
    for (std::size_t n = 0; n < saved.size(); ++n) {
        EXPECT_EQ(loaded[n].subject, saved[n].subject) << n;
        EXPECT_EQ(loaded[n].room, saved[n].room) << n;
    }
    EXPECT_EQ(board().memo(), (QStringList{QStringLiteral("Экскурсия"), QStringLiteral("Собрание (14.00)")}));
}

TEST_F(SchoolBoardTest, ForbiddenCharactersAreRefusedBeforeAnyQuestion)
{
    const QString refusal = QStringLiteral("Содержатся запрещенные символы.\r") + forbiddenCharactersMessage();
    ASSERT_TRUE(session->showDate(kMonday).ok());
    // The bytes are kept to show that no refused save touched the Monday file.
    const QByteArray mondayBefore = readBytes(dayFile(kMonday));
    const struct {
        int slot, classColumn;
        bool room;
        QString text;
    } cases[] = {
        {1, 1, false, QStringLiteral("Алгебра#")},
        {kSlots, kClasses, true, QStringLiteral("12;14")},
        {3, 5, false, QStringLiteral("Ёлка")},
        {2, 2, true, QStringLiteral("каб,5")},
    };
    for (Page page : {Page::Timetable, Page::Grid}) {
        ctx().page = page;
        for (const auto &c : cases) {
            // Each case reloads Monday, so only one forbidden text is on the board at a time. The
            // page is set again after the reload, so each save runs on the page under test.
            ASSERT_TRUE(session->showDate(kMonday).ok());
            ctx().page = page;
            if (c.room)
                board().setRoom(c.slot, c.classColumn, c.text);
            else
                board().setSubject(c.slot, c.classColumn, c.text);
            // The messages are cleared, so the checks see only this save: one error and no
            // question, meaning the refusal comes before the save question.
            dialog.said.clear();
            EXPECT_FALSE(saveBoard(ctx(), folder.path(), *school->db));
            ASSERT_EQ(dialog.said.size(), 1) << c.text.toStdString();
            EXPECT_FALSE(dialog.said.at(0).question);
            EXPECT_EQ(dialog.said.at(0).text, refusal);
            EXPECT_EQ(dialog.said.at(0).kind, MessageKind::Error);
        }
    }
    // Neither the day file nor the stored grid changed on either page.
    EXPECT_EQ(readBytes(dayFile(kMonday)), mondayBefore);
    WeekGrid stored;
    ASSERT_TRUE(loadWeekGrid(*school->db, stored, school->reference).ok());
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(stored.day(d).subjects, school->grid.day(d).subjects) << d;
}

TEST_F(SchoolBoardTest, SavingOnTheGridPageWritesTheWholeGridToTheDatabase)
{
    session->showWeekday(2);
    ASSERT_EQ(board().cell(1, 1).subject, school->grid.day(2).subjects.cell(1, 1));
    board().setSubject(1, 1, QStringLiteral("Астрономия"));
    board().setRoom(1, 1, QStringLiteral("301"));
    // A blank subject, which the stored grid must hold as empty.
    board().setSubject(2, 1, QStringLiteral(" "));

    dialog.answer({false});
    EXPECT_FALSE(saveBoard(ctx(), folder.path(), *school->db));
    WeekGrid stored;
    ASSERT_TRUE(loadWeekGrid(*school->db, stored, school->reference).ok());
    // Declining leaves the database as it was.
    EXPECT_NE(stored.day(2).subjects.cell(1, 1), QStringLiteral("Астрономия"));

    dialog.answer({true});
    EXPECT_TRUE(saveBoard(ctx(), folder.path(), *school->db));
    EXPECT_EQ(dialog.asked(), (QStringList{QStringLiteral("Сохранить сетку?"), QStringLiteral("Сохранить сетку?")}));
    EXPECT_EQ(dialog.told(), QStringList{QStringLiteral("Данные сохранены")});
    ASSERT_TRUE(loadWeekGrid(*school->db, stored, school->reference).ok());
    EXPECT_EQ(stored.day(2).subjects.cell(1, 1), QStringLiteral("Астрономия"));
    EXPECT_EQ(stored.day(2).rooms.cell(1, 1), QStringLiteral("301"));
    EXPECT_EQ(stored.day(2).subjects.cell(2, 1), QString());
    // Weekdays other than 2 keep their stored subjects.
    for (int d : {1, 3, 4, 5, 6, 7})
        EXPECT_EQ(stored.day(d).subjects, school->grid.day(d).subjects) << d;
}

TEST_F(SchoolBoardTest, ADayIsLoadedByClassNameSoARenamedClassStaysEmpty)
{
    const Result<DayFileBuffer> file = readDayFile(dayFile(kMonday), kSlots, kClasses);
    ASSERT_TRUE(file.ok());
    // The third class (index 2, board column 3) is renamed in the database to a name the day file
    // does not have.
    ASSERT_TRUE(school->db->writeValue(QStringLiteral("Klass"), QStringLiteral("klass"), school->reference.classId(2),
                                     QStringLiteral("11Я"))
                    .ok());
    dialog.answer({false});  // the offer of the file's class for the renamed one is declined
    const Result<QStringList> notShown = session->showDate(kMonday);
    ASSERT_TRUE(notShown.ok());
    EXPECT_TRUE(dialog.asked().first().endsWith(QStringLiteral("Показать его уроки в классе «11Я»?")));
    // The returned list holds exactly one entry.
    EXPECT_EQ(notShown->size(), 1);
    EXPECT_EQ(school->reference.className(2), QStringLiteral("11Я"));
    for (int i = 1; i <= kSlots; ++i) {
        for (int j = 1; j <= kClasses; ++j) {
            // Column 3 stays empty, and the other columns match the file because lessons are
            // matched by class name.
            const QString expected = j == 3 ? QString() : file->subject(i, j);
            EXPECT_EQ(board().cell(i, j).subject, expected) << i << ";" << j;
            EXPECT_EQ(board().cell(i, j).room, j == 3 ? QString() : file->room(i, j)) << i << ";" << j;
        }
    }
}

TEST_F(SchoolBoardTest, ADamagedDayFileLeavesTheBoardAsItWas)
{
    ASSERT_TRUE(session->showDate(kMonday).ok());
    // An unsaved edit, which a failed load must keep.
    board().setSubject(1, 1, QStringLiteral("Правка"));
    const std::vector<BoardCell> before = snapshot();
    const QStringList memoBefore = board().memo();

    // The first file has a slot count that is not a number; the second has valid counts but stops
    // after one class name.
    const QList<QStringList> damaged{
        {QStringLiteral("ver.2.0"), QStringLiteral("x#10#")},
        {QStringLiteral("ver.2.0"), QStringLiteral("6#10#"), QStringLiteral("5А#")},
    };
    for (const QStringList &lines : damaged) {
        // The damaged files are written over the Wednesday file, so the Monday file stays intact.
        writeWindows1251(dayFile(kWednesday), lines);
        const Result<QStringList> loaded = session->showDate(kWednesday);
        EXPECT_FALSE(loaded.ok()) << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(loaded.message().isEmpty());
        EXPECT_TRUE(snapshot() == before);
        EXPECT_EQ(board().memo(), memoBefore);
    }
}
