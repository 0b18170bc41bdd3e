/*
 * Checks names one code point at a time: codePointAt joins a surrogate pair into one value,
 * storable accepts only a non-control character of the Basic Multilingual Plane that
 * encodeWindows1251 can write, and describe names the first refused one in the refusal message.
 * withUnstorableCharactersReplaced walks the same way and puts one "?" for each refused code
 * point, so an emoji written as a surrogate pair becomes a single "?". replaceUnstorableCharacters
 * applies that to one column of a table.
 */
#include "NameCharacters.h"

#include "Windows1251.h"

namespace timetable {

namespace {

struct CodePoint {
    char32_t value;
    qsizetype length;  // UTF-16 units: 2 for a surrogate pair
};

// A high surrogate with no low one after it, or at the end, comes back as one unit of length 1,
// which storable then refuses on its own.
CodePoint codePointAt(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text.at(i + 1)), 2};
    return {c.unicode(), 1};
}

bool isControl(char32_t u)
{
    return u < 0x20 || u == 0x7F;
}

bool storable(char32_t u)
{
    // A code point above U+FFFF fits in no single QChar, so it is refused before the encoding is
    // tried.
    if (isControl(u) || u > 0xFFFF)
        return false;
    return encodeWindows1251(QString(QChar(char16_t(u)))).has_value();
}

QString codeOf(char32_t u)
{
    // Upper-case hex padded to four digits: 0x9 gives "U+0009", 0x200B gives "U+200B".
    return QStringLiteral("U+") + QString::number(uint(u), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// The character as a message names it (accusative: "не может содержать ...").
QString describe(char32_t u)
{
    switch (u) {
    case U'\r':
        return QStringLiteral("возврат каретки (CR)");
    case U'\n':
        return QStringLiteral("перевод строки (LF)");
    case U'\t':
        return QStringLiteral("табуляцию");
    case 0:
        return QStringLiteral("нулевой символ (NUL)");
    default:
        break;
    }
    if (isControl(u))
        return QStringLiteral("управляющий символ %1").arg(codeOf(u));
    // A mark that changes the direction of the text or takes no room is named by its code only.
    if (!QChar::isPrint(u) || QChar::category(u) == QChar::Other_Format)
        return QStringLiteral("невидимый символ %1").arg(codeOf(u));
    return QStringLiteral("символ «%1» (%2)").arg(QString::fromUcs4(&u, 1), codeOf(u));
}

}  // namespace

std::optional<QString> unstorableCharacterRefusal(const QString &name)
{
    for (qsizetype i = 0; i < name.size();) {
        const CodePoint c = codePointAt(name, i);
        if (!storable(c.value))
            return QStringLiteral("Название не может содержать %1: такое название нельзя сохранить в файл расписания.")
                .arg(describe(c.value));
        i += c.length;
    }
    return std::nullopt;
}

QString withUnstorableCharactersReplaced(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size();) {
        const CodePoint c = codePointAt(name, i);
        if (storable(c.value))
            out += name.mid(i, c.length);
        else
            out += QLatin1Char('?');
        i += c.length;
    }
    return out;
}

QStringList replaceUnstorableCharacters(StringTable &table, int column)
{
    QStringList replaced;
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString name = table.cell(row, column);
        const QString shown = withUnstorableCharactersReplaced(name);
        // Rows whose name is unchanged are skipped, so only names that really held such characters
        // are written back and listed.
        if (shown == name)
            continue;
        table.setCell(row, column, shown);
        replaced << shown;
    }
    return replaced;
}

}  // namespace timetable
