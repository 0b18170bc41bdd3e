#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>
#include <optional>
#include <vector>

// The zip and XML layer under the workbook and document readers: parts, their relationships and
// their parsed elements.
namespace timetable::test {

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

namespace detail {

struct ZipCloser {
    void operator()(zip_t *archive) const { zip_close(archive); }
};

}  // namespace detail

// The zip of an Office file. Part names are compared without case, as the packaging rules say.
class Package {
public:
    bool open(const QString &path, QString &problem);
    // The files of the zip; folder entries are not parts.
    QStringList partNames() const;
    bool contains(const QString &part) const;
    std::optional<QByteArray> bytes(const QString &part, QString &problem) const;
    std::optional<XmlElement> xml(const QString &part, QString &problem) const;
    // The part parsed, provided its root element is the one expected; a wrong namespace would
    // otherwise read as an empty part.
    std::optional<XmlElement> root(const QString &part, const QString &ns, const QString &name, QString &problem) const;

private:
    std::unique_ptr<zip_t, detail::ZipCloser> m_archive;
};

struct Relationship {
    QString id;
    QString type;
    QString target;  // the part name, resolved, when not external
    bool external = false;
};

// A part without a relationships part simply has none.
std::optional<QList<Relationship>> relationshipsOf(const Package &package, const QString &sourcePart, QString &problem);
// The first internal target of a relationship type, named by the last segment of its URI.
std::optional<QString> relatedPart(const QList<Relationship> &relationships, const QString &type);
std::optional<QString> mainPart(const Package &package, QString &problem);

// "1" and "true" for SpreadsheetML flags; an on/off element is on unless its val says otherwise.
bool isTrue(const QString &value);
bool switchedOn(const XmlElement &element, QStringView ns);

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

}  // namespace timetable::test
