/*
 * Asks the current style how much of a list row is left for text, and from that how wide a list
 * must be to show a given string. The width-for-string call measures a 1000-pixel probe row.
 * Whatever the style takes there besides the text is counted as a fixed overhead and added to the
 * string's own advance.
 */
#include "ItemTextWidth.h"

#include <QAbstractItemView>
#include <QStyle>

namespace timetable {

int itemTextWidth(const QAbstractItemView &view, QStyleOptionViewItem option, int rowWidth)
{
    // With a display text set and a row rect given, the style lays out a text area for the
    // measurement.
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("М");
    option.rect = QRect(0, 0, rowWidth, view.fontMetrics().height() + 4);
    const QRect textArea = view.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &view);
    // The style draws the text inside a margin on both sides of its area.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return textArea.width() - 2 * margin;
}

int listWidthShowingWhole(const QAbstractItemView &view, const QStyleOptionViewItem &option, const QString &text)
{
    constexpr int kProbe = 1000;
    // Example: if a 1000-wide row leaves 960 for text, 40 pixels go to what the style places
    // beside the text, whatever the text's length.
    const int besideText = kProbe - itemTextWidth(view, option, kProbe);
    const int scrollBar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    return view.fontMetrics().horizontalAdvance(text) + besideText + 2 * view.frameWidth() + scrollBar;
}

}  // namespace timetable
