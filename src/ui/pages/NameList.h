#pragma once

#include "model/StringTable.h"

#include <QTableWidget>

#include <optional>

namespace timetable {

// A list of names, each with the record id it stands for: one column as wide as the list (at
// least nameWidth), no headers, whole rows chosen one at a time, nothing typed into it.
class NameList : public QTableWidget {
    Q_OBJECT
public:
    NameList(int nameWidth, QWidget *parent = nullptr);

    // The rows [i][0] id, [i][1] name, in their order; nothing selected afterwards.
    void showRows(const StringTable &rows);
    QStringList names() const;
    // The id and name of the selected row; none without a selection.
    std::optional<QString> selectedId() const;
    QString selectedName() const;
    int selectedRow() const;

    // The width of the text area of a row as wide as `rowWidth`.
    int textWidthInRow(int rowWidth) const;
    // The list's width that shows `text` whole, with room for the vertical scroll bar.
    int widthShowingWhole(const QString &text) const;

private:
    QStyleOptionViewItem rowOption() const;
};

}  // namespace timetable
