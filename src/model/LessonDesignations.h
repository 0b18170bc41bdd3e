#pragma once

#include <QList>
#include <QString>

namespace timetable {

// Capacity of a day: lesson slots 1..16 are designated "1".."9", "A".."G".
inline constexpr int kMaxLessonSlots = 16;

// The one-character designation of a lesson slot 1..16; empty outside.
QString slotDesignation(int slot);

// The slot of a designation among the first lessonSlots designations; 0 when it is not there.
int slotOfDesignation(const QString &designation, int lessonSlots);

// A set of slots written as the designations in ascending slot order ({1, 3, 10} gives "13A").
QString slotSetText(QList<int> slots);

}  // namespace timetable
