#include "Board.h"

#include <algorithm>
#include <stdexcept>

namespace timetable {

Board::Board(QObject *parent) : QObject(parent) {}

const BoardCell &Board::cell(int slot, int klass) const
{
    if (!contains(slot, klass))
        throw std::out_of_range("board cell outside the board");
    return m_cells[std::size_t(slot - 1) * std::size_t(m_classes) + std::size_t(klass - 1)];
}

BoardCell &Board::at(int slot, int klass)
{
    return const_cast<BoardCell &>(static_cast<const Board *>(this)->cell(slot, klass));
}

void Board::touched(int slot, int klass)
{
    if (!m_dirty) {
        m_dirty = true;
        m_dirtyTop = m_dirtyBottom = slot;
        m_dirtyLeft = m_dirtyRight = klass;
    } else {
        m_dirtyTop = std::min(m_dirtyTop, slot);
        m_dirtyBottom = std::max(m_dirtyBottom, slot);
        m_dirtyLeft = std::min(m_dirtyLeft, klass);
        m_dirtyRight = std::max(m_dirtyRight, klass);
    }
    if (m_batchDepth == 0)
        flush();
}

void Board::flush()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    Q_EMIT cellsChanged(m_dirtyTop, m_dirtyLeft, m_dirtyBottom, m_dirtyRight);
}

template <class T>
void Board::assign(int slot, int klass, T BoardCell::*member, const T &value)
{
    BoardCell &c = at(slot, klass);
    if (c.*member == value)
        return;
    c.*member = value;
    touched(slot, klass);
}

void Board::setSubject(int slot, int klass, const QString &text) { assign(slot, klass, &BoardCell::subject, text); }
void Board::setRoom(int slot, int klass, const QString &text) { assign(slot, klass, &BoardCell::room, text); }
void Board::setTeachers(int slot, int klass, const QString &list) { assign(slot, klass, &BoardCell::teachers, list); }
void Board::setFill(int slot, int klass, Argb colour) { assign(slot, klass, &BoardCell::fill, colour); }
void Board::setSubjectColor(int slot, int klass, Argb colour) { assign(slot, klass, &BoardCell::subjectColor, colour); }
void Board::setRoomColor(int slot, int klass, Argb colour) { assign(slot, klass, &BoardCell::roomColor, colour); }
void Board::setSubjectVisible(int slot, int klass, bool visible) { assign(slot, klass, &BoardCell::subjectVisible, visible); }
void Board::setRoomVisible(int slot, int klass, bool visible) { assign(slot, klass, &BoardCell::roomVisible, visible); }

void Board::setGap(int slot, int klass, const QString &text, bool visible)
{
    Batch batch(*this);
    assign(slot, klass, &BoardCell::gapText, text);
    assign(slot, klass, &BoardCell::gapVisible, visible);
}

void Board::lockCell(int slot, int klass)
{
    Batch batch(*this);
    const QString subject = cell(slot, klass).subject;
    assign(slot, klass, &BoardCell::style, kStyleLocked);
    assign(slot, klass, &BoardCell::lockLabel, subject);
    assign(slot, klass, &BoardCell::subjectVisible, false);
}

void Board::unlockCell(int slot, int klass)
{
    Batch batch(*this);
    assign(slot, klass, &BoardCell::style, kStyleFree);
    assign(slot, klass, &BoardCell::subjectVisible, true);
}

void Board::setCell(int slot, int klass, const BoardCell &value)
{
    BoardCell &c = at(slot, klass);
    if (c == value)
        return;
    c = value;
    touched(slot, klass);
}

QString Board::header(int klass) const
{
    return m_headers.value(klass - 1);
}

void Board::setHeader(int klass, const QString &text)
{
    if (klass < 1 || klass > m_classes || m_headers.at(klass - 1) == text)
        return;
    m_headers[klass - 1] = text;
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
    Q_EMIT currentCellChanged(pos.slot, pos.klass);
}

void Board::resize(int slots, int classes)
{
    slots = std::max(0, slots);
    classes = std::max(0, classes);
    const int oldColumns = std::max(0, m_classes);
    std::vector<BoardCell> cells(std::size_t(slots) * std::size_t(classes));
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
    m_dirty = false;
    if (changed)
        Q_EMIT shapeChanged(slots, classes);
}

Board::Batch::Batch(Board &board) : m_board(board)
{
    ++m_board.m_batchDepth;
}

Board::Batch::~Batch()
{
    if (--m_board.m_batchDepth == 0)
        m_board.flush();
}

}  // namespace timetable
