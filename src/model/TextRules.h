#pragma once

#include <QString>
#include <QStringList>

namespace timetable {

// The longest subject and room that can be typed into a cell of the board.
inline constexpr int kLongestTypedSubject = 20;
inline constexpr int kLongestTypedRoom = 10;
// The longest line of the day memo: a note of a few sentences. A longer one is a paste by
// mistake or a damaged file, which would swell every save and publication of the day.
inline constexpr int kLongestMemoLine = 1000;

// The memo lines cut to kLongestMemoLine characters each.
QStringList memoLinesWithinLimit(const QStringList &lines);

// Number normalisation of stored texts: "." becomes ",", the text is read as a decimal
// number with "," as separator and written back the same way (7 stays 7, 2.50 gives 2,5).
// Empty or unreadable text gives "0".
QString normalisedNumber(const QString &text);

// The text as a whole number, 0 when it is not one.
int wholeNumber(const QString &text);

// Subjects of one load entry: the pieces before each CR, empty pieces skipped. A trailing
// piece without its CR is not a subject.
QStringList splitLoadEntry(const QString &entry);

// A load entry with every LF removed, as the load is held in memory.
QString removeLineFeeds(const QString &entry);

// The two names the analyses read from a cell's teacher list ("A" or "A, B, ..."):
// with ", " in the list, first is the text before the first comma and second the text
// after that comma and its blank; otherwise first is empty and second is the whole list.
struct TeacherPair {
    QString first;
    QString second;
};
TeacherPair splitTeacherList(const QString &list);

// True when the text holds a character outside the permitted set: CR, blank, ( ) - . /
// backslash, digits, Latin letters and the Cyrillic letters А..я (without Ё and ё).
bool hasForbiddenCharacters(const QString &text);

// The message that lists the permitted characters.
QString forbiddenCharactersMessage();

}  // namespace timetable
