/*
 * Parses the timetable text of a publication into class headers and lesson rows. FieldReader walks
 * the text with one position, taking either a fixed marker or a field up to the next field end.
 * parseTimetable reads headers until the header end, then calls readRow once per slot; each row
 * needs exactly three fields per class and a row-end marker. Any missing field or marker, or too
 * many classes or slots, refuses the whole text.
 */
#include "PublishedTimetable.h"

#include "DispatcherProtocol.h"

#include "model/ArrangementStore.h"

#include <optional>

namespace timetable::schoolserver {

namespace {

// Reads fields ended by "$" from a position in the text.
class FieldReader {
public:
    explicit FieldReader(const QString &text) : m_text(text) {}

    bool atEnd() const { return m_position >= m_text.size(); }
    bool takeIf(QStringView marker)
    {
        // The position moves only when the marker is found.
        if (!QStringView(m_text).mid(m_position).startsWith(marker))
            return false;
        m_position += marker.size();
        return true;
    }
    std::optional<QString> field()
    {
        const qsizetype end = m_text.indexOf(QLatin1Char(protocol::kTimetableFieldEnd), m_position);
        // With no field end left the position stays put, and the caller treats the text as broken.
        if (end < 0)
            return std::nullopt;
        QString value = m_text.mid(m_position, end - m_position);
        m_position = end + 1;
        return value;
    }

private:
    const QString &m_text;
    qsizetype m_position = 0;
};

std::optional<QList<PublishedLesson>> readRow(FieldReader &reader, qsizetype classCount)
{
    QList<PublishedLesson> row;
    for (qsizetype c = 0; c < classCount; ++c) {
        const std::optional<QString> subject = reader.field();
        // Each later field is read only if the one before was found, so one missing terminator
        // fails the lesson.
        const std::optional<QString> room = subject ? reader.field() : std::nullopt;
        const std::optional<QString> teachers = room ? reader.field() : std::nullopt;
        if (!teachers)
            return std::nullopt;
        row.append({*subject, *room, *teachers});
    }
    const QChar rowEnd{QLatin1Char(protocol::kTimetableRowEnd)};
    if (!reader.takeIf(QStringView(&rowEnd, 1)))
        return std::nullopt;
    return row;
}

}  // namespace

Result<TimetableTable> parseTimetable(const QString &text)
{
    const Status broken = Status::failure(QStringLiteral("Расписание не принято: таблица расписания повреждена."));
    // No board is larger; a larger table would only make its page heavy for every reader.
    const Status tooLarge = Status::failure(
        QStringLiteral("Расписание не принято: в нем больше классов или уроков, чем помещается на доске."));
    const QString headerEnd = protocol::kTimetableHeaderEnd;
    FieldReader reader(text);
    TimetableTable table;
    // The header end is tried before each header, so text starting with "||" gives a table with no
    // classes, whose rows are each a bare "|".
    while (!reader.takeIf(headerEnd)) {
        const std::optional<QString> header = reader.field();
        if (!header)
            return broken;
        // Checked before appending, so exactly kMaxClasses headers are accepted and one more is
        // refused.
        if (table.classes.size() == kMaxClasses)
            return tooLarge;
        table.classes.append(*header);
    }
    while (!reader.atEnd()) {
        if (table.rows.size() == kMaxLessonSlots)
            return tooLarge;
        std::optional<QList<PublishedLesson>> row = readRow(reader, table.classes.size());
        if (!row)
            return broken;
        table.rows.append(std::move(*row));
    }
    return table;
}

}  // namespace timetable::schoolserver
