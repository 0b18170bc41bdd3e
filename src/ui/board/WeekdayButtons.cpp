/*
 * Paints the whole row of kWeekdays equal-width buttons in one widget. Days are numbered from 1,
 * and the selected day is filled blue. Each day with a positive count gets a red badge straddling
 * its button's lower edge. A left-button release inside a button becomes weekdayClicked(day); no
 * press is tracked. The width is computed once from the name font. setSelected stores and
 * repaints; setCounts does the same but skips the repaint when nothing changed.
 */
#include "WeekdayButtons.h"

#include "ui/common/Fonts.h"

#include "model/NameTables.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace timetable {

WeekdayButtons::WeekdayButtons(QWidget *parent) : QWidget(parent)
{
    // The badges overhang the buttons' lower edge.
    setFixedSize(buttonWidth() * kWeekdays + 1, kButtonHeight + kBadge - 7 + 1);
    setCursor(Qt::PointingHandCursor);
}

QRect WeekdayButtons::buttonRect(int weekday) const
{
    // Day d starts at (d − 1) widths, so the buttons sit edge to edge.
    return {buttonWidth() * (weekday - 1), 0, buttonWidth(), kButtonHeight};
}

void WeekdayButtons::setSelected(int weekday)
{
    m_selected = weekday;
    update();
}

void WeekdayButtons::setCounts(const std::array<int, 7> &counts)
{
    // Equal counts cause no repaint.
    if (counts == m_counts)
        return;
    m_counts = counts;
    update();
}

QFont WeekdayButtons::nameFont()
{
    return calibri(12);
}

int WeekdayButtons::buttonWidth()
{
    // Every name in the same letters; the buttons widen for the longest rather than narrow it.
    static const int width = [] {
        const QFontMetrics metrics(nameFont());
        int widest = 0;
        for (int d = 1; d <= kWeekdays; ++d)
            widest = std::max(widest, metrics.horizontalAdvance(gridWeekdayName(d)));
        return std::max(kNarrowestButton, widest + 2 * kNameMargin);
    }();
    return width;
}

void WeekdayButtons::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int d = 1; d <= kWeekdays; ++d) {
        const QRect box = buttonRect(d);
        const bool chosen = d == m_selected;
        painter.setPen(QColor::fromRgba(0xFF7A7A7A));
        painter.setBrush(QColor::fromRgba(chosen ? 0xFF0061B0 : 0xFFE0E0E0));
        // Inset by half a pixel so the 1-pixel border falls on whole pixels inside the box.
        painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(chosen ? Qt::white : Qt::black);
        painter.setFont(nameFont());
        painter.drawText(box, Qt::AlignCenter, gridWeekdayName(d));
    }
    // Badges are painted after all the buttons, so no button fill covers them.
    for (int d = 1; d <= kWeekdays; ++d) {
        if (m_counts[std::size_t(d - 1)] <= 0)
            continue;
        const QRect box = buttonRect(d);
        // Centred on the button, with its top 7 pixels above the button's bottom: y 23..40 for a
        // 30-pixel button.
        const QRectF badge(box.x() + box.width() / 2.0 - kBadge / 2.0, box.height() - 7, kBadge, kBadge);
        painter.setFont(calibri(10));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(0xFFFF0000));
        painter.drawEllipse(badge);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, QString::number(m_counts[std::size_t(d - 1)]));
    }
}

void WeekdayButtons::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int d = 1; d <= kWeekdays; ++d) {
        // Releases below y 30, such as on the overhanging part of a badge, match no button and
        // emit nothing.
        if (buttonRect(d).contains(event->position().toPoint())) {
            Q_EMIT weekdayClicked(d);
            return;
        }
    }
}

}  // namespace timetable
