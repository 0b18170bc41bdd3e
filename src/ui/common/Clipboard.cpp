/*
 * Puts one clipboard entry holding both an HTML form and a tab-separated text form of a copied
 * table. The clipboard takes ownership of the mime data, so it is not deleted here.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace timetable {

void putOnClipboard(const CopiedTable &table)
{
    auto *data = new QMimeData;
#ifdef Q_OS_WIN
    data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"HTML Format\""),
                  htmlClipboardData(table.html.toUtf8()));
#else
    data->setHtml(table.html);
#endif
    data->setText(table.plainText);
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace timetable
