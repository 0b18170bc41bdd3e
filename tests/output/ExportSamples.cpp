/*
 * Builds the fixed sample inputs that the export tests share: one timetable day, a week grid, a
 * two-class reference and a text view of an office table that has been read back. Each builder
 * fills a plain data struct field by field. The layout and flags passed by the caller are copied
 * into the struct's options, so a test changes only those and keeps the same content. shownRows
 * turns an OfficeTable into one string per row, so whole tables can be compared as short lists.
 */
#include "ExportSamples.h"

namespace timetable::test {

DayExportData sampleDay(ClassLayout layout, bool secondShift, bool oneTable)
{
    DayExportData day;
    day.date = QDate(2024, 9, 4);
    day.weekday = QStringLiteral("Среда");
    day.classHeaders = {QStringLiteral("5А"), QStringLiteral("5Б"), QStringLiteral("9А")};
    const QStringList letters{QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")};
    // Four slots by three classes. A subject is the class's letter followed by the slot, and a
    // room is ten times the slot plus the class: slot 2 of class 2 gives "Б2" and room 22.
    for (int slot = 1; slot <= 4; ++slot) {
        QStringList subjects;
        QStringList rooms;
        for (int c = 1; c <= 3; ++c) {
            // Slot 4 of class 3 is the only cell left empty, with no subject and no room.
            const bool empty = slot == 4 && c == 3;
            subjects << (empty ? QString() : letters.at(c - 1) + QString::number(slot));
            rooms << (empty ? QString() : QString::number(10 * slot + c));
        }
        day.subjects << subjects;
        day.rooms << rooms;
    }
    // The memo's lines are separated by CR LF, which shownRows shows as "/".
    day.memo = QStringLiteral("Дежурный: 5А\r\nЛинейка");
    day.firstShiftMaximum = 3;
    day.secondShiftMaximum = 2;
    day.boundary = {2, 1};
    day.options.layout = layout;
    day.options.secondShift = secondShift;
    day.options.oneTable = oneTable;
    return day;
}

GridExportData sampleGrid(ClassLayout layout, bool secondShift, bool oneTable, bool rooms)
{
    GridExportData grid;
    grid.classHeaders = {QStringLiteral("5А"), QStringLiteral("5Б"), QStringLiteral("9А")};
    grid.slots = 4;
    // Every weekday starts as 4 slots of 3 empty strings, so put can index any slot and class
    // without growing a list.
    for (auto &day : grid.subjects)
        day = QList<QStringList>(4, QStringList(3));
    for (auto &day : grid.rooms)
        day = QList<QStringList>(4, QStringList(3));
    // put takes a 1-based weekday, slot and class and converts each to a 0-based index; weekday 3,
    // slot 2, class 3 writes subjects[2][1][2].
    const auto put = [&grid](int weekday, int slot, int c, const QString &subject) {
        grid.subjects[std::size_t(weekday - 1)][slot - 1][c - 1] = subject;
    };
    put(1, 1, 1, QStringLiteral("Ал"));
    put(1, 2, 1, QStringLiteral("Би"));
    put(1, 3, 1, QStringLiteral("Хи"));
    put(1, 1, 2, QStringLiteral("Гео"));
    put(1, 2, 2, QStringLiteral("Ист"));
    put(3, 1, 1, QStringLiteral("Муз"));
    put(3, 2, 3, QStringLiteral("Физ"));
    put(3, 3, 3, QStringLiteral("Лит"));
    // Only one room is set, at the first weekday, slot 1, class 1; every other room stays empty.
    grid.rooms[0][0][0] = QStringLiteral("11");
    grid.boundary = {2, 1};
    grid.options.layout = layout;
    grid.options.secondShift = secondShift;
    grid.options.oneTable = oneTable;
    grid.options.roomsInGrid = rooms;
    return grid;
}

ReferenceData twoClassSchool(const QString &first, const QString &second)
{
    ReferenceData reference;
    reference.classTable.appendRow({"1", first});
    reference.classTable.appendRow({"2", second});
    // The subject texts keep their trailing CR as written.
    reference.loadTable.appendRow({"1", "Иванов", "1", "Алгебра\r", "Алгебра\r"});
    reference.loadTable.appendRow({"2", "Петров", "2", "", "Физика\r"});
    // Called only after both load rows have been appended.
    reference.rebuildSubjectIndex();
    return reference;
}

QStringList shownRows(const OfficeTable &table)
{
    QStringList rows;
    // Rows and columns are 1-based and run up to table.rows and table.columns, so cells that were
    // never read are still shown as empty.
    for (int r = 1; r <= table.rows; ++r) {
        QStringList cells;
        for (int c = 1; c <= table.columns; ++c) {
            QString text = table.cell(r, c).text;
            cells << text.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
        }
        // Empty cells at the end of a row are dropped, so "a", "", "" joins to "a" and a row with
        // no text becomes an empty string.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

}  // namespace timetable::test
