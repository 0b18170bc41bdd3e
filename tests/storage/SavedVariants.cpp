/*
 * Produces the cell texts of two saved versions, 0 and 1, so a reader can tell whether a day file
 * or grid holds one version whole or a mixture. Each subject text carries version, weekday, slot
 * and class column separated by dashes, and each room starts with version plus 1, so every cell
 * differs between the versions.
 */
#include "SavedVariants.h"

namespace timetable::test {

namespace {

QString subject(int version, int weekday, int slot, int classColumn)
{
    return QStringLiteral("Предмет %1-%2-%3-%4").arg(version).arg(weekday).arg(slot).arg(classColumn);
}

QString room(int version, int weekday, int slot, int classColumn)
{
    // Version 0, weekday 2, slot 3, column 4 gives 1234; version 1 gives 2234.
    return QStringLiteral("%1%2%3%4").arg(version + 1).arg(weekday).arg(slot).arg(classColumn);
}

}  // namespace

DayFileContent savedDay(int version, const ReferenceData &reference)
{
    DayFileContent day;
    for (int k = 0; k < reference.classCount(); ++k)
        day.classNames << reference.className(k);
    // The day file uses weekday 0 and only the reference's classes, while fillGrid always covers
    // kSavedClasses columns.
    for (int i = 1; i <= kSavedSlots; ++i) {
        QStringList subjects;
        QStringList rooms;
        for (int j = 1; j <= reference.classCount(); ++j) {
            subjects << subject(version, 0, i, j);
            rooms << room(version, 0, i, j);
        }
        day.subjects << subjects;
        day.rooms << rooms;
    }
    day.memoLines = {QStringLiteral("Версия %1").arg(version)};
    return day;
}

void fillGrid(WeekGrid &grid, int version)
{
    for (int d = 1; d <= kWeekdays; ++d) {
        for (int i = 1; i <= kSavedSlots; ++i) {
            for (int j = 1; j <= kSavedClasses; ++j) {
                grid.day(d).subjects.setCell(i, j, subject(version, d, i, j));
                grid.day(d).rooms.setCell(i, j, room(version, d, i, j));
            }
        }
    }
}

int gridVersion(const WeekGrid &grid)
{
    // Each version is tried in turn, and the whole test in every loop condition stops at the first
    // mismatching cell.
    for (const int version : {0, 1}) {
        bool whole = true;
        for (int d = 1; d <= kWeekdays && whole; ++d) {
            for (int i = 1; i <= kSavedSlots && whole; ++i) {
                for (int j = 1; j <= kSavedClasses && whole; ++j) {
                    whole = grid.day(d).subjects.cell(i, j) == subject(version, d, i, j)
                        && grid.day(d).rooms.cell(i, j) == room(version, d, i, j);
                }
            }
        }
        if (whole)
            return version;
    }
    return -1;
}

}  // namespace timetable::test
