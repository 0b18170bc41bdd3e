/*
 * Tests how opening and saving a day file handle a file that disagrees with the school: a class
 * name the school lacks, a class removed from the school, and more lesson rows than the slots per
 * day. Most tests build a generated school of kClasses classes and kSlots slots, change Monday's
 * day file and write it back, then open a session with scripted answers. They then check the
 * questions and messages, the board's columns and what a save leaves. A save that goes ahead
 * writes the new file and keeps the old bytes beside it under a ".old-" name with today's date.
 * When the extra question is answered no, the save returns false and the file is untouched.
 */
#include "app/EditorSession.h"

#include "GeneratedSchool.h"
#include "ScriptedDialog.h"
#include "StoredDay.h"
#include "TestFiles.h"

#include "analysis/ToolbarActions.h"
#include "model/DateText.h"
#include "storage/DayFile.h"
#include "storage/SchemaChanges.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace timetable;
using timetable::test::generated;
using timetable::test::readBytes;
using timetable::test::ScriptedDialog;
using timetable::test::storedDay;
using timetable::test::TempFolder;

namespace {

const QDate kMonday = test::generatedMonday();
constexpr int kClasses = 8;
constexpr int kSlots = 7;
// Asked first on every save of this day.
const QString kSaveQuestion = QStringLiteral("Сохранить расписание на понедельник?");

// The generated school with Monday's day file written back changed; returns the file's path.
QString schoolWithChangedMonday(const TempFolder &folder, const std::function<void(DayFileContent &)> &change)
{
    // The school is generated with kClasses classes and kSlots slots.
    const QString path = QDir(generated(folder, kClasses, kSlots)).filePath(dayFileName(kMonday));
    // storedDay gives the file's content for these slots and classes; the caller changes it and it
    // is written back.
    DayFileContent day = storedDay(path, kSlots, kClasses);
    change(day);
    // A failed write is only recorded, and the path is still returned.
    EXPECT_TRUE(writeDayFile(path, day));
    return path;
}

QString keptCopy(const QString &path)
{
    // The kept copy's name is the file's path plus ".old-" and today's date as dateText formats
    // it.
    return path + QStringLiteral(".old-") + dateText(QDate::currentDate());
}

QStringList boardColumn(const Board &board, int boardClass)
{
    QStringList subjects;
    // Slots are one-based, as Board::cell takes them.
    for (int i = 1; i <= board.slotCount(); ++i)
        subjects << board.cell(i, boardClass).subject;
    return subjects;
}

QStringList fileColumn(const DayFileContent &day, int fileClass)
{
    QStringList subjects;
    for (const QStringList &row : day.subjects)
        subjects << row.at(fileClass - 1);
    return subjects;
}

bool save(EditorSession &s)
{
    // No answer is queued here; callers queue the save question's answers first.
    return saveBoard(s.context(), s.school().programFolder, *s.school().db);
}

}  // namespace

TEST(DayFileClasses, AClassTheSchoolLacksIsNamedAndASaveKeepsTheReadFileBesideTheNew)
{
    TempFolder folder;
    DayFileContent day;
    const QString path = schoolWithChangedMonday(folder, [&day](DayFileContent &d) {
        // Index 2 is the file's third class.
        d.classNames[2] = QStringLiteral("Xa");
        day = d;
    });
    const QByteArray before = readBytes(path);
    ScriptedDialog dialog;
    // Refusing leaves Xa's lessons unshown; the offer names the school's third class, which
    // reference.className takes zero-based.
    dialog.answer({false});  // not the class it is offered for
    auto session = EditorSession::open(folder.path(), dialog, kMonday);
    ASSERT_TRUE(session.ok()) << session.message().toStdString();
    EditorSession &s = **session;
    const QString third = s.school().reference.className(2);

    EXPECT_EQ(dialog.asked(), QStringList{QStringLiteral("В файле расписания на 07.09.2026 есть класс «Xa», которого нет "
                                                         "в школе. Показать его уроки в классе «%1»?")
                                              .arg(third)});
    ASSERT_EQ(dialog.told().size(), 1);
    EXPECT_TRUE(dialog.told().first().contains(QStringLiteral("07.09.2026 есть классы, которых нет в школе: «Xa»")))
        << dialog.told().first().toStdString();
    // Board column 3 is empty, while column 2 still matches the file.
    EXPECT_TRUE(boardColumn(s.board(), 3).join(QString()).isEmpty());
    EXPECT_EQ(boardColumn(s.board(), 2), fileColumn(day, 2));

    // "Да" is queued for the save question.
    dialog.answer({true});
    EXPECT_TRUE(save(s));
    // Same class count, so only the save question is asked.
    EXPECT_EQ(dialog.asked().last(), kSaveQuestion) << "the same number of classes is saved without a further question";
    // The old file is kept byte for byte.
    EXPECT_EQ(readBytes(keptCopy(path)), before);
    const Result<DayFileBuffer> saved = readDayFile(path, kSlots, kClasses);
    ASSERT_TRUE(saved.ok());
    // The file's third class now carries the school's name, and the lessons of the other classes
    // are unchanged.
    EXPECT_EQ(saved->className(3), third);
    EXPECT_EQ(saved->subject(1, 2), day.subjects[0][1]);
    EXPECT_EQ(dialog.unansweredLeft(), 0);
}

TEST(DayFileClasses, ARenamedClassMatchedByTheUserShowsItsLessonsUnderTheNewName)
{
    TempFolder folder;
    DayFileContent day;
    const QString path = schoolWithChangedMonday(folder, [&day](DayFileContent &d) {
        // Index 4 is the file's fifth class.
        d.classNames[4] = QStringLiteral("Xa");
        day = d;
    });
    ScriptedDialog dialog;
    dialog.answer({true});
    auto session = EditorSession::open(folder.path(), dialog, kMonday);
    ASSERT_TRUE(session.ok()) << session.message().toStdString();
    EditorSession &s = **session;

    ASSERT_EQ(dialog.asked().size(), 1);
    EXPECT_TRUE(dialog.asked().first().contains(QStringLiteral("«%1»?").arg(s.school().reference.className(4))));
    EXPECT_TRUE(dialog.told().isEmpty()) << dialog.told().join(QLatin1Char('\n')).toStdString();
    // With yes, that class's lessons appear in board column 5.
    EXPECT_EQ(boardColumn(s.board(), 5), fileColumn(day, 5));
    EXPECT_FALSE(boardColumn(s.board(), 5).join(QString()).isEmpty());

    dialog.answer({true});
    EXPECT_TRUE(save(s));
    const Result<DayFileBuffer> saved = readDayFile(path, kSlots, kClasses);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved->className(5), s.school().reference.className(4));
    EXPECT_EQ(saved->subject(1, 5), day.subjects[0][4]);
    EXPECT_TRUE(QFileInfo::exists(keptCopy(path))) << "the file that named the class otherwise stays beside";
}

TEST(DayFileClasses, ASaveOfFewerClassesThanTheFileAsksAndNoLeavesTheFile)
{
    TempFolder folder;
    const QString path = QDir(generated(folder, kClasses, kSlots)).filePath(dayFileName(kMonday));
    ScriptedDialog dialog;
    auto session = EditorSession::open(folder.path(), dialog, kMonday);
    ASSERT_TRUE(session.ok()) << session.message().toStdString();
    EditorSession &s = **session;
    // The name of the school's last class, zero-based.
    const QString last = s.school().reference.className(kClasses - 1);
    // The class is removed from the Load page; switching back rebuilds the board with kClasses - 1
    // classes.
    s.switchPage(Page::Load);
    ASSERT_TRUE(removeClass(*s.school().db, s.school().reference.classTable.cell(kClasses - 1, 0)).ok());
    s.switchPage(Page::Timetable);
    ASSERT_EQ(s.board().classCount(), kClasses - 1);
    // The removed class is told as one the file has but the school lacks.
    ASSERT_FALSE(dialog.told().isEmpty());
    EXPECT_TRUE(dialog.told().last().contains(QStringLiteral("которых нет в школе: «%1»").arg(last)))
        << dialog.told().last().toStdString();
    const QByteArray before = readBytes(path);

    // "Да" to the save question and "Нет" to the class-count question: the save returns false and
    // neither the file nor a kept copy is written.
    dialog.answer({true, false});
    EXPECT_FALSE(save(s));
    EXPECT_EQ(dialog.asked().last(),
              QStringLiteral("В файле расписания на 07.09.2026 классов 8, а сохраняется 7.\r\n"
                             "Прежний файл останется копией рядом с новым.\r\nСохранить?"));
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(QFileInfo::exists(keptCopy(path)));

    dialog.answer({true, true});
    EXPECT_TRUE(save(s));
    EXPECT_EQ(readBytes(keptCopy(path)), before);
    // The file's seventh class now holds the school's seventh class, and the eighth is left empty.
    EXPECT_EQ(readDayFile(path, kSlots, kClasses)->className(kClasses - 1), s.school().reference.className(kClasses - 2));
    EXPECT_TRUE(readDayFile(path, kSlots, kClasses)->className(kClasses).isEmpty());
    EXPECT_EQ(dialog.unansweredLeft(), 0);
}

TEST(DayFileClasses, LessonsAfterTheSlotsOfTheSettingsAreToldAndASaveAsksBeforeDroppingThem)
{
    TempFolder folder;
    const QString path = schoolWithChangedMonday(folder, [](DayFileContent &d) {
        // Two extra rows, the ninth with a lesson in every class; rooms gets two empty rows so
        // both lists keep the same length.
        d.subjects << QStringList(kClasses) << QStringList(kClasses, QStringLiteral("Астрономия"));
        d.rooms << QStringList(kClasses) << QStringList(kClasses);
    });
    const QByteArray before = readBytes(path);
    ScriptedDialog dialog;
    auto session = EditorSession::open(folder.path(), dialog, kMonday);
    ASSERT_TRUE(session.ok()) << session.message().toStdString();
    EditorSession &s = **session;
    // Told at open: the rows after slot 7 are not shown.
    EXPECT_EQ(dialog.told(), QStringList{QStringLiteral("В файле расписания на 07.09.2026 есть уроки до 9-го, а уроков в "
                                                        "день в настройках 7: уроки после 7-го не показаны.")});

    // Yes, then no to dropping the rows: the file stays as it was.
    dialog.answer({true, false});
    EXPECT_FALSE(save(s));
    EXPECT_TRUE(dialog.asked().last().startsWith(QStringLiteral("В файле расписания на 07.09.2026 есть уроки до 9-го, а "
                                                                "сохраняется уроков в день 7: уроки после 7-го будут "
                                                                "удалены из файла.")))
        << dialog.asked().last().toStdString();
    EXPECT_EQ(readBytes(path), before);

    dialog.answer({true, true});
    EXPECT_TRUE(save(s));
    EXPECT_EQ(readBytes(keptCopy(path)), before);
    // Read with 9 rows: row 7 keeps its stored lesson (subject() is one-based, subjects[6][0]
    // zero-based) and row 9 is now empty.
    EXPECT_EQ(readDayFile(path, 9, kClasses)->subject(7, 1), storedDay(path, kSlots, kClasses).subjects[6][0]);
    EXPECT_TRUE(readDayFile(path, 9, kClasses)->subject(9, 1).isEmpty());
}
