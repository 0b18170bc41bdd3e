#pragma once

#include "board/CellAddress.h"
#include "model/TextRules.h"

#include <QLineEdit>
#include <QSet>

namespace timetable {

// The text box the user types into: it stands over the subject or room box of one cell.
// Keys it does not use (Up, Down, the function keys) are kept from the scrolling board;
// the release of every key typed into it, and the mouse presses, moves and releases that drag
// a lesson, are handed to the board view. Undo and redo are the window's, not the box's.
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit CellEditor(QWidget *parent);

    static constexpr int kSubjectLength = kLongestTypedSubject;
    static constexpr int kRoomLength = kLongestTypedRoom;

    void attach(CellPos cell, bool roomBox);
    CellPos cell() const { return m_cell; }
    bool roomBox() const { return m_roomBox; }

Q_SIGNALS:
    void keyReleased(int key);
    void pressed(QMouseEvent *event);
    void moved(QMouseEvent *event);
    void released(QMouseEvent *event);
    void doubleClicked();
    void menuRequested(const QPoint &globalPos);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    static bool isModifierKey(int key);

    QSet<int> m_keysDown;  // pressed here and not yet released
    CellPos m_cell;
    bool m_roomBox = false;
    bool m_dragging = false;
};

}  // namespace timetable
