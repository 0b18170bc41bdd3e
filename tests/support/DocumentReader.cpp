/*
 * Reads a Word .docx package into an OfficeDocument for tests to compare against. It collects body
 * text between tables, each table's cells with their spans, look and borders, the page orientation
 * and margins, and the fonts and line spacing used inside tables. readDocument hands the package
 * to readDocumentOf, which finds the main part and its styles part, turns the styles into
 * WordStyles and passes them to a DocumentReader that walks the body once. Each property is
 * resolved in order: document defaults, the table style, the paragraph style chain and the
 * paragraph's own properties, then for a run its style chain and own properties. Each later level
 * overrides only what it sets. The reader accumulates fonts and spacing across all tables, so each
 * instance is meant for one document.
 */
#include "OfficeFiles.h"
#include "OfficePackage.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <vector>

namespace timetable::test {

namespace {

const QString kWord = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Word properties as one level (defaults, a style, the paragraph or run itself) sets them; the
// levels are applied in order, each overriding what it sets.
struct RunLook {
    // Each field stays empty until some level sets it; apply keeps the old value wherever the
    // overriding level left a field empty.
    std::optional<bool> bold;
    std::optional<double> size;
    std::optional<QString> font;

    void apply(const RunLook &over)
    {
        bold = over.bold ? over.bold : bold;
        size = over.size ? over.size : size;
        font = over.font ? over.font : font;
    }
};

struct ParagraphLook {
    std::optional<QString> justification;
    QMap<QString, QString> spacing;  // the attributes of w:spacing, each overridable alone

    void apply(const ParagraphLook &over)
    {
        justification = over.justification ? over.justification : justification;
        // Inserting one map into another merges key by key, so a level that sets only after keeps
        // the inherited line and lineRule.
        spacing.insert(over.spacing);
    }
};

using Borders = QMap<QString, QString>;  // side (top, left, bottom, right, insideH, insideV) -> w:val

RunLook runLookOf(const XmlElement &properties)
{
    RunLook look;
    if (const XmlElement &bold = properties.child(kWord, u"b"); bold.present())
        look.bold = switchedOn(bold, kWord);
    if (const XmlElement &size = properties.child(kWord, u"sz"); size.present())
        look.size = size.attribute(kWord, u"val").toDouble() / 2;
    // Only the ascii font is read; a missing or empty attribute leaves the font unset, so a lower
    // level can supply it.
    if (const QString font = properties.child(kWord, u"rFonts").attribute(kWord, u"ascii"); !font.isEmpty())
        look.font = font;
    return look;
}

ParagraphLook paragraphLookOf(const XmlElement &properties)
{
    ParagraphLook look;
    if (const XmlElement &justification = properties.child(kWord, u"jc"); justification.present())
        look.justification = justification.attribute(kWord, u"val");
    // Keeps every spacing attribute under its local name, so singleSpaced can look up any of them
    // later.
    for (const QXmlStreamAttribute &attribute : properties.child(kWord, u"spacing").attributes)
        look.spacing.insert(attribute.name().toString(), attribute.value().toString());
    return look;
}

// start and end are the left and right of left-to-right text.
Borders bordersOf(const XmlElement &borders)
{
    Borders sides;
    for (const XmlElement &side : borders.children) {
        // Sides with the same resulting name replace each other, so when an element holds both
        // start and left, whichever comes last wins.
        const QString name = side.name == u"start" ? QStringLiteral("left") : side.name == u"end" ? QStringLiteral("right") : side.name;
        sides.insert(name, side.attribute(kWord, u"val"));
    }
    return sides;
}

bool singleSpaced(const QMap<QString, QString> &spacing)
{
    const auto zero = [&](const QString &key) { return spacing.value(key, QStringLiteral("0")).toInt() == 0; };
    return spacing.value(QStringLiteral("line"), QStringLiteral("240")).toInt() == 240
        && spacing.value(QStringLiteral("lineRule"), QStringLiteral("auto")) == u"auto" && zero(QStringLiteral("before"))
        && zero(QStringLiteral("after")) && zero(QStringLiteral("beforeLines")) && zero(QStringLiteral("afterLines"))
        && !isTrue(spacing.value(QStringLiteral("beforeAutospacing"))) && !isTrue(spacing.value(QStringLiteral("afterAutospacing")));
}

struct WordStyle {
    QString basedOn;
    ParagraphLook paragraph;
    RunLook run;
    Borders tableBorders;
};

struct WordStyles {
    ParagraphLook defaultParagraph;
    RunLook defaultRun;
    QHash<QString, WordStyle> byId;
    QString defaultParagraphStyle;
    QString defaultTableStyle;

    // The style and those it is based on, the most basic first.
    QList<const WordStyle *> chain(const QString &id) const
    {
        QList<const WordStyle *> styles;
        QSet<QString> seen;
        // Follows basedOn links from the given id. An id not in byId ends the walk, and seen stops
        // a loop of styles based on each other. prepend puts the most basic style first, so
        // applying the styles in order lets the named style win.
        for (auto style = byId.constFind(id); style != byId.constEnd() && !seen.contains(style.key()); style = byId.constFind(style->basedOn)) {
            seen.insert(style.key());
            styles.prepend(&*style);
        }
        return styles;
    }
};

WordStyles readStyles(const XmlElement &root)
{
    WordStyles styles;
    const XmlElement &defaults = root.child(kWord, u"docDefaults");
    styles.defaultRun = runLookOf(defaults.child(kWord, u"rPrDefault").child(kWord, u"rPr"));
    styles.defaultParagraph = paragraphLookOf(defaults.child(kWord, u"pPrDefault").child(kWord, u"pPr"));
    for (const XmlElement *element : root.all(kWord, u"style")) {
        const QString id = element->attribute(kWord, u"styleId");
        // A later style with the same id replaces the earlier one.
        styles.byId.insert(id, WordStyle{element->child(kWord, u"basedOn").attribute(kWord, u"val"), paragraphLookOf(element->child(kWord, u"pPr")),
                                         runLookOf(element->child(kWord, u"rPr")),
                                         bordersOf(element->child(kWord, u"tblPr").child(kWord, u"tblBorders"))});
        // Only styles flagged default become the default paragraph or table style; if several of
        // one type are flagged, the last one wins.
        if (!isTrue(element->attribute(kWord, u"default")))
            continue;
        const QString type = element->attribute(kWord, u"type");
        if (type == u"paragraph")
            styles.defaultParagraphStyle = id;
        else if (type == u"table")
            styles.defaultTableStyle = id;
    }
    return styles;
}

// Runs may sit inside hyperlinks, insertions, fields and the like; deleted runs hold w:delText,
// which is not read as text.
void collectRuns(const XmlElement &element, std::vector<const XmlElement *> &runs)
{
    for (const XmlElement &child : element.children) {
        // A run is taken whole and not searched further, so runs nested inside it are not
        // collected separately.
        if (child.is(kWord, u"r"))
            runs.push_back(&child);
        else
            collectRuns(child, runs);
    }
}

std::vector<const XmlElement *> runsOf(const XmlElement &paragraph)
{
    std::vector<const XmlElement *> runs;
    collectRuns(paragraph, runs);
    return runs;
}

QString runText(const XmlElement &run)
{
    QString text;
    for (const XmlElement &child : run.children) {
        // Tabs and breaks become characters so the cell text keeps its layout; other children of
        // the run add nothing.
        if (child.is(kWord, u"t"))
            text += child.text;
        else if (child.is(kWord, u"tab"))
            text += QLatin1Char('\t');
        else if (child.is(kWord, u"br") || child.is(kWord, u"cr"))
            text += QLatin1Char('\n');
    }
    return text;
}

bool hasText(const XmlElement &run)
{
    // Runs holding only tabs, breaks or empty w:t do not count as text, so they have no effect on
    // bold, size or fonts in cell().
    const std::vector<const XmlElement *> pieces = run.all(kWord, u"t");
    return std::any_of(pieces.begin(), pieces.end(), [](const XmlElement *piece) { return !piece->text.isEmpty(); });
}

QString paragraphText(const XmlElement &paragraph)
{
    QString text;
    for (const XmlElement *run : runsOf(paragraph))
        text += runText(*run);
    return text;
}

// A paragraph's properties through defaults, the table's style, its own style and itself.
struct ParagraphContext {
    ParagraphLook look;
    RunLook runBase;  // what its runs start from before their own style and properties
    RunLook mark;
};

class DocumentReader {
public:
    explicit DocumentReader(const WordStyles &styles) : m_styles(styles) {}

    OfficeDocument read(const XmlElement &document)
    {
        OfficeDocument result;
        // The last section properties met win, whether a w:sectPr inside a paragraph or the one at
        // the end of the body.
        const XmlElement *section = nullptr;
        for (const XmlElement &child : document.child(kWord, u"body").children) {
            if (child.is(kWord, u"p")) {
                // Only paragraphs directly in the body are listed here; paragraphs inside tables
                // go into their cells.
                result.paragraphsBetweenTables.append(paragraphText(child));
                if (const XmlElement &inner = child.child(kWord, u"pPr").child(kWord, u"sectPr"); inner.present())
                    section = &inner;
            } else if (child.is(kWord, u"tbl")) {
                result.tables.append(table(child));
            } else if (child.is(kWord, u"sectPr")) {
                section = &child;
            }
        }
        if (section) {
            result.landscape = section->child(kWord, u"pgSz").attribute(kWord, u"orient") == u"landscape";
            // Margins are in twentieths of a point: a left of 1440 gives 72.
            result.leftMargin = section->child(kWord, u"pgMar").attribute(kWord, u"left").toDouble() / 20;
            result.rightMargin = section->child(kWord, u"pgMar").attribute(kWord, u"right").toDouble() / 20;
        }
        // With no table paragraph, m_singleSpaced would still hold its starting true, so at least
        // one table paragraph is required.
        result.singleLineSpacing = m_tableParagraphs > 0 && m_singleSpaced;
        // Fonts come only from text runs inside tables, in first-use order. With none, the default
        // font stands in: it is resolved for an empty paragraph with no table style, through the
        // defaults and the default paragraph style.
        result.fontName = m_fonts.isEmpty() ? context(XmlElement(), {}).runBase.font.value_or(QString()) : m_fonts.join(QStringLiteral(", "));
        return result;
    }

private:
    ParagraphContext context(const XmlElement &paragraph, const QString &tableStyle) const
    {
        ParagraphContext context{m_styles.defaultParagraph, m_styles.defaultRun, {}};
        const XmlElement &properties = paragraph.child(kWord, u"pPr");
        const QString ownStyle = properties.child(kWord, u"pStyle").attribute(kWord, u"val");
        // The table style applies before the paragraph's own style, which falls back to the
        // default paragraph style when the paragraph names none.
        for (const QString &id : {tableStyle, ownStyle.isEmpty() ? m_styles.defaultParagraphStyle : ownStyle}) {
            for (const WordStyle *style : m_styles.chain(id)) {
                context.look.apply(style->paragraph);
                context.runBase.apply(style->run);
            }
        }
        context.look.apply(paragraphLookOf(properties));
        // mark is the look of the paragraph mark, the run base plus the pPr's own rPr; a cell with
        // no text takes its bold and size from it.
        context.mark = context.runBase;
        context.mark.apply(runLookOf(properties.child(kWord, u"rPr")));
        return context;
    }

    RunLook runLook(const XmlElement &run, const RunLook &base) const
    {
        RunLook look = base;
        const XmlElement &properties = run.child(kWord, u"rPr");
        // The run's character style chain applies on top of the paragraph's base, and the run's
        // own rPr last.
        for (const WordStyle *style : m_styles.chain(properties.child(kWord, u"rStyle").attribute(kWord, u"val")))
            look.apply(style->run);
        look.apply(runLookOf(properties));
        return look;
    }

    OfficeCell cell(const XmlElement &element, const QString &tableStyle)
    {
        OfficeCell cell;
        const XmlElement &properties = element.child(kWord, u"tcPr");
        const QString direction = properties.child(kWord, u"textDirection").attribute(kWord, u"val");
        // btLr becomes 90, tbRl becomes -90, and any other direction gives 0.
        cell.rotation = direction == u"btLr" ? 90 : direction == u"tbRl" ? -90 : 0;
        // A missing gridSpan reads as 0, so max makes it at least 1.
        cell.columnSpan = std::max(1, properties.child(kWord, u"gridSpan").attribute(kWord, u"val").toInt());
        const XmlElement &verticalMerge = properties.child(kWord, u"vMerge");
        // A vMerge whose val is not restart continues the cell above, so this cell is covered;
        // table() tracks the restarts.
        cell.covered = verticalMerge.present() && verticalMerge.attribute(kWord, u"val") != u"restart";

        QStringList paragraphs;
        bool anyText = false;
        bool allBold = true;
        std::optional<double> firstRunSize;
        RunLook firstMark;
        for (const XmlElement *paragraph : element.all(kWord, u"p")) {
            const ParagraphContext paragraphContext = context(*paragraph, tableStyle);
            // Counted over every table of the document, and used by read for singleLineSpacing.
            ++m_tableParagraphs;
            m_singleSpaced = m_singleSpaced && singleSpaced(paragraphContext.look.spacing);
            // Centring and the mark come from the first paragraph only.
            if (paragraphs.isEmpty()) {
                cell.centred = paragraphContext.look.justification == u"center";
                firstMark = paragraphContext.mark;
            }
            for (const XmlElement *run : runsOf(*paragraph)) {
                if (!hasText(*run))
                    continue;
                const RunLook look = runLook(*run, paragraphContext.runBase);
                anyText = true;
                allBold = allBold && look.bold.value_or(false);
                // Set by the first text run even when that run has no size (giving 0), so later
                // runs never replace it: runs with no size and then 12 give 0.
                firstRunSize = firstRunSize ? firstRunSize : look.size.value_or(0);
                // Each font is added once, in first-use order; a run with no font adds an empty
                // name.
                if (!m_fonts.contains(look.font.value_or(QString())))
                    m_fonts.append(look.font.value_or(QString()));
            }
            paragraphs.append(paragraphText(*paragraph));
        }
        cell.text = paragraphs.join(QStringLiteral("\r\n"));
        // Bold only if every text run is; a cell with no text falls back to the mark of its first
        // paragraph.
        cell.bold = anyText ? allBold : firstMark.bold.value_or(false);
        cell.fontSize = firstRunSize ? *firstRunSize : firstMark.size.value_or(0);
        return cell;
    }

    OfficeTable table(const XmlElement &element)
    {
        OfficeTable table;
        const XmlElement &properties = element.child(kWord, u"tblPr");
        QString style = properties.child(kWord, u"tblStyle").attribute(kWord, u"val");
        // A table with no style of its own takes the document's default table style.
        style = style.isEmpty() ? m_styles.defaultTableStyle : style;
        Borders tableBorders;
        // Borders cascade through the style chain, most basic first, and the table's own
        // tblBorders then override side by side.
        for (const WordStyle *level : m_styles.chain(style))
            tableBorders.insert(level->tableBorders);
        tableBorders.insert(bordersOf(properties.child(kWord, u"tblBorders")));
        // The column count comes from the grid definition, not from counting cells.
        table.columns = int(element.child(kWord, u"tblGrid").all(kWord, u"gridCol").size());

        QMap<QPair<int, int>, Borders> cellBorders;
        QList<QPair<int, int>> restarts;
        for (const XmlElement *row : element.all(kWord, u"tr")) {
            ++table.rows;
            // Rows and columns are 1-based; gridBefore skips grid columns before the first cell,
            // so gridBefore 2 puts that cell at column 3.
            int column = 1 + row->child(kWord, u"trPr").child(kWord, u"gridBefore").attribute(kWord, u"val").toInt();
            for (const XmlElement *tableCell : row->all(kWord, u"tc")) {
                const QPair<int, int> position(table.rows, column);
                const XmlElement &cellProperties = tableCell->child(kWord, u"tcPr");
                cellBorders.insert(position, bordersOf(cellProperties.child(kWord, u"tcBorders")));
                if (cellProperties.child(kWord, u"vMerge").attribute(kWord, u"val") == u"restart")
                    restarts.append(position);
                table.cells.insert(position, cell(*tableCell, style));
                // Advancing by the span keeps positions in grid columns: a cell spanning 2 at
                // column 1 puts the next cell at column 3.
                column += table.cells[position].columnSpan;
            }
        }
        for (const QPair<int, int> &position : restarts) {
            OfficeCell &start = table.cells[position];
            // Grows a restarted cell downward while the cell just below its current span, in the
            // same column, is covered.
            while (table.cells.value({position.first + start.rowSpan, position.second}).covered)
                ++start.rowSpan;
        }
        for (auto it = table.cells.begin(); it != table.cells.end(); ++it) {
            const auto [row, column] = it.key();
            const Borders &own = cellBorders[it.key()];
            const auto side = [&](const QString &name, bool outer, const QString &outerName, const QString &innerName) {
                // A side counts when it is single: the cell's own setting if it has one, otherwise
                // the table's outer side at an edge, or insideH or insideV inside the table.
                return own.value(name, tableBorders.value(outer ? outerName : innerName)) == u"single";
            };
            const QString insideH = QStringLiteral("insideH");
            const QString insideV = QStringLiteral("insideV");
            // All four sides must be single. A cell reaching the last row or column is judged by
            // the outer bottom or right: in a 3-row table, a cell at row 2 with rowSpan 2 uses
            // bottom.
            it->bordered = side(QStringLiteral("top"), row == 1, QStringLiteral("top"), insideH)
                && side(QStringLiteral("bottom"), row + it->rowSpan - 1 >= table.rows, QStringLiteral("bottom"), insideH)
                && side(QStringLiteral("left"), column == 1, QStringLiteral("left"), insideV)
                && side(QStringLiteral("right"), column + it->columnSpan - 1 >= table.columns, QStringLiteral("right"), insideV);
        }
        return table;
    }

    const WordStyles &m_styles;
    QStringList m_fonts;
    int m_tableParagraphs = 0;
    bool m_singleSpaced = true;
};

std::optional<OfficeDocument> readDocumentOf(const Package &package, QString &problem)
{
    const std::optional<QString> documentPart = mainPart(package, problem);
    if (!documentPart)
        return std::nullopt;
    const std::optional<XmlElement> document = package.root(*documentPart, kWord, QStringLiteral("document"), problem);
    // Relationships are read only when the main part parsed, and the document is given up if
    // either step fails.
    const std::optional<QList<Relationship>> relationships = document ? relationshipsOf(package, *documentPart, problem) : std::nullopt;
    if (!relationships)
        return std::nullopt;
    WordStyles styles;
    // A document without a styles relationship is read with empty styles; one whose styles part
    // fails to parse gives no document at all.
    if (const std::optional<QString> part = relatedPart(*relationships, QStringLiteral("styles"))) {
        const std::optional<XmlElement> root = package.root(*part, kWord, QStringLiteral("styles"), problem);
        if (!root)
            return std::nullopt;
        styles = readStyles(*root);
    }
    return DocumentReader(styles).read(*document);
}

}  // namespace

std::optional<OfficeDocument> readDocument(const QString &path, QString *error)
{
    return readPackage<OfficeDocument>(path, error, readDocumentOf);
}

}  // namespace timetable::test
