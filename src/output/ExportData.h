#pragma once

#include "model/Settings.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <array>

namespace timetable {

struct BoardContext;

// Where the exports put the classes: across the columns ("в строчку") or down the rows
// ("в столбец").
enum class ClassLayout { InRow, InColumn };

// The print options of the settings page that the exports follow.
struct ExportOptions {
    ClassLayout layout = ClassLayout::InRow;
    bool secondShift = false;        // "Вторая смена"
    bool oneTable = true;            // "в одной таблице"; else "две разные таблицы"
    bool roomsInGrid = false;        // "выгружать в сетку"
    bool portrait = true;            // "Книжная"; else "Альбомная"
};

ExportOptions exportOptions(const Settings &settings);

// The second-shift boundary: classes 1..firstShiftClasses are the first shift, and lesson n of
// the second shift is slot heldBackSlots + n.
struct ShiftBoundary {
    int firstShiftClasses = 0;
    int heldBackSlots = 0;
};

// The second shift counts only when it is ticked and both parts of its boundary are set.
bool secondShiftInForce(const ExportOptions &options, const ShiftBoundary &boundary);

// The timetable of one date as the board shows it.
struct DayExportData {
    QDate date;
    QString weekday;               // "Среда"
    QStringList classHeaders;      // [class - 1], as the board heads its columns
    QList<QStringList> subjects;   // [slot - 1][class - 1]
    QList<QStringList> rooms;
    QString memo;                  // the lines of the day memo joined by CR LF
    int firstShiftMaximum = 0;     // "максимум уроков" of the first shift
    int secondShiftMaximum = 0;    // and of the second
    ShiftBoundary boundary;
    ExportOptions options;

    int classes() const { return int(classHeaders.size()); }
    int slots() const { return int(subjects.size()); }
    // Subject, CR LF, room; empty beyond the board's slots.
    QString lessonText(int slot, int classColumn) const;
    // "Среда 1 сентября 2024 года".
    QString title() const;
    // "Среда 01.09.2024".
    QString sheetName() const;
};

// The weekly grid, weekdays 1..7 from Monday.
struct GridExportData {
    QStringList classHeaders;
    std::array<QList<QStringList>, 7> subjects;  // [weekday - 1][slot - 1][class - 1]
    std::array<QList<QStringList>, 7> rooms;
    int slots = 0;
    ShiftBoundary boundary;
    ExportOptions options;

    int classes() const { return int(classHeaders.size()); }
    QString subject(int weekday, int slot, int classColumn) const;
    // The subject, followed by CR LF and the room when rooms go into the grid export.
    QString lessonText(int weekday, int slot, int classColumn) const;
};

DayExportData dayExportData(const BoardContext &ctx, const Settings &settings);
GridExportData gridExportData(const BoardContext &ctx, const Settings &settings);

// The lesson rows of the tables of a day export: the first (or only) table, the second table
// of the two-table mode (0 otherwise), and the extra column or row the one-table mode gives
// the second shift (1 there, else 0).
struct DayTableRows {
    int first = 0;
    int second = 0;
    int extra = 0;
};
DayTableRows dayTableRows(const DayExportData &day);

// Which table of a day export a part is: the only one (or the first of two), both shifts in
// one table, or the second of two.
enum class DayTableKind { Only, BothShifts, Second };

// One table of a day export: classes firstClass..lastClass with lessonRows lesson rows.
struct DayTablePart {
    int firstClass = 1;
    int lastClass = 0;
    int lessonRows = 0;
    DayTableKind kind = DayTableKind::Only;
};

// The tables of the day: one, or the two shifts as the options say.
QList<DayTablePart> dayTableParts(const DayExportData &day);

// A class of the second shift shows slot heldBackSlots + n as its lesson n.
bool secondShiftClass(const DayExportData &day, const DayTablePart &part, int classColumn);
// Lesson n of a class in a part; empty beyond the board's slots.
QString partLesson(const DayExportData &day, const DayTablePart &part, int n, int classColumn);
// How far a class stands from where its position in the class order puts it: the second
// table starts again from its first class, and the second shift of one table stands behind
// its own "№".
int partOffset(const DayExportData &day, const DayTablePart &part, int classColumn);

// How the weekdays fill one table of the grid export.
struct WeekdayRows {
    std::array<int, 7> rows{};         // lesson rows of each weekday; 0 when it has no lesson
    std::array<bool, 7> hasLessons{};
    int totalRows = 0;                 // the sum of rows
    int classRows = 0;                 // the classes of the table, once for every weekday with lessons
    int most = 0;                      // the largest of rows
};
// Over classes firstClass..lastClass and slots firstSlot..slots: a weekday's rows are its last
// slot with a subject in one of those classes, counted from firstSlot.
WeekdayRows weekdayRows(const GridExportData &grid, int firstClass, int lastClass, int firstSlot);

// One table of the grid export: classes firstClass..lastClass, lesson n is slot heldBack + n.
struct GridTablePart {
    int firstClass = 1;
    int lastClass = 0;
    int heldBack = 0;
    WeekdayRows rows;
};

// The tables of the grid: one, or one for each shift in the two-table mode.
QList<GridTablePart> gridTableParts(const GridExportData &grid);

}  // namespace timetable
