#include "NoteMarkup.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace timetable {

namespace {

// What may stand right before an opening marker and right after a closing one.
const QStringList &tokensBefore()
{
    static const QStringList tokens{QStringLiteral(" "),    QStringLiteral("*"),    QStringLiteral("_"),
                                    QStringLiteral("~"),    QStringLiteral("#"),    QStringLiteral("<b>"),
                                    QStringLiteral("<u>"),  QStringLiteral("<i>"),  QStringLiteral("<s>"),
                                    QStringLiteral("</b>"), QStringLiteral("</u>"), QStringLiteral("</i>"),
                                    QStringLiteral("</s>"), QStringLiteral("<br>"), QStringLiteral(","),
                                    QStringLiteral("\n")};
    return tokens;
}

const QStringList &tokensAfter()
{
    static const QStringList tokens{QStringLiteral(" "),    QStringLiteral("*"),    QStringLiteral("_"),
                                    QStringLiteral("~"),    QStringLiteral("#"),    QStringLiteral("."),
                                    QStringLiteral("?"),    QStringLiteral("!"),    QStringLiteral(":"),
                                    QStringLiteral("<b>"),  QStringLiteral("<u>"),  QStringLiteral("<i>"),
                                    QStringLiteral("<s>"),  QStringLiteral("</b>"), QStringLiteral("</u>"),
                                    QStringLiteral("</i>"), QStringLiteral("</s>"), QStringLiteral("<br>"),
                                    QStringLiteral(","),    QStringLiteral("\n")};
    return tokens;
}

bool precededByToken(const QString &text, qsizetype at)
{
    const QStringView before = QStringView(text).left(at);
    for (const QString &token : tokensBefore()) {
        if (before.endsWith(token))
            return true;
    }
    return false;
}

bool followedByToken(const QString &text, qsizetype at)
{
    const QStringView after = QStringView(text).mid(at + 1);
    for (const QString &token : tokensAfter()) {
        if (after.startsWith(token))
            return true;
    }
    return false;
}

// The tags in the span close what they open and close nothing opened outside it, so the
// span can be wrapped in a tag of its own. A line break tag opens nothing.
bool tagsBalanced(QStringView span)
{
    int depth = 0;
    for (qsizetype at = span.indexOf(QLatin1Char('<')); at >= 0; at = span.indexOf(QLatin1Char('<'), at + 1)) {
        const QStringView tag = span.mid(at);
        if (tag.startsWith(QLatin1String("<br>")))
            continue;
        depth += tag.startsWith(QLatin1String("</")) ? -1 : 1;
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

// Where the span opened by the marker at `opening` closes: the first later marker followed by
// an after-token. None when there is no such marker, or when the span would cross a tag.
std::optional<qsizetype> closingMarker(const QString &text, qsizetype opening, QChar marker)
{
    for (qsizetype at = text.indexOf(marker, opening + 1); at >= 0; at = text.indexOf(marker, at + 1)) {
        if (!followedByToken(text, at))
            continue;
        if (!tagsBalanced(QStringView(text).mid(opening + 1, at - opening - 1)))
            return std::nullopt;
        return at;
    }
    return std::nullopt;
}

QString markPass(QString text, QChar marker, const QString &tag)
{
    if (text.startsWith(marker))
        text.prepend(QLatin1Char(' '));
    if (text.endsWith(marker))
        text.append(QLatin1Char(' '));
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    qsizetype at = 0;
    while (at < text.size()) {
        if (text[at] == marker && precededByToken(text, at)) {
            if (const std::optional<qsizetype> closing = closingMarker(text, at, marker)) {
                text = text.left(at) + open + text.mid(at + 1, *closing - at - 1) + close + text.mid(*closing + 1);
                at += open.size();
                continue;
            }
        }
        ++at;
    }
    if (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// Inside a link already made, from its opening tag to its closing one.
bool insideLink(const QString &text, qsizetype at)
{
    const qsizetype opened = text.lastIndexOf(QLatin1String("<a:"), at);
    return opened >= 0 && text.lastIndexOf(QLatin1String("</a>"), at) < opened;
}

// A link runs from its prefix to the first space, or to the first tag (a line break tag
// included), or to the end of the text.
QString linkPass(QString text, const QString &prefix, const QString &targetStart)
{
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(prefix, from); at >= 0; at = text.indexOf(prefix, from)) {
        if (insideLink(text, at)) {
            const qsizetype closed = text.indexOf(QLatin1String("</a>"), at);
            if (closed < 0)
                break;
            from = closed + 4;
            continue;
        }
        qsizetype end = at + prefix.size();
        while (end < text.size() && text[end] != QLatin1Char(' ') && text[end] != QLatin1Char('<'))
            ++end;
        if (end == at + prefix.size()) {
            from = end;
            continue;
        }
        const QString link = text.mid(at, end - at);
        const QString made = QStringLiteral("<b><a:") + targetStart + link + QLatin1Char('>') + link + QStringLiteral("</a></b>");
        text.replace(at, end - at, made);
        from = at + made.size();
    }
    return text;
}

}  // namespace

QString withLineBreaks(QString text)
{
    return text.replace(QLatin1String("<br>"), QLatin1String("\n"));
}

QString markedUp(QString text)
{
    text = markPass(std::move(text), QLatin1Char('*'), QStringLiteral("b"));
    text = markPass(std::move(text), QLatin1Char('~'), QStringLiteral("s"));
    text = markPass(std::move(text), QLatin1Char('_'), QStringLiteral("i"));
    text = markPass(std::move(text), QLatin1Char('#'), QStringLiteral("u"));
    text = linkPass(std::move(text), QStringLiteral("https://"), QString());
    text = linkPass(std::move(text), QStringLiteral("http://"), QString());
    return linkPass(std::move(text), QStringLiteral("www."), QStringLiteral("https://"));
}

QString noteRichText(const QString &text)
{
    // Links are white and underlined like the rest of the card's white text: the usual blue
    // does not show on a card of the usual blue.
    static const QString kLinkStyle = QStringLiteral("style=\"color: #ffffff; text-decoration: underline;\"");
    QString tagged = markedUp(withLineBreaks(text).toHtmlEscaped());
    // A target holds no '>' of its own: the text's own characters are escaped by now.
    static const QRegularExpression linkTag(QStringLiteral("<a:([^>]*)>"));
    QString html;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator links = linkTag.globalMatch(tagged); links.hasNext();) {
        const QRegularExpressionMatch link = links.next();
        html += QStringView(tagged).mid(from, link.capturedStart() - from);
        QString target = link.captured(1);
        html += QStringLiteral("<a href=\"") + target.replace(QLatin1Char('\n'), QLatin1String("%0A")) + QStringLiteral("\" ")
            + kLinkStyle + QLatin1Char('>');
        from = link.capturedEnd();
    }
    html += QStringView(tagged).mid(from);
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QStringLiteral("<span style=\"white-space: pre-wrap\">") + html + QStringLiteral("</span>");
}

bool opensInBrowser(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

}  // namespace timetable
