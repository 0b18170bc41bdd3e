/*
 * Tests note markup. markedUp turns marker pairs into tags and web addresses into bold links,
 * withLineBreaks turns the file's <br> into line feeds, noteRichText gives HTML for a rich-text
 * label, and opensInBrowser decides which URLs may be opened. The helper shown loads that HTML
 * into a QTextDocument and reads back plain text, anchors, images, bold and link styling. So the
 * tests check what a label would display rather than the HTML string itself.
 */
#include "server/NoteMarkup.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

struct MarkupCase {
    const char *text;
    const char *tagged;
};

TEST(NoteMarkup, GivesTheLabelTagsOfTheMarkersAndLinks)
{
    const MarkupCase cases[] = {
        {"*важно*", "<b>важно</b>"},
        {"a*b*c", "a*b*c"},
        {"*жирный _и курсив_*", "<b>жирный <i>и курсив</i></b>"},
        {"текст:*x*.", "текст:*x*."},
        {"~старое~ и #новое#", "<s>старое</s> и <u>новое</u>"},
        {"это *важно*, и _это_!", "это <b>важно</b>, и <i>это</i>!"},
        {"*a* *b*", "<b>a</b> <b>b</b>"},
        {"*не закрыто", "*не закрыто"},
        {"  *a*  ", "<b>a</b>"},
        {"строка\n*вторая*", "строка\n<b>вторая</b>"},
        {"см. www.school.ru сегодня", "см. <b><a:https://www.school.ru>www.school.ru</a></b> сегодня"},
        {"http://a.ru/x и https://b.ru", "<b><a:http://a.ru/x>http://a.ru/x</a></b> и <b><a:https://b.ru>https://b.ru</a></b>"},
        // A link at the end of a line runs on past the line break to the next space.
        {"http://a.ru\nдалее текст", "<b><a:http://a.ru\nдалее>http://a.ru\nдалее</a></b> текст"},
        // A prefix of a later pass inside a link is no second link.
        {"http://www.a.ru", "<b><a:http://www.a.ru>http://www.a.ru</a></b>"},
        {"https://www.a.ru www.b.ru", "<b><a:https://www.a.ru>https://www.a.ru</a></b> <b><a:https://www.b.ru>www.b.ru</a></b>"},
        // A prefix with nothing after it makes no link.
        {"адрес: http://", "адрес: http://"},
        {"www.", "www."},
        // A link stops before a tag, so a marked link stays nested.
        {"*http://a.ru*", "<b><b><a:http://a.ru>http://a.ru</a></b></b>"},
        // Spans that would cross stay as they are.
        {"*a _b* c_", "<b>a _b</b> c_"},
    };
    for (const MarkupCase &c : cases)
        EXPECT_EQ(markedUp(QString::fromUtf8(c.text)), QString::fromUtf8(c.tagged)) << c.text;
}

TEST(NoteMarkup, LineBreaksOfTheFileBecomeLineFeeds)
{
    // Each <br> becomes one line feed, so two in a row give an empty line.
    EXPECT_EQ(withLineBreaks(QStringLiteral("a<br>b<br><br>c")), QStringLiteral("a\nb\n\nc"));
}

// What a rich-text label makes of the note: its plain text, its anchors, its pictures.
struct Shown {
    QString plain;
    QStringList anchors;
    int pictures = 0;
    bool bold = false;
    // Starts true and is cleared by any anchor that is not both underlined and white.
    bool linksWhiteAndUnderlined = true;
};

Shown shown(const QString &note)
{
    QTextDocument document;
    // The HTML is parsed as a label would parse it, so any tag surviving into it would show as
    // formatting, not text.
    document.setHtml(noteRichText(note));
    Shown result;
    result.plain = document.toPlainText();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor()) {
                result.anchors << format.anchorHref();
                result.linksWhiteAndUnderlined = result.linksWhiteAndUnderlined && format.fontUnderline()
                                                 && format.foreground().color() == QColor(Qt::white);
            }
            if (format.isImageFormat())
                ++result.pictures;
            // Any fragment of bold weight or heavier sets bold.
            if (format.fontWeight() >= QFont::Bold)
                result.bold = true;
        }
    }
    // A link split over several fragments gives its target once.
    result.anchors.removeDuplicates();
    return result;
}

TEST(NoteRichText, ShowsTheMarkUpLineBreaksAndWebLinks)
{
    // The plain text loses the markers, turns <br> into a line feed, and the www address becomes
    // an https link.
    const Shown note = shown(QStringLiteral("*Сбор* в 10:00<br>см. www.school.ru"));
    EXPECT_EQ(note.plain, QStringLiteral("Сбор в 10:00\nсм. www.school.ru"));
    EXPECT_EQ(note.anchors, QStringList{QStringLiteral("https://www.school.ru")});
    EXPECT_TRUE(note.linksWhiteAndUnderlined);
    EXPECT_TRUE(note.bold);
}

TEST(NoteRichText, NothingInANoteAddsMarkupPicturesOrOtherLinks)
{
    // Inputs with HTML tags, entities, non-web schemes, and quotes placed to break out of a link.
    const char *hostile[] = {
        "<script>alert(1)</script>",
        "<img src=\"http://evil.ru/x.png\">",
        "<a href=\"javascript:alert(1)\">жми</a>",
        "<b>не жирный</b> &amp; &lt;",
        "javascript:http://a.ru\"onmouseover=\"x",
        "http://a.ru/<img src=x>",
        "<a:javascript:alert(1)>жми</a>",
        "file:///etc/passwd www.\"><img src=x>",
    };
    for (const char *text : hostile) {
        const QString note = QString::fromUtf8(text);
        const Shown result = shown(note);
        EXPECT_EQ(result.pictures, 0) << text;
        for (const QString &anchor : result.anchors) {
            // Every link made must be http or https.
            EXPECT_TRUE(anchor.startsWith(QLatin1String("http://")) || anchor.startsWith(QLatin1String("https://")))
                << text << " -> " << anchor.toStdString();
        }
        // The characters of the note are all shown, as text.
        for (const QString &part : {QStringLiteral("<script>"), QStringLiteral("<img"), QStringLiteral("<a "),
                                    QStringLiteral("<b>"), QStringLiteral("<a:")}) {
            // Checked only for the parts this note contains.
            if (note.contains(part))
                EXPECT_TRUE(result.plain.contains(part)) << text;
        }
    }
}

TEST(NoteRichText, OnlyWebPagesOpenInTheBrowser)
{
    EXPECT_TRUE(opensInBrowser(QUrl(QStringLiteral("https://www.school.ru/a?b=1"))));
    EXPECT_TRUE(opensInBrowser(QUrl(QStringLiteral("http://10.0.0.5:8080/"))));
    // Non-web schemes, a URL with no host and an empty URL are all refused.
    for (const char *other : {"javascript:alert(1)", "file:///etc/passwd", "mailto:a@b.ru", "ftp://a.ru/", "http://", ""})
        EXPECT_FALSE(opensInBrowser(QUrl(QString::fromUtf8(other)))) << other;
}

}  // namespace
}  // namespace timetable::test
