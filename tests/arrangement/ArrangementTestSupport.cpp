/*
 * Builds small test days from text and turns them back into text or counts for comparison.
 * fillBoard parses a newline- and ";"-separated table into a Board. compactDay and columnsDay fill
 * a Board and convert it with CompactTimetable::fromBoard. pattern, cellText, dayText and
 * lessonsOf read a CompactTimetable back. columnsDay and pattern share one letter-to-subject table
 * and one rule: a lesson's room is "к" plus its letter and its teacher is "Учитель " plus its
 * letter. wholeDay gives limits that open every slot.
 */
#include "ArrangementTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace timetable::test {

namespace {

// QString::split keeps empty parts, so an empty table still gives one row holding one empty cell,
// and a trailing newline adds an empty row.
QList<QStringList> rowsOf(const QString &table)
{
    QList<QStringList> rows;
    for (const QString &line : table.split(QLatin1Char('\n'))) {
        QStringList cells;
        for (const QString &cell : line.split(QLatin1Char(';')))
            cells << cell.trimmed();
        rows << cells;
    }
    return rows;
}

}  // namespace

void fillBoard(Board &board, const QString &table, int slots, int classes)
{
    const QList<QStringList> rows = rowsOf(table);
    int widest = 0;
    for (const QStringList &row : rows)
        widest = std::max(widest, int(row.size()));
    // A size of zero or less is taken from the table: for example, lines of 3 and 1 cells give 2
    // slots and 3 classes.
    board.resize(slots > 0 ? slots : int(rows.size()), classes > 0 ? classes : widest);
    // Rows and cells beyond an explicit smaller size are dropped; the board counts slots and
    // classes from 1, hence i + 1 and j + 1.
    for (int i = 0; i < rows.size() && i < board.slotCount(); ++i) {
        for (int j = 0; j < rows.at(i).size() && j < board.classCount(); ++j) {
            // value() returns an empty string for a missing part, so "Алгебра" gets an empty room
            // and teacher list; parts after the third are ignored.
            const QStringList parts = rows.at(i).at(j).split(QLatin1Char('|'));
            QString subject = parts.value(0).trimmed();
            // A lone "*" leaves an empty subject but still locks the cell.
            const bool locked = subject.startsWith(QLatin1Char('*'));
            if (locked)
                subject.remove(0, 1);
            board.setSubject(i + 1, j + 1, subject);
            board.setRoom(i + 1, j + 1, parts.value(1).trimmed());
            board.setTeachers(i + 1, j + 1, parts.value(2).trimmed());
            if (locked)
                board.lockCell(i + 1, j + 1);
        }
    }
}

CompactTimetable compactDay(const QString &table, int slots, int classes)
{
    Board board;
    fillBoard(board, table, slots, classes);
    return CompactTimetable::fromBoard(board);
}

namespace {

const QList<QPair<QChar, QString>> &letterSubjects()
{
    static const QList<QPair<QChar, QString>> subjects{
        {u'А', QStringLiteral("Алгебра")},    {u'Б', QStringLiteral("Биология")},
        {u'Г', QStringLiteral("Геометрия")},  {u'И', QStringLiteral("История")},
        {u'Л', QStringLiteral("Литература")}, {u'Р', QStringLiteral("Русский язык")},
        {u'Ф', QStringLiteral("Физика")},     {u'Х', QStringLiteral("Химия")},
    };
    return subjects;
}

QString subjectOfLetter(QChar letter)
{
    for (const auto &[l, subject] : letterSubjects()) {
        if (l == letter.toUpper())
            return subject;
    }
    // An unknown letter records a non-fatal test failure and becomes its own subject, so the day
    // is still built.
    ADD_FAILURE() << "no subject for the letter " << QString(letter).toStdString();
    return QString(letter);
}

QChar letterOfSubject(const QString &subject)
{
    for (const auto &[l, s] : letterSubjects()) {
        if (s == subject)
            return l;
    }
    // "?" marks a subject outside the table; it is not one of the letters columnsDay writes.
    return u'?';
}

}  // namespace

CompactTimetable columnsDay(const QStringList &patterns)
{
    Board board;
    int slots = 0;
    for (const QString &p : patterns)
        slots = std::max(slots, int(p.size()));
    // The board is as long as the longest pattern; slots past a shorter pattern's end are not set.
    board.resize(slots, int(patterns.size()));
    for (int c = 1; c <= int(patterns.size()); ++c) {
        const QString &p = patterns.at(c - 1);
        for (int i = 1; i <= int(p.size()); ++i) {
            const QChar ch = p.at(i - 1);
            // Any character other than "." and "#" is taken as a letter, so an unknown one reaches
            // the failure in subjectOfLetter.
            if (ch != u'.' && ch != u'#') {
                const QChar letter = ch.toUpper();
                board.setSubject(i, c, subjectOfLetter(letter));
                board.setRoom(i, c, QStringLiteral("к") + letter);
                board.setTeachers(i, c, QStringLiteral("Учитель ") + letter);
            }
            // A lower-case letter both fills and locks the cell, while "#" only locks it.
            if (ch == u'#' || ch.isLower())
                board.lockCell(i, c);
        }
    }
    return CompactTimetable::fromBoard(board);
}

QString pattern(const CompactTimetable &t, int c)
{
    QString p;
    for (int i = 1; i <= t.slots(); ++i) {
        const CompactCell &cell = t.at(i, c);
        // An empty cell reads "!" if it still has a room or teacher number, "#" if locked and "."
        // otherwise.
        if (cell.subject == 0) {
            // An empty cell keeps no room and no teacher.
            p += cell.room != 0 || cell.teachers != 0 ? u'!' : cell.locked ? u'#' : u'.';
            continue;
        }
        const QChar letter = letterOfSubject(t.subjectText(cell.subject));
        // A lesson carries its own room and teacher.
        if (t.roomText(cell.room) != QStringLiteral("к") + letter
            || t.teacherListText(cell.teachers) != QStringLiteral("Учитель ") + letter) {
            p += u'!';
            continue;
        }
        p += cell.locked ? letter.toLower() : letter;
    }
    return p;
}

QString cellText(const CompactTimetable &t, int slot, int c)
{
    const CompactCell &cell = t.at(slot, c);
    return (cell.locked ? QStringLiteral("*") : QString()) + t.subjectText(cell.subject) + QLatin1Char('|')
        + t.roomText(cell.room) + QLatin1Char('|') + t.teacherListText(cell.teachers);
}

// The list is row-major: with 2 slots and 3 classes, the cell at slot 2, class 1 is at index (2 −
// 1) × 3 + (1 − 1) = 3.
QStringList dayText(const CompactTimetable &t)
{
    QStringList cells;
    for (int i = 1; i <= t.slots(); ++i) {
        for (int c = 1; c <= t.classes(); ++c)
            cells << cellText(t, i, c);
    }
    return cells;
}

// Only these four fields are set; every other limit keeps its default.
ArrangementLimits wholeDay(const CompactTimetable &t)
{
    ArrangementLimits limits;
    limits.lessonSlots = t.slots();
    limits.classes = t.classes();
    limits.firstLast = t.slots();
    limits.secondSlots = t.slots();
    return limits;
}

// Empty cells are skipped, and the lock state is not part of the key, so two Алгебра|к|X cells,
// one of them locked, count as 2.
std::map<Lesson, int> lessonsOf(const CompactTimetable &t, int c)
{
    std::map<Lesson, int> lessons;
    for (int i = 1; i <= t.slots(); ++i) {
        const CompactCell &cell = t.at(i, c);
        if (cell.subject != 0)
            ++lessons[{t.subjectText(cell.subject), t.roomText(cell.room), t.teacherListText(cell.teachers)}];
    }
    return lessons;
}


}  // namespace timetable::test
