/*
 * Paints a small fixed-size cross button. While the pointer is over it, a filled rounded square
 * appears under white strokes. The enter and leave events flip the hover flag and ask for a
 * repaint. The position is worked out only when placeInCorner is called, and nothing follows the
 * parent's later resizes.
 */
#include "CloseCross.h"

#include <QPainter>

namespace timetable {

CloseCross::CloseCross(QWidget *parent) : QAbstractButton(parent)
{
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QStringLiteral("Закрыть"));
}

void CloseCross::placeInCorner()
{
    // Keeps a 6-pixel gap from the parent's top and right edges. A cross without a parent stays
    // where it is.
    if (parentWidget())
        move(parentWidget()->width() - width() - 6, 6);
}

void CloseCross::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE8, 0x11, 0x23));
        painter.drawRoundedRect(rect(), 3, 3);
    }
    const QColor stroke = m_hovered ? QColor(Qt::white) : QColor(0x55, 0x55, 0x55);
    painter.setPen(QPen(stroke, 2, Qt::SolidLine, Qt::RoundCap));
    // The 5.5 inset on the 20×20 rect runs both strokes from 5.5 to 14.5, so the 2-pixel
    // round-capped lines stay well inside the hover square.
    const QRectF box = QRectF(rect()).adjusted(5.5, 5.5, -5.5, -5.5);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
}

void CloseCross::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CloseCross::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace timetable
