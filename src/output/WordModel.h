#pragma once

#include <QList>
#include <QString>

namespace timetable {

// One cell of a Word table as the export fills it.
struct WordCell {
    QString text;      // CR LF starts a new paragraph
    bool bold = false;
    int fontSize = 0;  // points; 0 = the table's size
    bool upward = false;
    int columnSpan = 1;          // cells merged across from here
    bool mergedAcross = false;   // covered by a cell to its left
    bool mergeDownStart = false; // the first of cells merged down
    bool mergedDown = false;     // covered by a cell above
};

// A table made with all its rows and columns at once; merging makes one cell of a run of cells.
class WordTable {
public:
    WordTable(int rows, int columns, int fontSize);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int fontSize() const { return m_fontSize; }
    WordCell &cell(int row, int column);
    const WordCell &cell(int row, int column) const;
    void write(int row, int column, const QString &text, bool bold, int fontSize = 0);
    void mergeAcross(int row, int firstColumn, int lastColumn);
    void mergeDown(int column, int firstRow, int lastRow);

private:
    int m_rows;
    int m_columns;
    int m_fontSize;
    QList<WordCell> m_cells;
    WordCell m_outside;
};

// A document of tables in "Times New Roman", left and right margins of 20 points, with two
// empty paragraphs between tables.
struct WordDocumentModel {
    bool portrait = true;
    QList<WordTable> tables;
};

}  // namespace timetable
