#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace timetable {

// The text with "<", ">", "&" and '"' written as entities, so that a name pastes as written.
QString escapedHtml(const QString &text);

// The "HTML Format" clipboard data of a fragment given in UTF-8: five header lines of 81
// bytes ("StartFragment:000081", "EndFragment:" and the total length, at least six digits),
// the fragment, CR LF and a zero byte.
QByteArray htmlClipboardData(const QByteArray &fragment);

// A table copied to other programs: its HTML fragment, and the same table as lines of
// tab-separated cells for programs that take plain text.
struct CopiedTable {
    QString html;
    QString plainText;
};

// Cells joined by tabs, rows by CR LF; a line break inside a cell becomes a blank.
QString tabSeparated(const QList<QStringList> &rows);

}  // namespace timetable
