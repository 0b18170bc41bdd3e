/*
 * Prints a PrintedDay as a fixed-width text table: the column widths are measured first, then come
 * a header row and, for each slot, a subject row and a room row followed by a rule line, and last
 * the memo.
 */
#include "TimetablePrinter.h"

#include <algorithm>

namespace timetable {

void printDay(QTextStream &out, const PrintedDay &day)
{
    const int classes = int(day.classNames.size());
    // Each column is as wide as its longest class name, subject or room, but at least 2; a class
    // named "5А" with "Алгебра" in one slot gets width 7.
    QList<int> widths;
    for (int c = 0; c < classes; ++c) {
        qsizetype w = day.classNames.at(c).size();
        for (int s = 0; s < day.subjects.size(); ++s) {
            // value() yields an empty string for a missing class or slot, so short rows print as
            // blank cells.
            w = std::max(w, day.subjects.at(s).value(c).size());
            w = std::max(w, day.rooms.value(s).value(c).size());
        }
        widths << int(std::max<qsizetype>(w, 2));
    }
    auto line = [&](const QString &head, auto cellOf) {
        QString text = head.leftJustified(4);
        for (int c = 0; c < classes; ++c)
            text += QStringLiteral(" | ") + cellOf(c).leftJustified(widths.at(c));
        // The padding of the last column is trimmed, so no line ends in spaces.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        out << text << '\n';
    };
    auto rule = [&] {
        QString text = QStringLiteral("----");
        for (int c = 0; c < classes; ++c)
            text += QStringLiteral("-+-") + QString(widths.at(c), QLatin1Char('-'));
        out << text << '\n';
    };

    out << day.title << '\n';
    if (classes == 0) {
        out << QStringLiteral("Классов нет.") << '\n';
    } else {
        line(QStringLiteral("Урок"), [&](int c) { return day.classNames.at(c); });
        rule();
        for (int s = 0; s < day.subjects.size(); ++s) {
            line(QString::number(s + 1), [&](int c) { return day.subjects.at(s).value(c); });
            line(QString(), [&](int c) { return day.rooms.value(s).value(c); });
            rule();
        }
    }
    if (day.memoLines.isEmpty())
        out << QStringLiteral("Заметка: нет") << '\n';
    else
        out << QStringLiteral("Заметка: ") << day.memoLines.join(QStringLiteral(" / ")) << '\n';
    out.flush();
}

}  // namespace timetable
