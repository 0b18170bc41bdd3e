/*
 * Turns one command line into a DispatcherCommand: the first nine characters must match a known
 * command word, and the remainder is split into login and password by that word's format, with ';'
 * for connect and notes queries and two \v for the others. The rest is kept unread here;
 * parsePublication, parseDate and parseNoteKey read it later.
 */
#include "DispatcherCommand.h"

#include "DispatcherProtocol.h"
#include "PublishedTimetable.h"

#include "model/DateText.h"

#include <algorithm>

namespace timetable::schoolserver {

namespace {

const QString kBrokenFields = QStringLiteral("Команда не принята: поля команды повреждены.");

struct Word {
    QLatin1StringView text;
    CommandKind kind;
};

const Word kWords[] = {
    {protocol::kConnect, CommandKind::Connect},   {protocol::kNotesQuery, CommandKind::NotesQuery},
    {protocol::kPublish, CommandKind::Publish},   {protocol::kWithdraw, CommandKind::Withdraw},
    {protocol::kDeleteNote, CommandKind::DeleteNote},
};

// login ";" password, the password being everything after the first ";".
bool splitAtLoginSeparator(const QString &fields, DispatcherCommand &command)
{
    // The first ';' splits, so a password may hold ';': "user;pa;ss" gives login "user" and
    // password "pa;ss".
    const qsizetype separator = fields.indexOf(QLatin1Char(protocol::kLoginSeparator));
    if (separator < 0)
        return false;
    command.login = fields.left(separator);
    command.password = fields.mid(separator + 1);
    return true;
}

// login \v password \v rest.
bool splitAtFieldSeparators(const QString &fields, DispatcherCommand &command)
{
    const qsizetype first = fields.indexOf(QLatin1Char(protocol::kFieldSeparator));
    // Both of the first two \v must exist; anything after the second, further \v included, becomes
    // the rest, so "u\vp\vx\vy" gives rest "x\vy".
    const qsizetype second = first < 0 ? -1 : fields.indexOf(QLatin1Char(protocol::kFieldSeparator), first + 1);
    if (second < 0)
        return false;
    command.login = fields.left(first);
    command.password = fields.mid(first + 1, second - first - 1);
    command.rest = fields.mid(second + 1);
    return true;
}

bool splitCredentials(const QString &fields, DispatcherCommand &command)
{
    switch (command.kind) {
    case CommandKind::Connect:
        return splitAtLoginSeparator(fields, command);
    case CommandKind::NotesQuery:
        // A notes query must end in ';', which is cut off before the split: "u;p;" gives login "u"
        // and password "p".
        return fields.endsWith(QLatin1Char(protocol::kLoginSeparator)) && splitAtLoginSeparator(fields.chopped(1), command);
    case CommandKind::Publish:
    case CommandKind::Withdraw:
    case CommandKind::DeleteNote:
        return splitAtFieldSeparators(fields, command);
    }
    return false;
}

}  // namespace

Result<DispatcherCommand> parseCommand(const QString &line)
{
    // A line shorter than a command word gives a shorter word, which matches none.
    const QString word = line.left(protocol::kCommandWordLength);
    const Word *known = std::find_if(std::begin(kWords), std::end(kWords),
                                     [&](const Word &candidate) { return word == candidate.text; });
    if (known == std::end(kWords))
        return Status::failure(QStringLiteral("Команда не принята: сервер не знает такой команды."));
    DispatcherCommand command;
    command.kind = known->kind;
    if (!splitCredentials(line.mid(protocol::kCommandWordLength), command) || command.login.isEmpty())
        return Status::failure(kBrokenFields);
    return command;
}

Result<Publication> parsePublication(const QString &rest)
{
    const QLatin1Char separator(protocol::kPublicationSeparator);
    const qsizetype dateLength = qsizetype(qstrlen(kDateFormat));
    // Only a field of the date's length between two separators is read as a date, so a text of
    // separators alone costs one pass and not a date reading at each of them.
    for (qsizetype at = rest.indexOf(separator), after = 0; at >= 0; at = after) {
        after = rest.indexOf(separator, at + 1);
        // The field between the two separators must be exactly as long as kDateFormat; otherwise
        // the search moves on from the next separator.
        if (after != at + 1 + dateLength)
            continue;
        const std::optional<QDate> date = parseDateText(rest.mid(at + 1, dateLength));
        // A field of that length that is not a date is passed over as well, so the organisation
        // may contain one.
        if (!date)
            continue;
        // Everything before the date is the organisation and everything after it the timetable,
        // which may hold further separators.
        Publication publication{*date, rest.left(at), rest.mid(after + 1)};
        // The timetable is parsed now, so a malformed one is refused with its own message; the
        // parsed table is not kept.
        if (const Result<TimetableTable> table = parseTimetable(publication.timetable); !table)
            return table.status();
        return publication;
    }
    return Status::failure(QStringLiteral("Расписание не принято: в команде нет даты в виде ДД.ММ.ГГГГ."));
}

Result<QDate> parseDate(const QString &rest)
{
    const std::optional<QDate> date = parseDateText(rest);
    if (!date)
        return Status::failure(QStringLiteral("Команда не принята: «%1» не дата в виде ДД.ММ.ГГГГ.").arg(rest.left(40)));
    return *date;
}

Result<NoteKey> parseNoteKey(const QString &rest)
{
    // A missing final \v or an extra field changes the part count, and either is refused.
    const QStringList fields = rest.split(QLatin1Char(protocol::kFieldSeparator));
    // Five fields, each ended by the separator, leave an empty sixth part.
    if (fields.size() != protocol::kNoteKeyFieldCount + 1 || !fields.last().isEmpty())
        return Status::failure(kBrokenFields);
    return NoteKey{fields.at(0), fields.at(1), fields.at(2), fields.at(3), fields.at(4)};
}

}  // namespace timetable::schoolserver
