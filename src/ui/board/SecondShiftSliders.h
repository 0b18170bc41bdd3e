#pragma once

#include "BoardGeometry.h"

#include <QObject>
#include <QPoint>

class QSlider;
class QWidget;

namespace timetable {

// The two sliders "Начало второй смены" along the board's strips: across the class names,
// how many classes learn in the first shift; down the lesson numbers, how many slots the
// second shift holds back. They follow the scrolling of the cells.
class SecondShiftSliders : public QObject {
    Q_OBJECT
public:
    explicit SecondShiftSliders(QWidget *board);

    // Sizes, ranges and values for a board of `slots` x `classes`; shown only while the second
    // shift is used and there are at least two classes.
    void setShape(const BoardGeometry &geometry, int slots, int classes, bool shown);
    void setValues(int firstShiftClasses, int heldBackSlots);
    // The top-left corner of the cell area in the board widget and its scroll offset.
    void place(QPoint cellsOrigin, QPoint scrolled);

    QSlider *classesSlider() const { return m_classes; }
    QSlider *slotsSlider() const { return m_slots; }

Q_SIGNALS:
    void firstShiftClassesChanged(int classes);
    void heldBackSlotsChanged(int slots);

private:
    QSlider *m_classes;
    QSlider *m_slots;
};

}  // namespace timetable
