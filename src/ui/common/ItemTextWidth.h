#pragma once

#include <QString>
#include <QStyleOptionViewItem>

class QAbstractItemView;

namespace timetable {

// How the style lays out a row of a list whose items look like `option`: the width left for
// the text in a row as wide as `rowWidth`.
int itemTextWidth(const QAbstractItemView &view, QStyleOptionViewItem option, int rowWidth);

// The width a one-column list needs to show `text` whole in its rows, with room for its frame
// and the vertical scroll bar.
int listWidthShowingWhole(const QAbstractItemView &view, const QStyleOptionViewItem &option, const QString &text);

}  // namespace timetable
