#include "SubjectLockList.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace timetable {

SubjectLockList::SubjectLockList(QWidget *parent) : QListView(parent)
{
    setFixedWidth(kNarrowest);
}

void SubjectLockList::setModel(QAbstractItemModel *model)
{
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

int SubjectLockList::textWidthInRow(int rowWidth) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = Qt::Checked;
    option.text = QStringLiteral("М");
    option.rect = QRect(0, 0, rowWidth, fontMetrics().height() + 4);
    const QRect textArea = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    // The style draws the text inside a margin on both sides of its area.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return textArea.width() - 2 * margin;
}

int SubjectLockList::widthShowingWhole(const QString &text) const
{
    constexpr int kProbe = 1000;
    const int besideText = kProbe - textWidthInRow(kProbe);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return fontMetrics().horizontalAdvance(text) + besideText + 2 * frameWidth() + scrollBar;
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
    setFixedWidth(std::min(width, kWidest));
}

}  // namespace timetable
