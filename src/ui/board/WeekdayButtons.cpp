#include "WeekdayButtons.h"

#include "ui/common/Fonts.h"

#include "model/NameTables.h"

#include <QMouseEvent>
#include <QPainter>

namespace timetable {

WeekdayButtons::WeekdayButtons(QWidget *parent) : QWidget(parent)
{
    // The badges overhang the buttons' lower edge.
    setFixedSize(kButtonWidth * kWeekdays + 1, kButtonHeight + kBadge - 7 + 1);
    setCursor(Qt::PointingHandCursor);
}

QRect WeekdayButtons::buttonRect(int weekday) const
{
    return {kButtonWidth * (weekday - 1), 0, kButtonWidth, kButtonHeight};
}

void WeekdayButtons::setSelected(int weekday)
{
    m_selected = weekday;
    update();
}

void WeekdayButtons::setCounts(const std::array<int, 7> &counts)
{
    if (counts == m_counts)
        return;
    m_counts = counts;
    update();
}

namespace {

constexpr int kStretches[] = {100, QFont::SemiCondensed, QFont::Condensed};

bool nameFits(const QString &name, const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(name) <= WeekdayButtons::kButtonWidth - 6;
}

// The name in the first width of letters that fits, or the narrowest.
QFont narrowedToFit(const QString &name, QFont font)
{
    for (const int stretch : kStretches) {
        font.setStretch(stretch);
        if (nameFits(name, font))
            break;
    }
    return font;
}

// The largest size at which every name fits, in narrower letters where needed.
int commonNameSize()
{
    for (int size = 12; size > 8; --size) {
        bool all = true;
        for (int d = 1; d <= kWeekdays && all; ++d)
            all = nameFits(gridWeekdayName(d), narrowedToFit(gridWeekdayName(d), calibri(size)));
        if (all)
            return size;
    }
    return 8;
}

}  // namespace

QFont WeekdayButtons::nameFont(int weekday)
{
    static const int size = commonNameSize();
    return narrowedToFit(gridWeekdayName(weekday), calibri(size));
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
        painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(chosen ? Qt::white : Qt::black);
        painter.setFont(nameFont(d));
        painter.drawText(box, Qt::AlignCenter, gridWeekdayName(d));
    }
    for (int d = 1; d <= kWeekdays; ++d) {
        if (m_counts[std::size_t(d - 1)] <= 0)
            continue;
        const QRect box = buttonRect(d);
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
        if (buttonRect(d).contains(event->position().toPoint())) {
            Q_EMIT weekdayClicked(d);
            return;
        }
    }
}

}  // namespace timetable
