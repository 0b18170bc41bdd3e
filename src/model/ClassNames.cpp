/*
 * Checks and repairs class names: it detects names that are empty or start with a blank, spots
 * forbidden characters, and turns any name into one the class editor would accept.
 */
#include "ClassNames.h"

#include <algorithm>

namespace timetable {

namespace {
const QString kForbiddenInClassNames = QStringLiteral("!`[]#\"*");
const QChar kStandIn = QLatin1Char('-');
}  // namespace

NameProblem nameProblem(const QString &name)
{
    // A leading blank is tested first, so a name of only blanks reports LeadingBlank, not Empty.
    if (name.startsWith(QLatin1Char(' ')))
        return NameProblem::LeadingBlank;
    return name.isEmpty() ? NameProblem::Empty : NameProblem::None;
}

bool hasCharactersForbiddenInClassNames(const QString &name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) { return kForbiddenInClassNames.contains(c); });
}

QString forbiddenInClassNamesMessage()
{
    return QStringLiteral("В названии содержатся запрещенные символы ! ` [ ] # \" *");
}

QString acceptableClassName(const QString &name, const QStringList &taken)
{
    QString acceptable = name;
    // Stripping repeats, so "  5а" becomes "5а"; blanks inside the name or at its end stay.
    while (nameProblem(acceptable) == NameProblem::LeadingBlank)
        acceptable.remove(0, 1);
    if (acceptable.isEmpty())
        acceptable = QStringLiteral("класс");
    for (QChar &c : acceptable) {
        if (kForbiddenInClassNames.contains(c))
            c = kStandIn;
    }
    const QString base = acceptable;
    // Each suffix is added to the unsuffixed base, so the tries run "5-а (2)", "5-а (3)", and
    // never "5-а (2) (3)".
    for (int n = 2; taken.contains(acceptable); ++n)
        acceptable = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return acceptable;
}

QString classRenaming(const QString &from, const QString &to)
{
    return QStringLiteral("«%1» — «%2»").arg(from, to);
}

}  // namespace timetable
