/*
 * Holds the text rules for stored and typed values: decimal normalisation with a comma separator,
 * whole-number reading, splitting and cleaning load entries, reading two teacher names from a
 * cell's list, the permitted-character check and memo line cutting. Each function works on its
 * argument alone.
 */
#include "TextRules.h"

#include <QRegularExpression>

#include <cmath>

namespace timetable {

QString normalisedNumber(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    // After "." becomes ",", the pattern takes an optional sign with digits and an optional
    // fraction, or a bare fraction such as ",5"; exponents, spaces inside or a second comma fail
    // and give "0".
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    if (!decimal.match(t).hasMatch())
        return QStringLiteral("0");
    bool ok = false;
    const double value = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QStringLiteral("0");
    // Whole values below 1e15 in magnitude are written as integers, so "7,0" gives "7"; within
    // that limit the qint64 conversion is exact.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // Other values get ten decimals, then trailing zeros and a bare point are chopped: "2.50"
    // gives "2,5", and digits beyond the tenth decimal are rounded away.
    QString out = QString::number(value, 'f', 10);
    while (out.endsWith(QLatin1Char('0')))
        out.chop(1);
    if (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    out.replace(QLatin1Char('.'), QLatin1Char(','));
    return out;
}

int wholeNumber(const QString &text)
{
    bool ok = false;
    // Base 10 after trimming: " 42 " gives 42, while "4,5", empty text or a value beyond int range
    // give 0.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

QStringList splitLoadEntry(const QString &entry)
{
    QStringList subjects;
    qsizetype start = 0;
    // Each CR closes a piece and the search resumes after it; text after the last CR is never
    // taken, so "A\rB" gives only "A".
    for (qsizetype cr = entry.indexOf(QLatin1Char('\r')); cr >= 0;
         cr = entry.indexOf(QLatin1Char('\r'), start)) {
        const QString piece = entry.mid(start, cr - start);
        if (!piece.isEmpty())
            subjects.append(piece);
        start = cr + 1;
    }
    return subjects;
}

QString removeLineFeeds(const QString &entry)
{
    QString out = entry;
    out.remove(QLatin1Char('\n'));
    return out;
}

TeacherPair splitTeacherList(const QString &list)
{
    const qsizetype separator = list.indexOf(QStringLiteral(", "));
    if (separator < 0)
        return {QString(), list};
    // "A, B, C" gives first "A" and second "B, C".
    const qsizetype comma = list.indexOf(QLatin1Char(','));
    return {list.left(comma), list.mid(comma + 2)};
}

static bool permitted(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u'\r' || u == u' ' || u == u'(' || u == u')' || u == u'-' || u == u'.' || u == u'/'
        || u == u'\\')
        return true;
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
        return true;
    // Anything else, tab, LF, comma and accented letters included, counts as forbidden.
    return u >= 0x0410 && u <= 0x044F;
}

bool hasForbiddenCharacters(const QString &text)
{
    for (const QChar c : text) {
        if (!permitted(c))
            return true;
    }
    return false;
}

QString forbiddenCharactersMessage()
{
    // The lines of the message are separated by CR, not LF.
    return QStringLiteral("Можно использовать лишь:\rбуквы русского и латинского алфавита\rцифры\r"
                          "знаки пробел / \\ - . ( )");
}

QStringList memoLinesWithinLimit(const QStringList &lines)
{
    QStringList cut;
    cut.reserve(lines.size());
    for (const QString &line : lines)
        cut << line.left(kLongestMemoLine);
    return cut;
}

}  // namespace timetable
