/*
 * Checks the board before it is published. Class headers are scanned first, then each class's
 * slots in order, and the first reserved character found ends the search with a Russian message
 * that names where it stands.
 */
#include "PublicationCheck.h"

#include <algorithm>

namespace timetable {

namespace {

// The first character of the text that the table text cannot carry.
std::optional<QChar> uncarriedCharacter(const QString &text)
{
    // The reserved set is the field end, the row end and both line-end characters.
    static const QString kUncarried = QStringLiteral("$|\r\n");
    const auto found = std::find_if(text.begin(), text.end(), [](QChar c) { return kUncarried.contains(c); });
    if (found == text.end())
        return std::nullopt;
    return *found;
}

// The character as the message shows it between « and »: a line end has no look of its own.
QString shownCharacter(QChar c)
{
    // A \r or a \n is named in words; every other character is shown as itself.
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
        return QStringLiteral("перевод строки");
    return QString(c);
}

std::optional<QChar> uncarriedInCell(const BoardCell &cell)
{
    // Subject, then room, then teachers: the first field that holds a reserved character decides.
    for (const QString *text : {&cell.subject, &cell.room, &cell.teachers}) {
        if (const std::optional<QChar> c = uncarriedCharacter(*text))
            return c;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> publicationRefusal(const Board &board, int lastSlot)
{
    const QString tail = QStringLiteral("», который сервер не принимает");
    for (int j = 1; j <= board.classCount(); ++j) {
        if (const std::optional<QChar> c = uncarriedCharacter(board.header(j)))
            return QStringLiteral("В названии класса «") + board.header(j) + QStringLiteral("» стоит знак «")
                + shownCharacter(*c) + tail;
    }
    for (int j = 1; j <= board.classCount(); ++j) {
        // Slots past the board's own count are never read, even when lastSlot is larger.
        for (int i = 1; i <= std::min(lastSlot, board.slotCount()); ++i) {
            if (const std::optional<QChar> c = uncarriedInCell(board.cell(i, j)))
                return QStringLiteral("В ") + board.header(j) + QStringLiteral(", урок ") + QString::number(i)
                    + QStringLiteral(", стоит знак «") + shownCharacter(*c) + tail;
        }
    }
    return std::nullopt;
}

}  // namespace timetable
