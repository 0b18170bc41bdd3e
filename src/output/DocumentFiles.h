#pragma once

#include "ExportData.h"

#include "model/Result.h"

#include <QDate>

#include <functional>

namespace timetable {

enum class DocumentFormat { Excel, Word };

// "raspisanie/<dd.MM.yyyy>.xlsx|.docx" and "setka/Сетка.xlsx|.docx" in the program folder.
QString dayDocumentPath(const QString &programFolder, const QDate &date, DocumentFormat format);
QString gridDocumentPath(const QString &programFolder, DocumentFormat format);

// Writes the file beside `path` and puts it in place only once it is complete, so that a
// failure leaves the older file as it was. The folder is made when it is missing. A failure
// is told with the file's name.
Status replaceFile(const QString &path, const std::function<Status(const QString &partPath)> &write);

Status writeDayDocument(const DayExportData &day, DocumentFormat format, const QString &path);
Status writeGridDocument(const GridExportData &grid, DocumentFormat format, const QString &path);

}  // namespace timetable
