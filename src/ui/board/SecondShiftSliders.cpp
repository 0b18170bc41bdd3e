/*
 * Builds the two second-shift sliders as styled, unfocusable children of the board widget, one
 * across the class strip and one down the lesson-number strip, and passes their value changes on
 * as firstShiftClassesChanged and heldBackSlotsChanged. Both start hidden: setShape shows or hides
 * them and sets their ranges and lengths, setValues puts the board's values in, and place moves
 * them after each scroll or resize. setShape and setValues block the sliders' signals, so values
 * set from code are not sent back out as user changes.
 */
#include "SecondShiftSliders.h"

#include <QSignalBlocker>
#include <QSlider>

namespace timetable {

namespace {

constexpr int kThickness = 12;

QSlider *slider(Qt::Orientation orientation, QWidget *parent)
{
    auto *s = new QSlider(orientation, parent);
    s->setToolTip(QStringLiteral("Начало второй смены"));
    // A click on the groove moves the handle by one column or one slot.
    s->setPageStep(1);
    s->setFocusPolicy(Qt::NoFocus);
    s->setStyleSheet(QStringLiteral(
        "QSlider::groove { background: rgba(0, 97, 176, 60); border-radius: 1px; }"
        "QSlider::groove:horizontal { height: 2px; } QSlider::groove:vertical { width: 2px; }"
        "QSlider::handle { background: #0061B0; border-radius: 5px; width: 10px; height: 10px; margin: -4px; }"));
    s->hide();
    return s;
}

}  // namespace

SecondShiftSliders::SecondShiftSliders(QWidget *board) : QObject(board)
{
    m_classes = slider(Qt::Horizontal, board);
    m_slots = slider(Qt::Vertical, board);
    m_slots->setInvertedAppearance(true);  // 0 at the top, as the slots count downwards
    connect(m_classes, &QSlider::valueChanged, this, &SecondShiftSliders::firstShiftClassesChanged);
    connect(m_slots, &QSlider::valueChanged, this, &SecondShiftSliders::heldBackSlotsChanged);
}

void SecondShiftSliders::setShape(const BoardGeometry &geometry, int slots, int classes, bool shown)
{
    // When hidden, the early return leaves the old range and size as they were.
    const bool visible = shown && classes > 1 && slots > 1;
    m_classes->setVisible(visible);
    m_slots->setVisible(visible);
    if (!visible)
        return;
    const QSignalBlocker quietClasses(m_classes);
    const QSignalBlocker quietSlots(m_slots);
    m_classes->setRange(0, classes - 1);
    // The length is (classes − 1) column pitches of columnWidth + 5, plus classes / 2 and the
    // thickness; for example, width 60 and 5 classes give 65·4 + 2 + 12 = 274 pixels.
    m_classes->resize((geometry.columnWidth + 5) * (classes - 1) + classes / 2 + kThickness, kThickness);
    m_slots->setRange(0, slots - 1);
    // The same count down the rows: (slots − 1) row heights, plus slots / 2 and the thickness.
    m_slots->resize(kThickness, BoardGeometry::kRowHeight * (slots - 1) + slots / 2 + kThickness);
}

void SecondShiftSliders::setValues(int firstShiftClasses, int heldBackSlots)
{
    const QSignalBlocker quietClasses(m_classes);
    const QSignalBlocker quietSlots(m_slots);
    m_classes->setValue(firstShiftClasses);
    m_slots->setValue(heldBackSlots);
}

void SecondShiftSliders::place(QPoint cellsOrigin, QPoint scrolled)
{
    // Value v puts the handle on the boundary after column v (and after slot v): the first
    // boundary lies in the 5-pixel gap before the first column and row.
    constexpr int firstBoundary = 2;
    // The handle's centre sits on the first boundary (origin + 2 − 6), minus the horizontal
    // scroll, in the header strip above the cells.
    m_classes->move(cellsOrigin.x() + firstBoundary - kThickness / 2 - scrolled.x(),
                    cellsOrigin.y() - BoardGeometry::kHeaderStripHeight);
    // The vertical slider stands just left of the cells with a 1-pixel gap, and follows the
    // vertical scroll.
    m_slots->move(cellsOrigin.x() - kThickness - 1, cellsOrigin.y() + firstBoundary - kThickness / 2 - scrolled.y());
    m_classes->raise();
    m_slots->raise();
}

}  // namespace timetable
