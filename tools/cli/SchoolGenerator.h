#pragma once

#include "model/Result.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace timetable {

struct SchoolGeneratorOptions {
    int classes = 15;         // 10..200
    int slots = 7;            // lesson slots per day, 6..16
    std::uint64_t seed = 1;
    QDate firstDay = QDate(2026, 9, 7);  // a Monday: day files are written for it and the next four days
    QString databaseName = QStringLiteral("data.bcs");
    // Every day of the week made without teacher gaps: each teacher's lessons of a day follow one
    // another, so the best gap total of the day, however shuffled, is known to be 0.
    bool gapFreeDays = false;
    // A subject at most once a day in a class (always so with gapFreeDays).
    bool subjectOncePerDay = false;
};

struct GeneratedSchoolSummary {
    int classes = 0;
    int teachers = 0;
    int subjects = 0;
    int rooms = 0;
    int gridLessons = 0;
    int dayFiles = 0;
};

// Writes a program folder with a realistic school: classes, teachers with fictional names,
// the teaching load of every grade, rooms, a few automatically locked subjects, settings, a
// weekly grid for Monday to Friday without teacher clashes and without holes in any class's
// day, and day files made from it. The same options always give the same school.
Result<GeneratedSchoolSummary> generateSchool(const QString &folder, const SchoolGeneratorOptions &options);

}  // namespace timetable
