/*
 * Keeps a check list's fixed width fitted to its longest item. fitWidth asks widthShowingWhole for
 * each row's text, using a style option that reserves a check indicator, and clamps the widest
 * result to 140..220. The width is refitted when a model is set, reset, gains rows or changes
 * data, and when the font or style changes.
 */
#include "SubjectLockList.h"

#include "ui/common/ItemTextWidth.h"

#include <QEvent>

#include <algorithm>

namespace timetable {

SubjectLockList::SubjectLockList(QWidget *parent) : QListView(parent)
{
    setFixedWidth(kNarrowest);
}

void SubjectLockList::setModel(QAbstractItemModel *model)
{
    // Only the connections to this view are dropped, so a replaced model no longer triggers
    // refits.
    if (QAbstractItemModel *old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QListView::setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &SubjectLockList::fitWidth);
    connect(model, &QAbstractItemModel::rowsInserted, this, &SubjectLockList::fitWidth);
    connect(model, &QAbstractItemModel::dataChanged, this, &SubjectLockList::fitWidth);
    fitWidth();
}

QStyleOptionViewItem SubjectLockList::rowOption() const
{
    QStyleOptionViewItem option;
    // Every row is described as checked with an indicator, so each measured width keeps the check
    // box's room.
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = Qt::Checked;
    return option;
}

int SubjectLockList::textWidthInRow(int rowWidth) const
{
    return itemTextWidth(*this, rowOption(), rowWidth);
}

int SubjectLockList::widthShowingWhole(const QString &text) const
{
    return listWidthShowingWhole(*this, rowOption(), text);
}

void SubjectLockList::changeEvent(QEvent *event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitWidth();
}

void SubjectLockList::fitWidth()
{
    int width = kNarrowest;
    const QAbstractItemModel *items = model();
    for (int row = 0; items && row < items->rowCount(); ++row)
        width = std::max(width, widthShowingWhole(items->index(row, 0).data().toString()));
    // Rows needing 120 and 190 give 190, and one needing 260 gives 220. An empty list or no model
    // gives 140.
    setFixedWidth(std::min(width, kWidest));
}

}  // namespace timetable
