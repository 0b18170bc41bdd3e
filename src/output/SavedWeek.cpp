/*
 * Reads the saved day files of one Monday-to-Sunday week into a WeekOfLessons that holds the given
 * class names and slot count. savedWeekLessons walks the seven dates, reads each existing file as
 * the board would, and records unreadable dates as refused. Each column takes its lessons from the
 * file class with the same display-case name, with teachers from the lookup, and a weekday is
 * listed only when its file added a lesson.
 */
#include "SavedWeek.h"

#include "board/BoardOperations.h"
#include "model/DateText.h"
#include "model/NameTables.h"
#include "storage/DayFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace timetable {

QPair<QDate, QDate> weekAround(const QDate &date)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday; a Thursday gives 4, so Monday is 3 days
    // earlier.
    const QDate monday = date.addDays(1 - date.dayOfWeek());
    return {monday, monday.addDays(kWeekdays - 1)};
}

QString weekPeriodText(const QDate &date)
{
    const QPair<QDate, QDate> week = weekAround(date);
    return QStringLiteral("Неделя с ") + dateText(week.first) + QStringLiteral(" по ") + dateText(week.second);
}

namespace {

// The file class each class column reads from: the first of the file's classes whose name in the
// display case is the column's name; 0 where the file has none.
QList<int> fileClassOfColumns(const DayFileBuffer &day, const QStringList &classNames, bool capitals)
{
    QStringList fileNames;
    for (int m = 1; m <= day.visibleClasses(); ++m)
        fileNames << shownClassName(day.className(m), capitals);
    QList<int> fileClasses;
    for (const QString &name : classNames)
        fileClasses << int(fileNames.indexOf(name)) + 1;
    return fileClasses;
}

// The lessons of one saved day, slot by slot and class by class.
void addSavedDay(WeekOfLessons &week, int weekday, const DayFileBuffer &day, const TeacherLookup &lookup,
                 bool capitals)
{
    const QList<int> fileClasses = fileClassOfColumns(day, week.classNames, capitals);
    // Slots stop at the smaller of the week's and the file's counts.
    for (int slot = 1; slot <= std::min(week.slots, day.lessonSlots()); ++slot) {
        for (int c = 1; c <= fileClasses.size(); ++c) {
            const int m = fileClasses.at(c - 1);
            // A column without a file class or an empty subject adds no lesson.
            const QString subject = m > 0 ? day.subject(slot, m) : QString();
            if (!subject.isEmpty())
                week.lessons.push_back({weekday, slot, c, subject, day.room(slot, m), lookup.teachersOf(subject, c)});
        }
    }
}

}  // namespace

SavedWeek savedWeekLessons(const QString &programFolder, const QDate &date, const ReferenceData &reference,
                           TeacherLookup &lookup, const QStringList &classNames, int lessonSlots, bool capitals)
{
    // The lookup is prepared from the reference before any teachersOf call below.
    lookup.ensure(reference);
    SavedWeek saved;
    saved.lessons.slots = lessonSlots;
    saved.lessons.classNames = classNames;
    const QDir folder(programFolder);
    const QDate monday = weekAround(date).first;
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        const QDate day = monday.addDays(weekday - 1);
        const QString path = folder.filePath(dayFileName(day));
        if (!QFileInfo::exists(path))
            continue;
        const Result<DayFileBuffer> buffer = readDayFileForBoard(path, lessonSlots, reference);
        if (!buffer) {
            saved.refused << day;
            continue;
        }
        const std::size_t before = saved.lessons.lessons.size();
        addSavedDay(saved.lessons, weekday, *buffer, lookup, capitals);
        // A readable file that adds no lesson leaves its weekday out of the list and does not
        // count as refused.
        if (saved.lessons.lessons.size() > before)
            saved.lessons.weekdays.push_back(weekday);
    }
    return saved;
}

}  // namespace timetable
