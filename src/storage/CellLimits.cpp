/*
 * Measures a cell's subject and room, or the lines of a memo, against the typing limits, and
 * builds a Russian message for the first one that is too long.
 */
#include "CellLimits.h"

#include "model/TextRules.h"

namespace timetable {

std::optional<QString> overlongCellProblem(const QString &subject, const QString &room, const ReferenceData &reference)
{
    const auto tooLong = [](const QString &text, int limit, const QStringList &names) {
        // The list match is exact, so a list name with one extra character is measured like any
        // typed text.
        return text.size() > limit && !names.contains(text);
    };
    if (tooLong(subject, kLongestTypedSubject, reference.subjectIndex.subjects))
        return QStringLiteral("предмет длиной %1 символов, а в ячейку помещается не больше %2.")
            .arg(subject.size())
            .arg(kLongestTypedSubject);
    if (tooLong(room, kLongestTypedRoom, reference.roomNames))
        return QStringLiteral("кабинет длиной %1 символов, а в ячейку помещается не больше %2.")
            .arg(room.size())
            .arg(kLongestTypedRoom);
    return std::nullopt;
}

std::optional<QString> overlongMemoProblem(const QStringList &memoLines)
{
    for (qsizetype i = 0; i < memoLines.size(); ++i) {
        // The message counts lines from 1, so memoLines[0] is reported as «строка 1».
        if (memoLines.at(i).size() > kLongestMemoLine)
            return QStringLiteral("строка %1 заметки длиной %2 символов, а в строке заметки может быть не больше %3.")
                .arg(i + 1)
                .arg(memoLines.at(i).size())
                .arg(kLongestMemoLine);
    }
    return std::nullopt;
}

}  // namespace timetable
