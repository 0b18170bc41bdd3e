/*
 * Supplies helpers for layout tests. One builds a table whose every cell holds the same lines, one
 * lists every way a laid-out document leaves its page's printable area, overflows a box or splits
 * a source word, and one collects a page's text lines in placement order. None of them touches the
 * document it reads.
 */
#include "PrintedTables.h"

namespace timetable {

PrintTable uniformTable(const QString &title, const QStringList &columnHeads, int rows, const QStringList &cellLines)
{
    PrintTable table;
    table.title = title;
    // The corner head and the row numbers from 1 match those of the weekly tables.
    table.cornerHead = QStringLiteral("Урок");
    table.columnHeads = columnHeads;
    for (int r = 1; r <= rows; ++r) {
        PrintRow row;
        row.head = QString::number(r);
        for (qsizetype c = 0; c < columnHeads.size(); ++c)
            row.cells.push_back({cellLines, false});
        table.rows.push_back(row);
    }
    return table;
}

QStringList layoutFaults(const LaidOutDocument &document, const TextMeasure &measure, const QStringList &sourceWords)
{
    const QRectF full = document.pageLayout.fullRectPoints();
    const QRectF paint = document.pageLayout.paintRectPoints();
    // The printable area is re-expressed relative to the full page's top-left corner, the origin
    // these checks take placed cells and texts to use.
    const QRectF body(paint.left() - full.left(), paint.top() - full.top(), paint.width(), paint.height());
    // A hundredth of a point of slack in each direction keeps rounding in the layout from counting
    // as a fault. The width check below uses the same slack.
    const QRectF allowed = body.adjusted(-0.01, -0.01, 0.01, 0.01);
    QStringList faults;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const LaidOutPage &page = document.pages[p];
        for (const PlacedCell &cell : page.cells) {
            if (!allowed.contains(cell.box))
                faults << QStringLiteral("page %1: a cell outside the printable area").arg(p + 1);
        }
        for (const PlacedText &text : page.texts) {
            if (!allowed.contains(text.box))
                faults << QStringLiteral("page %1: text outside the printable area: %2").arg(p + 1).arg(text.lines.join('|'));
            for (const QString &line : text.lines) {
                if (measure.width(line, text.pointSize, text.bold) > text.box.width() + 0.01)
                    faults << QStringLiteral("page %1: «%2» is wider than its box").arg(p + 1).arg(line);
                // Each blank-separated piece of a placed line must be a whole word of the source
                // texts. A line broken inside a word yields a fragment that is not in the list.
                for (const QString &word : line.split(' ', Qt::SkipEmptyParts)) {
                    // When no source words are given, the word check is skipped.
                    if (!sourceWords.isEmpty() && !sourceWords.contains(word))
                        faults << QStringLiteral("page %1: «%2» is not a whole word").arg(p + 1).arg(word);
                }
            }
        }
    }
    return faults;
}

QStringList pageLines(const LaidOutPage &page)
{
    QStringList lines;
    for (const PlacedText &text : page.texts)
        lines << text.lines;
    return lines;
}

}  // namespace timetable
