/*
 * Renders the public HTML pages: the list of published dates, one date's timetable, and a
 * not-found page. page wraps every body in the same document frame and style sheet and escapes
 * only the title. Each caller therefore escapes any data text before putting it into the body,
 * through escapeHtml. The timetable page draws a grid with one column per class and one row per
 * lesson slot.
 */
#include "TimetablePages.h"

#include "model/DateText.h"

#include <QLocale>

namespace timetable::schoolserver {

namespace {

const QString kStyle = QStringLiteral(
    "body{font-family:sans-serif;margin:1em;color:#222}"
    "table{border-collapse:collapse}"
    "th,td{border:1px solid #999;padding:4px 6px;vertical-align:top;text-align:center}"
    "thead th{background:#0061b0;color:#fff;position:sticky;top:0}"
    "tbody th{background:#eef3f8}"
    ".subject{font-weight:bold}.room{color:#b00}.teachers{font-size:85%;color:#555}");

QString page(const QString &title, const QString &body)
{
    // The title is escaped here, while `body` is inserted as finished HTML.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                          "<title>%1</title><style>%2</style></head>\n<body>\n%3</body></html>\n")
        .arg(escapeHtml(title), kStyle, body);
}

QString dateWithWeekday(const QDate &date)
{
    // Weekday names are Russian whatever the system locale; dayOfWeek runs from 1 (Monday) to 7.
    return dateText(date) + QStringLiteral(", ") + QLocale(QLocale::Russian).dayName(date.dayOfWeek());
}

QString lessonCell(const PublishedLesson &lesson)
{
    // Empty parts are left out; a lesson with nothing set still yields an empty cell, so the later
    // columns keep their places.
    QString cell = QStringLiteral("<td>");
    if (!lesson.subject.isEmpty())
        cell += QStringLiteral("<div class=\"subject\">%1</div>").arg(escapeHtml(lesson.subject));
    if (!lesson.room.isEmpty())
        cell += QStringLiteral("<div class=\"room\">%1</div>").arg(escapeHtml(lesson.room));
    if (!lesson.teachers.isEmpty())
        cell += QStringLiteral("<div class=\"teachers\">%1</div>").arg(escapeHtml(lesson.teachers));
    return cell + QStringLiteral("</td>");
}

const QString kBackLink = QStringLiteral("<p><a href=\"/\">Все опубликованные даты</a></p>\n");

}  // namespace

QString escapeHtml(const QString &text)
{
    QString escaped = text.toHtmlEscaped();
    // toHtmlEscaped leaves the apostrophe as it is, so it is escaped here too, which lets a value
    // also sit inside a single-quoted attribute.
    escaped.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return escaped;
}

QString publicationsPage(const QList<Publication> &publications)
{
    const QString title = QStringLiteral("Опубликованное расписание");
    QString body = QStringLiteral("<h1>%1</h1>\n").arg(title);
    if (publications.isEmpty())
        return page(title, body + QStringLiteral("<p>Расписание пока не опубликовано.</p>\n"));
    body += QStringLiteral("<ul>\n");
    for (const Publication &publication : publications) {
        // The link path is the date's text from dateText, so each date's page lives at "/"
        // followed by that text.
        body += QStringLiteral("<li><a href=\"/%1\">%2</a>").arg(dateText(publication.date),
                                                                dateWithWeekday(publication.date));
        if (!publication.organisation.isEmpty())
            body += QStringLiteral(" — ") + escapeHtml(publication.organisation);
        body += QStringLiteral("</li>\n");
    }
    return page(title, body + QStringLiteral("</ul>\n"));
}

QString timetablePage(const Publication &publication, const TimetableTable &table)
{
    const QString title = QStringLiteral("Расписание на ") + dateWithWeekday(publication.date);
    QString body;
    if (!publication.organisation.isEmpty())
        body += QStringLiteral("<p>%1</p>\n").arg(escapeHtml(publication.organisation));
    body += QStringLiteral("<h1>%1</h1>\n<table>\n<thead><tr><th>Урок</th>").arg(escapeHtml(title));
    for (const QString &className : table.classes)
        body += QStringLiteral("<th>%1</th>").arg(escapeHtml(className));
    body += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (qsizetype slot = 0; slot < table.rows.size(); ++slot) {
        // Slots are shown from 1, so row index 0 is labelled lesson 1.
        body += QStringLiteral("<tr><th>%1</th>").arg(slot + 1);
        // Cells follow the row's own order, while the headings come from table.classes, so each
        // cell falls under a heading only by its position.
        for (const PublishedLesson &lesson : table.rows.at(slot))
            body += lessonCell(lesson);
        body += QStringLiteral("</tr>\n");
    }
    return page(title, body + QStringLiteral("</tbody>\n</table>\n") + kBackLink);
}

QString missingPage(const QString &message)
{
    return page(message, QStringLiteral("<h1>%1</h1>\n").arg(escapeHtml(message)) + kBackLink);
}

}  // namespace timetable::schoolserver
