/*
 * Reads a day file with readDayFile and copies it into a DayFileContent. It takes the class names,
 * then for each slot one list of subjects and one of rooms with an entry per class, then the memo
 * lines.
 */
#include "StoredDay.h"

#include <gtest/gtest.h>

namespace timetable::test {

DayFileContent storedDay(const QString &path, int slots, int classes)
{
    const Result<DayFileBuffer> buffer = readDayFile(path, slots, classes);
    EXPECT_TRUE(buffer.ok()) << buffer.message().toStdString();
    DayFileContent day;
    // The failed read is already recorded against the test, and an empty content is returned.
    if (!buffer)
        return day;
    for (int c = 1; c <= classes; ++c)
        day.classNames << buffer->className(c);
    for (int i = 1; i <= slots; ++i) {
        QStringList subjects;
        QStringList rooms;
        for (int c = 1; c <= classes; ++c) {
            subjects << buffer->subject(i, c);
            rooms << buffer->room(i, c);
        }
        day.subjects << subjects;
        day.rooms << rooms;
    }
    day.memoLines = memoLinesFromFileLine(buffer->memoLine());
    return day;
}

}  // namespace timetable::test
