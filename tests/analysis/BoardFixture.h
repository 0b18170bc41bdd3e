#pragma once

// A board and everything the analyses need beside it, made from small text tables written in
// the test:
//
//   BoardFixture f(QStringLiteral("5А 5Б 6А"),
//                  QStringLiteral("Иванов | 3 | Алгебра |        | Алгебра, Геометрия\n"
//                                 "Петров | 5 | Физика  | Физика |"),
//                  4);
//   f.setBoard(QStringLiteral("Алгебра|12|Иванов ; Физика     ;\n"
//                             "                  ; |14|Петров ; Геометрия|12\\14"));
//
// The load: a row per teacher (load row order), columns separated by "|": the name, the colour
// number as stored, then per class the subjects separated by ",". The board: a line per slot
// from slot 1, cells separated by ";", each "subject|room|teacher list" with missing parts
// empty; blanks around a cell and its parts are dropped.

#include "ScriptedDialog.h"

#include "analysis/BoardContext.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace timetable::test {

// Everything the analyses read and change, made from text tables.
class BoardFixture {
public:
    BoardFixture(const QString &classNames, const QString &load, int slots);
    BoardFixture(const BoardFixture &) = delete;
    BoardFixture &operator=(const BoardFixture &) = delete;

    // Cells from a board table; cells the table does not reach stay as they are.
    void setBoard(const QString &table);
    void setCell(int slot, int classColumn, const QString &text);
    // The same table for a weekday of the grid ("subject|room").
    void setGrid(int weekday, const QString &table);

    // Subjects the automatic locks name.
    void setBlockedSubjects(const QStringList &subjects);
    // Checks the subject-lock item of that subject (the program's own check, no question).
    void check(const QString &subject, bool checked = true);
    bool checked(const QString &subject) const;

    // The subjects of the board by rows ("" for empty cells), the rooms, the teacher lists.
    QList<QStringList> subjects() const;
    QList<QStringList> teachers() const;
    // A text per cell telling the lock: "L" locked, "." free.
    QStringList locks() const;
    // A text per cell telling the fill colour: the palette index of the fill or "?".
    QStringList fills() const;

    const BoardCell &cell(int slot, int classColumn) const { return board.cell(slot, classColumn); }

    ReferenceData reference;
    WeekGrid grid;
    TimetableCounters counters;
    BoardOptions options;
    SubjectLockModel subjectLocks;
    StringTable blockedSubjects;
    ScriptedDialog dialog;
    BoardPanels panels;
    TeacherLookup lookup;
    Board board;
    BoardContext ctx;
};

// The lines of a table, each cut into its cells at `separator`, blanks around each cell dropped.
QList<QStringList> tableCells(const QString &table, QChar separator);

// The parts of a cell text "subject|room|teachers".
struct CellText {
    QString subject;
    QString room;
    QString teachers;
};
CellText parseCellText(const QString &text);

// A readable form of every field of a cell, for failure messages.
std::string describe(const BoardCell &cell);

}  // namespace timetable::test
