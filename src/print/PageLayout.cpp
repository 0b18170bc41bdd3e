/*
 * Lays out a print document's tables on pages of one paper size. Each table is measured once at
 * the document's largest text size, and widths at other sizes are scaled from that. fitted picks a
 * size that fits the page width and then the size giving the fewest pages down to 7 pt. A table
 * that takes several pages may be turned, rows for columns, when that takes fewer pages. Columns
 * are split into groups that fit beside the head column, each group is wrapped into a GroupBlock,
 * and the block is cut into row pieces per page. PageFiller then places the pieces, tracking the
 * vertical position m_y and the tables on the current page.
 */
#include "PageLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace timetable {

namespace {

constexpr double kSmallestPointSize = 7;
// Only a single word too wide for a column beside the head column at 7 pt goes below it.
constexpr double kLastResortPointSize = 3;
// The space either side of a cell's text, as a share of the text's size: narrow at 7 pt, where
// every point decides whether a large school's day fits across the page.
constexpr double kPaddingShare = 0.25;
// Points above and below a row's lines. linesHeight adds this on both sides.
constexpr double kPaddingY = 1.5;
constexpr double kGapAfterTitle = 4;
constexpr double kGapBetweenTables = 18;
constexpr double kGapBeforeNotes = 6;
// The same margin on all four sides, as layOutOn sets up the page.
constexpr double kMarginMm = 10;
// Text widths are measured once in the largest size and scaled; this covers the rounding.
constexpr double kScaledWidthSlack = 1.03;
// A table alone on its page grows its rows to fill it, up to this many times their height.
constexpr double kMostGrowth = 3;

// Titles are 1.25 times the text size, capped at 18 pt: 10 pt gives 12.5 and 16 pt gives 18.
double titlePointSize(double pointSize) { return std::min(pointSize * 1.25, 18.0); }
double paddingX(double pointSize) { return pointSize * kPaddingShare; }

// The narrowest and the natural widths of a column's text in the largest size, without padding.
struct TextWidths {
    double narrowest = 0;
    double natural = 0;
};

// narrowest is the widest single word, the least a column can take without cutting a word. natural
// is the widest whole line. Head texts are measured bold.
TextWidths textWidths(const QStringList &headLines, const std::vector<const QStringList *> &cellLines, double pointSize,
                      const TextMeasure &measure)
{
    TextWidths widths;
    widths.narrowest = measure.widestWord(headLines, pointSize, true);
    for (const QString &line : headLines)
        widths.natural = std::max(widths.natural, measure.width(line, pointSize, true));
    for (const QStringList *lines : cellLines) {
        widths.narrowest = std::max(widths.narrowest, measure.widestWord(*lines, pointSize, false));
        for (const QString &line : *lines)
            widths.natural = std::max(widths.natural, measure.width(line, pointSize, false));
    }
    return widths;
}

bool hasBands(const PrintTable &table)
{
    return std::any_of(table.rows.begin(), table.rows.end(), [](const PrintRow &row) { return row.isBand(); });
}

// The rows' heads become the column heads and each old column becomes a row. A row too short for a
// column gives an empty cell. Band rows have no place here, so place turns only tables without
// bands.
PrintTable turned(const PrintTable &table)
{
    PrintTable result;
    result.title = table.title;
    result.subtitle = table.subtitle;
    result.cornerHead = table.cornerHead;
    result.notes = table.notes;
    for (const PrintRow &row : table.rows)
        result.columnHeads << row.head;
    for (qsizetype c = 0; c < table.columnHeads.size(); ++c) {
        PrintRow row;
        row.head = table.columnHeads.at(c);
        for (const PrintRow &original : table.rows)
            row.cells.push_back(std::size_t(c) < original.cells.size() ? original.cells[std::size_t(c)] : PrintCell{});
        result.rows.push_back(std::move(row));
    }
    return result;
}

// A table's columns measured once, in the document's largest text.
struct MeasuredTable {
    const PrintTable *table = nullptr;
    double largest = 10;
    TextWidths head;                  // the head column
    std::vector<TextWidths> columns;  // the data columns

    // Scales a width measured at the largest size: with largest 10, 8 pt gives 0.8 * 1.03 = 0.824.
    double scale(double pointSize) const { return pointSize / largest * kScaledWidthSlack; }
    double narrowest(int column, double pointSize) const
    {
        return columns[std::size_t(column)].narrowest * scale(pointSize) + 2 * paddingX(pointSize);
    }
    double natural(int column, double pointSize) const
    {
        return columns[std::size_t(column)].natural * scale(pointSize) + 2 * paddingX(pointSize);
    }
    double headWidth(double pointSize) const { return head.natural * scale(pointSize) + 2 * paddingX(pointSize); }
};

// The head column is measured over the corner head and every row's head. A row with fewer cells
// than there are columns adds nothing to the columns it lacks.
MeasuredTable measured(const PrintTable &table, double largest, const TextMeasure &measure)
{
    MeasuredTable result;
    result.table = &table;
    result.largest = largest;
    QStringList headLines{table.cornerHead};
    for (const PrintRow &row : table.rows)
        headLines << row.head;
    result.head = textWidths(headLines, {}, largest, measure);
    for (qsizetype c = 0; c < table.columnHeads.size(); ++c) {
        std::vector<const QStringList *> cells;
        for (const PrintRow &row : table.rows) {
            if (std::size_t(c) < row.cells.size())
                cells.push_back(&row.cells[std::size_t(c)].lines);
        }
        result.columns.push_back(textWidths({table.columnHeads.at(c)}, cells, largest, measure));
    }
    return result;
}

// The columns in groups that each fit the width beside the head column, in order.
std::vector<std::vector<int>> columnGroups(const MeasuredTable &table, double pointSize, double width)
{
    // Greedy packing by narrowest widths. A column starts a new group when it would overflow the
    // room beside the head column, but every group holds at least one column even if that column
    // alone is too wide. With a room of 100 and columns of 40, 40 and 40, the groups are {0, 1}
    // and {2}.
    std::vector<std::vector<int>> groups;
    double used = width;  // forces a first group
    const double room = width - table.headWidth(pointSize);
    for (int c = 0; c < int(table.columns.size()); ++c) {
        const double needed = table.narrowest(c, pointSize);
        if (groups.empty() || used + needed > room + 1e-6) {
            groups.emplace_back();
            used = 0;
        }
        groups.back().push_back(c);
        used += needed;
    }
    // A table without data columns still gets one empty group, so its head column is laid out.
    if (groups.empty())
        groups.emplace_back();
    return groups;
}

// Rounds down to a quarter point: 9.37 gives 9.25.
double roundedDown(double pointSize) { return std::floor(pointSize * 4) / 4; }

// The largest text at which the table's columns fit the width in one group, from the largest
// down; below 7 pt the table is split instead, and a single column that fits beside the head
// column at no size from 7 pt takes the largest size below at which it does.
double fittingPointSize(const MeasuredTable &table, double width)
{
    // A width is the text's width in the largest size scaled to the size, and the padding, both
    // in proportion to the size: the size that fits is the width over the width per point.
    const double largest = table.largest;
    // Traced: width 500 at largest 10, head 100 and two columns of narrowest 200. The text gives
    // 500 * 0.103 = 51.5 per point plus 1.5 of padding, so 500 / 53 = 9.43, and the result is
    // min(10, 9.25) = 9.25.
    const double scale = largest > 0 ? kScaledWidthSlack / largest : 0;
    double text = table.head.natural;
    double padding = 2 * kPaddingShare;
    double widestColumn = 0;
    for (const TextWidths &column : table.columns) {
        text += column.narrowest;
        padding += 2 * kPaddingShare;
        widestColumn = std::max(widestColumn, column.narrowest);
    }
    const double whole = width / (text * scale + padding);
    if (whole >= kSmallestPointSize)
        return std::min(largest, roundedDown(whole));
    // Only the head and the widest column are counted here, with the padding of two columns. The
    // result is clamped between 3 and 7 pt.
    const double alone = width / ((table.head.natural + widestColumn) * scale + 4 * kPaddingShare);
    return std::max(kLastResortPointSize, std::min(kSmallestPointSize, roundedDown(alone)));
}

// A group's column widths filling the width: equal when the widest natural width allows it, the
// natural widths and an equal share of the rest when they fit, else from the narrowest widths in
// proportion to what each column would like more.
std::vector<double> groupWidths(const MeasuredTable &table, const std::vector<int> &group, double pointSize, double width)
{
    // Cases traced on a room of 300. Naturals 80 and 100 give 150 each. Naturals 100 and 180 give
    // 110 and 190. Narrowest 60 and 80 with naturals 150 and 250 share the spare 160 as 90:170,
    // giving about 115.4 and 184.6.
    const double room = width - table.headWidth(pointSize);
    const std::size_t n = group.size();
    std::vector<double> widths(n);
    if (n == 0)
        return widths;
    double widestNatural = 0, naturalSum = 0, narrowestSum = 0;
    for (int c : group) {
        widestNatural = std::max(widestNatural, table.natural(c, pointSize));
        naturalSum += table.natural(c, pointSize);
        narrowestSum += table.narrowest(c, pointSize);
    }
    if (widestNatural * double(n) <= room) {
        std::fill(widths.begin(), widths.end(), room / double(n));
    } else if (naturalSum <= room) {
        for (std::size_t i = 0; i < n; ++i)
            widths[i] = table.natural(group[i], pointSize) + (room - naturalSum) / double(n);
    } else {
        // wish is how much wider than their narrowest the columns would like to be in all. At 0
        // each column keeps its narrowest width.
        const double wish = naturalSum - narrowestSum;
        for (std::size_t i = 0; i < n; ++i) {
            const double own = table.natural(group[i], pointSize) - table.narrowest(group[i], pointSize);
            widths[i] = table.narrowest(group[i], pointSize) + (wish > 0 ? (room - narrowestSum) * own / wish : 0);
        }
    }
    return widths;
}

// One row of a group with its cells' wrapped lines.
struct WrappedRow {
    QStringList head;
    std::vector<QStringList> cells;
    std::vector<bool> shaded;
    QStringList band;
    double height = 0;
    bool isBand = false;
};

// A group of columns, its rows wrapped into their widths, and the blocks above and below it.
struct GroupBlock {
    double pointSize = 10;
    double headWidth = 0;
    std::vector<double> widths;
    WrappedRow headRow;
    std::vector<WrappedRow> rows;
    QStringList title;
    QStringList subtitle;
    QStringList notes;
    double titleHeight = 0;
    double notesHeight = 0;
    int brokenLines = 0;

    double tableWidth() const { return headWidth + std::accumulate(widths.begin(), widths.end(), 0.0); }
};

double linesHeight(int lines, double pointSize, const TextMeasure &measure)
{
    // Even an empty row is one line tall, plus the padding above and below.
    return std::max(1, lines) * measure.lineHeight(pointSize) + 2 * kPaddingY;
}

GroupBlock groupBlock(const MeasuredTable &measuredTable, const std::vector<int> &group, double pointSize, double width,
                      bool lastGroup, const TextMeasure &measure)
{
    const PrintTable &table = *measuredTable.table;
    GroupBlock block;
    block.pointSize = pointSize;
    block.headWidth = measuredTable.headWidth(pointSize);
    block.widths = groupWidths(measuredTable, group, pointSize, width);
    // Title, subtitle and notes are wrapped to this group's width, not to the whole table's.
    const double tableWidth = block.tableWidth();

    const double titleSize = titlePointSize(pointSize);
    if (!table.title.isEmpty())
        block.title = measure.wrapped({table.title}, tableWidth, titleSize, true);
    if (!table.subtitle.isEmpty())
        block.subtitle = measure.wrapped({table.subtitle}, tableWidth, pointSize, false);
    if (!block.title.isEmpty() || !block.subtitle.isEmpty())
        block.titleHeight = block.title.size() * measure.lineHeight(titleSize)
            + block.subtitle.size() * measure.lineHeight(pointSize) + kGapAfterTitle;
    // Notes go only under the last group of a table.
    if (lastGroup && !table.notes.isEmpty()) {
        block.notes = measure.wrapped(table.notes, tableWidth, pointSize, false);
        block.notesHeight = kGapBeforeNotes + block.notes.size() * measure.lineHeight(pointSize);
    }

    // The text's width inside a cell after its side padding, never below 1 point.
    auto inner = [pointSize](double w) { return std::max(1.0, w - 2 * paddingX(pointSize)); };
    block.headRow.head = measure.wrapped({table.cornerHead}, inner(block.headWidth), pointSize, true);
    int most = int(block.headRow.head.size());
    for (std::size_t i = 0; i < group.size(); ++i) {
        block.headRow.cells.push_back(
            measure.wrapped({table.columnHeads.value(group[i])}, inner(block.widths[i]), pointSize, true));
        block.headRow.shaded.push_back(false);
        most = std::max(most, int(block.headRow.cells.back().size()));
    }
    // The head row is as tall as its tallest wrapped cell.
    block.headRow.height = linesHeight(most, pointSize, measure);

    for (const PrintRow &row : table.rows) {
        WrappedRow wrapped;
        if (row.isBand()) {
            wrapped.isBand = true;
            // A band spans the whole group width and is wrapped bold.
            wrapped.band = measure.wrapped({row.band}, inner(tableWidth), pointSize, true);
            wrapped.height = linesHeight(int(wrapped.band.size()), pointSize, measure);
        } else {
            wrapped.head = measure.wrapped({row.head}, inner(block.headWidth), pointSize, true);
            int lines = int(wrapped.head.size());
            for (std::size_t i = 0; i < group.size(); ++i) {
                const std::size_t c = std::size_t(group[i]);
                const PrintCell cell = c < row.cells.size() ? row.cells[c] : PrintCell{};
                wrapped.cells.push_back(cell.lines.isEmpty() ? QStringList()
                                                             : measure.wrapped(cell.lines, inner(block.widths[i]), pointSize, false));
                // Counts lines added by wrapping: a cell of 2 lines wrapped into 3 adds 1.
                // layOutDocument compares this count between orientations.
                block.brokenLines += int(wrapped.cells.back().size() - cell.lines.size());
                wrapped.shaded.push_back(cell.shaded);
                lines = std::max(lines, int(wrapped.cells.back().size()));
            }
            wrapped.height = linesHeight(lines, pointSize, measure);
        }
        block.rows.push_back(std::move(wrapped));
    }
    return block;
}

// The rows of a group page by page: each piece as many whole rows as the height holds under the
// title and the head row; a band row is never the last of a piece that has rows after it.
std::vector<std::pair<std::size_t, std::size_t>> rowPieces(const GroupBlock &block, double firstHeight, double pageHeight)
{
    // firstHeight is the room left on the current page, and every later piece gets a full page.
    // Each piece is measured with the title and head row, because placePiece repeats both on every
    // page.
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    std::size_t first = 0;
    double room = firstHeight;
    while (first < block.rows.size() || pieces.empty()) {
        double used = block.titleHeight + block.headRow.height;
        std::size_t end = first;
        // A piece always takes at least one row, even one taller than the room, so the loop always
        // moves on.
        while (end < block.rows.size() && (end == first || used + block.rows[end].height <= room))
            used += block.rows[end++].height;
        // A band that would close a piece with rows still after it moves to the next piece, so it
        // stays with the rows that follow it.
        if (end < block.rows.size() && end - first > 1 && block.rows[end - 1].isBand)
            --end;
        pieces.emplace_back(first, end);
        first = end;
        room = pageHeight;
        // A table without rows gets exactly one empty piece.
        if (block.rows.empty())
            break;
    }
    return pieces;
}

double piecesHeight(const GroupBlock &block, std::size_t first, std::size_t end)
{
    // The notes are not included. Callers add notesHeight themselves.
    double height = block.titleHeight + block.headRow.height;
    for (std::size_t r = first; r < end; ++r)
        height += block.rows[r].height;
    return height;
}

// Puts the documents' tables onto pages of one paper.
class PageFiller {
public:
    PageFiller(const PrintDocument &document, const QPageLayout &layout, const TextMeasure &measure)
        : m_document(document), m_measure(measure)
    {
        const QRectF full = layout.fullRectPoints();
        const QRectF paint = layout.paintRectPoints();
        // The printable area in points, measured from the page's top left corner, so it is offset
        // by the margins.
        m_body = QRectF(paint.left() - full.left(), paint.top() - full.top(), paint.width(), paint.height());
        m_result.pageLayout = layout;
        m_result.name = document.name;
    }

    // Used once, on a temporary. Even a document without tables gives one page.
    LaidOutDocument take() &&
    {
        for (const PrintTable &table : m_document.tables)
            place(table);
        if (m_result.pages.empty())
            m_result.pages.emplace_back();
        return std::move(m_result);
    }

private:
    // A table measured and the text size it is printed in, with the pages that takes.
    struct Fitting {
        MeasuredTable table;
        double pointSize = 10;
        int pages = 0;
    };

    void place(const PrintTable &original)
    {
        const double largest = m_document.largestPointSize;
        Fitting fitting = fitted(measured(original, largest, m_measure));
        PrintTable turnedTable;
        // Turning is tried only when the table takes several pages, may turn and has no bands. It
        // is kept only when it takes strictly fewer pages.
        if (fitting.pages > 1 && original.mayTurn && !hasBands(original)) {
            turnedTable = turned(original);
            Fitting turnedFitting = fitted(measured(turnedTable, largest, m_measure));
            if (turnedFitting.pages < fitting.pages)
                fitting = std::move(turnedFitting);
        }
        const double size = fitting.pointSize;
        // smallestPointSize is 0 until the first table, then the least size used so far.
        m_result.smallestPointSize = m_result.smallestPointSize > 0 ? std::min(m_result.smallestPointSize, size) : size;
        const std::vector<std::vector<int>> groups = columnGroups(fitting.table, size, m_body.width());
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const GroupBlock block = groupBlock(fitting.table, groups[g], size, m_body.width(), g + 1 == groups.size(), m_measure);
            // Only a table that fits in one group may share a page with the table before it.
            placeGroup(block, groups.size() == 1);
        }
    }

    // The largest text at which the columns fit the width; when the table then takes more than
    // a page, the largest text down to 7 pt at which it takes as few pages as it can.
    Fitting fitted(MeasuredTable table) const
    {
        Fitting result;
        result.pointSize = fittingPointSize(table, m_body.width());
        result.pages = pagesOf(table, result.pointSize);
        if (result.pages > 1 && result.pointSize > kSmallestPointSize) {
            const int fewest = pagesOf(table, kSmallestPointSize);
            if (fewest < result.pages) {
                // Steps down by half points until the page count reaches what 7 pt gives. For
                // example, a fit at 9 pt with 3 pages, where 7 pt gives 2: 8.5 pt still takes 3,
                // so 8 pt is used.
                double size = result.pointSize - 0.5;
                while (size > kSmallestPointSize && pagesOf(table, size) > fewest)
                    size -= 0.5;
                result.pointSize = std::max(size, kSmallestPointSize);
                result.pages = fewest;
            }
        }
        result.table = std::move(table);
        return result;
    }

    int pagesOf(const MeasuredTable &table, double size) const
    {
        int pages = 0;
        const std::vector<std::vector<int>> groups = columnGroups(table, size, m_body.width());
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const GroupBlock block = groupBlock(table, groups[g], size, m_body.width(), g + 1 == groups.size(), m_measure);
            // Every group is counted as starting on a fresh page, and one more page is added when
            // the notes do not fit under the last piece.
            const auto pieces = rowPieces(block, m_body.height(), m_body.height());
            pages += int(pieces.size());
            const double lastHeight = piecesHeight(block, pieces.back().first, pieces.back().second);
            if (block.notesHeight > 0 && lastHeight + block.notesHeight > m_body.height() + 1e-6)
                ++pages;
        }
        return pages;
    }

    void placeGroup(GroupBlock block, bool wholeTable)
    {
        m_result.brokenLines += block.brokenLines;
        const double whole = piecesHeight(block, 0, block.rows.size()) + block.notesHeight;
        // Sharing the page needs a single-group table, a table already on the page, room under
        // maxOnPage, and space for the gap, all rows and the notes. The first table always goes
        // through newPage, which also creates the first page.
        const bool fitsHere = wholeTable && m_onPage > 0 && m_onPage < maxOnPage()
            && m_y + kGapBetweenTables + whole <= m_body.bottom() + 1e-6;
        if (fitsHere) {
            m_y += kGapBetweenTables;
        } else {
            newPage();
        }
        const std::vector<std::pair<std::size_t, std::size_t>> pieces = rowPieces(block, m_body.bottom() - m_y, m_body.height());
        // With one table per page, a table that fits on its page spreads the spare height below it
        // over its rows.
        if (m_document.tablesPerPage == 1 && pieces.size() == 1)
            grow(block, m_body.bottom() - m_y - whole);
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            if (p > 0)
                newPage();
            placePiece(block, pieces[p].first, pieces[p].second);
        }
        if (!block.notes.isEmpty()) {
            // Notes that do not fit under the last piece go to the top of a new page.
            if (m_y + block.notesHeight > m_body.bottom() + 1e-6)
                newPage();
            placeNotes(block);
        }
        ++m_onPage;
    }

    // A tablesPerPage of 0 or less means there is no limit.
    int maxOnPage() const { return m_document.tablesPerPage > 0 ? m_document.tablesPerPage : 1 << 30; }

    void newPage()
    {
        m_result.pages.emplace_back();
        // m_y is reset to the top of the printable area for the new page.
        m_y = m_body.top();
        m_onPage = 0;
    }

    static void grow(GroupBlock &block, double extra)
    {
        std::size_t growing = 0;
        for (const WrappedRow &row : block.rows)
            growing += row.isBand ? 0 : 1;
        // Each non-band row gets an equal share of the extra, but grows by at most twice its own
        // height. Traced: 90 extra over three rows of 20 gives each row 30 more, making 50. Band
        // rows keep their height.
        if (growing == 0 || extra <= 0)
            return;
        for (WrappedRow &row : block.rows) {
            if (!row.isBand)
                row.height += std::min(extra / double(growing), row.height * (kMostGrowth - 1));
        }
    }

    void placePiece(const GroupBlock &block, std::size_t first, std::size_t end)
    {
        LaidOutPage &page = m_result.pages.back();
        const double left = m_body.left();
        const double tableWidth = block.tableWidth();
        // Title and subtitle are repeated on every piece of the group, and so is the head row
        // below them.
        if (!block.title.isEmpty()) {
            const double size = titlePointSize(block.pointSize);
            const double height = block.title.size() * m_measure.lineHeight(size);
            page.texts.push_back({QRectF(left, m_y, tableWidth, height), block.title, size, true, true});
            m_y += height;
        }
        if (!block.subtitle.isEmpty()) {
            const double height = block.subtitle.size() * m_measure.lineHeight(block.pointSize);
            page.texts.push_back({QRectF(left, m_y, tableWidth, height), block.subtitle, block.pointSize, false, true});
            m_y += height;
        }
        // The gap after the title is added only when there is a title or a subtitle.
        if (block.titleHeight > 0)
            m_y += kGapAfterTitle;
        placeRow(block, block.headRow, true);
        for (std::size_t r = first; r < end; ++r)
            placeRow(block, block.rows[r], false);
    }

    void placeRow(const GroupBlock &block, const WrappedRow &row, bool headRow)
    {
        LaidOutPage &page = m_result.pages.back();
        double x = m_body.left();
        // A band row is one bold cell across the whole group.
        if (row.isBand) {
            placeCell(page, QRectF(x, m_y, block.tableWidth(), row.height), row.band, block.pointSize, true, false);
            m_y += row.height;
            return;
        }
        placeCell(page, QRectF(x, m_y, block.headWidth, row.height), row.head, block.pointSize, true, false);
        x += block.headWidth;
        for (std::size_t i = 0; i < block.widths.size(); ++i) {
            // Row heads are always bold. Data cells are bold only in the head row, and each
            // carries its own shaded flag.
            placeCell(page, QRectF(x, m_y, block.widths[i], row.height), row.cells[i], block.pointSize, headRow, row.shaded[i]);
            x += block.widths[i];
        }
        m_y += row.height;
    }

    void placeCell(LaidOutPage &page, const QRectF &box, const QStringList &lines, double pointSize, bool bold, bool shaded)
    {
        // Every cell's box is recorded, empty or not. Only text that is not empty adds a text
        // entry.
        page.cells.push_back({box, shaded});
        if (lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty()))
            return;
        const double height = lines.size() * m_measure.lineHeight(pointSize);
        const double padding = paddingX(pointSize);
        // Text is centred vertically: a box 30 tall holding 2 lines of 10 starts its text 5 points
        // below the box's top.
        const QRectF text(box.left() + padding, box.top() + (box.height() - height) / 2, box.width() - 2 * padding, height);
        page.texts.push_back({text, lines, pointSize, bold, true});
    }

    void placeNotes(const GroupBlock &block)
    {
        // Notes sit under the table after a gap and are as wide as the group.
        m_y += kGapBeforeNotes;
        const double height = block.notes.size() * m_measure.lineHeight(block.pointSize);
        const QRectF box(m_body.left(), m_y, block.tableWidth(), height);
        m_result.pages.back().texts.push_back({box, block.notes, block.pointSize, false, false});
        m_y += height;
    }

    const PrintDocument &m_document;
    const TextMeasure &m_measure;
    QRectF m_body;
    LaidOutDocument m_result;
    double m_y = 0;
    int m_onPage = 0;
};

LaidOutDocument layOutOn(const PrintDocument &document, const QPageSize &size, QPageLayout::Orientation orientation,
                         const TextMeasure &measure)
{
    // A 10 mm margin on each side, whatever the paper and orientation.
    const QPageLayout layout(size, orientation, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    return PageFiller(document, layout, measure).take();
}

}  // namespace

LaidOutDocument layOutDocument(const PrintDocument &document, const PaperChoice &paper, const TextMeasure &measure)
{
    // A chosen orientation is used as it is. Otherwise both are laid out and compared.
    if (paper.orientation)
        return layOutOn(document, paper.size, *paper.orientation, measure);
    LaidOutDocument portrait = layOutOn(document, paper.size, QPageLayout::Portrait, measure);
    LaidOutDocument landscape = layOutOn(document, paper.size, QPageLayout::Landscape, measure);
    // The fewer pages win first, then the larger smallest text, then fewer broken lines. A full
    // tie goes to portrait.
    if (landscape.pages.size() != portrait.pages.size())
        return landscape.pages.size() < portrait.pages.size() ? std::move(landscape) : std::move(portrait);
    if (landscape.smallestPointSize != portrait.smallestPointSize)
        return landscape.smallestPointSize > portrait.smallestPointSize ? std::move(landscape) : std::move(portrait);
    return landscape.brokenLines < portrait.brokenLines ? std::move(landscape) : std::move(portrait);
}

}  // namespace timetable
