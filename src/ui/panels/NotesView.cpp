/*
 * Shows the notes panel: a status line and a refresh button above a scroll area whose column holds
 * one NoteCard per note. showPanel rebuilds everything from ServerLink's notesPanel() state, once
 * at construction and again on each notesPanelChanged; the view keeps no note state of its own.
 * The refresh button calls ServerLink::openExchange, and a card's close circle reaches
 * ServerLink::deleteNote through a queued call. Card links pass through opensInBrowser before they
 * reach the openLink callback.
 */
#include "NotesView.h"

#include "NoteCard.h"

#include "ui/common/Fonts.h"
#include "ui/common/ShownText.h"

#include "server/NoteMarkup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace timetable {

namespace {

// Two arcs chasing each other, in the window's blue.
QIcon refreshPicture(int side)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0x00, 0x61, 0xB0);
    // The pen width scales with the picture; for side 18 it is 2 pixels.
    const qreal pen = side / 9.0;
    painter.setPen(QPen(blue, pen, Qt::SolidLine, Qt::RoundCap));
    // The ring is inset by 20% on each side: 10.8 pixels across for side 18.
    const QRectF ring = QRectF(0, 0, side, side).adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
    // Angles are in sixteenths of a degree. The arcs run from 30 to 180 and from 210 to 360
    // degrees, leaving two 30-degree gaps.
    painter.drawArc(ring, 30 * 16, 150 * 16);
    painter.drawArc(ring, 210 * 16, 150 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(blue);
    const qreal r = ring.width() / 2;
    const QPointF centre = ring.center();
    for (const int degrees : {30, 210}) {
        const qreal a = qDegreesToRadians(qreal(degrees));
        // Screen y grows downwards, hence the minus on the sine.
        const QPointF tip = centre + QPointF(r * std::cos(a), -r * std::sin(a));
        const QPointF along(std::sin(a), std::cos(a));  // the way the arc runs at its end
        const QPointF across(std::cos(a), -std::sin(a));
        QPolygonF head;
        // A triangle whose point lies 1.6 pen widths clockwise from the arc's start, into the gap,
        // with its base across the arc end.
        head << tip + along * (pen * 1.6) << tip + across * (pen * 1.6) << tip - across * (pen * 1.6);
        painter.drawPolygon(head);
    }
    return QIcon(picture);
}

}  // namespace

NotesView::NotesView(ServerLink &link, int panelWidth, std::function<void(const QUrl &)> openLink, QWidget *parent)
    : QWidget(parent), m_link(link), m_panelWidth(panelWidth), m_openLink(std::move(openLink))
{
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("notesStatusLabel"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setFont(calibri(11));

    auto *refresh = new QToolButton(this);
    refresh->setObjectName(QStringLiteral("notesRefreshButton"));
    refresh->setIcon(refreshPicture(18));
    refresh->setAutoRaise(true);
    refresh->setToolTip(QStringLiteral("Обновить"));
    refresh->setCursor(Qt::PointingHandCursor);
    refresh->setFocusPolicy(Qt::NoFocus);
    m_refresh = refresh;
    // The click goes straight to the server link; the panel changes only when notesPanelChanged
    // arrives.
    connect(m_refresh, &QAbstractButton::clicked, &m_link, &ServerLink::openExchange);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_status, 1);
    top->addWidget(m_refresh, 0, Qt::AlignRight | Qt::AlignTop);

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("notesCardsArea"));
    m_area->setFrameShape(QFrame::NoFrame);
    // Resizable with no horizontal bar, so the column follows the viewport's width and cards are
    // resized to it.
    m_area->setWidgetResizable(true);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *cardsColumn = new QWidget;
    m_column = new QVBoxLayout(cardsColumn);
    m_column->setContentsMargins(0, 0, 0, 0);
    // Zero spacing because each card brings its own empty space through kSpaceAbove and
    // kSpaceBelow.
    m_column->setSpacing(0);
    // The column keeps the height of its cards, also for cards made while the panel was hidden,
    // so that the area scrolls instead of laying them over each other.
    m_column->setSizeConstraint(QLayout::SetMinimumSize);
    // The trailing stretch keeps the cards packed at the top; showPanel inserts each card just
    // before it.
    m_column->addStretch();
    m_area->setWidget(cardsColumn);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(top);
    column->addWidget(m_area, 1);

    connect(&m_link, &ServerLink::notesPanelChanged, this, &NotesView::showPanel);
    // Fills the view from whatever state the link already holds.
    showPanel();
}

void NotesView::showPanel()
{
    const NotesPanelState &panel = m_link.notesPanel();
    m_status->setText(shownText(panel.status));
    m_status->setVisible(panel.statusShown);
    m_refresh->setEnabled(panel.refreshEnabled);
    // A card may be the one whose close circle was clicked: it goes once its click is over.
    for (NoteCard *card : std::exchange(m_cards, {})) {
        // Hidden at once, so old cards leave the column before deleteLater actually destroys them.
        card->hide();
        card->deleteLater();
    }
    for (const Note &note : panel.notes) {
        auto *card = new NoteCard(note, m_panelWidth, m_area->widget());
        // Queued, so deleteNote runs only after the card's click handling has returned.
        connect(card, &NoteCard::deleteRequested, &m_link, &ServerLink::deleteNote, Qt::QueuedConnection);
        connect(card, &NoteCard::linkActivated, this, &NotesView::openLink);
        // count() − 1 is the index of the stretch, so the cards keep the order of panel.notes.
        m_column->insertWidget(m_column->count() - 1, card);
        m_cards << card;
    }
}

void NotesView::openLink(const QString &link)
{
    const QUrl url(link);
    // Links that opensInBrowser rejects are silently ignored.
    if (opensInBrowser(url))
        m_openLink(url);
}

}  // namespace timetable
