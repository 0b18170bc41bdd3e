#pragma once

#include <QString>
#include <QStringList>

namespace timetable {

// What keeps a typed name of a teacher or a class from being taken as it is.
enum class NameProblem {
    None,
    Empty,
    LeadingBlank,  // the name starts with a blank
};

NameProblem nameProblem(const QString &name);

// The characters a class name may not hold, as the class editor lists them: ! ` [ ] # " *.
// "#" separates the fields of a day file, so a class name holding it would shift every later
// class of a saved day by one column.
bool hasCharactersForbiddenInClassNames(const QString &name);

// The message of the class editor for such a name.
QString forbiddenInClassNamesMessage();

// A class name that did not come through the class editor (an old-version file, a database
// changed elsewhere), made into one the editor would take: without leading blanks, each
// forbidden character replaced by "-", and, when that name is already in `taken` (exact
// comparison, as the editor's), followed by " (2)", " (3)" ... the first that is free.
// A name of blanks alone becomes "класс".
QString acceptableClassName(const QString &name, const QStringList &taken);

// How a message lists one class given another name: «5#а» — «5-а».
QString classRenaming(const QString &from, const QString &to);

}  // namespace timetable
