/*
 * Builds personal week timetables (per class, per teacher, per room) from the weekly grid.
 * gridWeekLessons flattens the grid into a list of lessons, each with its weekday, slot, class
 * column, subject, room and teachers, and keeps only the weekdays that have a lesson. The three
 * table builders pass that list to tablesByOwner, which makes one WeekTable per owner and appends
 * a lesson's lines to the cell of every owner the lesson names. Teacher and room owners are
 * gathered from the lessons, deduplicated and sorted by readsBefore. Teacher tables are then
 * shaded in each slot the availability reports as not available.
 */
#include "WeekTables.h"

#include "analysis/RoomClashes.h"
#include "model/NameTables.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace timetable {

// A negative slot count becomes 0. There is one cell per used weekday and slot, so 4 weekdays and
// 6 slots give 24 cells, none of them shaded at first.
WeekTable::WeekTable(QString title, std::vector<int> weekdays, int slots)
    : m_title(std::move(title)), m_weekdays(std::move(weekdays)), m_slots(std::max(0, slots))
{
    m_cells.resize(m_weekdays.size() * std::size_t(m_slots));
    m_shaded.assign(m_cells.size(), false);
}

WeekOfLessons gridWeekLessons(const WeekGrid &grid, const ReferenceData &reference, TeacherLookup &lookup,
                              const QStringList &classNames, int slots)
{
    // Runs before any teachersOf call below, so the lookup answers against this reference data.
    lookup.ensure(reference);
    WeekOfLessons week;
    week.slots = slots;
    week.classNames = classNames;
    // Lessons are collected weekday by weekday, then slot by slot, then class by class, so the
    // list is ordered the same way.
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        const std::size_t before = week.lessons.size();
        for (int s = 1; s <= slots; ++s) {
            for (int c = 1; c <= classNames.size(); ++c) {
                const QString subject = grid.day(weekday).subjects.cell(s, c);
                // Empty subject cells are no lessons. The room is taken as it is and may be empty.
                if (!subject.isEmpty())
                    week.lessons.push_back({weekday, s, c, subject, grid.day(weekday).rooms.cell(s, c), lookup.teachersOf(subject, c)});
            }
        }
        // A weekday is recorded only when it added a lesson, which keeps weekdays ascending and
        // free of empty days.
        if (week.lessons.size() > before)
            week.weekdays.push_back(weekday);
    }
    return week;
}

namespace {

// Gives a weekday's position in week.weekdays, which is its day column in every table. With
// weekdays {1, 2, 4, 5}, weekday 4 gives 2.
int dayOf(const WeekOfLessons &week, int weekday)
{
    return int(std::find(week.weekdays.begin(), week.weekdays.end(), weekday) - week.weekdays.begin());
}

// The tables of every owner the lessons name, in the given order of owners.
template <typename TitleOf, typename OwnersOf, typename LinesOf>
std::vector<WeekTable> tablesByOwner(const WeekOfLessons &week, const QStringList &owners, TitleOf titleOf,
                                     OwnersOf ownersOf, LinesOf linesOf)
{
    // Tables follow the order of owners. tableOf maps each owner to its table's index so lessons
    // can find it.
    std::vector<WeekTable> tables;
    std::map<QString, std::size_t> tableOf;
    for (const QString &owner : owners) {
        tableOf[owner] = tables.size();
        tables.emplace_back(titleOf(owner), week.weekdays, week.slots);
    }
    for (const WeekLesson &lesson : week.lessons) {
        // A lesson with several owners, such as two teachers or two rooms, puts its lines into
        // each owner's table. Lessons that land in the same cell pile their lines up one after
        // another.
        for (const QString &owner : ownersOf(lesson)) {
            QStringList &cell = tables[tableOf.at(owner)].cell(lesson.slot, dayOf(week, lesson.weekday));
            cell << linesOf(lesson);
        }
    }
    return tables;
}

QString classNameOf(const WeekOfLessons &week, const WeekLesson &lesson)
{
    // classColumn counts from 1. value() gives an empty string for a column with no name.
    return week.classNames.value(lesson.classColumn - 1);
}

QStringList teacherNames(const WeekLesson &lesson)
{
    // An empty teacher list gives no names, so such a lesson stands in no teacher table. A name
    // listed twice is kept once, so its lesson is entered only once.
    QStringList names = lesson.teachers.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    names.removeDuplicates();
    return names;
}

QStringList roomNames(const WeekLesson &lesson)
{
    // A lesson's room is counted once per distinct name, so an entry naming the same room twice
    // adds its lines to that room only once.
    QStringList rooms = roomsOfEntry(lesson.room);
    rooms.removeDuplicates();
    return rooms;
}

// Texts as people order them: runs of digits by their value (room 9 before room 12), the rest
// character by character. (A collator's numeric mode depends on the system's locale data.)
bool readsBefore(const QString &a, const QString &b)
{
    // Traced on "room 9" and "room 12": the letters match up to the digits, the runs "9" and "12"
    // differ in length, so "room 9" comes first.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            // Leading zeros are dropped but one digit is always kept: "007" becomes "7" and "000"
            // becomes "0".
            const QString numberA = a.mid(i, endA - i).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
            const QString numberB = b.mid(j, endB - j).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
            // Once the zeros are gone, a shorter run of digits is the smaller number, and runs of
            // the same length compare digit by digit.
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (numberA != numberB)
                return numberA < numberB;
            // Equal numbers compare on from the first character after both runs, so "7a" and
            // "007a" count as equal.
            i = endA;
            j = endB;
            continue;
        }
        // Other characters compare by their UTF-16 value.
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j);
        ++i;
        ++j;
    }
    // When one text runs out first, the shorter remainder comes first, so "Кабинет 1" comes before
    // "Кабинет 1a".
    return a.size() - i < b.size() - j;
}

// Every owner the lessons name, in reading order.
template <typename OwnersOf>
QStringList ownersIn(const WeekOfLessons &week, OwnersOf ownersOf)
{
    QStringList owners;
    for (const WeekLesson &lesson : week.lessons)
        owners << ownersOf(lesson);
    // Duplicates are removed before sorting, because equal owners must not get two tables.
    owners.removeDuplicates();
    std::sort(owners.begin(), owners.end(), readsBefore);
    return owners;
}

// A class or teacher table is titled with its owner as it is.
QString asItIs(const QString &owner) { return owner; }

// "Кабинет 12"; a room with a name of its own ("Спортзал 2") as it is.
QString roomTitle(const QString &room)
{
    // Only a room that begins with a digit gets the prefix. An empty room stays empty.
    return !room.isEmpty() && room.at(0).isDigit() ? QStringLiteral("Кабинет ") + room : room;
}

// Drops empty fields, so a lesson with no room or no teacher prints no blank line in its cell.
QStringList nonEmpty(const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines) {
        if (!line.isEmpty())
            kept << line;
    }
    return kept;
}

}  // namespace

std::vector<WeekTable> classWeekTables(const WeekOfLessons &week)
{
    // Class tables follow the order of the grid's columns. Each lesson belongs to exactly one
    // class, the one named by its column.
    return tablesByOwner(
        week, week.classNames, asItIs, [&](const WeekLesson &l) { return QStringList{classNameOf(week, l)}; },
        [](const WeekLesson &l) { return nonEmpty({l.subject, l.room, l.teachers}); });
}

std::vector<WeekTable> teacherWeekTables(const WeekOfLessons &week, const TeacherAvailability &availability)
{
    std::vector<WeekTable> tables = tablesByOwner(
        week, ownersIn(week, teacherNames), asItIs, teacherNames,
        [&](const WeekLesson &l) { return nonEmpty({classNameOf(week, l), l.subject, l.room}); });
    // day is the column index into the table's weekdays, while the availability is asked for the
    // weekday number itself.
    for (WeekTable &table : tables) {
        for (int day = 0; day < int(table.weekdays().size()); ++day) {
            for (int s = 1; s <= table.slots(); ++s) {
                if (!availability.available(table.title(), table.weekdays()[std::size_t(day)], s))
                    table.shade(s, day);
            }
        }
    }
    return tables;
}

std::vector<WeekTable> roomWeekTables(const WeekOfLessons &week)
{
    // Tables are keyed by the room name. roomTitle changes only the printed title, so "12" is
    // looked up as "12" and printed as "Кабинет 12".
    return tablesByOwner(week, ownersIn(week, roomNames), roomTitle, roomNames,
                         [&](const WeekLesson &l) { return nonEmpty({classNameOf(week, l), l.subject, l.teachers}); });
}

}  // namespace timetable
