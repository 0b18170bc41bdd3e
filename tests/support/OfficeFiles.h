#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <iosfwd>
#include <optional>

// Reads back the workbooks and documents the program writes, so that tests can check what a user
// would see on opening them.
namespace timetable::test {

struct OfficeCell {
    // Excel: the cell's string (shared or inline, entities and _xHHHH_ escapes decoded) or its
    // number as stored ("3"). Word: the cell's paragraphs joined by "\r\n", a line break inside a
    // paragraph as "\n", a tab as "\t".
    QString text;
    // Excel: the font of its style is bold. Word: every run with text is bold, or, with no text,
    // the first paragraph mark is bold; styles and document defaults count.
    bool bold = false;
    // Points. Excel: its style's font size. Word: the size of its first run with text, else of the
    // first paragraph mark, through styles and defaults. 0 when none is set anywhere.
    double fontSize = 0;
    // Degrees counter-clockwise: 90 reads upward (Excel textRotation 90, Word btLr), -90 downward
    // (Excel textRotation 180, Word tbRl).
    int rotation = 0;
    // Excel: horizontal="center". Word: the first paragraph's justification is "center".
    bool centred = false;
    // Excel only: wrapText.
    bool wrapped = false;
    int columnSpan = 1;
    int rowSpan = 1;
    // Hidden under another cell's merge.
    bool covered = false;
    // Excel: thin on all four sides. Word: every side of the cell is "single", each side taken from
    // the cell's own borders or else from the table's (outer or inside, by where the cell stands).
    bool bordered = false;

    friend bool operator==(const OfficeCell &, const OfficeCell &) = default;
};

// Lets a failed comparison show the cell's properties.
void PrintTo(const OfficeCell &cell, std::ostream *out);

// One worksheet, or one Word table.
struct OfficeTable {
    QString name;  // the sheet's name (Excel); empty for Word
    // Excel: the highest row and column that have a <c> element. Word: rows and grid columns.
    int rows = 0;
    int columns = 0;
    // (row, column), both from 1. Word cells stand at their grid column. Cells hidden under a merge
    // are present with covered = true, also where Excel stores no <c> for them.
    QMap<QPair<int, int>, OfficeCell> cells;
    QMap<int, double> rowHeights;  // Excel: rows with a custom height, in points

    // An empty cell where there is none.
    OfficeCell cell(int row, int column) const;
    QString text(int row, int column) const;
};

// A Word document.
struct OfficeDocument {
    bool landscape = false;  // the last section's page has orient="landscape"
    double leftMargin = 0;   // points
    double rightMargin = 0;
    // The effective font (w:rFonts w:ascii through run, paragraph style, table style and document
    // defaults) of the runs with text in the tables; several fonts are joined by ", " in the order
    // met. With no such run, the font of the default paragraph style.
    QString fontName;
    // Every paragraph in the tables is effectively spaced line="240" lineRule="auto" (or has no line
    // spacing set anywhere) with no spacing before or after. False when there are no tables.
    bool singleLineSpacing = false;
    QList<OfficeTable> tables;  // in document order
    // The texts of the paragraphs directly in the body (all those outside the tables), in order.
    QStringList paragraphsBetweenTables;
};

// The first worksheet of a workbook, found through the package's relationships. On failure nullopt,
// and *error says why (file missing, not a zip, part missing, XML malformed).
std::optional<OfficeTable> readFirstSheet(const QString &path, QString *error = nullptr);
// The tables, page and paragraphs of a Word document; fails like readFirstSheet.
std::optional<OfficeDocument> readDocument(const QString &path, QString *error = nullptr);

// Empty when the file is a sound package: [Content_Types].xml gives every other part a content
// type; _rels/.rels exists; every internal relationship of every .rels part points at a part that
// exists; _rels/.rels names the main part, whose content type suits the file's extension (.xlsx,
// .docx); every XML part is well-formed. Otherwise a short description of the first problem.
QString packageProblem(const QString &path);

}  // namespace timetable::test
