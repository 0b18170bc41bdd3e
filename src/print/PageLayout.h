#pragma once

#include "PrintTable.h"
#include "TextMeasure.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QStringList>

#include <optional>
#include <vector>

namespace timetable {

// The paper: A4 unless chosen, the orientation chosen by the tables' shape unless the user picks it.
struct PaperChoice {
    QPageSize size = QPageSize(QPageSize::A4);
    std::optional<QPageLayout::Orientation> orientation;
};

// Text placed on a page, already wrapped into lines that fit its box. Points from the page's
// top-left corner, margins included.
struct PlacedText {
    QRectF box;
    QStringList lines;
    double pointSize = 10;
    bool bold = false;
    bool centred = false;
};

// A table cell's frame, shaded or not.
struct PlacedCell {
    QRectF box;
    bool shaded = false;
};

struct LaidOutPage {
    std::vector<PlacedCell> cells;
    std::vector<PlacedText> texts;
};

// The pages of a print job, everything in points.
struct LaidOutDocument {
    QString name;
    QPageLayout pageLayout;  // the paper, its orientation and its margins
    std::vector<LaidOutPage> pages;
    double smallestPointSize = 0;  // the smallest text any table needed
    int brokenLines = 0;           // lines wrapped to fit beyond those the texts have
};

// The tables on pages of the paper: each table in the largest text (from the document's largest
// down to 7 pt) at which its columns fit the page's width without breaking a word; a table that
// does not fit even at 7 pt is split into groups of columns, each with the head column. Rows are
// never cut: a table continues on the next page with its title and head row again. Without a
// chosen orientation the one with fewer pages is taken, then the one with the larger text, then the
// one that wraps fewer lines, then portrait.
LaidOutDocument layOutDocument(const PrintDocument &document, const PaperChoice &paper, const TextMeasure &measure);

}  // namespace timetable
