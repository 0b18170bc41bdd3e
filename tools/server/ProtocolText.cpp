/*
 * Checks logins and free texts for characters that would split protocol fields, and masks and
 * shortens logins before they reach the log.
 */
#include "ProtocolText.h"

#include <algorithm>

namespace timetable::schoolserver {

bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

std::optional<QString> loginProblem(const QString &login)
{
    if (login.isEmpty())
        return QStringLiteral("логин пустой");
    if (login.size() > kMaxLoginLength)
        return QStringLiteral("логин длиннее 64 знаков");
    for (const QChar c : login) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return QStringLiteral("в логине есть пробелы или управляющие символы");
        // Semicolon, colon and dollar are refused, and the message names the one found.
        if (QStringLiteral(";:$").contains(c))
            return QStringLiteral("в логине есть знак «%1»").arg(c);
    }
    return std::nullopt;
}

QString loggedLogin(const QString &login)
{
    QString shown = login.left(kMaxLoginLength);
    for (QChar &c : shown) {
        // Line and paragraph separators are masked as well, though they are not control
        // characters.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char('?');
    }
    // The ellipsis marks a cut login: a 100-character login is logged as its first 64 characters
    // plus "…".
    return login.size() > kMaxLoginLength ? shown + QStringLiteral("…") : shown;
}

}  // namespace timetable::schoolserver
