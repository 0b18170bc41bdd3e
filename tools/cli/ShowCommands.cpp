/*
 * Implements two print commands: showDayCommand prints the day file of --date laid over the
 * school's classes, and showGridCommand prints one weekday of the weekly grid. Both parse --folder
 * plus their one option, open the school through openSchool, and pass printDay a PrintedDay of
 * slot rows by class columns.
 */
#include "CliArguments.h"
#include "Commands.h"
#include "SchoolAccess.h"
#include "TimetablePrinter.h"

#include "analysis/DayFileFit.h"
#include "storage/DayFile.h"
#include "storage/SchoolLoader.h"

#include "model/DateText.h"
#include "model/NameTables.h"

#include <QDir>
#include <QFileInfo>

namespace timetable {

namespace {

// Only --folder and the named option are accepted; a parse error is printed to err.
std::optional<CliArguments> parseArgs(const QStringList &args, const QString &what, QTextStream &err)
{
    QString error;
    std::optional<CliArguments> parsed =
        CliArguments::parse(args, {QStringLiteral("folder"), what}, {}, &error);
    if (!parsed)
        err << error << '\n';
    return parsed;
}

}  // namespace

int showDayCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const std::optional<CliArguments> parsed = parseArgs(args, QStringLiteral("date"), err);
    if (!parsed)
        return kExitUnreadable;
    const std::optional<QDate> date = dateOption(*parsed, err);
    if (!date)
        return kExitUnreadable;
    std::optional<SchoolData> school = openSchool(*parsed, err);
    if (!school)
        return kExitUnreadable;
    const QString path = QDir(school->programFolder).filePath(dayFileName(*date));
    // Existence is checked first so that a missing day gets this message rather than a read error.
    if (!QFileInfo::exists(path)) {
        err << QStringLiteral("А расписания на ") + dateText(*date) + QStringLiteral(" не существует") << '\n';
        return kExitUnreadable;
    }
    const Result<DayFileBuffer> buffer = readDayFileForBoard(path, school->counters.lessonSlots, school->reference);
    if (!buffer) {
        err << buffer.message() << '\n';
        return kExitUnreadable;
    }

    const int slots = school->counters.lessonSlots;
    const int classes = school->reference.classCount();
    PrintedDay day;
    day.title = QStringLiteral("Расписание на ") + dateText(*date) + QStringLiteral(", ") + timetable::weekdayName(*date);
    for (int k = 0; k < classes; ++k)
        day.classNames << school->reference.className(k);
    // Every cell starts empty, so board classes missing from the file print blank.
    day.subjects = QList<QStringList>(slots, QStringList(classes));
    day.rooms = day.subjects;
    // The pairs are 1-based; file classes with no board class are left out here and reported after
    // printing.
    for (const auto &[fileClass, boardClass] : matchClassesByName(*buffer, school->reference.classTable)) {
        for (int slot = 1; slot <= slots; ++slot) {
            day.subjects[slot - 1][boardClass - 1] = buffer->subject(slot, fileClass);
            day.rooms[slot - 1][boardClass - 1] = buffer->room(slot, fileClass);
        }
    }
    day.memoLines = memoLinesFromFileLine(buffer->memoLine());
    printDay(out, day);
    // The timetable is printed even when parts were not shown, but the exit code then reports a
    // failure.
    const QStringList notShown =
        notShownOfDayFile(*date, *buffer, fileClassesNotInSchool(*buffer, school->reference.classTable),
                          readStoredDayShape(path), slots);
    for (const QString &message : notShown)
        err << message << '\n';
    return notShown.isEmpty() ? kExitOk : kExitUnreadable;
}

int showGridCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const std::optional<CliArguments> parsed = parseArgs(args, QStringLiteral("weekday"), err);
    if (!parsed)
        return kExitUnreadable;
    // A missing weekday or one outside 1 to 7 gets the message below.
    const std::optional<qint64> weekday = parsed->number(QStringLiteral("weekday"), 1, 7);
    if (!weekday) {
        err << QStringLiteral("Укажите день недели: --weekday от 1 (понедельник) до 7 (воскресенье)") << '\n';
        return kExitUnreadable;
    }
    std::optional<SchoolData> school = openSchool(*parsed, err);
    if (!school)
        return kExitUnreadable;

    const int slots = school->counters.lessonSlots;
    const int classes = school->reference.classCount();
    const GridDay &grid = school->grid.day(int(*weekday));
    PrintedDay day;
    day.title = QStringLiteral("Сетка: ") + gridWeekdayName(int(*weekday));
    for (int k = 0; k < classes; ++k)
        day.classNames << school->reference.className(k);
    for (int slot = 1; slot <= slots; ++slot) {
        QStringList subjects;
        QStringList rooms;
        // Grid cells are 1-based in both slot and class.
        for (int c = 1; c <= classes; ++c) {
            subjects << grid.subjects.cell(slot, c);
            rooms << grid.rooms.cell(slot, c);
        }
        day.subjects << subjects;
        day.rooms << rooms;
    }
    printDay(out, day);
    return kExitOk;
}

}  // namespace timetable
