/*
 * Builds the test board fixture from text. A list of class names, a load table of teachers and a
 * slot count become the reference tables, the subject-lock list and the counters, and
 * fitBoardToClasses then sizes the board and the grid to them. Helpers write board or grid cells
 * from ';' tables whose cells are "subject|room|teachers". Other helpers read the board back as
 * text rows, lock strings and palette-index strings that tests compare. ctx starts on the
 * Timetable page with the date 2024-09-02.
 */
#include "BoardFixture.h"

#include "board/BoardOperations.h"

#include <gtest/gtest.h>

#include <sstream>

namespace timetable::test {

QList<QStringList> tableCells(const QString &table, QChar separator)
{
    QList<QStringList> rows;
    // Each line becomes one row and each cell is trimmed. An empty line still gives a row with one
    // empty cell, so no row is dropped.
    for (const QString &line : table.split(QLatin1Char('\n'))) {
        QStringList cells;
        for (const QString &cell : line.split(separator))
            cells << cell.trimmed();
        rows << cells;
    }
    return rows;
}

CellText parseCellText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    // Missing parts become empty strings and parts after the third are ignored, e.g. "Физика|14"
    // has no teachers.
    return {parts.value(0).trimmed(), parts.value(1).trimmed(), parts.value(2).trimmed()};
}

BoardFixture::BoardFixture(const QString &classNames, const QString &load, int slots)
    : ctx{board, reference, grid, counters, options, subjectLocks, blockedSubjects, dialog, panels, lookup,
          Page::Timetable, QDate(2024, 9, 2), true, false}
{
    const QStringList classes = classNames.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Classes are numbered from 1 in the order given.
    for (int k = 0; k < classes.size(); ++k)
        reference.classTable.appendRow({QString::number(k + 1), classes.at(k)});
    // A blank load gives no teachers; otherwise the load fields are separated by '|'.
    const QList<QStringList> rows = load.trimmed().isEmpty() ? QList<QStringList>() : tableCells(load, QLatin1Char('|'));
    for (int n = 0; n < rows.size(); ++n) {
        const QStringList &row = rows.at(n);
        reference.teacherTable.appendRow({QString::number(n + 1), row.value(0)});
        QStringList record{QString::number(n + 1), row.value(0), row.value(1)};
        for (int k = 0; k < classes.size(); ++k) {
            QString entry;
            // A class field may list several subjects joined by ','; each one is trimmed and ends
            // with '\r', so "Алгебра, Физика" becomes "Алгебра\rФизика\r" and an empty field stays
            // empty.
            for (const QString &subject : row.value(2 + k).split(QLatin1Char(','), Qt::SkipEmptyParts))
                entry += subject.trimmed() + QLatin1Char('\r');
            record << entry;
        }
        reference.loadTable.appendRow(record);
    }
    // The same list, in the same order, numbers the subject table and feeds subjectLocks, so
    // indexOf positions line up with it.
    const QStringList subjects = reference.rebuildSubjectIndex();
    for (int s = 0; s < subjects.size(); ++s)
        reference.subjectTable.appendRow({QString::number(s + 1), subjects.at(s)});
    subjectLocks.setSubjects(subjects);
    counters.lessonSlots = slots;
    counters.builtLessonSlots = slots;
    counters.visibleClasses = -1;
    // Runs last, after the tables and slot counts exist.
    fitBoardToClasses(board, grid, reference, counters, options.classNameCapitals);
}

void BoardFixture::setCell(int slot, int classColumn, const QString &text)
{
    // All three parts are written, so an omitted part clears that field of the cell.
    const CellText t = parseCellText(text);
    board.setSubject(slot, classColumn, t.subject);
    board.setRoom(slot, classColumn, t.room);
    board.setTeachers(slot, classColumn, t.teachers);
}

void BoardFixture::setBoard(const QString &table)
{
    // Only the cells present are written; "Старое ; ;" sets slot 1 and leaves slots 2 and 3
    // untouched.
    const QList<QStringList> rows = tableCells(table, QLatin1Char(';'));
    for (int i = 0; i < rows.size(); ++i) {
        for (int j = 0; j < rows.at(i).size(); ++j)
            setCell(i + 1, j + 1, rows.at(i).at(j));
    }
}

void BoardFixture::setGrid(int weekday, const QString &table)
{
    GridDay &day = grid.day(weekday);
    const QList<QStringList> rows = tableCells(table, QLatin1Char(';'));
    for (int i = 0; i < rows.size(); ++i) {
        for (int j = 0; j < rows.at(i).size(); ++j) {
            // Grid days hold only subject and room, so a teachers part is ignored here.
            const CellText t = parseCellText(rows.at(i).at(j));
            day.subjects.setCell(i + 1, j + 1, t.subject);
            day.rooms.setCell(i + 1, j + 1, t.room);
        }
    }
}

void BoardFixture::setBlockedSubjects(const QStringList &subjects)
{
    // Replaces the whole list and numbers it from 1.
    blockedSubjects.clear();
    for (int i = 0; i < subjects.size(); ++i)
        blockedSubjects.appendRow({QString::number(i + 1), subjects.at(i)});
}

void BoardFixture::check(const QString &subject, bool isChecked)
{
    const int row = subjectLocks.indexOf(subject);
    // An unknown subject fails the test and returns before setChecked is reached.
    ASSERT_GE(row, 0) << "no subject-lock item " << subject.toStdString();
    subjectLocks.setChecked(row, isChecked);
}

bool BoardFixture::checked(const QString &subject) const
{
    return subjectLocks.isChecked(subjectLocks.indexOf(subject));
}

QList<QStringList> BoardFixture::subjects() const
{
    QList<QStringList> rows;
    for (int i = 1; i <= board.slotCount(); ++i) {
        QStringList row;
        for (int j = 1; j <= board.classCount(); ++j)
            row << board.cell(i, j).subject;
        rows << row;
    }
    return rows;
}

QList<QStringList> BoardFixture::teachers() const
{
    QList<QStringList> rows;
    for (int i = 1; i <= board.slotCount(); ++i) {
        QStringList row;
        for (int j = 1; j <= board.classCount(); ++j)
            row << board.cell(i, j).teachers;
        rows << row;
    }
    return rows;
}

QStringList BoardFixture::locks() const
{
    QStringList rows;
    for (int i = 1; i <= board.slotCount(); ++i) {
        QString row;
        for (int j = 1; j <= board.classCount(); ++j)
            row += board.cell(i, j).locked() ? QLatin1Char('L') : QLatin1Char('.');
        rows << row;
    }
    return rows;
}

QStringList BoardFixture::fills() const
{
    QStringList rows;
    for (int i = 1; i <= board.slotCount(); ++i) {
        QStringList row;
        for (int j = 1; j <= board.classCount(); ++j) {
            const Argb fill = board.cell(i, j).fill;
            QString text = QStringLiteral("?");
            // Shows the palette index whose colour equals the fill. Index 0 shows as '.', a colour
            // outside the palette as '?', and if two indices share a colour the last one wins.
            for (int p = 0; p < kPaletteSize; ++p) {
                if (paletteColour(p) == fill)
                    text = p == 0 ? QStringLiteral(".") : QString::number(p);
            }
            row << text;
        }
        rows << row.join(QLatin1Char(' '));
    }
    return rows;
}

std::string describe(const BoardCell &c)
{
    std::ostringstream out;
    // std::hex makes the style and colours print in hex, and the flags print as 1 or 0; tests
    // print this only on failure.
    out << std::hex << "{subject '" << c.subject.toStdString() << "' room '" << c.room.toStdString()
        << "' teachers '" << c.teachers.toStdString() << "' style " << int(c.style) << " label '"
        << c.lockLabel.toStdString() << "' subjectVisible " << c.subjectVisible << " roomVisible "
        << c.roomVisible << " fill " << c.fill << " subjectColor " << c.subjectColor << " roomColor "
        << c.roomColor << " gap '" << c.gapText.toStdString() << "' gapVisible " << c.gapVisible << "}";
    return out.str();
}

}  // namespace timetable::test
