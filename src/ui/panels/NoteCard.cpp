/*
 * Builds one note's card. The constructor makes a rounded body in the note's colour with a glow of
 * the same colour, four plain-text header labels, a rich-text label for the note text and a close
 * circle. It fixes the card's height from the text's wrapped height at the panel width.
 * resizeEvent then lays out the body and header rows for the actual width and cuts each header
 * label from its stored full text, so m_header and m_headerTexts must stay in step by index. A
 * close click becomes deleteRequested with the note's key, and a link click in the text is passed
 * on as linkActivated.
 */
#include "NoteCard.h"

#include "ui/common/Fonts.h"

#include "server/NoteMarkup.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace timetable {

namespace {

constexpr int kRadius = 10;
constexpr int kHeaderTop = 5;
constexpr int kHeaderRowHeight = 11;
constexpr int kTextLeft = 10;
// The text starts below the two header rows, which end at kHeaderTop + 2 * kHeaderRowHeight = 27.
constexpr int kTextTop = 39;
constexpr int kBodyAroundText = 78;  // the coloured part is this much taller than the text
constexpr int kCloseTop = 5;

QFont cardFont(int pixels)
{
    QFont font = calibri(pixels);
    // setPixelSize replaces whatever size calibri gave, so card text is measured in pixels like
    // the card's fixed geometry.
    font.setPixelSize(pixels);
    return font;
}

QPalette whiteText(QPalette palette)
{
    // Every text role, links included, is white, so plain labels and the rich text's links alike
    // show white on the coloured body.
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Link, Qt::white);
    palette.setColor(QPalette::LinkVisited, Qt::white);
    return palette;
}

// The coloured part of a card: a rounded rectangle in the note's colour.
class CardBody : public QWidget {
public:
    CardBody(QColor colour, QWidget *parent) : QWidget(parent), m_colour(colour) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colour);
        painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    }

private:
    QColor m_colour;
};

}  // namespace

CloseCircle::CloseCircle(QString noteKey, QWidget *parent) : QAbstractButton(parent), m_noteKey(std::move(noteKey))
{
    // Fixed at the 20×20 sizeHint so no layout stretches the circle.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    // NoFocus: clicking the circle does not take the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

void CloseCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor red(0xE0, 0x20, 0x20);
    painter.setPen(QPen(red, 1));
    painter.setBrush(Qt::white);
    // Inset by half a pixel so the 1-pixel outline lies inside the widget instead of being clipped
    // at its edges.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.translate(QRectF(rect()).center());
    // With the origin at the centre and the painter turned by 45 degrees, the two axis lines below
    // form a cross.
    painter.rotate(45);
    painter.setPen(QPen(red, 2, Qt::SolidLine, Qt::RoundCap));
    // Each arm reaches 28% of the width from the centre, about 5.6 pixels for the 20-pixel circle,
    // so the cross stays well inside the ring.
    const qreal arm = width() * 0.28;
    painter.drawLine(QPointF(-arm, 0), QPointF(arm, 0));
    painter.drawLine(QPointF(0, -arm), QPointF(0, arm));
}

NoteCard::NoteCard(const Note &note, int panelWidth, QWidget *parent) : QWidget(parent), m_panelWidth(panelWidth)
{
    const QColor colour = QColor::fromRgba(note.colour);
    m_body = new CardBody(colour, this);
    auto *glow = new QGraphicsDropShadowEffect(m_body);
    // A zero offset spreads the glow evenly on all sides of the body.
    glow->setOffset(0, 0);
    glow->setBlurRadius(14);
    glow->setColor(colour);
    m_body->setGraphicsEffect(glow);

    // What the server sends is shown as plain text; only the note's own text has mark-up.
    m_headerTexts = {note.date, note.author, note.time, note.position};
    // The order matters: resizeEvent puts indices 0 and 1 in the first row and 2 and 3 in the
    // second.
    for (const QString &text : m_headerTexts) {
        auto *label = new QLabel(m_body);
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setFont(cardFont(10));
        label->setPalette(whiteText(label->palette()));
        m_header << label;
    }
    // The second label of each row (author, position) is right-aligned, ending just before the
    // close circle.
    m_header[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_header[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_text = new QLabel(m_body);
    m_text->setObjectName(QStringLiteral("noteText"));
    m_text->setTextFormat(Qt::RichText);
    m_text->setText(noteRichText(note.text));
    m_text->setWordWrap(true);
    m_text->setFont(cardFont(12));
    m_text->setPalette(whiteText(m_text->palette()));
    // The label does not open links itself; linkActivated is forwarded so that NotesView decides
    // what to open.
    m_text->setOpenExternalLinks(false);
    m_text->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The width comes from panelWidth, not from the card's actual width, and the wrapped height is
    // fixed here once; for example, a 300-pixel panel gives 240 pixels of text.
    const int textWidth = panelWidth - 60;
    m_text->setGeometry(kTextLeft, kTextTop, textWidth, m_text->heightForWidth(textWidth));
    connect(m_text, &QLabel::linkActivated, this, &NoteCard::linkActivated);

    m_close = new CloseCircle(note.key(), m_body);
    // resizeEvent reads this x to end the right-hand header labels 5 pixels before the circle.
    m_close->move(panelWidth - 65, kCloseTop);
    m_close->raise();
    // The key is read from the circle at click time.
    connect(m_close, &QAbstractButton::clicked, this, [this] { Q_EMIT deleteRequested(m_close->noteKey()); });

    // For example, a 40-pixel text gives 15 + 40 + 78 + 15 = 148 pixels of card height.
    setFixedHeight(kSpaceAbove + m_text->height() + kBodyAroundText + kSpaceBelow);
}

void NoteCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Never narrower than its text and close circle need.
    const int bodyWidth = std::max(width() - kSpaceRight - 2 * kBodyMargin, m_panelWidth - 40);
    // For example, a width of 300 with panelWidth 300 gives max(300 − 10 − 20, 260) = 270.
    m_body->setGeometry(kBodyMargin, kSpaceAbove, bodyWidth, m_text->height() + kBodyAroundText);
    // Each row splits the width left after the 10-pixel paddings; for 270, half is 125.
    const int half = (bodyWidth - 2 * kTextLeft) / 2;
    const int rightEnd = m_close->x() - 5;
    for (int row = 0; row < 2; ++row) {
        const int y = kHeaderTop + row * kHeaderRowHeight;
        m_header[2 * row]->setGeometry(kTextLeft, y, half, kHeaderRowHeight);
        // The right label runs from the middle to 5 pixels short of the close circle, and its
        // width is clamped at zero if the circle sits left of the middle.
        m_header[2 * row + 1]->setGeometry(kTextLeft + half, y, std::max(0, rightEnd - kTextLeft - half), kHeaderRowHeight);
    }
    // The cut starts from the stored full texts because an earlier resize may already have cut the
    // label's own text.
    for (qsizetype i = 0; i < m_header.size(); ++i)
        showCutOnTheRight(m_header[i], m_headerTexts[i]);
}

void NoteCard::showCutOnTheRight(QLabel *label, const QString &text)
{
    // A text longer than its place loses its end, not its beginning, and shows whole as a hint.
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, label->width());
    label->setText(shown);
    // The tooltip is cleared when the text fits, so a card that has been widened drops a stale
    // hint.
    label->setToolTip(shown == text ? QString() : text);
}

}  // namespace timetable
