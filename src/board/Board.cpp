/*
 * Holds the grid the user sees, slots by class columns, both counted from 1, plus column headers,
 * frozen rows, a memo and the current cell. Each cell setter changes one field through assign,
 * which does nothing on an equal value and otherwise grows a dirty rectangle. That rectangle is
 * announced in one cellsChanged signal, at once, or when the outermost Batch ends if one is open,
 * so multi-field changes emit once. resize rebuilds the grid keeping the overlapping cells.
 */
#include "Board.h"

#include <algorithm>
#include <stdexcept>

namespace timetable {

Board::Board(QObject *parent) : QObject(parent) {}

const BoardCell &Board::cell(int slot, int classColumn) const
{
    // Out-of-range positions throw rather than index the vector.
    if (!contains(slot, classColumn))
        throw std::out_of_range("board cell outside the board");
    // Row-major by slot: slot 2, column 3 on a five-column board is index 1 * 5 + 2 = 7.
    return m_cells[std::size_t(slot - 1) * std::size_t(m_classes) + std::size_t(classColumn - 1)];
}

BoardCell &Board::at(int slot, int classColumn)
{
    // Reuses the bounds check of the const accessor; the board itself is non-const here.
    return const_cast<BoardCell &>(static_cast<const Board *>(this)->cell(slot, classColumn));
}

void Board::touched(int slot, int classColumn)
{
    // The rectangle covers every touched cell: touching (2,3) and then (5,1) gives top 2, left 1,
    // bottom 5, right 3.
    if (!m_dirty) {
        m_dirty = true;
        m_dirtyTop = m_dirtyBottom = slot;
        m_dirtyLeft = m_dirtyRight = classColumn;
    } else {
        m_dirtyTop = std::min(m_dirtyTop, slot);
        m_dirtyBottom = std::max(m_dirtyBottom, slot);
        m_dirtyLeft = std::min(m_dirtyLeft, classColumn);
        m_dirtyRight = std::max(m_dirtyRight, classColumn);
    }
    if (m_batchDepth == 0)
        flush();
}

void Board::flush()
{
    if (!m_dirty)
        return;
    // Cleared before emitting, so changes made by receivers start a new rectangle.
    m_dirty = false;
    Q_EMIT cellsChanged(m_dirtyTop, m_dirtyLeft, m_dirtyBottom, m_dirtyRight);
}

template <class T>
void Board::assign(int slot, int classColumn, T BoardCell::*member, const T &value)
{
    BoardCell &c = at(slot, classColumn);
    // Equal values neither mark the cell nor emit.
    if (c.*member == value)
        return;
    c.*member = value;
    touched(slot, classColumn);
}

void Board::setSubject(int slot, int classColumn, const QString &text) { assign(slot, classColumn, &BoardCell::subject, text); }
void Board::setRoom(int slot, int classColumn, const QString &text) { assign(slot, classColumn, &BoardCell::room, text); }
void Board::setTeachers(int slot, int classColumn, const QString &list) { assign(slot, classColumn, &BoardCell::teachers, list); }
void Board::setFill(int slot, int classColumn, Argb colour) { assign(slot, classColumn, &BoardCell::fill, colour); }
void Board::setSubjectColor(int slot, int classColumn, Argb colour) { assign(slot, classColumn, &BoardCell::subjectColor, colour); }
void Board::setRoomColor(int slot, int classColumn, Argb colour) { assign(slot, classColumn, &BoardCell::roomColor, colour); }
void Board::setTeacherUnavailable(int slot, int classColumn, bool unavailable)
{
    assign(slot, classColumn, &BoardCell::teacherUnavailable, unavailable);
}
void Board::setSubjectVisible(int slot, int classColumn, bool visible) { assign(slot, classColumn, &BoardCell::subjectVisible, visible); }
void Board::setRoomVisible(int slot, int classColumn, bool visible) { assign(slot, classColumn, &BoardCell::roomVisible, visible); }

void Board::setGap(int slot, int classColumn, const QString &text, bool visible)
{
    // Both fields change under one batch, so the pair emits a single cellsChanged.
    Batch batch(*this);
    assign(slot, classColumn, &BoardCell::gapText, text);
    assign(slot, classColumn, &BoardCell::gapVisible, visible);
}

void Board::lockCell(int slot, int classColumn)
{
    Batch batch(*this);
    // Copied before the changes below, and kept as the lock label while the subject text is
    // hidden. Unlocking leaves the label as it is.
    const QString subject = cell(slot, classColumn).subject;
    assign(slot, classColumn, &BoardCell::style, kStyleLocked);
    assign(slot, classColumn, &BoardCell::lockLabel, subject);
    assign(slot, classColumn, &BoardCell::subjectVisible, false);
}

void Board::unlockCell(int slot, int classColumn)
{
    Batch batch(*this);
    assign(slot, classColumn, &BoardCell::style, kStyleFree);
    assign(slot, classColumn, &BoardCell::subjectVisible, true);
}

void Board::setCell(int slot, int classColumn, const BoardCell &value)
{
    BoardCell &c = at(slot, classColumn);
    if (c == value)
        return;
    c = value;
    touched(slot, classColumn);
}

QString Board::header(int classColumn) const
{
    // Out-of-range columns give an empty string rather than throwing.
    return m_headers.value(classColumn - 1);
}

void Board::setHeader(int classColumn, const QString &text)
{
    // Out-of-range columns and unchanged text are ignored without a signal.
    if (classColumn < 1 || classColumn > m_classes || m_headers.at(classColumn - 1) == text)
        return;
    m_headers[classColumn - 1] = text;
    Q_EMIT headersChanged();
}

bool Board::rowFrozen(int slot) const
{
    return slot >= 1 && slot <= m_slots && m_frozen[std::size_t(slot - 1)];
}

void Board::setRowFrozen(int slot, bool frozen)
{
    if (slot < 1 || slot > m_slots || m_frozen[std::size_t(slot - 1)] == frozen)
        return;
    m_frozen[std::size_t(slot - 1)] = frozen;
    Q_EMIT rowsChanged();
}

void Board::setMemo(const QStringList &lines)
{
    if (m_memo == lines)
        return;
    m_memo = lines;
    Q_EMIT memoChanged();
}

void Board::setCurrentCell(CellPos pos)
{
    if (m_current == pos)
        return;
    m_current = pos;
    Q_EMIT currentCellChanged(pos.slot, pos.classColumn);
}

void Board::resize(int slots, int classes)
{
    // Negative sizes become 0.
    slots = std::max(0, slots);
    classes = std::max(0, classes);
    const int oldColumns = std::max(0, m_classes);
    std::vector<BoardCell> cells(std::size_t(slots) * std::size_t(classes));
    // Copies through cell() while m_slots and m_classes still hold the old size, so old indexes
    // stay right; they must be updated only after this.
    for (int i = 1; i <= std::min(slots, m_slots); ++i) {
        for (int j = 1; j <= std::min(classes, oldColumns); ++j)
            cells[std::size_t(i - 1) * std::size_t(classes) + std::size_t(j - 1)] = cell(i, j);
    }
    m_cells = std::move(cells);
    m_frozen.resize(std::size_t(slots), false);
    m_headers.resize(classes);
    const bool changed = slots != m_slots || classes != m_classes;
    m_slots = slots;
    m_classes = classes;
    // A pending rectangle refers to the old shape, so it is dropped; only shapeChanged is emitted,
    // and only when the size differs.
    m_dirty = false;
    if (changed)
        Q_EMIT shapeChanged(slots, classes);
}

Board::Batch::Batch(Board &board) : m_board(board)
{
    // Batches nest; the depth stops touched from flushing until the outermost batch ends.
    ++m_board.m_batchDepth;
}

Board::Batch::~Batch()
{
    // Only the outermost batch flushes, emitting one signal for everything changed inside.
    if (--m_board.m_batchDepth == 0)
        m_board.flush();
}

}  // namespace timetable
