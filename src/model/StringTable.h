#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace timetable {

// A two-dimensional table of texts, rows and columns from 0. Every value read from the
// database is held as text, numbers included. Reads outside the table give empty text,
// so a short row behaves like a row of empty cells.
class StringTable {
public:
    StringTable() = default;
    StringTable(int rows, int columns);

    int rowCount() const { return int(m_rows.size()); }
    int columnCount(int row) const;

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &value);

    const QStringList &row(int row) const { return m_rows.at(row); }
    void appendRow(QStringList row) { m_rows.append(std::move(row)); }
    void clear() { m_rows.clear(); }

    // New size with every cell inside both sizes kept; new cells are empty.
    void resize(int rows, int columns);

    bool operator==(const StringTable &other) const = default;

private:
    QList<QStringList> m_rows;
};

}  // namespace timetable
