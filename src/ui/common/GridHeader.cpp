/*
 * A horizontal header that paints every section itself: a fixed-height filled cell with white
 * lines on its bottom and right edges, and the model's header text centred. Sections can't be
 * resized or clicked, and highlighting is off.
 */
#include "GridHeader.h"

#include "Fonts.h"

#include <QPainter>

namespace timetable {

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
    setFixedHeight(kHeight);
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The state is saved and restored because the view goes on to paint other sections with the
    // same painter.
    painter->save();
    painter->fillRect(rect, QColor::fromRgba(kFill));
    painter->setPen(QColor(Qt::white));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->setPen(QColor::fromRgba(kText));
    painter->setFont(calibri(12));
    const QString text = model()->headerData(logicalIndex, Qt::Horizontal).toString();
    // The 4-pixel left inset moves the centred text slightly right of the cell's middle.
    painter->drawText(rect.adjusted(4, 0, 0, 0), Qt::AlignCenter, text);
    painter->restore();
}

}  // namespace timetable
