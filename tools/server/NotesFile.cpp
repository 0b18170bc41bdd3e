/*
 * Checks a staff member's note draft and writes notes in the notes file format. makeNote tests
 * date, colour, author, text and control characters in that order and returns the first failure;
 * otherwise it builds a Note with a normalised date, the given time as HH:mm and the colour in
 * upper case. notesFileText writes each note's eight fields in one fixed order.
 */
#include "NotesFile.h"

#include "DispatcherProtocol.h"
#include "ProtocolText.h"

#include "model/DateText.h"

#include <QRegularExpression>

namespace timetable::schoolserver {

namespace {

QString withLineBreaks(QString text)
{
    // CR LF is replaced first, so a Windows line break becomes one break rather than a stray CR
    // plus a break.
    text.replace(QLatin1String("\r\n"), protocol::kNoteLineBreak);
    text.replace(QLatin1Char('\n'), protocol::kNoteLineBreak);
    return text;
}

}  // namespace

Result<Note> makeNote(const NoteDraft &draft, const QTime &time)
{
    const std::optional<QDate> date = parseDateText(draft.date);
    if (!date)
        return Status::failure(QStringLiteral("Дата заметки «%1» не в виде ДД.ММ.ГГГГ.").arg(draft.date));
    static const QRegularExpression colourDigits(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    if (!colourDigits.match(draft.colour).hasMatch())
        return Status::failure(QStringLiteral("Цвет заметки «%1» не восемь шестнадцатеричных цифр AARRGGBB.")
                                   .arg(draft.colour));
    if (draft.author.trimmed().isEmpty())
        return Status::failure(QStringLiteral("У заметки нет автора."));
    // Breaks are converted before the control-character check, so line breaks in the text pass
    // while a lone CR is still refused.
    const QString text = withLineBreaks(draft.text);
    if (text.trimmed().isEmpty())
        return Status::failure(QStringLiteral("У заметки нет текста."));
    if (hasControlCharacter(draft.author) || hasControlCharacter(draft.position) || hasControlCharacter(text))
        return Status::failure(QStringLiteral("В заметке есть управляющие символы: их нельзя записать в файл заметок."));
    Note note;
    note.date = dateText(*date);
    note.time = time.toString(QStringLiteral("HH:mm"));
    note.author = draft.author;
    note.position = draft.position;
    note.text = text;
    // Hex letters are upper-cased, so "ff00aa11" is stored as "FF00AA11".
    note.colour = draft.colour.toUpper();
    return note;
}

QByteArray notesFileText(const QList<Note> &notes)
{
    const QChar end{QLatin1Char(protocol::kFieldSeparator)};
    QString text;
    for (const Note &note : notes) {
        // The card colour is one leading character, then the eight digits.
        for (const QString &field : {note.date, note.time, note.login, QString::number(note.id), note.author,
                                     note.position, note.text, QLatin1Char('#') + note.colour})
            text += field + end;
        text += protocol::kNoteLineEnd;
    }
    return text.toUtf8();
}

}  // namespace timetable::schoolserver

