#pragma once

#include "PageLayout.h"

#include "model/Result.h"

#include <QString>

class QPagedPaintDevice;

namespace timetable {

// Paints the laid-out pages onto a printer or a PDF writer whose page layout is the document's,
// starting a new page for each page after the first.
void paintDocument(const LaidOutDocument &document, QPagedPaintDevice &device);

// The document as a PDF file, written whole or not at all.
Status writePdf(const LaidOutDocument &document, const QString &path);

}  // namespace timetable
