#include "HtmlClipboard.h"

namespace timetable {

QString escapedHtml(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // Each of the four characters becomes its entity; every other character is copied
        // unchanged.
        case '<': escaped += QStringLiteral("&lt;"); break;
        case '>': escaped += QStringLiteral("&gt;"); break;
        case '&': escaped += QStringLiteral("&amp;"); break;
        case '"': escaped += QStringLiteral("&quot;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QByteArray htmlClipboardData(const QByteArray &fragment)
{
    // The header lines come to 81 bytes, which is why StartFragment is fixed at 000081.
    QByteArray data = QByteArrayLiteral("Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:000081\r\nEndFragment:");
    const qsizetype placeholder = data.size();
    // Six placeholder bytes hold the place of the EndFragment number until the total length is
    // known.
    data += QByteArray(6, char(0xB0));
    data += "\r\n";
    data += fragment;
    data += "\r\n";
    // The length is taken after the closing CR LF but before the zero byte; a 100-byte fragment
    // gives 81 + 100 + 2 = 183, written "000183".
    const QByteArray length = QByteArray::number(data.size()).rightJustified(6, '0');
    data.replace(placeholder, 6, length);
    data += '\0';
    return data;
}

QString tabSeparated(const QList<QStringList> &rows)
{
    QStringList lines;
    for (const QStringList &row : rows) {
        QStringList cells;
        // The cell is a copy, so the caller's rows stay unchanged; CR LF goes first so that a pair
        // becomes one blank, not two.
        for (QString cell : row)
            cells << cell.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\r'), QLatin1Char(' '))
                         .replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace timetable
