#pragma once

#include "PublishedTimetable.h"
#include "ServerStore.h"

#include <QList>
#include <QString>

namespace timetable::schoolserver {

// Read-only pages of the published timetables for pupils and teachers. Every text that came
// from outside is escaped.

QString escapeHtml(const QString &text);

// "/": the published dates, the latest first, each a link to its page.
QString publicationsPage(const QList<Publication> &publications);
// "/dd.MM.yyyy": classes across, lessons down, subject, room and teachers in each cell.
QString timetablePage(const Publication &publication, const TimetableTable &table);
// A page that says what is missing, with the way back to the list.
QString missingPage(const QString &message);

}  // namespace timetable::schoolserver
