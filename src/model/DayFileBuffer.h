#pragma once

#include "StringTable.h"

namespace timetable {

// The contents of one day file as read for a board of maxUr slots and klassvis classes
// (masNewRasp): row 0 the stored class names, rows 1..maxUr the subjects, rows
// maxUr+1..2*maxUr the rooms, row 2*maxUr+1 column 1 the memo line. Columns 1.. are the
// classes in the order of the file.
class DayFileBuffer {
public:
    DayFileBuffer(int maxUr, int klassvis);

    int maxUr() const { return m_maxUr; }
    int klassvis() const { return m_klassvis; }

    QString className(int fileClass) const { return masNewRasp.cell(0, fileClass); }
    QString subject(int slot, int fileClass) const { return masNewRasp.cell(slot, fileClass); }
    QString room(int slot, int fileClass) const { return masNewRasp.cell(m_maxUr + slot, fileClass); }
    QString memoLine() const { return masNewRasp.cell(2 * m_maxUr + 1, 1); }

    void setClassName(int fileClass, const QString &name) { masNewRasp.setCell(0, fileClass, name); }
    void setSubject(int slot, int fileClass, const QString &text) { masNewRasp.setCell(slot, fileClass, text); }
    void setRoom(int slot, int fileClass, const QString &text) { masNewRasp.setCell(m_maxUr + slot, fileClass, text); }
    void setMemoLine(const QString &line) { masNewRasp.setCell(2 * m_maxUr + 1, 1, line); }

    StringTable masNewRasp;

private:
    int m_maxUr;
    int m_klassvis;
};

// The memo lines of a stored memo line: with "#", each piece before a "#" is one line (a rest
// after the last "#" is dropped); without "#", the whole line is the memo.
QStringList memoLinesFromFileLine(const QString &line);

}  // namespace timetable
