/*
 * Shows a one-column table of names in which each item keeps its record id in Qt::UserRole, and
 * reports which row, id and name are selected. showRows refills the table without emitting signals
 * and leaves nothing selected. The width helpers pass the view's own item style option to the
 * shared measuring functions.
 */
#include "NameList.h"

#include "ui/common/ItemTextWidth.h"

#include <QHeaderView>

namespace timetable {

namespace {

constexpr int kRowHeight = 20;

}  // namespace

NameList::NameList(int nameWidth, QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(1);
    setColumnWidth(0, nameWidth);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    // Lowered to 1 so that the header's minimum cannot hold rows taller than kRowHeight.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
}

void NameList::showRows(const StringTable &rows)
{
    // Blocked so that clearing and refilling send no selection or current-item signals to
    // listeners.
    const QSignalBlocker quiet(this);
    clearContents();
    setRowCount(rows.rowCount());
    for (int i = 0; i < rows.rowCount(); ++i) {
        auto *item = new QTableWidgetItem(rows.cell(i, 1));
        // The id travels hidden in UserRole beside the shown name, and selectedId reads it back
        // from there.
        item->setData(Qt::UserRole, rows.cell(i, 0));
        setItem(i, 0, item);
    }
    clearSelection();
    setCurrentItem(nullptr);
}

QStringList NameList::names() const
{
    QStringList shown;
    for (int i = 0; i < rowCount(); ++i)
        shown << item(i, 0)->text();
    return shown;
}

int NameList::selectedRow() const
{
    const QList<QTableWidgetItem *> chosen = selectedItems();
    // With whole-row, single selection over one column, at most one item can be selected, so its
    // row is the answer; the result is -1 when nothing is selected.
    return chosen.isEmpty() ? -1 : chosen.first()->row();
}

std::optional<QString> NameList::selectedId() const
{
    const int row = selectedRow();
    if (row < 0)
        return std::nullopt;
    return item(row, 0)->data(Qt::UserRole).toString();
}

QString NameList::selectedName() const
{
    const int row = selectedRow();
    return row < 0 ? QString() : item(row, 0)->text();
}

QStyleOptionViewItem NameList::rowOption() const
{
    QStyleOptionViewItem option;
    // Filled from the view's own style, font and state, so the measurements match what the list
    // actually draws.
    initViewItemOption(&option);
    return option;
}

int NameList::textWidthInRow(int rowWidth) const
{
    return itemTextWidth(*this, rowOption(), rowWidth);
}

int NameList::widthShowingWhole(const QString &text) const
{
    return listWidthShowingWhole(*this, rowOption(), text);
}

}  // namespace timetable
