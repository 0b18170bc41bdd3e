/*
 * Turns a WordDocumentModel into a WordprocessingML package. Most parts are fixed XML: content
 * types, relationships and settings. The styles part sets Times New Roman at 11 pt with single
 * spacing as the defaults, and the document part holds one bordered, fixed-layout table per model
 * table. documentParts gathers the six parts as name and bytes, and writeDocument zips them with
 * libzip at the given path. The Xml helper puts every element and attribute in the w namespace,
 * and each start has to be closed by an end in reverse order.
 */
#include "DocxFile.h"

#include "storage/SystemErrors.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <zip.h>

namespace timetable {

namespace {

const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kFont = QStringLiteral("Times New Roman");

// A4 in twentieths of a point; margins of 20 points left and right, 2 cm above and below.
constexpr int kPageShort = 11906;
// Page width and height swap between this and kPageShort when the page is landscape.
constexpr int kPageLong = 16838;
constexpr int kSideMargin = 400;
constexpr int kTopMargin = 1134;

// Declares the type of every part that documentParts writes: .rels files are covered by the
// Default, and each other part needs its own Override here.
QByteArray contentTypes()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
        "<Override PartName=\"/word/settings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
        "</Types>");
}

QByteArray packageRelationships()
{
    // The package's entry point: rId1 leads to word/document.xml.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/>"
        "</Relationships>");
}

QByteArray documentRelationships()
{
    // Links the main document to its styles and settings parts; the targets must match the names
    // used in documentParts.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" Target=\"settings.xml\"/>"
        "</Relationships>");
}

QByteArray settings()
{
    // The settings part is fixed text, the same for every document.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:defaultTabStop w:val=\"708\"/><w:compat><w:compatSetting w:name=\"compatibilityMode\" "
        "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat>"
        "</w:settings>");
}

// Builds one XML part in memory. m_bytes is declared before m_writer so that the buffer already
// exists when the writer is constructed on it.
class Xml {
public:
    // The true argument writes standalone="yes" into the XML declaration.
    Xml() : m_writer(&m_bytes) { m_writer.writeStartDocument(QStringLiteral("1.0"), true); }

    QXmlStreamWriter &w() { return m_writer; }
    // Every element goes into kMain, so it is written with the w prefix once writeNamespace has
    // been called before the root element.
    void start(const char *name) { m_writer.writeStartElement(kMain, QLatin1String(name)); }
    void end() { m_writer.writeEndElement(); }
    // An element with a w:val attribute.
    void value(const char *name, const QString &val)
    {
        start(name);
        attribute("val", val);
        end();
    }
    void empty(const char *name)
    {
        start(name);
        end();
    }
    // Attributes are namespaced too, so they come out as w:val, w:w and so on.
    void attribute(const char *name, const QString &val) { m_writer.writeAttribute(kMain, QLatin1String(name), val); }
    QByteArray finish()
    {
        // writeEndDocument also closes any elements still open before the bytes are returned.
        m_writer.writeEndDocument();
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    QXmlStreamWriter m_writer;
};

void fonts(Xml &x)
{
    // The same font goes into all four font slots, so text of any script falls back to kFont.
    x.start("rFonts");
    for (const char *which : {"ascii", "hAnsi", "cs", "eastAsia"})
        x.attribute(which, kFont);
    x.end();
}

void singleSpacing(Xml &x)
{
    x.start("spacing");
    x.attribute("before", QStringLiteral("0"));
    x.attribute("after", QStringLiteral("0"));
    x.attribute("line", QStringLiteral("240"));
    x.attribute("lineRule", QStringLiteral("auto"));
    x.end();
}

QByteArray styles()
{
    Xml x;
    x.w().writeNamespace(kMain, QStringLiteral("w"));
    x.start("styles");
    x.start("docDefaults");
    x.start("rPrDefault");
    x.start("rPr");
    fonts(x);
    // Default size of 22 half-points, i.e. 11 pt.
    x.value("sz", QStringLiteral("22"));
    x.value("szCs", QStringLiteral("22"));
    x.value("lang", QStringLiteral("ru-RU"));
    x.end();
    x.end();
    x.start("pPrDefault");
    x.start("pPr");
    singleSpacing(x);
    x.end();
    x.end();
    x.end();
    x.start("style");
    x.attribute("type", QStringLiteral("paragraph"));
    x.attribute("default", QStringLiteral("1"));
    x.attribute("styleId", QStringLiteral("Normal"));
    x.value("name", QStringLiteral("Normal"));
    x.empty("qFormat");
    x.end();
    x.end();
    return x.finish();
}

// The text without the characters XML cannot hold; line breaks are paragraphs already.
QString printable(const QString &text)
{
    // Keeps the tab and every character from U+0020 up and drops the other control characters; for
    // example, "a" U+0001 "b" becomes "ab".
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\t') || c.unicode() >= 0x20)
            out += c;
    }
    return out;
}

// The font and the single line spacing come from the document's defaults; a paragraph says
// how it is aligned and how large and bold its text (and its mark, which sets the height of
// an empty cell) is.
void paragraph(Xml &x, const QString &text, bool bold, int size)
{
    // Word sizes are in half-points, so a 12 pt cell gives sz 24.
    const QString halfPoints = QString::number(size * 2);
    x.start("p");
    x.start("pPr");
    x.value("jc", QStringLiteral("center"));
    x.start("rPr");
    if (bold)
        x.empty("b");
    x.value("sz", halfPoints);
    x.end();
    x.end();
    // An empty line gets no run at all, leaving a bare w:p whose mark carries the size.
    if (!text.isEmpty()) {
        x.start("r");
        x.start("rPr");
        if (bold)
            x.empty("b");
        x.value("sz", halfPoints);
        x.end();
        x.start("t");
        // xml:space="preserve" keeps leading, trailing and repeated spaces in the text.
        x.w().writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        x.w().writeCharacters(text);
        x.end();
        x.end();
    }
    x.end();
}

void emptyParagraph(Xml &x)
{
    // No properties, so the paragraph takes the default 11 pt size and single spacing.
    x.start("p");
    x.end();
}

// Splits at CR LF, and at a CR or LF alone.
QStringList paragraphsOf(const QString &text)
{
    QString unified = text;
    // CR LF becomes LF before lone CRs are replaced; otherwise one line break would yield an empty
    // paragraph. "a\r\nb\rc" gives a, b, c, and an empty text gives one empty string, so every
    // cell gets at least one paragraph.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

void tableBorders(Xml &x)
{
    x.start("tblBorders");
    for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        x.start(side);
        x.attribute("val", QStringLiteral("single"));
        // A single black line of size 4 in eighths of a point (half a point) on the outer edges
        // and between all rows and columns.
        x.attribute("sz", QStringLiteral("4"));
        x.attribute("space", QStringLiteral("0"));
        x.attribute("color", QStringLiteral("000000"));
        x.end();
    }
    x.end();
}

// The cell's width is the grid column width times its span. Cells merged across are never passed
// here, because the spanning cell covers them with gridSpan. A cell merged down writes vMerge
// without restart and loses its text, but still gets a paragraph. A positive font size on the cell
// wins over the table's.
void cell(Xml &x, const WordCell &c, int width, int tableSize)
{
    x.start("tc");
    x.start("tcPr");
    x.start("tcW");
    x.attribute("w", QString::number(width * c.columnSpan));
    x.attribute("type", QStringLiteral("dxa"));
    x.end();
    if (c.columnSpan > 1)
        x.value("gridSpan", QString::number(c.columnSpan));
    if (c.mergeDownStart)
        x.value("vMerge", QStringLiteral("restart"));
    else if (c.mergedDown)
        x.empty("vMerge");
    if (c.upward)
        x.value("textDirection", QStringLiteral("btLr"));
    x.end();
    const int size = c.fontSize > 0 ? c.fontSize : tableSize;
    const QString text = c.mergedDown ? QString() : c.text;
    for (const QString &line : paragraphsOf(text))
        paragraph(x, printable(line), c.bold, size);
    x.end();
}

void table(Xml &x, const WordTable &t, int textWidth)
{
    // Integer division: the portrait text width of 11906 - 800 = 11106 split over 4 columns gives
    // 2776 each. The table width is then 2776 × 4 = 11104, so it equals the sum of the grid
    // columns.
    const int width = textWidth / t.columns();
    x.start("tbl");
    x.start("tblPr");
    x.start("tblW");
    x.attribute("w", QString::number(width * t.columns()));
    x.attribute("type", QStringLiteral("dxa"));
    x.end();
    tableBorders(x);
    // A fixed layout makes Word keep the gridCol widths instead of fitting the columns to their
    // content.
    x.value("tblLayout", QStringLiteral("fixed"));
    x.end();
    x.start("tblGrid");
    for (int c = 0; c < t.columns(); ++c) {
        x.start("gridCol");
        x.attribute("w", QString::number(width));
        x.end();
    }
    x.end();
    // Rows and columns of the model count from 1.
    for (int r = 1; r <= t.rows(); ++r) {
        x.start("tr");
        for (int c = 1; c <= t.columns(); ++c) {
            const WordCell &wc = t.cell(r, c);
            if (!wc.mergedAcross)
                cell(x, wc, width, t.fontSize());
        }
        x.end();
    }
    x.end();
}

QByteArray documentXml(const WordDocumentModel &document)
{
    // Portrait uses the short A4 side as width; landscape swaps the two sides and also sets
    // orient.
    const int pageWidth = document.portrait ? kPageShort : kPageLong;
    const int pageHeight = document.portrait ? kPageLong : kPageShort;
    Xml x;
    x.w().writeNamespace(kMain, QStringLiteral("w"));
    x.start("document");
    x.start("body");
    for (qsizetype i = 0; i < document.tables.size(); ++i) {
        if (i > 0) {
            // Two empty paragraphs keep consecutive tables apart; with nothing between them, Word
            // would show them as one table.
            emptyParagraph(x);
            emptyParagraph(x);
        }
        table(x, document.tables.at(i), pageWidth - 2 * kSideMargin);
    }
    // A paragraph after the last table, before the section properties, as the body of a Word
    // document needs.
    emptyParagraph(x);
    x.start("sectPr");
    x.start("pgSz");
    x.attribute("w", QString::number(pageWidth));
    x.attribute("h", QString::number(pageHeight));
    if (!document.portrait)
        x.attribute("orient", QStringLiteral("landscape"));
    x.end();
    x.start("pgMar");
    x.attribute("top", QString::number(kTopMargin));
    x.attribute("right", QString::number(kSideMargin));
    x.attribute("bottom", QString::number(kTopMargin));
    x.attribute("left", QString::number(kSideMargin));
    x.attribute("header", QStringLiteral("708"));
    x.attribute("footer", QStringLiteral("708"));
    x.attribute("gutter", QStringLiteral("0"));
    x.end();
    x.end();
    x.end();
    x.end();
    return x.finish();
}

// Why the archive could not be written, in Russian: the system's reason when there is one.
Status zipFailure(const zip_error_t *error)
{
    // Uses the operating system's error code when libzip recorded one. Otherwise, lack of memory
    // gets its own text, and any other zip code is shown as a number.
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        return Status::failure(systemProblem(zip_error_code_system(error)));
    if (zip_error_code_zip(error) == ZIP_ER_MEMORY)
        return Status::failure(QStringLiteral("не хватает памяти"));
    return Status::failure(
        QStringLiteral("файл документа Word не удалось записать (ошибка архива %1)").arg(zip_error_code_zip(error)));
}

}  // namespace

QList<QPair<QString, QByteArray>> documentParts(const WordDocumentModel &document)
{
    // The list order is the order of entries in the archive, with [Content_Types].xml first.
    return {
        {QStringLiteral("[Content_Types].xml"), contentTypes()},
        {QStringLiteral("_rels/.rels"), packageRelationships()},
        {QStringLiteral("word/document.xml"), documentXml(document)},
        {QStringLiteral("word/_rels/document.xml.rels"), documentRelationships()},
        {QStringLiteral("word/styles.xml"), styles()},
        {QStringLiteral("word/settings.xml"), settings()},
    };
}

Status writeDocument(const WordDocumentModel &document, const QString &path)
{
    const QList<QPair<QString, QByteArray>> parts = documentParts(document);
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even when a file is already at the path. On
    // failure the code arrives only as an int, so it is wrapped in a zip_error_t to be read.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const Status failed = zipFailure(&reason);
        zip_error_fini(&reason);
        return failed;
    }
    for (const auto &[name, bytes] : parts) {
        // The buffers outlive the archive: they are read when it is closed.
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // zip_file_add takes ownership of the source only when it succeeds, so the source is freed
        // here if adding fails.
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source)
                zip_source_free(source);
            const Status failed = zipFailure(zip_get_error(archive));
            // zip_discard frees the archive without writing it.
            zip_discard(archive);
            return failed;
        }
    }
    // The parts are compressed and written only on close, so most write errors surface here.
    if (zip_close(archive) < 0) {
        const Status failed = zipFailure(zip_get_error(archive));
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        return failed;
    }
    return Status::success();
}

}  // namespace timetable
