#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace timetable {

// The board's small pictures, drawn rather than loaded so that they stay sharp at any scale.
void drawPadlock(QPainter &painter, const QRectF &box, bool closed, const QColor &colour);
// The look of a locked lesson behind its label: a hatched plate with a closed padlock.
void drawLockedLesson(QPainter &painter, const QRectF &box);

}  // namespace timetable
