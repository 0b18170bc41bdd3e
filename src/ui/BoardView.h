#pragma once

#include "BoardGeometry.h"

#include "board/Board.h"

#include <QAbstractScrollArea>

namespace timetable {

class BoardStrip;

// Shows the board model: the class names across the top, freeze padlocks and lesson numbers
// down the left, and the cells with their subject, room, marking, lock look and gap markers,
// the frame of the current cell and the day memo. Both strips follow the scrolling of the
// cells. Only what the model reports as changed is repainted.
class BoardView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit BoardView(Board &board, QWidget *parent = nullptr);
    ~BoardView() override;

    // Column width from the slider "Ширина колонок", 55..80.
    void setColumnWidth(int width);
    int columnWidth() const { return m_geometry.columnWidth; }
    const BoardGeometry &geometry() const { return m_geometry; }

    // The day memo is shown on the timetable page only; the frame only with a class.
    void setMemoVisible(bool visible);
    bool memoVisible() const { return m_memoVisible; }

    // The cell under a point of the viewport, if any.
    std::optional<CellPos> cellAt(const QPoint &viewportPoint) const;
    // The viewport rectangle of a cell's subject and room boxes.
    QRect cellRect(int slot, int klass) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class BoardStrip;
    void relayout();
    void cellsChanged(int firstSlot, int firstClass, int lastSlot, int lastClass);
    void paintCell(QPainter &painter, int slot, int klass) const;
    void paintHeader(QPainter &painter) const;
    void paintNumbers(QPainter &painter) const;
    QPoint offset() const;

    Board &m_board;
    BoardGeometry m_geometry;
    bool m_memoVisible = true;
    BoardStrip *m_header = nullptr;
    BoardStrip *m_numbers = nullptr;
};

}  // namespace timetable
