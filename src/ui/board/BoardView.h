#pragma once

#include "BoardGeometry.h"

#include "board/Board.h"

#include <QAbstractScrollArea>

#include <map>
#include <optional>

class QPlainTextEdit;

namespace timetable {

class BoardStrip;
class CellEditor;
class SecondShiftSliders;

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
    QRect cellRect(int slot, int classColumn) const;
    // The rectangle of one box in the view's own coordinates (strips included).
    QRect boxRectInView(CellPos cell, bool roomBox) const;
    // Which box of which cell is under a viewport point; a locked cell's subject box is its
    // lock picture.
    struct BoxHit {
        CellPos cell;
        bool roomBox = false;
        bool lockPicture = false;
    };
    std::optional<BoxHit> boxAt(const QPoint &viewportPoint) const;

    // The text box the user types into, put over a box of a cell with its text and the caret
    // after it, and given the keyboard focus.
    void focusBox(CellPos cell, bool roomBox);
    CellEditor *editor() const { return m_editor; }
    // The day memo under the board, typed into as a text box; its lines are the board's memo.
    QPlainTextEdit *memoEditor() const { return m_memo; }
    // The strip of freeze padlocks and lesson numbers.
    QWidget *numberStrip() const;
    // The sliders of the second shift's start, shown while the second shift is used.
    SecondShiftSliders *secondShiftSliders() const { return m_shiftSliders; }
    void setSecondShiftShown(bool shown);

    // A lesson can be dragged only while no arrangement runs and no exchange is pending.
    void setDragEnabled(bool enabled) { m_dragEnabled = enabled; }
    // A cell drawn away from its row by dy pixels: the dragged lesson and the one gliding.
    void setCellOffset(CellPos cell, int dy);
    void clearCellOffsets();
    int cellOffset(CellPos cell) const;

    // The callout "Всего N" above a cell; none hides it.
    void setCallout(std::optional<CellPos> cell, const QString &text);
    bool calloutVisible() const { return m_callout.has_value(); }

Q_SIGNALS:
    void boxClicked(CellPos cell, bool roomBox);
    void lockPictureClicked(CellPos cell);
    void boxDoubleClicked(CellPos cell, bool roomBox);
    void roomBoxReleased(CellPos cell);
    void boxKeyReleased(CellPos cell, bool roomBox, int key);
    void boxTextEdited(CellPos cell, bool roomBox, const QString &text);
    // A lesson let go after a drag, with its subject box's top in board pixels.
    void lessonDropped(CellPos cell, double boxY);
    // onLockPicture: opened on a locked cell's padlock rather than on a subject box.
    void menuRequested(CellPos cell, const QPoint &globalPos, bool onLockPicture);
    void freezeClicked(int slot);
    // A line typed or pasted into the day memo was longer than a memo line may be and was cut.
    void memoLinesCut();
    // The cells were scrolled or the pointer moved over them: the pick lists and the
    // callout close.
    void scrolled();
    void pointerMovedOverCells();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class BoardStrip;
    void relayout();
    void cellsChanged(int firstSlot, int firstClass, int lastSlot, int lastClass);
    void paintCell(QPainter &painter, int slot, int classColumn, bool withGap = true) const;
    void paintCallout(QPainter &painter) const;
    void placeEditor();
    void placeMemo();
    // The memo box shows the board's memo; a change of its number of lines moves what is under it.
    void syncMemoText();
    void syncEditorText();
    // The lesson drag: pressed on a subject box, moved, let go.
    void dragPress(CellPos cell, const QMouseEvent &event);
    void dragMove(const QMouseEvent &event);
    void dragRelease();
    void freezeIconPressed(const QPoint &stripPoint);
    void paintHeader(QPainter &painter) const;
    void paintNumbers(QPainter &painter) const;
    QPoint offset() const;

    Board &m_board;
    BoardGeometry m_geometry;
    QPlainTextEdit *m_memo = nullptr;
    bool m_memoVisible = true;
    BoardStrip *m_header = nullptr;
    BoardStrip *m_numbers = nullptr;
    CellEditor *m_editor = nullptr;
    SecondShiftSliders *m_shiftSliders = nullptr;
    bool m_secondShiftShown = false;
    std::map<std::pair<int, int>, int> m_offsets;
    struct Drag {
        CellPos cell;
        QPointF start;  // global pointer position at the press
    };
    std::optional<Drag> m_drag;
    bool m_dragEnabled = true;
    bool m_lastPressRight = false;
    std::optional<CellPos> m_callout;
    QString m_calloutText;
};

}  // namespace timetable
