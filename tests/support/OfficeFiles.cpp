#include "OfficeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

namespace timetable::test {

namespace {

const QString kSpreadsheet = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kWord = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kRelationshipId = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPackageRelationships = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kContentTypes = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const QString kContentTypesPart = QStringLiteral("[Content_Types].xml");
const QString kPackageRelationshipsPart = QStringLiteral("_rels/.rels");

// One parsed element; the parts are small enough to hold whole, which keeps the readers plain.
struct XmlElement {
    QString namespaceUri;
    QString name;
    QXmlStreamAttributes attributes;
    QString text;  // the character data directly inside
    std::vector<XmlElement> children;

    bool present() const { return !name.isEmpty(); }
    bool is(QStringView ns, QStringView local) const { return name == local && namespaceUri == ns; }

    // The first such child, or an absent element, so that lookups chain without checks.
    const XmlElement &child(QStringView ns, QStringView local) const
    {
        static const XmlElement absent;
        for (const XmlElement &element : children) {
            if (element.is(ns, local))
                return element;
        }
        return absent;
    }

    std::vector<const XmlElement *> all(QStringView ns, QStringView local) const
    {
        std::vector<const XmlElement *> found;
        for (const XmlElement &element : children) {
            if (element.is(ns, local))
                found.push_back(&element);
        }
        return found;
    }

    // SpreadsheetML attributes are unqualified (ns empty); WordprocessingML ones are in its namespace.
    QString attribute(QStringView ns, QStringView local) const
    {
        for (const QXmlStreamAttribute &attribute : attributes) {
            if (attribute.name() == local && attribute.namespaceUri() == ns)
                return attribute.value().toString();
        }
        return {};
    }
};

XmlElement readElement(QXmlStreamReader &xml)
{
    XmlElement element{xml.namespaceUri().toString(), xml.name().toString(), xml.attributes(), {}, {}};
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            element.children.push_back(readElement(xml));
            break;
        case QXmlStreamReader::Characters:
            element.text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            return element;
        default:
            break;
        }
    }
    return element;
}

std::optional<XmlElement> parseXml(const QByteArray &bytes, const QString &part, QString &problem)
{
    QXmlStreamReader xml(bytes);
    std::optional<XmlElement> root;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            root = readElement(xml);
    }
    if (xml.hasError() || !root) {
        problem = QStringLiteral("XML malformed in %1 at line %2: %3").arg(part).arg(xml.lineNumber()).arg(xml.errorString());
        return std::nullopt;
    }
    return root;
}

struct ZipCloser {
    void operator()(zip_t *archive) const { zip_close(archive); }
};

struct ZipFileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// The zip of an Office file. Part names are compared without case, as the packaging rules say.
class Package {
public:
    bool open(const QString &path, QString &problem)
    {
        if (!QFileInfo(path).isFile()) {
            problem = QStringLiteral("file missing: %1").arg(path);
            return false;
        }
        int code = 0;
        m_archive.reset(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
        if (!m_archive) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            problem = QStringLiteral("not a zip: %1 (%2)").arg(path, QString::fromUtf8(zip_error_strerror(&error)));
            zip_error_fini(&error);
            return false;
        }
        return true;
    }

    // The files of the zip; folder entries are not parts.
    QStringList partNames() const
    {
        QStringList names;
        const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
        for (zip_int64_t index = 0; index < count; ++index) {
            const QString name = QString::fromUtf8(zip_get_name(m_archive.get(), zip_uint64_t(index), 0));
            if (!name.endsWith(QLatin1Char('/')))
                names.append(name);
        }
        return names;
    }

    bool contains(const QString &part) const
    {
        return zip_name_locate(m_archive.get(), part.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
    }

    std::optional<QByteArray> bytes(const QString &part, QString &problem) const
    {
        const QByteArray name = part.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(m_archive.get(), name.constData(), ZIP_FL_NOCASE, &stat) != 0) {
            problem = QStringLiteral("part missing: %1").arg(part);
            return std::nullopt;
        }
        const std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen(m_archive.get(), name.constData(), ZIP_FL_NOCASE));
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        zip_int64_t total = 0;
        while (file && total < data.size()) {
            const zip_int64_t read = zip_fread(file.get(), data.data() + total, zip_uint64_t(data.size() - total));
            if (read <= 0)
                break;
            total += read;
        }
        if (!file || total != data.size()) {
            problem = QStringLiteral("cannot read part %1: %2").arg(part, QString::fromUtf8(zip_strerror(m_archive.get())));
            return std::nullopt;
        }
        return data;
    }

    std::optional<XmlElement> xml(const QString &part, QString &problem) const
    {
        const std::optional<QByteArray> data = bytes(part, problem);
        return data ? parseXml(*data, part, problem) : std::nullopt;
    }

    // The part parsed, provided its root element is the one expected; a wrong namespace would
    // otherwise read as an empty part.
    std::optional<XmlElement> root(const QString &part, const QString &ns, const QString &name, QString &problem) const
    {
        std::optional<XmlElement> element = xml(part, problem);
        if (element && !element->is(ns, name)) {
            problem = QStringLiteral("%1: the root element is {%2}%3, not {%4}%5")
                          .arg(part, element->namespaceUri, element->name, ns, name);
            return std::nullopt;
        }
        return element;
    }

private:
    std::unique_ptr<zip_t, ZipCloser> m_archive;
};

struct Relationship {
    QString id;
    QString type;
    QString target;  // the part name, resolved, when not external
    bool external = false;
};

bool isRelationshipsPart(const QString &part)
{
    return part.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive)
        && (part.startsWith(QLatin1String("_rels/")) || part.contains(QLatin1String("/_rels/")));
}

// "word/document.xml" has its relationships in "word/_rels/document.xml.rels"; the package ("")
// in "_rels/.rels".
QString relationshipsPartOf(const QString &sourcePart)
{
    const qsizetype slash = sourcePart.lastIndexOf(QLatin1Char('/'));
    return sourcePart.left(slash + 1) + QLatin1String("_rels/") + sourcePart.mid(slash + 1) + QLatin1String(".rels");
}

// A target is a relative URI from the source part's folder, or from the root when it starts with "/".
QString resolvedTarget(const QString &folder, const QString &target)
{
    QString path = QUrl::fromPercentEncoding(target.toUtf8());
    path = path.left(path.indexOf(QLatin1Char('#')));
    QStringList segments;
    const QString joined = path.startsWith(QLatin1Char('/')) ? path : folder + path;
    for (const QString &segment : joined.split(QLatin1Char('/'))) {
        if (segment == QLatin1String("..") && !segments.isEmpty())
            segments.removeLast();
        else if (!segment.isEmpty() && segment != QLatin1String(".") && segment != QLatin1String(".."))
            segments.append(segment);
    }
    return segments.join(QLatin1Char('/'));
}

std::optional<QList<Relationship>> readRelationships(const Package &package, const QString &relationshipsPart, QString &problem)
{
    const std::optional<XmlElement> root = package.root(relationshipsPart, kPackageRelationships, QStringLiteral("Relationships"), problem);
    if (!root)
        return std::nullopt;
    const QString folder = relationshipsPart.left(relationshipsPart.lastIndexOf(QLatin1String("_rels/")));
    QList<Relationship> relationships;
    for (const XmlElement *element : root->all(kPackageRelationships, u"Relationship")) {
        Relationship relationship{element->attribute({}, u"Id"), element->attribute({}, u"Type"), element->attribute({}, u"Target"),
                                  element->attribute({}, u"TargetMode") == u"External"};
        if (!relationship.external)
            relationship.target = resolvedTarget(folder, relationship.target);
        relationships.append(relationship);
    }
    return relationships;
}

// A part without a relationships part simply has none.
std::optional<QList<Relationship>> relationshipsOf(const Package &package, const QString &sourcePart, QString &problem)
{
    const QString part = relationshipsPartOf(sourcePart);
    return package.contains(part) ? readRelationships(package, part, problem) : QList<Relationship>();
}

// The first internal target of a relationship type, named by the last segment of its URI.
std::optional<QString> relatedPart(const QList<Relationship> &relationships, const QString &type)
{
    for (const Relationship &relationship : relationships) {
        if (!relationship.external && relationship.type.endsWith(QLatin1Char('/') + type))
            return relationship.target;
    }
    return std::nullopt;
}

std::optional<QString> mainPart(const Package &package, QString &problem)
{
    if (!package.contains(kPackageRelationshipsPart)) {
        problem = QStringLiteral("part missing: %1").arg(kPackageRelationshipsPart);
        return std::nullopt;
    }
    const std::optional<QList<Relationship>> relationships = readRelationships(package, kPackageRelationshipsPart, problem);
    if (!relationships)
        return std::nullopt;
    const std::optional<QString> part = relatedPart(*relationships, QStringLiteral("officeDocument"));
    if (!part)
        problem = QStringLiteral("%1 has no officeDocument relationship").arg(kPackageRelationshipsPart);
    return part;
}

class ContentTypes {
public:
    bool read(const Package &package, QString &problem)
    {
        if (!package.contains(kContentTypesPart)) {
            problem = QStringLiteral("part missing: %1").arg(kContentTypesPart);
            return false;
        }
        const std::optional<XmlElement> root = package.root(kContentTypesPart, kContentTypes, QStringLiteral("Types"), problem);
        if (!root)
            return false;
        for (const XmlElement *element : root->all(kContentTypes, u"Default"))
            m_byExtension.insert(element->attribute({}, u"Extension").toLower(), element->attribute({}, u"ContentType"));
        for (const XmlElement *element : root->all(kContentTypes, u"Override"))
            m_byPart.insert(resolvedTarget({}, element->attribute({}, u"PartName")).toLower(), element->attribute({}, u"ContentType"));
        return true;
    }

    QString of(const QString &part) const
    {
        const QString name = part.toLower();
        if (m_byPart.contains(name))
            return m_byPart.value(name);
        const QString fileName = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        return dot < 0 ? QString() : m_byExtension.value(fileName.mid(dot + 1));
    }

private:
    QHash<QString, QString> m_byExtension;
    QHash<QString, QString> m_byPart;
};

// The content type the main part must have for the file's extension; empty for other extensions.
QString mainContentType(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    if (suffix == QLatin1String("docx"))
        return QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
    return {};
}

QString packageProblemOf(const Package &package, const QString &path)
{
    QString problem;
    ContentTypes types;
    if (!types.read(package, problem))
        return problem;
    const QStringList parts = package.partNames();
    for (const QString &part : parts) {
        if (part.compare(kContentTypesPart, Qt::CaseInsensitive) != 0 && types.of(part).isEmpty())
            return QStringLiteral("no content type for part %1").arg(part);
    }
    if (!package.contains(kPackageRelationshipsPart))
        return QStringLiteral("part missing: %1").arg(kPackageRelationshipsPart);
    for (const QString &part : parts) {
        if (!isRelationshipsPart(part))
            continue;
        const std::optional<QList<Relationship>> relationships = readRelationships(package, part, problem);
        if (!relationships)
            return problem;
        for (const Relationship &relationship : *relationships) {
            if (!relationship.external && !package.contains(relationship.target))
                return QStringLiteral("%1: relationship %2 points at a missing part %3").arg(part, relationship.id, relationship.target);
        }
    }
    const std::optional<QString> main = mainPart(package, problem);
    if (!main)
        return problem;
    const QString expected = mainContentType(path);
    if (!expected.isEmpty() && types.of(*main) != expected)
        return QStringLiteral("the main part %1 has content type \"%2\", not \"%3\"").arg(*main, types.of(*main), expected);
    for (const QString &part : parts) {
        if (types.of(part).endsWith(QLatin1String("xml")) && !package.xml(part, problem))
            return problem;
    }
    return {};
}

// "1" and "true" for SpreadsheetML flags; an on/off element is on unless its val says otherwise.
bool isTrue(const QString &value)
{
    return value == QLatin1String("1") || value == QLatin1String("true") || value == QLatin1String("on");
}

bool switchedOn(const XmlElement &element, QStringView ns)
{
    const QString value = element.attribute(ns, u"val");
    return element.present() && (value.isEmpty() || isTrue(value));
}

// The writers escape characters that XML cannot carry, or that would be lost, as _xHHHH_;
// "_x005F_" is an escaped underscore, which keeps a literal "_x000D_" apart from a CR.
QString decodedEscapes(const QString &text)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString decoded;
    qsizetype from = 0;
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
    QString text = item.child(kSpreadsheet, u"t").text;
    for (const XmlElement *run : item.all(kSpreadsheet, u"r"))
        text += run->child(kSpreadsheet, u"t").text;
    return decodedEscapes(text);
}

// "AB12" is row 12, column 28.
std::optional<QPair<int, int>> cellPosition(QString reference)
{
    reference.remove(QLatin1Char('$'));
    int column = 0;
    qsizetype letters = 0;
    while (letters < reference.size() && reference.at(letters) >= QLatin1Char('A') && reference.at(letters) <= QLatin1Char('Z') && column <= 16384)
        column = column * 26 + (reference.at(letters++).unicode() - 'A' + 1);
    bool number = false;
    const int row = reference.mid(letters).toInt(&number);
    if (column == 0 || column > 16384 || !number || row < 1 || !reference.at(letters).isDigit())
        return std::nullopt;
    return QPair<int, int>(row, column);
}

// textRotation 1-90 turns upward, 91-180 downward by (value - 90); 255 stacks letters unturned.
int rotationOf(int textRotation)
{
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
    const std::vector<const XmlElement *> fonts = styleSheet.child(kSpreadsheet, u"fonts").all(kSpreadsheet, u"font");
    const std::vector<const XmlElement *> borders = styleSheet.child(kSpreadsheet, u"borders").all(kSpreadsheet, u"border");
    QList<CellLook> looks;
    for (const XmlElement *format : styleSheet.child(kSpreadsheet, u"cellXfs").all(kSpreadsheet, u"xf")) {
        CellLook look;
        const std::size_t fontId = format->attribute({}, u"fontId").toUInt();
        if (fontId < fonts.size()) {
            look.bold = switchedOn(fonts[fontId]->child(kSpreadsheet, u"b"), {});
            look.fontSize = fonts[fontId]->child(kSpreadsheet, u"sz").attribute({}, u"val").toDouble();
        }
        const std::size_t borderId = format->attribute({}, u"borderId").toUInt();
        if (borderId < borders.size()) {
            const QStringView sides[] = {u"left", u"right", u"top", u"bottom"};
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
    if (type == u"s") {
        bool number = false;
        const int index = value.toInt(&number);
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
        if (corners.size() != 2 || !first || !last || last->first < first->first || last->second < first->second) {
            problem = QStringLiteral("merge range \"%1\" is not valid").arg(reference);
            return false;
        }
        for (int row = first->first; row <= last->first; ++row) {
            for (int column = first->second; column <= last->second; ++column)
                table.cells[{row, column}].covered = QPair<int, int>(row, column) != *first;
        }
        OfficeCell &topLeft = table.cells[*first];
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
        rowNumber = rowReference.isEmpty() ? rowNumber + 1 : rowReference.toInt();
        if (rowNumber < 1) {
            problem = QStringLiteral("row number \"%1\" is not valid").arg(rowReference);
            return std::nullopt;
        }
        if (isTrue(row->attribute({}, u"customHeight")))
            table.rowHeights.insert(rowNumber, row->attribute({}, u"ht").toDouble());
        int columnNumber = 0;
        for (const XmlElement *element : row->all(kSpreadsheet, u"c")) {
            const QString reference = element->attribute({}, u"r");
            const std::optional<QPair<int, int>> position = reference.isEmpty() ? QPair<int, int>(rowNumber, columnNumber + 1) : cellPosition(reference);
            if (!position || position->first != rowNumber) {
                problem = QStringLiteral("cell reference \"%1\" is not valid in row %2").arg(reference).arg(rowNumber);
                return std::nullopt;
            }
            columnNumber = position->second;
            const std::optional<OfficeCell> cell = readSheetCell(*element, sharedStrings, looks, problem);
            if (!cell)
                return std::nullopt;
            table.cells.insert(*position, *cell);
            table.rows = std::max(table.rows, rowNumber);
            table.columns = std::max(table.columns, columnNumber);
        }
    }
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
    const std::optional<QList<Relationship>> relationships = workbook ? relationshipsOf(package, *workbookPart, problem) : std::nullopt;
    if (!relationships)
        return std::nullopt;
    const XmlElement &sheet = workbook->child(kSpreadsheet, u"sheets").child(kSpreadsheet, u"sheet");
    const QString id = sheet.attribute(kRelationshipId, u"id");
    const auto relationship = std::find_if(relationships->begin(), relationships->end(), [&](const Relationship &r) { return r.id == id; });
    if (!sheet.present() || relationship == relationships->end() || relationship->external) {
        problem = QStringLiteral("%1 names no first sheet that its relationships lead to").arg(*workbookPart);
        return std::nullopt;
    }
    QStringList sharedStrings;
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
    if (table)
        table->name = sheet.attribute({}, u"name");
    return table;
}

// Word properties as one level (defaults, a style, the paragraph or run itself) sets them; the
// levels are applied in order, each overriding what it sets.
struct RunLook {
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
    if (const QString font = properties.child(kWord, u"rFonts").attribute(kWord, u"ascii"); !font.isEmpty())
        look.font = font;
    return look;
}

ParagraphLook paragraphLookOf(const XmlElement &properties)
{
    ParagraphLook look;
    if (const XmlElement &justification = properties.child(kWord, u"jc"); justification.present())
        look.justification = justification.attribute(kWord, u"val");
    for (const QXmlStreamAttribute &attribute : properties.child(kWord, u"spacing").attributes)
        look.spacing.insert(attribute.name().toString(), attribute.value().toString());
    return look;
}

// start and end are the left and right of left-to-right text.
Borders bordersOf(const XmlElement &borders)
{
    Borders sides;
    for (const XmlElement &side : borders.children) {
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
        styles.byId.insert(id, WordStyle{element->child(kWord, u"basedOn").attribute(kWord, u"val"), paragraphLookOf(element->child(kWord, u"pPr")),
                                         runLookOf(element->child(kWord, u"rPr")),
                                         bordersOf(element->child(kWord, u"tblPr").child(kWord, u"tblBorders"))});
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
        const XmlElement *section = nullptr;
        for (const XmlElement &child : document.child(kWord, u"body").children) {
            if (child.is(kWord, u"p")) {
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
            result.leftMargin = section->child(kWord, u"pgMar").attribute(kWord, u"left").toDouble() / 20;
            result.rightMargin = section->child(kWord, u"pgMar").attribute(kWord, u"right").toDouble() / 20;
        }
        result.singleLineSpacing = m_tableParagraphs > 0 && m_singleSpaced;
        result.fontName = m_fonts.isEmpty() ? context(XmlElement(), {}).runBase.font.value_or(QString()) : m_fonts.join(QStringLiteral(", "));
        return result;
    }

private:
    ParagraphContext context(const XmlElement &paragraph, const QString &tableStyle) const
    {
        ParagraphContext context{m_styles.defaultParagraph, m_styles.defaultRun, {}};
        const XmlElement &properties = paragraph.child(kWord, u"pPr");
        const QString ownStyle = properties.child(kWord, u"pStyle").attribute(kWord, u"val");
        for (const QString &id : {tableStyle, ownStyle.isEmpty() ? m_styles.defaultParagraphStyle : ownStyle}) {
            for (const WordStyle *style : m_styles.chain(id)) {
                context.look.apply(style->paragraph);
                context.runBase.apply(style->run);
            }
        }
        context.look.apply(paragraphLookOf(properties));
        context.mark = context.runBase;
        context.mark.apply(runLookOf(properties.child(kWord, u"rPr")));
        return context;
    }

    RunLook runLook(const XmlElement &run, const RunLook &base) const
    {
        RunLook look = base;
        const XmlElement &properties = run.child(kWord, u"rPr");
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
        cell.rotation = direction == u"btLr" ? 90 : direction == u"tbRl" ? -90 : 0;
        cell.columnSpan = std::max(1, properties.child(kWord, u"gridSpan").attribute(kWord, u"val").toInt());
        const XmlElement &verticalMerge = properties.child(kWord, u"vMerge");
        cell.covered = verticalMerge.present() && verticalMerge.attribute(kWord, u"val") != u"restart";

        QStringList paragraphs;
        bool anyText = false;
        bool allBold = true;
        std::optional<double> firstRunSize;
        RunLook firstMark;
        for (const XmlElement *paragraph : element.all(kWord, u"p")) {
            const ParagraphContext paragraphContext = context(*paragraph, tableStyle);
            ++m_tableParagraphs;
            m_singleSpaced = m_singleSpaced && singleSpaced(paragraphContext.look.spacing);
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
                firstRunSize = firstRunSize ? firstRunSize : look.size.value_or(0);
                if (!m_fonts.contains(look.font.value_or(QString())))
                    m_fonts.append(look.font.value_or(QString()));
            }
            paragraphs.append(paragraphText(*paragraph));
        }
        cell.text = paragraphs.join(QStringLiteral("\r\n"));
        cell.bold = anyText ? allBold : firstMark.bold.value_or(false);
        cell.fontSize = firstRunSize ? *firstRunSize : firstMark.size.value_or(0);
        return cell;
    }

    OfficeTable table(const XmlElement &element)
    {
        OfficeTable table;
        const XmlElement &properties = element.child(kWord, u"tblPr");
        QString style = properties.child(kWord, u"tblStyle").attribute(kWord, u"val");
        style = style.isEmpty() ? m_styles.defaultTableStyle : style;
        Borders tableBorders;
        for (const WordStyle *level : m_styles.chain(style))
            tableBorders.insert(level->tableBorders);
        tableBorders.insert(bordersOf(properties.child(kWord, u"tblBorders")));
        table.columns = int(element.child(kWord, u"tblGrid").all(kWord, u"gridCol").size());

        QMap<QPair<int, int>, Borders> cellBorders;
        QList<QPair<int, int>> restarts;
        for (const XmlElement *row : element.all(kWord, u"tr")) {
            ++table.rows;
            int column = 1 + row->child(kWord, u"trPr").child(kWord, u"gridBefore").attribute(kWord, u"val").toInt();
            for (const XmlElement *tableCell : row->all(kWord, u"tc")) {
                const QPair<int, int> position(table.rows, column);
                const XmlElement &cellProperties = tableCell->child(kWord, u"tcPr");
                cellBorders.insert(position, bordersOf(cellProperties.child(kWord, u"tcBorders")));
                if (cellProperties.child(kWord, u"vMerge").attribute(kWord, u"val") == u"restart")
                    restarts.append(position);
                table.cells.insert(position, cell(*tableCell, style));
                column += table.cells[position].columnSpan;
            }
        }
        for (const QPair<int, int> &position : restarts) {
            OfficeCell &start = table.cells[position];
            while (table.cells.value({position.first + start.rowSpan, position.second}).covered)
                ++start.rowSpan;
        }
        for (auto it = table.cells.begin(); it != table.cells.end(); ++it) {
            const auto [row, column] = it.key();
            const Borders &own = cellBorders[it.key()];
            const auto side = [&](const QString &name, bool outer, const QString &outerName, const QString &innerName) {
                return own.value(name, tableBorders.value(outer ? outerName : innerName)) == u"single";
            };
            const QString insideH = QStringLiteral("insideH");
            const QString insideV = QStringLiteral("insideV");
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
    const std::optional<QList<Relationship>> relationships = document ? relationshipsOf(package, *documentPart, problem) : std::nullopt;
    if (!relationships)
        return std::nullopt;
    WordStyles styles;
    if (const std::optional<QString> part = relatedPart(*relationships, QStringLiteral("styles"))) {
        const std::optional<XmlElement> root = package.root(*part, kWord, QStringLiteral("styles"), problem);
        if (!root)
            return std::nullopt;
        styles = readStyles(*root);
    }
    return DocumentReader(styles).read(*document);
}

template<typename Result>
std::optional<Result> readPackage(const QString &path, QString *error, std::optional<Result> (*reader)(const Package &, QString &))
{
    Package package;
    QString problem;
    std::optional<Result> result = package.open(path, problem) ? reader(package, problem) : std::nullopt;
    if (!result && error)
        *error = problem;
    return result;
}

}  // namespace

void PrintTo(const OfficeCell &cell, std::ostream *out)
{
    QString text = cell.text;
    text.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    *out << '"' << text.toStdString() << "\" size " << cell.fontSize << " span " << cell.rowSpan << 'x' << cell.columnSpan
         << " rotation " << cell.rotation << (cell.bold ? " bold" : "") << (cell.centred ? " centred" : "")
         << (cell.wrapped ? " wrapped" : "") << (cell.covered ? " covered" : "") << (cell.bordered ? " bordered" : "");
}

OfficeCell OfficeTable::cell(int row, int column) const
{
    return cells.value({row, column});
}

QString OfficeTable::text(int row, int column) const
{
    return cell(row, column).text;
}

std::optional<OfficeTable> readFirstSheet(const QString &path, QString *error)
{
    return readPackage<OfficeTable>(path, error, readFirstSheetOf);
}

std::optional<OfficeDocument> readDocument(const QString &path, QString *error)
{
    return readPackage<OfficeDocument>(path, error, readDocumentOf);
}

QString packageProblem(const QString &path)
{
    Package package;
    QString problem;
    return package.open(path, problem) ? packageProblemOf(package, path) : problem;
}

}  // namespace timetable::test
