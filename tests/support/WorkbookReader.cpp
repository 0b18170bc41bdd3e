/*
 * Reads the first worksheet of a spreadsheet package into an OfficeTable. readFirstSheetOf finds
 * the workbook part and follows the relationship of its first sheet entry. It loads the shared
 * strings and styles parts when the relationships name them. The styles become a CellLook list
 * indexed like cellXfs, and readSheet turns each cell element into an OfficeCell keyed by row and
 * column. Merges are applied after all cells are read. Any malformed reference or part ends the
 * read with the reason in `problem`.
 */
#include "OfficeFiles.h"
#include "OfficePackage.h"

#include <QRegularExpression>

#include <algorithm>

namespace timetable::test {

namespace {

const QString kSpreadsheet = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelationshipId = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// The writers escape characters that XML cannot carry, or that would be lost, as _xHHHH_;
// "_x005F_" is an escaped underscore, which keeps a literal "_x000D_" apart from a CR.
QString decodedEscapes(const QString &text)
{
    // Four hex digits between "_x" and "_".
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString decoded;
    qsizetype from = 0;
    // Text between matches is copied unchanged, and each match becomes its code unit. "a_x000D_b"
    // gives a, CR, b. "_x005F_x000D_" gives "_x000D_", because the search resumes after the first
    // match, where "x000D_" has no leading underscore.
    for (QRegularExpressionMatchIterator matches = escape.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        decoded += QStringView(text).mid(from, match.capturedStart() - from);
        decoded += QChar(match.captured(1).toUShort(nullptr, 16));
        from = match.capturedEnd();
    }
    decoded += QStringView(text).mid(from);
    return decoded;
}

// Plain <t>, or rich text in <r><t> pieces; phonetic runs are not part of the text.
QString stringItemText(const XmlElement &item)
{
    // The direct <t> text comes first, then the <t> of each <r> run in order. Only <r> children
    // are read, so other runs add nothing.
    QString text = item.child(kSpreadsheet, u"t").text;
    for (const XmlElement *run : item.all(kSpreadsheet, u"r"))
        text += run->child(kSpreadsheet, u"t").text;
    return decodedEscapes(text);
}

// "AB12" is row 12, column 28.
std::optional<QPair<int, int>> cellPosition(QString reference)
{
    // Absolute markers are dropped first, so "$B$3" reads as B3.
    reference.remove(QLatin1Char('$'));
    int column = 0;
    qsizetype letters = 0;
    // Capital letters are read in base 26 with A as 1: "AB" is 1*26+2 = 28. Once the column
    // exceeds 16384 the loop stops, so a long run of letters cannot overflow.
    while (letters < reference.size() && reference.at(letters) >= QLatin1Char('A') && reference.at(letters) <= QLatin1Char('Z') && column <= 16384)
        column = column * 26 + (reference.at(letters++).unicode() - 'A' + 1);
    bool number = false;
    const int row = reference.mid(letters).toInt(&number);
    // Refused: no letters, a column over 16384, no row number, a row below 1, or a non-digit right
    // after the letters, such as the sign in "A+1" that toInt alone would accept.
    if (column == 0 || column > 16384 || !number || row < 1 || !reference.at(letters).isDigit())
        return std::nullopt;
    return QPair<int, int>(row, column);
}

// textRotation 1-90 turns upward, 91-180 downward by (value - 90); 255 stacks letters unturned.
int rotationOf(int textRotation)
{
    // 45 stays 45. 135 gives 90-135 = -45, a downward turn of 45. 0, 255 and any other value give
    // 0.
    if (textRotation >= 1 && textRotation <= 90)
        return textRotation;
    if (textRotation > 90 && textRotation <= 180)
        return 90 - textRotation;
    return 0;
}

// What a cell takes from its style (an entry of cellXfs).
struct CellLook {
    bool bold = false;
    double fontSize = 0;
    int rotation = 0;
    bool centred = false;
    bool wrapped = false;
    bool bordered = false;
};

QList<CellLook> readCellLooks(const XmlElement &styleSheet)
{
    // Fonts and borders are kept in document order because fontId and borderId are positions in
    // these lists.
    const std::vector<const XmlElement *> fonts = styleSheet.child(kSpreadsheet, u"fonts").all(kSpreadsheet, u"font");
    const std::vector<const XmlElement *> borders = styleSheet.child(kSpreadsheet, u"borders").all(kSpreadsheet, u"border");
    QList<CellLook> looks;
    for (const XmlElement *format : styleSheet.child(kSpreadsheet, u"cellXfs").all(kSpreadsheet, u"xf")) {
        CellLook look;
        // A missing fontId reads as 0, the first font. An id past the end leaves bold off and size
        // 0.
        const std::size_t fontId = format->attribute({}, u"fontId").toUInt();
        if (fontId < fonts.size()) {
            look.bold = switchedOn(fonts[fontId]->child(kSpreadsheet, u"b"), {});
            look.fontSize = fonts[fontId]->child(kSpreadsheet, u"sz").attribute({}, u"val").toDouble();
        }
        const std::size_t borderId = format->attribute({}, u"borderId").toUInt();
        if (borderId < borders.size()) {
            const QStringView sides[] = {u"left", u"right", u"top", u"bottom"};
            // Bordered only when all four sides are thin. One side that is missing or of another
            // style makes it false.
            look.bordered = std::all_of(std::begin(sides), std::end(sides), [&](QStringView side) {
                return borders[borderId]->child(kSpreadsheet, side).attribute({}, u"style") == u"thin";
            });
        }
        const XmlElement &alignment = format->child(kSpreadsheet, u"alignment");
        look.centred = alignment.attribute({}, u"horizontal") == u"center";
        look.wrapped = isTrue(alignment.attribute({}, u"wrapText"));
        look.rotation = rotationOf(alignment.attribute({}, u"textRotation").toInt());
        looks.append(look);
    }
    return looks;
}

std::optional<OfficeCell> readSheetCell(const XmlElement &element, const QStringList &sharedStrings, const QList<CellLook> &looks, QString &problem)
{
    // A missing s reads as style 0. QList::value gives a default CellLook for any index outside
    // the list, including every cell when no styles part was read.
    const CellLook look = looks.value(element.attribute({}, u"s").toInt());
    OfficeCell cell;
    cell.bold = look.bold;
    cell.fontSize = look.fontSize;
    cell.rotation = look.rotation;
    cell.centred = look.centred;
    cell.wrapped = look.wrapped;
    cell.bordered = look.bordered;
    const QString type = element.attribute({}, u"t");
    const QString value = element.child(kSpreadsheet, u"v").text;
    // "s" indexes the shared strings, "inlineStr" carries its own string item, and "str" is text
    // in <v> that may hold escapes. Any other type, numbers included, keeps the raw <v> text.
    if (type == u"s") {
        bool number = false;
        const int index = value.toInt(&number);
        // A bad shared-string index fails the whole read instead of giving an empty cell.
        if (!number || index < 0 || index >= sharedStrings.size()) {
            problem = QStringLiteral("cell %1 refers to shared string \"%2\", which does not exist").arg(element.attribute({}, u"r"), value);
            return std::nullopt;
        }
        cell.text = sharedStrings.at(index);
    } else if (type == u"inlineStr") {
        cell.text = stringItemText(element.child(kSpreadsheet, u"is"));
    } else if (type == u"str") {
        cell.text = decodedEscapes(value);
    } else {
        cell.text = value;
    }
    return cell;
}

// Merged ranges: the top-left cell spans them, the others lie under it.
bool applyMerges(const XmlElement &worksheet, OfficeTable &table, QString &problem)
{
    for (const XmlElement *merge : worksheet.child(kSpreadsheet, u"mergeCells").all(kSpreadsheet, u"mergeCell")) {
        const QString reference = merge->attribute({}, u"ref");
        const QStringList corners = reference.split(QLatin1Char(':'));
        const std::optional<QPair<int, int>> first = cellPosition(corners.value(0));
        const std::optional<QPair<int, int>> last = cellPosition(corners.value(1));
        // Exactly two valid corners are needed, with the second not above or left of the first.
        // "B2:A1" and a lone "A1" are refused, since an empty second corner has no column.
        if (corners.size() != 2 || !first || !last || last->first < first->first || last->second < first->second) {
            problem = QStringLiteral("merge range \"%1\" is not valid").arg(reference);
            return false;
        }
        // operator[] adds a default cell where none was read, and every cell of the range except
        // the top-left is marked covered. For example, "A1:B2" covers B1, A2 and B2.
        for (int row = first->first; row <= last->first; ++row) {
            for (int column = first->second; column <= last->second; ++column)
                table.cells[{row, column}].covered = QPair<int, int>(row, column) != *first;
        }
        OfficeCell &topLeft = table.cells[*first];
        // Spans count cells inclusively: "A1:C2" gives rowSpan 2 and columnSpan 3.
        topLeft.rowSpan = last->first - first->first + 1;
        topLeft.columnSpan = last->second - first->second + 1;
    }
    return true;
}

std::optional<OfficeTable> readSheet(const XmlElement &worksheet, const QStringList &sharedStrings, const QList<CellLook> &looks, QString &problem)
{
    OfficeTable table;
    int rowNumber = 0;
    for (const XmlElement *row : worksheet.child(kSpreadsheet, u"sheetData").all(kSpreadsheet, u"row")) {
        const QString rowReference = row->attribute({}, u"r");
        // A row without r follows the previous one. An r that does not parse gives 0 and ends the
        // read.
        rowNumber = rowReference.isEmpty() ? rowNumber + 1 : rowReference.toInt();
        if (rowNumber < 1) {
            problem = QStringLiteral("row number \"%1\" is not valid").arg(rowReference);
            return std::nullopt;
        }
        // Heights are kept only for rows marked customHeight.
        if (isTrue(row->attribute({}, u"customHeight")))
            table.rowHeights.insert(rowNumber, row->attribute({}, u"ht").toDouble());
        int columnNumber = 0;
        for (const XmlElement *element : row->all(kSpreadsheet, u"c")) {
            const QString reference = element->attribute({}, u"r");
            const std::optional<QPair<int, int>> position =
                reference.isEmpty() ? QPair<int, int>(rowNumber, columnNumber + 1) : cellPosition(reference);
            // A cell whose reference names another row than its <row> element is refused.
            if (!position || position->first != rowNumber) {
                problem = QStringLiteral("cell reference \"%1\" is not valid in row %2").arg(reference).arg(rowNumber);
                return std::nullopt;
            }
            columnNumber = position->second;
            const std::optional<OfficeCell> cell = readSheetCell(*element, sharedStrings, looks, problem);
            if (!cell)
                return std::nullopt;
            table.cells.insert(*position, *cell);
            // rows and columns grow to the largest row and column holding a read cell. Cells that
            // merges add later do not count.
            table.rows = std::max(table.rows, rowNumber);
            table.columns = std::max(table.columns, columnNumber);
        }
    }
    // Merges come after the cells because insert replaces a whole cell, which would erase the
    // spans and covered flags.
    if (!applyMerges(worksheet, table, problem))
        return std::nullopt;
    return table;
}

std::optional<OfficeTable> readFirstSheetOf(const Package &package, QString &problem)
{
    const std::optional<QString> workbookPart = mainPart(package, problem);
    if (!workbookPart)
        return std::nullopt;
    const std::optional<XmlElement> workbook = package.root(*workbookPart, kSpreadsheet, QStringLiteral("workbook"), problem);
    // Relationships are read only when the workbook root was found. A failure at either step
    // leaves `problem` set from the failing call.
    const std::optional<QList<Relationship>> relationships = workbook ? relationshipsOf(package, *workbookPart, problem) : std::nullopt;
    if (!relationships)
        return std::nullopt;
    // Only the first <sheet> entry is used. Its id in the relationships namespace picks the
    // worksheet part.
    const XmlElement &sheet = workbook->child(kSpreadsheet, u"sheets").child(kSpreadsheet, u"sheet");
    const QString id = sheet.attribute(kRelationshipId, u"id");
    const auto relationship = std::find_if(relationships->begin(), relationships->end(), [&](const Relationship &r) { return r.id == id; });
    // An absent entry, an id with no matching relationship, or an external target are all refused.
    if (!sheet.present() || relationship == relationships->end() || relationship->external) {
        problem = QStringLiteral("%1 names no first sheet that its relationships lead to").arg(*workbookPart);
        return std::nullopt;
    }
    QStringList sharedStrings;
    // Shared strings and styles are optional: without them the strings stay empty and the cells
    // get default looks. A part that is named but cannot be read ends the read.
    if (const std::optional<QString> part = relatedPart(*relationships, QStringLiteral("sharedStrings"))) {
        const std::optional<XmlElement> strings = package.root(*part, kSpreadsheet, QStringLiteral("sst"), problem);
        if (!strings)
            return std::nullopt;
        for (const XmlElement *item : strings->all(kSpreadsheet, u"si"))
            sharedStrings.append(stringItemText(*item));
    }
    QList<CellLook> looks;
    if (const std::optional<QString> part = relatedPart(*relationships, QStringLiteral("styles"))) {
        const std::optional<XmlElement> styleSheet = package.root(*part, kSpreadsheet, QStringLiteral("styleSheet"), problem);
        if (!styleSheet)
            return std::nullopt;
        looks = readCellLooks(*styleSheet);
    }
    const std::optional<XmlElement> worksheet = package.root(relationship->target, kSpreadsheet, QStringLiteral("worksheet"), problem);
    std::optional<OfficeTable> table = worksheet ? readSheet(*worksheet, sharedStrings, looks, problem) : std::nullopt;
    // The name comes from the workbook's sheet entry, not from the worksheet part.
    if (table)
        table->name = sheet.attribute({}, u"name");
    return table;
}

}  // namespace

std::optional<OfficeTable> readFirstSheet(const QString &path, QString *error)
{
    return readPackage<OfficeTable>(path, error, readFirstSheetOf);
}

}  // namespace timetable::test
