#pragma once

#include "model/StringTable.h"

#include <QString>

#include <optional>

namespace timetable {

// One rule for the names of teachers, classes, subjects and rooms: a name goes into the day
// files (Windows-1251, one line per row of cells) and into one row of every list, so it may
// hold no control character (CR, LF, tab, NUL ...) and no character the code page cannot
// write (emoji, Greek, invisible marks such as U+200B or U+202E).

// Why the name cannot be taken, naming its first such character; nothing when it can.
std::optional<QString> unstorableCharacterRefusal(const QString &name);

// The name with every such character replaced by "?", for names stored before the rule.
QString withUnstorableCharactersReplaced(const QString &name);

// Replaces those characters in `column` of every row; returns the names that had any, as shown.
QStringList replaceUnstorableCharacters(StringTable &table, int column);

}  // namespace timetable
