#include "CellEditor.h"

#include "ui/common/HistoryKeys.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace timetable {

CellEditor::CellEditor(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    leaveHistoryKeysToWindow(*this);
    hide();
}

void CellEditor::attach(CellPos cell, bool roomBox)
{
    m_cell = cell;
    m_roomBox = roomBox;
    setMaxLength(roomBox ? kRoomLength : kSubjectLength);
}

void CellEditor::keyPressEvent(QKeyEvent *event)
{
    m_keysDown.insert(event->key());
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_F4:
    case Qt::Key_F5:
    case Qt::Key_F8:
    case Qt::Key_F9:
        // Their work is done on release; the board around must not scroll on them.
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CellEditor::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    // Only a key typed here is the box's: the release of a shortcut's key (Ctrl+Z taken by
    // the window) or of a modifier alone edits nothing.
    const bool typedHere = m_keysDown.remove(event->key());
    if (typedHere && !isModifierKey(event->key()))
        Q_EMIT keyReleased(event->key());
}

bool CellEditor::isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return true;
    default:
        return false;
    }
}

void CellEditor::mousePressEvent(QMouseEvent *event)
{
    m_dragging = event->button() == Qt::LeftButton;
    Q_EMIT pressed(event);
    QLineEdit::mousePressEvent(event);
}

void CellEditor::mouseMoveEvent(QMouseEvent *event)
{
    // A press and move drags the lesson; the text is not selected meanwhile.
    if (m_dragging) {
        Q_EMIT moved(event);
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void CellEditor::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging) {
        m_dragging = false;
        Q_EMIT released(event);
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CellEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT doubleClicked();
}

void CellEditor::contextMenuEvent(QContextMenuEvent *event)
{
    // Room boxes have no menu at all; subject boxes show the board's menu.
    event->accept();
    if (!m_roomBox)
        Q_EMIT menuRequested(event->globalPos());
}

}  // namespace timetable
