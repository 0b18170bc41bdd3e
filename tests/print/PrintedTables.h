#pragma once

#include "print/PageLayout.h"

#include <QString>
#include <QStringList>

namespace timetable {

// A table of `rows` lesson rows and a column per head, every cell the given lines.
PrintTable uniformTable(const QString &title, const QStringList &columnHeads, int rows, const QStringList &cellLines);

// What is wrong with a laid-out document, one line each: a text or a cell outside the page's
// printable area, a line wider than its box (cut off or running into the next cell), a line
// that breaks a word of the source texts. Empty when nothing is.
QStringList layoutFaults(const LaidOutDocument &document, const TextMeasure &measure, const QStringList &sourceWords = {});

// Every line of text the page shows, in the order placed.
QStringList pageLines(const LaidOutPage &page);

}  // namespace timetable
