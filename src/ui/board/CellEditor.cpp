#include "CellEditor.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace timetable {

CellEditor::CellEditor(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    hide();
}

void CellEditor::attach(CellPos cell, bool roomBox)
{
    m_cell = cell;
    m_roomBox = roomBox;
    setMaxLength(roomBox ? kRoomLength : kSubjectLength);
}

bool CellEditor::event(QEvent *event)
{
    // Undo and redo are the board's, not this box's own: the window's shortcuts take them.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
            || key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CellEditor::keyPressEvent(QKeyEvent *event)
{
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
    if (!event->isAutoRepeat())
        Q_EMIT keyReleased(event->key());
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
