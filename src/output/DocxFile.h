#pragma once

#include "WordModel.h"

#include "model/Result.h"

#include <QByteArray>
#include <QList>
#include <QPair>

namespace timetable {

// The parts of the document package: name in the package and contents.
QList<QPair<QString, QByteArray>> documentParts(const WordDocumentModel &document);

// Writes the document as a WordprocessingML package at `path`; a failure says why.
Status writeDocument(const WordDocumentModel &document, const QString &path);

}  // namespace timetable
