#pragma once

// For the widget tests only: the rest of the test support does without widgets.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QTest>
#include <QWidget>

namespace timetable::test {

// Presses the left button near the widget's top left corner, moves the pointer by `offset` and
// lets go. QTest moves the pointer without a button held, so the move is sent as an event.
inline void dragBy(QWidget *widget, QPoint offset)
{
    const QPoint from(5, 5);
    const QPoint to = from + offset;
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), widget->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

}  // namespace timetable::test
