#pragma once

#include "model/StringTable.h"

#include <QTableWidget>

#include <optional>

namespace timetable {

// A list of names, each with the record id it stands for: one column, no headers, whole
// rows chosen one at a time, nothing typed into it.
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
};

}  // namespace timetable
