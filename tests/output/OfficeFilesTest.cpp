/*
 * Tests the office readers and the package checker: readFirstSheet on workbooks, readDocument on
 * documents and packageProblem on sound and broken zip packages. Some inputs are written by
 * libxlsxwriter; the others are built part by part as Parts and zipped by writeZip with libzip, so
 * the test sets each XML detail exactly. run, paragraph, tableCell and table compose
 * WordprocessingML, and documentParts wraps it into a minimal package. editPart and removePart
 * break a sound package in one place. Results are compared as OfficeCell values keyed by 1-based
 * row and column.
 */
#include "OfficeFiles.h"
#include "TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <functional>
#include <tuple>

namespace timetable::test {
namespace {

// Name and bytes of each file of a zip, in order; a name ending in "/" is a folder entry.
using Parts = QList<QPair<QString, QByteArray>>;
using Cells = QMap<QPair<int, int>, OfficeCell>;

// ZIP_TRUNCATE makes each call replace any earlier archive at the path. The buffer sources do not
// own the bytes, and libzip reads them at zip_close, so parts must stay alive until the function
// returns. A failing ASSERT leaves only this function, so the caller goes on and fails when it
// reads the file.
void writeZip(const QString &path, const Parts &parts)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr) << "libzip error " << code;
    for (const auto &[name, bytes] : parts) {
        if (name.endsWith(QLatin1Char('/'))) {
            EXPECT_GE(zip_dir_add(archive, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8), 0) << zip_strerror(archive);
            continue;
        }
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // When zip_file_add fails, the source still belongs to the caller and is freed here.
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            ADD_FAILURE() << "cannot add " << name.toStdString() << ": " << zip_strerror(archive);
            zip_source_free(source);
        }
    }
    if (zip_close(archive) != 0) {
        ADD_FAILURE() << "cannot write " << path.toStdString() << ": " << zip_strerror(archive);
        // When zip_close fails, the archive is still open, and zip_discard releases it.
        zip_discard(archive);
    }
}

// Replaces a piece of one part's text.
void editPart(Parts &parts, const QString &name, const QByteArray &from, const QByteArray &to)
{
    // Only the first part with that name is changed, and in it every occurrence of from is
    // replaced.
    const auto part = std::find_if(parts.begin(), parts.end(), [&](const auto &p) { return p.first == name; });
    ASSERT_NE(part, parts.end()) << "no part " << name.toStdString();
    EXPECT_TRUE(part->second.contains(from)) << name.toStdString() << " holds no " << from.toStdString();
    part->second.replace(from, to);
}

void removePart(Parts &parts, const QString &name)
{
    // Removes every part with that name, and does nothing when there is none.
    parts.removeIf([&](const auto &part) { return part.first == name; });
}

void expectCells(const OfficeTable &table, const Cells &expected)
{
    // The key lists are compared first, so a cell that was read but not expected fails the test
    // even when every listed cell matches.
    EXPECT_EQ(table.cells.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(table.cell(it.key().first, it.key().second), it.value()) << "cell " << it.key().first << ", " << it.key().second;
}

OfficeCell cell(const QString &text, double fontSize)
{
    // Every property other than the text and the font size keeps its default.
    OfficeCell cell;
    cell.text = text;
    cell.fontSize = fontSize;
    return cell;
}

// A copy of the cell with some properties changed: with(cell("x", 11), [](OfficeCell &c) { c.bold = true; }).
OfficeCell with(OfficeCell cell, const std::function<void(OfficeCell &)> &change)
{
    change(cell);
    return cell;
}

// --- Workbooks ---

TEST(ReadFirstSheet, ReadsBackWhatTheWorkbookLibraryWrote)
{
    // Writes two sheets, and only the first one must be read. The writer's 0-based rows and
    // columns become 1-based in the table.
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("среда.xlsx"));
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    ASSERT_NE(workbook, nullptr);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Среда 01.09.2024");
    worksheet_write_string(workbook_add_worksheet(workbook, "Четверг"), 0, 0, "не этот лист", nullptr);

    lxw_format *heading = workbook_add_format(workbook);
    format_set_bold(heading);
    format_set_align(heading, LXW_ALIGN_CENTER);
    format_set_font_size(heading, 14);
    format_set_border(heading, LXW_BORDER_THIN);
    lxw_format *wrapped = workbook_add_format(workbook);
    format_set_text_wrap(wrapped);
    lxw_format *upward = workbook_add_format(workbook);
    format_set_rotation(upward, 90);
    lxw_format *downward = workbook_add_format(workbook);
    format_set_rotation(downward, -90);
    lxw_format *thinTopOnly = workbook_add_format(workbook);
    format_set_top(thinTopOnly, LXW_BORDER_THIN);

    worksheet_merge_range(sheet, 0, 0, 0, 2, "Среда", heading);
    worksheet_write_string(sheet, 1, 0, "Алгебра\r\nИванов", wrapped);
    worksheet_write_number(sheet, 1, 1, 3, nullptr);
    worksheet_write_number(sheet, 1, 2, 2.5, nullptr);
    worksheet_merge_range(sheet, 1, 3, 2, 3, "5А", upward);
    worksheet_write_string(sheet, 2, 0, "Урок", downward);
    worksheet_write_string(sheet, 2, 1, "верх", thinTopOnly);
    worksheet_write_string(sheet, 3, 4, " A & B <C>\tD ", nullptr);
    worksheet_set_row(sheet, 3, 30, nullptr);
    // The expected cells follow from the writes above, not from the formats' defaults.
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

    EXPECT_EQ(packageProblem(path), QString());
    QString error;
    const std::optional<OfficeTable> table = readFirstSheet(path, &error);
    ASSERT_TRUE(table) << error.toStdString();
    EXPECT_EQ(table->name, QStringLiteral("Среда 01.09.2024"));
    // The furthest cell, written at 0-based (3, 4), sets 4 rows and 5 columns. The height set on
    // 0-based row 3 is keyed as row 4.
    EXPECT_EQ(table->rows, 4);
    EXPECT_EQ(table->columns, 5);
    EXPECT_EQ(table->rowHeights, (QMap<int, double>{{4, 30.0}}));

    // A merged range keeps its text and span on its first cell and marks each other cell as
    // covered with the same look. Cells without a format get the writer's default size of 11.
    const OfficeCell headingLook = with(cell({}, 14), [](OfficeCell &c) {
        c.bold = true;
        c.centred = true;
        c.bordered = true;
    });
    const auto covered = [](OfficeCell c) {
        c.covered = true;
        return c;
    };
    expectCells(*table, {
        {{1, 1}, with(headingLook, [](OfficeCell &c) {
             c.text = QStringLiteral("Среда");
             c.columnSpan = 3;
         })},
        {{1, 2}, covered(headingLook)},
        {{1, 3}, covered(headingLook)},
        {{2, 1}, with(cell(QStringLiteral("Алгебра\r\nИванов"), 11), [](OfficeCell &c) { c.wrapped = true; })},
        {{2, 2}, cell(QStringLiteral("3"), 11)},
        {{2, 3}, cell(QStringLiteral("2.5"), 11)},
        {{2, 4}, with(cell(QStringLiteral("5А"), 11), [](OfficeCell &c) {
             c.rotation = 90;
             c.rowSpan = 2;
         })},
        {{3, 4}, with(cell({}, 11), [](OfficeCell &c) {
             c.rotation = 90;
             c.covered = true;
         })},
        {{3, 1}, with(cell(QStringLiteral("Урок"), 11), [](OfficeCell &c) { c.rotation = -90; })},
        {{3, 2}, cell(QStringLiteral("верх"), 11)},
        {{4, 5}, cell(QStringLiteral(" A & B <C>\tD "), 11)},
    });
    // A cell outside the table reads as a default OfficeCell.
    EXPECT_EQ(table->cell(9, 9), OfficeCell());
    EXPECT_EQ(table->text(2, 1), QStringLiteral("Алгебра\r\nИванов"));
}

// A workbook written by hand: inline and rich strings, escapes, cells without references, a
// prefixed namespace, an absolute relationship target and no styles at all.
Parts handWrittenWorkbook()
{
    // In the sheet, a cell without r takes the next column and a row without r takes the next row,
    // so the formula lands in column 4 of row 2. AB12 means column 28 (26 for A–Z, then AA and
    // AB).
    return {
        {QStringLiteral("[Content_Types].xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
</Types>)"},
        {QStringLiteral("_rels/.rels"),
         R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)"},
        {QStringLiteral("xl/workbook.xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Лист &amp; первый" sheetId="1" r:id="rId7"/></sheets>
</workbook>)"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/>
</Relationships>)"},
        {QStringLiteral("xl/sharedStrings.xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="4">
<si><t>A_x000D__x000A_B</t></si>
<si><r><t>Жир</t></r><r><rPr><b/></rPr><t xml:space="preserve">ный </t></r><rPh sb="0" eb="1"><t>фонетика</t></rPh></si>
<si><t>_x005F_x000D_ stays</t></si>
<si><t>&lt;5&gt; &amp; &#x41;</t></si>
</sst>)"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?>
<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:sheetData>
<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c t="s"><x:v>1</x:v></x:c></x:row>
<x:row><x:c r="A2" t="inlineStr"><x:is><x:t>встроенная_x0009_строка</x:t></x:is></x:c><x:c r="C2" t="s"><x:v>2</x:v></x:c><x:c t="str"><x:f>"формула"</x:f><x:v>формула</x:v></x:c></x:row>
<x:row r="12" ht="40" customHeight="0"><x:c r="AB12" t="s"><x:v>3</x:v></x:c></x:row>
</x:sheetData>
</x:worksheet>)"},
    };
}

TEST(ReadFirstSheet, DecodesStringsAndFindsCellsWithoutReferences)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("hand.xlsx"));
    writeZip(path, handWrittenWorkbook());
    EXPECT_EQ(packageProblem(path), QString());

    QString error;
    const std::optional<OfficeTable> table = readFirstSheet(path, &error);
    ASSERT_TRUE(table) << error.toStdString();
    // The sheet name's entity is decoded, and the sheet is found through rId7 and an absolute
    // target.
    EXPECT_EQ(table->name, QStringLiteral("Лист & первый"));
    EXPECT_EQ(table->rows, 12);
    EXPECT_EQ(table->columns, 28);
    // Row 12's height is not recorded, because customHeight is "0".
    EXPECT_TRUE(table->rowHeights.isEmpty());
    // _x000D__x000A_ decodes to CR LF and _x0009_ to a tab. _x005F_ stands for an underscore, so
    // the escape after it stays literal. Rich runs are joined and the phonetic text is left out; a
    // str cell reads its cached value.
    const struct {
        int row;
        int column;
        QString text;
    } cases[] = {
        {1, 1, QStringLiteral("A\r\nB")},
        {1, 2, QStringLiteral("Жирный ")},
        {2, 1, QStringLiteral("встроенная\tстрока")},
        {2, 3, QStringLiteral("_x000D_ stays")},
        {2, 4, QStringLiteral("формула")},
        {12, 28, QStringLiteral("<5> & A")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(table->cell(c.row, c.column), cell(c.text, 0)) << c.row << ", " << c.column;
    // Exactly six cells are read, one for each case above.
    EXPECT_EQ(table->cells.size(), qsizetype(std::size(cases)));
}

// --- Documents ---

QByteArray run(const QString &text, const QByteArray &properties = {})
{
    // The text is HTML-escaped and then encoded as UTF-8. xml:space="preserve" keeps its leading
    // and trailing spaces. An empty properties argument writes no rPr at all.
    const QByteArray runProperties = properties.isEmpty() ? QByteArray() : "<w:rPr>" + properties + "</w:rPr>";
    return "<w:r>" + runProperties + "<w:t xml:space=\"preserve\">" + text.toHtmlEscaped().toUtf8() + "</w:t></w:r>";
}

QByteArray paragraph(const QByteArray &runs = {}, const QByteArray &properties = {})
{
    return "<w:p>" + (properties.isEmpty() ? QByteArray() : "<w:pPr>" + properties + "</w:pPr>") + runs + "</w:p>";
}

QByteArray tableCell(const QByteArray &paragraphs, const QByteArray &properties = {})
{
    // Every cell gets the same fixed width, followed by any extra cell properties.
    return "<w:tc><w:tcPr><w:tcW w:w=\"1000\" w:type=\"dxa\"/>" + properties + "</w:tcPr>" + paragraphs + "</w:tc>";
}

QByteArray table(int gridColumns, const QList<QByteArray> &rows, const QByteArray &properties = {})
{
    // The grid gets gridColumns columns whatever the rows hold. Each row is the inner XML of one
    // w:tr.
    QByteArray xml = "<w:tbl><w:tblPr>" + properties + "</w:tblPr><w:tblGrid>";
    for (int column = 0; column < gridColumns; ++column)
        xml += "<w:gridCol w:w=\"1000\"/>";
    xml += "</w:tblGrid>";
    for (const QByteArray &row : rows)
        xml += "<w:tr>" + row + "</w:tr>";
    return xml + "</w:tbl>";
}

// Single lines of size 4 on all four edges and on both inside directions.
const QByteArray kAllBordersSingle =
    "<w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/><w:bottom w:val=\"single\" w:sz=\"4\"/>"
    "<w:right w:val=\"single\" w:sz=\"4\"/><w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders>";

// The margins are in twentieths of a point, so left 400 reads as 20 points and right 560 as 28.
const QByteArray kLandscapeSection =
    "<w:sectPr><w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>"
    "<w:pgMar w:top=\"400\" w:right=\"560\" w:bottom=\"400\" w:left=\"400\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>";

const QByteArray kTimesDefaults =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:cs=\"Times New Roman\"/>"
    "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" "
    "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>";

// The parts of a minimal document: the body's inner XML and the styles' inner XML.
Parts documentParts(const QByteArray &body, const QByteArray &styles)
{
    // The document relationships also hold an external hyperlink, which packageProblem must not
    // treat as a missing part.
    const QByteArray wordNamespace = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    return {
        {QStringLiteral("[Content_Types].xml"),
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>
</Types>)"},
        {QStringLiteral("_rels/.rels"),
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>)"},
        {QStringLiteral("word/document.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document " + wordNamespace + "><w:body>" + body
             + "</w:body></w:document>"},
        {QStringLiteral("word/styles.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:styles " + wordNamespace + ">" + styles + "</w:styles>"},
        {QStringLiteral("word/_rels/document.xml.rels"),
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="https://example.org/timetable" TargetMode="External"/>
</Relationships>)"},
    };
}

// Two tables with two empty paragraphs between them and a signature after them.
Parts sampleDocument()
{
    // In the first table's first row, a cell spans grid columns 1–2, a vertical merge starts in
    // column 3 and the text in column 4 runs bottom to top. The second row fills all four columns,
    // with the merge continuing in column 3.
    const QByteArray bold = "<w:b/>";
    const QByteArray first = table(4,
        {tableCell(paragraph(run(QStringLiteral("Понедельник"), bold), "<w:jc w:val=\"center\"/>"), "<w:gridSpan w:val=\"2\"/>")
             + tableCell(paragraph(run(QStringLiteral("5А"))), "<w:vMerge w:val=\"restart\"/>")
             + tableCell(paragraph(run(QStringLiteral("Урок"), "<w:sz w:val=\"20\"/>")), "<w:textDirection w:val=\"btLr\"/>"),
         tableCell(paragraph(run(QStringLiteral("Алгебра"))) + paragraph(run(QStringLiteral("Иванов"))))
             + tableCell(paragraph(run(QStringLiteral("Физика"), bold) + run(QStringLiteral(" 12"), "<w:b w:val=\"0\"/>")))
             + tableCell(paragraph(), "<w:vMerge/>")
             + tableCell(paragraph("<w:r><w:t>а</w:t><w:br/><w:t>б</w:t></w:r>"))},
        kAllBordersSingle);
    const QByteArray second = table(2,
        {tableCell(paragraph(run(QStringLiteral("Итого"))),
                   "<w:tcBorders><w:top w:val=\"single\"/><w:left w:val=\"single\"/><w:bottom w:val=\"single\"/>"
                   "<w:right w:val=\"single\"/></w:tcBorders>")
         + tableCell(paragraph({}, "<w:rPr><w:b/></w:rPr>"))});
    // The paragraphs read back are the two empty ones between the tables and "Подпись" after the
    // last table.
    return documentParts(first + paragraph() + paragraph() + second + paragraph(run(QStringLiteral("Подпись"))) + kLandscapeSection,
                         kTimesDefaults);
}

TEST(ReadDocument, ReadsTablesPageAndParagraphs)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("неделя.docx"));
    writeZip(path, sampleDocument());
    EXPECT_EQ(packageProblem(path), QString());

    QString error;
    const std::optional<OfficeDocument> document = readDocument(path, &error);
    ASSERT_TRUE(document) << error.toStdString();
    EXPECT_TRUE(document->landscape);
    EXPECT_EQ(document->leftMargin, 20.0);
    EXPECT_EQ(document->rightMargin, 28.0);
    EXPECT_EQ(document->fontName, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(document->singleLineSpacing);
    EXPECT_EQ(document->paragraphsBetweenTables, (QStringList{{}, {}, QStringLiteral("Подпись")}));
    ASSERT_EQ(document->tables.size(), 2);

    const OfficeTable &first = document->tables[0];
    EXPECT_EQ(first.name, QString());
    EXPECT_EQ(first.rows, 2);
    EXPECT_EQ(first.columns, 4);
    const auto bordered = [](OfficeCell c) {
        c.bordered = true;
        return c;
    };
    expectCells(first, {
        {{1, 1}, with(cell(QStringLiteral("Понедельник"), 12), [](OfficeCell &c) {
             c.bold = true;
             c.centred = true;
             c.columnSpan = 2;
             c.bordered = true;
         })},
        {{1, 3}, with(cell(QStringLiteral("5А"), 12), [](OfficeCell &c) {
             c.rowSpan = 2;
             c.bordered = true;
         })},
        {{1, 4}, with(cell(QStringLiteral("Урок"), 10), [](OfficeCell &c) {
             c.rotation = 90;
             c.bordered = true;
         })},
        {{2, 1}, bordered(cell(QStringLiteral("Алгебра\r\nИванов"), 12))},
        {{2, 2}, bordered(cell(QStringLiteral("Физика 12"), 12))},
        {{2, 3}, with(cell({}, 12), [](OfficeCell &c) {
             c.covered = true;
             c.bordered = true;
         })},
        {{2, 4}, bordered(cell(QStringLiteral("а\nб"), 12))},
    });

    const OfficeTable &second = document->tables[1];
    EXPECT_EQ(second.rows, 1);
    EXPECT_EQ(second.columns, 2);
    // The second table has no table borders. Its first cell is bordered by its own four single
    // sides. The second cell is empty and takes bold from its paragraph mark.
    expectCells(second, {
        {{1, 1}, bordered(cell(QStringLiteral("Итого"), 12))},
        {{1, 2}, with(cell({}, 12), [](OfficeCell &c) { c.bold = true; })},
    });
}

// One table of one cell; the styles and the paragraph vary.
Parts oneCellDocument(const QByteArray &styles, const QByteArray &paragraphProperties, const QByteArray &runs)
{
    // The empty paragraph after the table keeps the table from being the last element of the body.
    return documentParts(table(1, {tableCell(paragraph(runs, paragraphProperties))}) + paragraph(), styles);
}

TEST(ReadDocument, FontAndLineSpacingFollowStylesAndDefaults)
{
    const QString text = QStringLiteral("Урок");
    const QByteArray times = kTimesDefaults;
    const QByteArray spaced =
        "<w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:after=\"200\" w:line=\"276\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>";
    const QByteArray cambriaNormal =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:pPr><w:spacing w:after=\"0\" w:line=\"240\"/></w:pPr>"
        "<w:rPr><w:rFonts w:ascii=\"Cambria\"/></w:rPr></w:style>";
    const QByteArray spacedStyle =
        "<w:style w:type=\"paragraph\" w:styleId=\"Spaced\"><w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:before=\"120\"/></w:pPr>"
        "<w:rPr><w:rFonts w:ascii=\"Arial\"/></w:rPr></w:style>";
    // fontName lists each font used, joined by ", " in order of first use; an empty cell still
    // takes Normal's font. A Normal style overrides the defaults, and a style based on Normal
    // overrides Normal. Space before or after, or an exact line rule, makes the spacing not
    // single.
    const struct {
        const char *what;
        QByteArray styles;
        QByteArray paragraphProperties;
        QByteArray runs;
        QString fontName;
        bool single;
    } cases[] = {
        {"defaults", times, {}, run(text), QStringLiteral("Times New Roman"), true},
        {"the run's own font", times, {}, run(text, "<w:rFonts w:ascii=\"Arial\"/>"), QStringLiteral("Arial"), true},
        {"two fonts", times, {}, run(text) + run(text, "<w:rFonts w:ascii=\"Arial\"/>"), QStringLiteral("Times New Roman, Arial"), true},
        {"nothing set anywhere", {}, {}, run(text), QString(), true},
        {"Normal over the defaults", times + cambriaNormal, {}, run(text), QStringLiteral("Cambria"), true},
        {"Normal makes wide defaults single", spaced + cambriaNormal, {}, run(text), QStringLiteral("Cambria"), true},
        {"wide defaults", spaced, {}, run(text), QString(), false},
        {"space after the paragraph", times, "<w:spacing w:after=\"200\"/>", run(text), QStringLiteral("Times New Roman"), false},
        {"exact line height", times, "<w:spacing w:line=\"240\" w:lineRule=\"exact\"/>", run(text), QStringLiteral("Times New Roman"), false},
        {"a style based on Normal", times + cambriaNormal + spacedStyle, "<w:pStyle w:val=\"Spaced\"/>", run(text), QStringLiteral("Arial"), false},
        {"an empty cell", times + cambriaNormal, {}, {}, QStringLiteral("Cambria"), true},
    };
    TempFolder folder;
    for (const auto &c : cases) {
        // Each case gets its own file, named by its description.
        const QString path = folder.file(QStringLiteral("%1.docx").arg(c.what));
        writeZip(path, oneCellDocument(c.styles, c.paragraphProperties, c.runs));
        QString error;
        const std::optional<OfficeDocument> document = readDocument(path, &error);
        ASSERT_TRUE(document) << c.what << ": " << error.toStdString();
        EXPECT_EQ(document->fontName, c.fontName) << c.what;
        EXPECT_EQ(document->singleLineSpacing, c.single) << c.what;
    }
}

// Writes the parts and reads them back as a document with one table.
std::optional<OfficeTable> onlyTable(const QString &path, const Parts &parts)
{
    // Returns nullopt, after noting a failure only when reading failed, unless the document holds
    // exactly one table.
    writeZip(path, parts);
    QString error;
    const std::optional<OfficeDocument> document = readDocument(path, &error);
    EXPECT_TRUE(document) << error.toStdString();
    if (!document || document->tables.size() != 1)
        return std::nullopt;
    return document->tables.first();
}

TEST(ReadDocument, CellTextAndLookFollowRunsParagraphsAndStyles)
{
    const QByteArray bold = "<w:b/>";
    // Heading makes a paragraph centred and bold. Strong makes a run bold at size 32 half-points,
    // which reads as 16 points.
    const QByteArray styles = kTimesDefaults
        + "<w:style w:type=\"paragraph\" w:styleId=\"Heading\"><w:basedOn w:val=\"Normal\"/><w:pPr><w:jc w:val=\"center\"/></w:pPr>"
          "<w:rPr><w:b/></w:rPr></w:style>"
          "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr></w:style>";
    const QString a = QStringLiteral("А");
    const QString b = QStringLiteral("Б");
    const auto bolded = [](OfficeCell c) {
        c.bold = true;
        return c;
    };
    // A cell is bold only when every run that has text is bold, and empty runs are skipped. With
    // no runs, the paragraph mark's properties give the look: size 16 half-points gives 8. The
    // size comes from the first run with text (20 half-points, 10 points), and justification comes
    // only from the first paragraph. tbRl reads as -90 and btLr as 90.
    const struct {
        const char *what;
        QByteArray cellProperties;
        QByteArray paragraphs;
        OfficeCell expected;
    } cases[] = {
        {"every run bold", {}, paragraph(run(a, bold) + run(b, bold)), bolded(cell(a + b, 12))},
        {"bold then plain", {}, paragraph(run(a, bold) + run(b)), cell(a + b, 12)},
        {"plain then bold", {}, paragraph(run(a) + run(b, bold)), cell(a + b, 12)},
        {"bold in one paragraph only", {}, paragraph(run(a, bold)) + paragraph(run(b)), cell(a + "\r\n" + b, 12)},
        {"bold switched off by false", {}, paragraph(run(a, bold) + run(b, "<w:b w:val=\"false\"/>")), cell(a + b, 12)},
        {"bold by true", {}, paragraph(run(a, "<w:b w:val=\"true\"/>")), bolded(cell(a, 12))},
        {"a run without text does not count", {}, paragraph("<w:r><w:t/></w:r>" + run(a, bold)), bolded(cell(a, 12))},
        {"bold and centred by the paragraph style", {}, paragraph(run(a), "<w:pStyle w:val=\"Heading\"/>"),
         with(cell(a, 12), [](OfficeCell &c) {
             c.bold = true;
             c.centred = true;
         })},
        {"the run switches the style's bold off", {}, paragraph(run(a, "<w:b w:val=\"0\"/>"), "<w:pStyle w:val=\"Heading\"/>"),
         with(cell(a, 12), [](OfficeCell &c) { c.centred = true; })},
        {"bold and size by a character style", {}, paragraph(run(a, "<w:rStyle w:val=\"Strong\"/>")), bolded(cell(a, 16))},
        {"an empty cell with a bold mark", {}, paragraph({}, "<w:rPr><w:b/><w:sz w:val=\"16\"/></w:rPr>"), bolded(cell({}, 8))},
        {"an empty cell with a plain mark", {}, paragraph({}, "<w:rPr><w:sz w:val=\"16\"/></w:rPr>"), cell({}, 8)},
        {"the size of the first run with text", {},
         paragraph("<w:r><w:rPr><w:sz w:val=\"40\"/></w:rPr><w:t/></w:r>" + run(a, "<w:sz w:val=\"20\"/>") + run(b, "<w:sz w:val=\"28\"/>")),
         cell(a + b, 10)},
        {"only the first paragraph's justification", {},
         paragraph(run(a), "<w:jc w:val=\"right\"/>") + paragraph(run(b), "<w:jc w:val=\"center\"/>"), cell(a + "\r\n" + b, 12)},
        {"an empty paragraph between two", {}, paragraph(run(a)) + paragraph() + paragraph(run(b)), cell(a + "\r\n\r\n" + b, 12)},
        {"tabs and line breaks", {}, paragraph("<w:r><w:t>а</w:t><w:tab/><w:t>б</w:t><w:cr/><w:t>в</w:t></w:r>"),
         cell(QStringLiteral("а\tб\nв"), 12)},
        {"runs in a hyperlink and an insertion, deleted text left out", {},
         paragraph("<w:hyperlink w:anchor=\"top\">" + run(a) + "</w:hyperlink><w:ins w:id=\"1\" w:author=\"x\">" + run(b)
                   + "</w:ins><w:del w:id=\"2\" w:author=\"x\"><w:r><w:delText>нет</w:delText></w:r></w:del>"),
         cell(a + b, 12)},
        {"reads downward", "<w:textDirection w:val=\"tbRl\"/>", paragraph(run(a)), with(cell(a, 12), [](OfficeCell &c) { c.rotation = -90; })},
        {"reads upward", "<w:textDirection w:val=\"btLr\"/>", paragraph(run(a)), with(cell(a, 12), [](OfficeCell &c) { c.rotation = 90; })},
    };
    TempFolder folder;
    for (const auto &c : cases) {
        const std::optional<OfficeTable> read = onlyTable(folder.file(QStringLiteral("%1.docx").arg(c.what)),
            documentParts(table(1, {tableCell(c.paragraphs, c.cellProperties)}) + paragraph(), styles));
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(read->cell(1, 1), c.expected) << c.what;
    }
}

TEST(ReadDocument, BordersComeFromTheCellOrElseTheTableEdgeOrInside)
{
    // A cell's own borders override the table's. Otherwise the outer sides come from the table's
    // edges and the inner sides from insideH and insideV. In the cases, a cell is bordered only
    // when all four of its sides are single lines.
    const QByteArray nilLeft = "<w:tcBorders><w:left w:val=\"nil\"/></w:tcBorders>";
    const QByteArray outerOnly = "<w:tblBorders><w:top w:val=\"single\"/><w:left w:val=\"single\"/><w:bottom w:val=\"single\"/>"
                                 "<w:right w:val=\"single\"/></w:tblBorders>";
    const QByteArray gridStyle = "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:tblPr>" + kAllBordersSingle + "</w:tblPr></w:style>";
    const QByteArray text = paragraph(run(QStringLiteral("x")));
    const QByteArray twoCells = tableCell(text) + tableCell(text);
    const QList<QByteArray> square{twoCells, twoCells};
    const QList<QByteArray> leftWithoutLeftBorder{tableCell(text, nilLeft) + tableCell(text), twoCells};
    using Expected = QList<std::tuple<int, int, bool>>;
    // With only outer borders, no cell of a 2 by 2 table has all four sides. The start of a
    // vertical merge reaching the bottom edge and a span reaching the right edge are bordered; the
    // covered cell is not.
    const struct {
        const char *what;
        QByteArray styles;
        QByteArray tableProperties;
        int columns;
        QList<QByteArray> rows;
        Expected bordered;  // row, column, bordered
    } cases[] = {
        {"all six single", {}, kAllBordersSingle, 2, square, {{1, 1, true}, {2, 2, true}}},
        {"no inside borders", {}, outerOnly, 2, square, {{1, 1, false}, {2, 2, false}}},
        {"the cell takes its left border away", {}, kAllBordersSingle, 2, leftWithoutLeftBorder, {{1, 1, false}, {1, 2, true}}},
        {"from the table style", gridStyle, "<w:tblStyle w:val=\"Grid\"/>", 2, square, {{1, 1, true}, {2, 2, true}}},
        {"double is not single", {}, QByteArray(kAllBordersSingle).replace("single", "double"), 2, square, {{1, 1, false}}},
        {"none at all", {}, {}, 2, square, {{1, 1, false}, {2, 2, false}}},
        {"a vertical merge down to the bottom edge", {}, outerOnly, 1,
         {tableCell(text, "<w:vMerge w:val=\"restart\"/>"), tableCell(paragraph(), "<w:vMerge/>")}, {{1, 1, true}, {2, 1, false}}},
        {"a horizontal merge across to the right edge", {}, outerOnly, 2, {tableCell(text, "<w:gridSpan w:val=\"2\"/>")}, {{1, 1, true}}},
    };
    TempFolder folder;
    for (const auto &c : cases) {
        const std::optional<OfficeTable> read = onlyTable(folder.file(QStringLiteral("%1.docx").arg(c.what)),
            documentParts(table(c.columns, c.rows, c.tableProperties) + paragraph(), c.styles));
        ASSERT_TRUE(read) << c.what;
        for (const auto &[row, column, bordered] : c.bordered)
            EXPECT_EQ(read->cell(row, column).bordered, bordered) << c.what << ": cell " << row << ", " << column;
    }
}

// Without tables, singleLineSpacing reads as false, and every paragraph, section included, is
// listed in paragraphsBetweenTables.
TEST(ReadDocument, ADocumentWithoutTablesIsNotSingleSpaced)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("text.docx"));
    writeZip(path, documentParts(paragraph(run(QStringLiteral("Только текст"))) + kLandscapeSection, kTimesDefaults));
    const std::optional<OfficeDocument> document = readDocument(path);
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->tables.isEmpty());
    EXPECT_FALSE(document->singleLineSpacing);
    EXPECT_EQ(document->fontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(document->paragraphsBetweenTables, QStringList{QStringLiteral("Только текст")});
}

// --- Broken packages ---

TEST(PackageProblem, NamesTheFirstFault)
{
    const auto stylesTarget = [](const QByteArray &target) {
        // Replaces the quoted styles target in the document relationships, so each case can point
        // it elsewhere.
        return [target](Parts &parts) { editPart(parts, QStringLiteral("word/_rels/document.xml.rels"), "\"styles.xml\"", '"' + target + '"'); };
    };
    const struct {
        const char *what;
        std::function<void(Parts &)> change;
        // A target from the root and one through ".." that resolves back into word/ are both
        // accepted, and a folder entry needs no content type. "../styles.xml" resolves to a
        // styles.xml at the root, which does not exist.
        const char *problem;  // a piece of the description; empty for a sound package
    } cases[] = {
        {"sound", [](Parts &) {}, ""},
        {"a target from the root", stylesTarget("/word/styles.xml"), ""},
        {"a target through the parent folder", stylesTarget("../word/./styles.xml"), ""},
        {"a folder entry", [](Parts &parts) { parts.append({QStringLiteral("word/media/"), {}}); }, ""},
        {"no content types", [](Parts &parts) { removePart(parts, QStringLiteral("[Content_Types].xml")); }, "[Content_Types].xml"},
        {"a part without a content type", [](Parts &parts) { parts.append({QStringLiteral("word/media/logo.emf"), "EMF"}); },
         "word/media/logo.emf"},
        {"a relationship to a missing part", [](Parts &parts) { removePart(parts, QStringLiteral("word/styles.xml")); }, "word/styles.xml"},
        {"a relative target leading nowhere", stylesTarget("../styles.xml"), "points at a missing part styles.xml"},
        {"no package relationships", [](Parts &parts) { removePart(parts, QStringLiteral("_rels/.rels")); }, "_rels/.rels"},
        {"no main part relationship",
         [](Parts &parts) { editPart(parts, QStringLiteral("_rels/.rels"), "relationships/officeDocument", "relationships/styles"); },
         "officeDocument"},
        {"the main part typed as a workbook",
         [](Parts &parts) { editPart(parts, QStringLiteral("[Content_Types].xml"), "wordprocessingml.document.main", "spreadsheetml.sheet.main"); },
         "content type"},
        {"a malformed part", [](Parts &parts) { editPart(parts, QStringLiteral("word/styles.xml"), "</w:styles>", ""); }, "word/styles.xml"},
    };
    TempFolder folder;
    for (const auto &c : cases) {
        Parts parts = sampleDocument();
        c.change(parts);
        const QString path = folder.file(QStringLiteral("%1.docx").arg(c.what));
        writeZip(path, parts);
        const QString problem = packageProblem(path);
        // An empty expected piece means the package must be reported sound.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, QString()) << c.what;
        else
            EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << c.what << ": " << problem.toStdString();
    }
}

TEST(PackageProblem, NamesAFileThatIsNotAZipOrIsMissing)
{
    TempFolder folder;
    const QString text = folder.file(QStringLiteral("text.docx"));
    // The file starts with "PK", like a zip, but is only text.
    writeBytes(text, "PK? no, just text");
    EXPECT_TRUE(packageProblem(text).contains(QLatin1String("not a zip"))) << packageProblem(text).toStdString();
    EXPECT_TRUE(packageProblem(folder.file(QStringLiteral("absent.xlsx"))).contains(QLatin1String("missing")));
}

TEST(ReadFiles, FailWithAReason)
{
    TempFolder folder;
    writeBytes(folder.file(QStringLiteral("text.xlsx")), "not a zip");
    Parts noDocument = sampleDocument();
    removePart(noDocument, QStringLiteral("word/document.xml"));
    writeZip(folder.file(QStringLiteral("no-document.docx")), noDocument);
    Parts malformed = sampleDocument();
    editPart(malformed, QStringLiteral("word/document.xml"), "</w:body>", "");
    writeZip(folder.file(QStringLiteral("malformed.docx")), malformed);
    Parts wrongNamespace = sampleDocument();
    editPart(wrongNamespace, QStringLiteral("word/document.xml"), "http://schemas.openxmlformats.org/wordprocessingml/2006/main", "urn:elsewhere");
    writeZip(folder.file(QStringLiteral("namespace.docx")), wrongNamespace);
    // A document package read as a workbook fails at the root element check.
    writeZip(folder.file(QStringLiteral("document.xlsx")), sampleDocument());

    const struct {
        const char *file;
        bool workbook;
        const char *reason;
    } cases[] = {
        {"absent.xlsx", true, "missing"},
        {"absent.docx", false, "missing"},
        {"text.xlsx", true, "not a zip"},
        {"text.xlsx", false, "not a zip"},
        {"no-document.docx", false, "part missing: word/document.xml"},
        {"malformed.docx", false, "XML malformed in word/document.xml"},
        {"namespace.docx", false, "root element"},
        {"document.xlsx", true, "root element"},
    };
    for (const auto &c : cases) {
        const QString path = folder.file(QString::fromUtf8(c.file));
        QString error;
        // Each case picks its reader, so text.xlsx is tried with both and must give the same
        // reason.
        const bool read = c.workbook ? readFirstSheet(path, &error).has_value() : readDocument(path, &error).has_value();
        EXPECT_FALSE(read) << c.file;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.file << ": " << error.toStdString();
    }
}

}  // namespace
}  // namespace timetable::test
