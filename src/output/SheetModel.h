#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace timetable {

// How a worksheet cell is formatted; a write adds to what the cell already has.
struct CellLook {
    bool bold = false;
    bool centred = false;
    bool upward = false;    // text turned by 90 degrees to read upward
    bool bordered = false;  // a thin line on every side
};

struct SheetCell {
    QString text;
    bool number = false;  // the text is a whole number and is stored as one
    CellLook look;
};

struct CellRange {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;
};

// One worksheet as the export lays it out, rows and columns from 1, before it becomes a file.
class SheetModel {
public:
    explicit SheetModel(QString name = QString()) : m_name(std::move(name)) {}

    QString name() const { return m_name; }

    void write(int row, int column, const QString &text, CellLook look = {});
    void writeNumber(int row, int column, int number, CellLook look = {});
    void format(int row, int column, CellLook look);
    void merge(const CellRange &range);
    // A thin line on every side of every cell of the range, inner lines included.
    void border(const CellRange &range);
    void setRowHeight(int row, double points) { m_rowHeights[row] = points; }
    // Rows first..last printed again at the top of every page; none unless set.
    void setTitleRows(int first, int last) { m_titleRows = {first, last}; }
    QPair<int, int> titleRows() const { return m_titleRows; }

    const QMap<QPair<int, int>, SheetCell> &cells() const { return m_cells; }
    const QList<CellRange> &merges() const { return m_merges; }
    const QMap<int, double> &rowHeights() const { return m_rowHeights; }
    SheetCell cell(int row, int column) const { return m_cells.value({row, column}); }

private:
    QString m_name;
    QMap<QPair<int, int>, SheetCell> m_cells;
    QList<CellRange> m_merges;
    QMap<int, double> m_rowHeights;
    QPair<int, int> m_titleRows{0, 0};
};

}  // namespace timetable
