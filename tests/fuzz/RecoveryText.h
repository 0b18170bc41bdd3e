/*
 * Writes a recovery board as plain text for the report of a failed round-trip check: a line of
 * class names, one line per cell with its 1-based row and column, then the frozen flags as a digit
 * string and the memo lines joined by '|'.
 */
#pragma once

#include "storage/RecoveryFile.h"

#include <QString>

namespace timetable::fuzz {

// The lessons of a copy's board, one cell a line, for the report of a broken property.
inline QString describedBoard(const RecoveryBoard &board)
{
    QString text = QStringLiteral("classes: ") + board.classNames.join(QLatin1Char('|')) + QLatin1Char('\n');
    for (qsizetype i = 0; i < board.cells.size(); ++i) {
        for (qsizetype j = 0; j < board.cells.at(i).size(); ++j) {
            const RecoveryBoard::Cell &cell = board.cells.at(i).at(j);
            // The five-argument arg fills %3 to %7, so row 0, column 1 of a locked cell gives
            // "1;2: Химия / 30 / Петров locked label"; an unlocked cell leaves %6 empty.
            text += QStringLiteral("%1;%2: %3 / %4 / %5%6 %7\n")
                        .arg(i + 1)
                        .arg(j + 1)
                        .arg(cell.subject, cell.room, cell.teachers, cell.locked ? QStringLiteral(" locked") : QString(),
                             cell.lockLabel);
        }
    }
    QStringList frozen;
    // Each flag becomes one digit, so {true, false, true} prints as "101".
    for (bool f : board.frozen)
        frozen << (f ? QStringLiteral("1") : QStringLiteral("0"));
    return text + QStringLiteral("frozen: ") + frozen.join(QString()) + QStringLiteral("\nmemo: ")
        + board.memo.join(QLatin1Char('|'));
}

}  // namespace timetable::fuzz
