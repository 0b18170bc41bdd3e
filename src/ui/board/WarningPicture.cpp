/*
 * Draws a clickable warning sign: a yellow triangle with a black "!" over a red radial glow. The
 * glow's alpha comes from a WarningBlink that a QTimer advances every kTickMs. startBlinking
 * restarts the pulse, then shows and raises the button and starts the timer. Each tick advances
 * the pulse and repaints. stopBlinking, which is also wired to clicked, stops the timer and hides
 * the sign.
 */
#include "WarningPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace timetable {

WarningPicture::WarningPicture(QWidget *parent) : QAbstractButton(parent)
{
    // Fixed at the 30×30 size hint.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QStringLiteral("Нажми меня"));
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &WarningPicture::tick);
    // Connected first, so the sign is gone before the other receivers of the click run.
    connect(this, &QAbstractButton::clicked, this, &WarningPicture::stopBlinking);
    hide();
}

void WarningPicture::startBlinking()
{
    // Each start begins the pulse from its start rather than where the last one stopped.
    m_blink.restart();
    show();
    raise();
    m_timer.start();
    update();
}

void WarningPicture::stopBlinking()
{
    m_timer.stop();
    hide();
}

QColor WarningPicture::glowColor() const
{
    // The alpha goes into the top byte over pure red; for example, alpha 128 gives 0x80FF0000.
    return QColor::fromRgba((QRgb(m_blink.alpha()) << 24) | 0x00FF0000u);
}

void WarningPicture::tick()
{
    m_blink.tick();
    update();
}

void WarningPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();

    // The glow: the pulse's red fading out towards the edge.
    const QColor glow = glowColor();
    QColor clear = glow;
    clear.setAlpha(0);
    // Centred one pixel below the middle with half the width as radius: full glow out to 45% of it
    // (6.75 px at 30 px), fading to clear at the edge.
    QRadialGradient halo(area.center() + QPointF(0, 1), area.width() / 2.0);
    halo.setColorAt(0.45, glow);
    halo.setColorAt(1.0, clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(area);

    // A triangle with side 66% of the width and height side × 0.87; at 30 px, side 19.8, top 6,
    // bottom ≈ 23.2.
    const qreal side = area.width() * 0.66;
    const qreal top = area.height() * 0.2;
    const qreal left = (area.width() - side) / 2.0;
    const qreal bottom = top + side * 0.87;
    QPainterPath sign;
    sign.moveTo(area.center().x(), top);
    sign.lineTo(left + side, bottom);
    sign.lineTo(left, bottom);
    sign.closeSubpath();
    painter.setPen(QPen(QColor(0x8A, 0x5A, 0x00), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xFF, 0xC1, 0x07));
    painter.drawPath(sign);

    // The "!": a stroke and a dot.
    const qreal x = area.center().x();
    // The stroke is side / 9 thick and runs from 33% to 58% of the side below the top, with the
    // dot at 72%.
    painter.setPen(QPen(Qt::black, side / 9.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(x, top + side * 0.33), QPointF(x, top + side * 0.58));
    painter.drawPoint(QPointF(x, top + side * 0.72));
}

}  // namespace timetable
