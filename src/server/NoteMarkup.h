#pragma once

#include <QString>
#include <QUrl>

namespace timetable {

// A note's text with every "<br>" turned into a line feed.
QString withLineBreaks(QString text);

// The light mark-up of a note turned into label tags: "*" bold <b>, "~" struck-out <s>,
// "_" italic <i>, "#" underlined <u>, and web links "https://", "http://", "www." as
// "<b><a:target>text</a></b>". Every tag this adds is well nested: a span is closed only where
// its tags balance, a link stops before a tag, and a link is never made inside another one or
// from a prefix with nothing after it.
QString markedUp(QString text);

// A note's text as the rich text of its card: the line breaks, the text's own characters
// escaped (so nothing in a note adds markup, pictures or other links), then the mark-up and
// links, as Qt rich text with line breaks and http or https anchors only, the anchors white and
// underlined.
QString noteRichText(const QString &text);

// Only web pages are opened from a note.
bool opensInBrowser(const QUrl &url);

}  // namespace timetable
