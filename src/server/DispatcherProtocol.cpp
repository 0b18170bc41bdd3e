/*
 * Builds the dispatcher's command strings, renders a board as publication text and sorts received
 * text into reply kinds. The publish, withdraw and delete commands join the login and password
 * with the vertical-tab separator, which also ends the password. The connect and notes queries use
 * semicolons instead.
 */
#include "DispatcherProtocol.h"

#include "analysis/Counts.h"
#include "arrangement/LimitsOfBoard.h"
#include "model/DateText.h"

#include <algorithm>

namespace timetable {

namespace {

const QString kSemicolon = QStringLiteral(";");

QString loginFields(const DispatcherLogin &who)
{
    // The trailing separator lets the next field follow directly.
    return who.login + kFieldSeparator + who.password + kFieldSeparator;
}

}  // namespace

QString connectCommand(const DispatcherLogin &who)
{
    return QStringLiteral("conecDisp") + who.login + kSemicolon + who.password;
}

QString notesQueryCommand(const DispatcherLogin &who)
{
    return QStringLiteral("zameVDisp") + who.login + kSemicolon + who.password + kSemicolon;
}

QString publishCommand(const DispatcherLogin &who, const QString &organisation, const QDate &date,
                       const QString &timetable)
{
    return QStringLiteral("publlDisp") + loginFields(who) + organisation + kSemicolon + dateText(date) + kSemicolon
           + timetable;
}

QString withdrawCommand(const DispatcherLogin &who, const QDate &date)
{
    return QStringLiteral("pubdeDisp") + loginFields(who) + dateText(date);
}

QString deleteNoteCommand(const DispatcherLogin &who, const QString &noteKey)
{
    return QStringLiteral("zameDDisp") + loginFields(who) + noteKey;
}

QByteArray commandLine(const QString &command)
{
    return command.toUtf8() + "\r\n";
}

QString publicationText(const Board &board, int lastSlot)
{
    const QChar end = QLatin1Char('$');
    QString text;
    for (int j = 1; j <= board.classCount(); ++j)
        text += board.header(j) + end;
    text += QStringLiteral("||");
    // Example: two classes headed A and B, lastSlot 1, and each cell holding subject s, room r and
    // teachers t give "A$B$||s$r$t$s$r$t$|".
    for (int i = 1; i <= std::min(lastSlot, board.slotCount()); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            const BoardCell &cell = board.cell(i, j);
            text += cell.subject + end + cell.room + end + cell.teachers + end;
        }
        text += QLatin1Char('|');
    }
    return text;
}

int publishedSlots(const BoardContext &ctx)
{
    // Never fewer rows than the board holds lessons, whatever limit the boxes show.
    return std::max(lastArrangedSlot(limitsOfBoard(ctx)), lastOccupiedSlot(ctx.board));
}

QString publicationText(const BoardContext &ctx)
{
    return publicationText(ctx.board, publishedSlots(ctx));
}

DispatcherReply parseReply(const QString &text)
{
    DispatcherReply reply;
    // The prefixes are tested in this order, and text matching none stays Other.
    if (text.startsWith(QLatin1String("soobs"))) {
        reply.kind = ReplyKind::Message;
        reply.message = text.mid(5);
    } else if (text.startsWith(QLatin1String("conec"))) {
        reply.kind = ReplyKind::Connected;
        // Every field is ended by "$"; what follows the last "$" is no field.
        QStringList fields = text.mid(5).split(QLatin1Char('$'));
        fields.removeLast();
        // Fields are numbered from 1, and a missing one is empty. For "conecX$Y$" the split gives
        // X, Y and an empty tail, which is removed, so field 2 is Y and fields 9 and 10 are empty.
        const auto field = [&fields](int number) { return number <= fields.size() ? fields[number - 1] : QString(); };
        reply.access = {field(2), field(9), field(10)};
    } else if (text.startsWith(QLatin1String("zameV"))) {
        reply.kind = ReplyKind::NotesReady;
    } else if (text == QLatin1String("error")) {
        reply.kind = ReplyKind::Refused;
    }
    return reply;
}

}  // namespace timetable
