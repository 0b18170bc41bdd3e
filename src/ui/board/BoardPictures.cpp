/*
 * Draws the board's small pictures with QPainter shapes, scaling each from the box it is given, so
 * no image files are needed. drawLockedLesson paints a grey plate, hatches it, and places a closed
 * padlock at its left edge by calling drawPadlock.
 */
#include "BoardPictures.h"

#include <QPainterPath>

namespace timetable {

void drawPadlock(QPainter &painter, const QRectF &box, bool closed, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = box.width();
    const qreal h = box.height();
    // Body and shackle are fractions of the box. For a 20×20 box the body starts 3.6 px in, 12.8
    // wide, with its top at 9. The shackle spans 2 to 14 in height, so its legs reach down into
    // the body.
    const QRectF body(box.left() + w * 0.18, box.top() + h * 0.45, w * 0.64, h * 0.47);
    const QRectF shackle(box.left() + w * 0.3, box.top() + h * 0.1, w * 0.4, h * 0.6);
    // The pen is at least 1.5 px so a tiny icon keeps a visible shackle. At 20 px wide it is 1.8.
    QPen pen(colour, std::max<qreal>(1.5, w * 0.09));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath arc;
    if (closed) {
        arc.moveTo(shackle.left(), body.top());
        arc.lineTo(shackle.left(), shackle.center().y());
        // Starting at 180 degrees with a sweep of -180 traces the upper half of the shackle
        // ellipse, from its left edge over to its right.
        arc.arcTo(shackle, 180, -180);
        arc.lineTo(shackle.right(), body.top());
    } else {
        // Open: the shackle stands lifted and turned away on one side.
        const QRectF lifted = shackle.translated(w * 0.14, -h * 0.06);
        arc.moveTo(lifted.left(), lifted.center().y() + h * 0.05);
        arc.lineTo(lifted.left(), lifted.center().y());
        arc.arcTo(lifted, 180, -180);
        arc.lineTo(lifted.right(), body.top());
    }
    painter.drawPath(arc);
    // The body is filled after the shackle and without a pen, so it covers the ends of the
    // shackle's legs.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(body, w * 0.08, w * 0.08);
    painter.setBrush(Qt::white);
    // A white keyhole sits a little above the body's centre.
    painter.drawEllipse(QPointF(body.center().x(), body.center().y() - body.height() * 0.08), w * 0.06, w * 0.06);
    painter.restore();
}

void drawLockedLesson(QPainter &painter, const QRectF &box)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xEE, 0xEE, 0xEE));
    painter.drawRect(box);
    painter.setBrush(QBrush(QColor(0xD0, 0xD0, 0xD0), Qt::BDiagPattern));
    painter.drawRect(box);
    // The padlock square is the box height less 4 and is inset by 2 px. It ends at height - 2 from
    // the left edge.
    const qreal side = box.height() - 4;
    drawPadlock(painter, QRectF(box.left() + 2, box.top() + 2, side, side), true, QColor(0x5E, 0x5E, 0x5E));
    painter.restore();
}

}  // namespace timetable
