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
    if (login.size() > 64)
        return QStringLiteral("логин длиннее 64 знаков");
    for (const QChar c : login) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return QStringLiteral("в логине есть пробелы или управляющие символы");
        if (QStringLiteral(";:$").contains(c))
            return QStringLiteral("в логине есть знак «%1»").arg(c);
    }
    return std::nullopt;
}

}  // namespace timetable::schoolserver
