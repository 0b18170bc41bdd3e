#pragma once

#include "StringTable.h"

namespace timetable {

// The contents of one day file as read for a board of lessonSlots slots and visibleClasses classes
// (in `cells`): row 0 the stored class names, rows 1..lessonSlots the subjects, rows
// lessonSlots+1..2*lessonSlots the rooms, row 2*lessonSlots+1 column 1 the memo line. Columns 1.. are the
// classes in the order of the file.
class DayFileBuffer {
public:
    DayFileBuffer(int lessonSlots, int visibleClasses);

    int lessonSlots() const { return m_lessonSlots; }
    int visibleClasses() const { return m_visibleClasses; }

    QString className(int fileClass) const { return cells.cell(0, fileClass); }
    QString subject(int slot, int fileClass) const { return cells.cell(slot, fileClass); }
    QString room(int slot, int fileClass) const { return cells.cell(m_lessonSlots + slot, fileClass); }
    QString memoLine() const { return cells.cell(2 * m_lessonSlots + 1, 1); }

    void setClassName(int fileClass, const QString &name) { cells.setCell(0, fileClass, name); }
    void setSubject(int slot, int fileClass, const QString &text) { cells.setCell(slot, fileClass, text); }
    void setRoom(int slot, int fileClass, const QString &text) { cells.setCell(m_lessonSlots + slot, fileClass, text); }
    void setMemoLine(const QString &line) { cells.setCell(2 * m_lessonSlots + 1, 1, line); }

    StringTable cells;

private:
    int m_lessonSlots;
    int m_visibleClasses;
};

// The memo lines of a stored memo line: with "#", each piece before a "#" is one line (a rest
// after the last "#" is dropped); without "#", the whole line is the memo.
QStringList memoLinesFromFileLine(const QString &line);

}  // namespace timetable
