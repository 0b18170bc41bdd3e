/*
 * Opens an Office file as a zip through libzip, reads its parts into whole element trees, follows
 * relationship parts to resolved part names, and checks the package as a whole. Package owns the
 * archive: bytes feeds xml, which feeds root, and both relationship reading and the content-type
 * table rest on root. Every fallible step writes its reason into the QString& problem the caller
 * passes down, and a nullopt or false result means that string was set.
 */
#include "OfficePackage.h"

#include "OfficeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace timetable::test {

namespace {

// root() rejects a relationships or content-types part whose root element is in any other
// namespace.
const QString kPackageRelationships = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kContentTypes = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const QString kContentTypesPart = QStringLiteral("[Content_Types].xml");
const QString kPackageRelationshipsPart = QStringLiteral("_rels/.rels");

// Called with the reader on a start element, it recurses into children until that element's own
// end tag, so each call consumes one subtree. Character data between children is concatenated: in
// <a>x<b/>y</a> the text of a is "xy". Comments and processing instructions are dropped.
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

// Keeps reading after the root so that errors in trailing content still reach hasError; a document
// with no element at all fails like a malformed one.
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

struct ZipFileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

}  // namespace

// A missing path gets its own message before libzip is asked; libzip's integer error code becomes
// text through a temporary zip_error_t, which must be finalised.
bool Package::open(const QString &path, QString &problem)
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

QStringList Package::partNames() const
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

bool Package::contains(const QString &part) const
{
    // ZIP_FL_NOCASE lets "Word/Document.xml" match "word/document.xml"; a negative index means
    // absent.
    return zip_name_locate(m_archive.get(), part.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

// The buffer is sized from zip_stat, and the loop continues because a read may return fewer bytes
// than asked. A zero or negative read stops it, and a short total or an entry that will not open
// is reported with libzip's last archive error.
std::optional<QByteArray> Package::bytes(const QString &part, QString &problem) const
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

std::optional<XmlElement> Package::xml(const QString &part, QString &problem) const
{
    const std::optional<QByteArray> data = bytes(part, problem);
    return data ? parseXml(*data, part, problem) : std::nullopt;
}

std::optional<XmlElement> Package::root(const QString &part, const QString &ns, const QString &name, QString &problem) const
{
    std::optional<XmlElement> element = xml(part, problem);
    if (element && !element->is(ns, name)) {
        problem = QStringLiteral("%1: the root element is {%2}%3, not {%4}%5")
                      .arg(part, element->namespaceUri, element->name, ns, name);
        return std::nullopt;
    }
    return element;
}

namespace {

// The .rels suffix is matched without case, the _rels folder name with case.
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
    // Without a slash, lastIndexOf gives -1, so "" becomes "_rels/.rels" and "a.xml" becomes
    // "_rels/a.xml.rels".
    return sourcePart.left(slash + 1) + QLatin1String("_rels/") + sourcePart.mid(slash + 1) + QLatin1String(".rels");
}

// A target is a relative URI from the source part's folder, or from the root when it starts with "/".
QString resolvedTarget(const QString &folder, const QString &target)
{
    // Drops a fragment after '#'; with no '#', left(-1) keeps the whole string.
    QString path = QUrl::fromPercentEncoding(target.toUtf8());
    path = path.left(path.indexOf(QLatin1Char('#')));
    QStringList segments;
    const QString joined = path.startsWith(QLatin1Char('/')) ? path : folder + path;
    // "." and empty segments vanish, and ".." removes the previous segment and is ignored at the
    // root. Folder "xl/" with "../docProps/app.xml" yields "docProps/app.xml"; "/xl/workbook.xml"
    // yields "xl/workbook.xml" without a leading slash.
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
    // "xl/_rels/workbook.xml.rels" gives folder "xl/"; "_rels/.rels" gives "", the package root.
    const QString folder = relationshipsPart.left(relationshipsPart.lastIndexOf(QLatin1String("_rels/")));
    QList<Relationship> relationships;
    for (const XmlElement *element : root->all(kPackageRelationships, u"Relationship")) {
        // TargetMode must be exactly "External" to mark a target outside the package; only
        // internal targets are resolved into part names.
        Relationship relationship{element->attribute({}, u"Id"), element->attribute({}, u"Type"), element->attribute({}, u"Target"),
                                  element->attribute({}, u"TargetMode") == u"External"};
        if (!relationship.external)
            relationship.target = resolvedTarget(folder, relationship.target);
        relationships.append(relationship);
    }
    return relationships;
}

}  // namespace

std::optional<QList<Relationship>> relationshipsOf(const Package &package, const QString &sourcePart, QString &problem)
{
    const QString part = relationshipsPartOf(sourcePart);
    return package.contains(part) ? readRelationships(package, part, problem) : QList<Relationship>();
}

std::optional<QString> relatedPart(const QList<Relationship> &relationships, const QString &type)
{
    for (const Relationship &relationship : relationships) {
        // Matching "/" plus the last segment accepts any type URI ending in, for example,
        // "/officeDocument"; the first internal match wins.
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

namespace {

class ContentTypes {
public:
    // Extensions and resolved part names are stored lower-cased so that of() ignores case, and
    // "/word/document.xml" is stored as "word/document.xml", matching zip entry names. A repeated
    // key keeps the last entry.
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

    // An Override for the exact part beats the Default for its extension. The extension comes from
    // the file name only, so "xl/media/image1.PNG" looks up "png", and a name without a dot has no
    // type.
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

// Checks run in a fixed order: content types, _rels/.rels, every internal target, the main part's
// type, then XML well-formedness. The first failure is the only one reported.
QString packageProblemOf(const Package &package, const QString &path)
{
    QString problem;
    ContentTypes types;
    if (!types.read(package, problem))
        return problem;
    const QStringList parts = package.partNames();
    for (const QString &part : parts) {
        // Every other part, .rels parts included, needs a Default or an Override.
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
            // Resolved targets are looked up case-insensitively; external ones are never checked.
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
        // Any type ending in "xml", such as "application/xml" or "...main+xml", gets parsed; other
        // parts are never opened.
        if (types.of(part).endsWith(QLatin1String("xml")) && !package.xml(part, problem))
            return problem;
    }
    return {};
}

}  // namespace

bool isTrue(const QString &value)
{
    return value == QLatin1String("1") || value == QLatin1String("true") || value == QLatin1String("on");
}

// An absent element is off; a present one with no val, as in <w:b/>, is on; otherwise val decides,
// so "0" or "false" turn it off.
bool switchedOn(const XmlElement &element, QStringView ns)
{
    const QString value = element.attribute(ns, u"val");
    return element.present() && (value.isEmpty() || isTrue(value));
}

// An empty result means every check passed.
QString packageProblem(const QString &path)
{
    Package package;
    QString problem;
    return package.open(path, problem) ? packageProblemOf(package, path) : problem;
}

}  // namespace timetable::test
