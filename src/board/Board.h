#pragma once

#include "CellAddress.h"
#include "Palette.h"

#include "model/ArrangementStore.h"

#include <QObject>
#include <QtGlobal>
#include <QStringList>

#include <vector>

namespace timetable {

// Everything one cell of the board shows.
struct BoardCell {
    QString subject;
    QString room;
    QString teachers;                // the cell's teacher list: "", "A" or "A, B"
    FontStyleSet style = kStyleFree;  // bold; bold + strike-out = locked
    QString lockLabel;               // the subject shown over the lock picture
    bool subjectVisible = true;      // the subject box and the cell rectangle
    bool roomVisible = true;
    Argb fill = kWhite;              // marking colour; white = not marked
    Argb subjectColor = kBlack;
    Argb roomColor = kBlack;
    QString gapText;                 // gap marker: "2", "1,3"
    bool gapVisible = false;
    bool teacherUnavailable = false;  // a teacher of the lesson cannot teach in its slot

    bool locked() const { return style == kStyleLocked; }
    bool marked() const { return fill != kWhite; }
    bool operator==(const BoardCell &) const = default;
};

// The timetable being edited: a column per class, a row per lesson slot. The board keeps
// every property of every cell; views only show it and turn the user's actions into calls
// here. Every change is announced, grouped by Board::Batch so that a refresh of the whole
// board is one notification.
class Board : public QObject {
    Q_OBJECT
public:
    explicit Board(QObject *parent = nullptr);

    int slotCount() const { return m_slots; }     // lessonSlots of the last build
    int classCount() const { return m_classes; }  // visibleClasses of the last build; -1 before it
    bool contains(int slot, int classColumn) const
    {
        return slot >= 1 && slot <= m_slots && classColumn >= 1 && classColumn <= m_classes;
    }

    const BoardCell &cell(int slot, int classColumn) const;
    const BoardCell &cell(CellPos pos) const { return cell(pos.slot, pos.classColumn); }

    void setSubject(int slot, int classColumn, const QString &text);
    void setRoom(int slot, int classColumn, const QString &text);
    void setTeachers(int slot, int classColumn, const QString &list);
    void setFill(int slot, int classColumn, Argb colour);
    void setSubjectColor(int slot, int classColumn, Argb colour);
    void setRoomColor(int slot, int classColumn, Argb colour);
    void setGap(int slot, int classColumn, const QString &text, bool visible);
    void setTeacherUnavailable(int slot, int classColumn, bool unavailable);
    void setSubjectVisible(int slot, int classColumn, bool visible);
    void setRoomVisible(int slot, int classColumn, bool visible);
    // The locked look: bold + strike-out, the lock picture and label (with the subject)
    // instead of the subject box.
    void lockCell(int slot, int classColumn);
    // The free look: bold, the subject box shown, the lock picture and label hidden.
    void unlockCell(int slot, int classColumn);
    // Replaces a whole cell (an exchange of two cells, an undo).
    void setCell(int slot, int classColumn, const BoardCell &cell);

    QString header(int classColumn) const;  // the class name as shown
    void setHeader(int classColumn, const QString &text);

    bool rowFrozen(int slot) const;
    void setRowFrozen(int slot, bool frozen);

    QStringList memo() const { return m_memo; }
    void setMemo(const QStringList &lines);

    CellPos currentCell() const { return m_current; }
    void setCurrentCell(CellPos pos);

    // New size with every surviving cell, header and row kept; new cells are empty.
    void resize(int slots, int classes);

    // Groups the changes made while it lives into one cellsChanged notification.
    class Batch {
    public:
        explicit Batch(Board &board);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        Board &m_board;
    };

Q_SIGNALS:
    // Cells of slots firstSlot..lastSlot and classes firstClass..lastClass may have changed.
    void cellsChanged(int firstSlot, int firstClass, int lastSlot, int lastClass);
    void headersChanged();
    void rowsChanged();
    void memoChanged();
    void currentCellChanged(int slot, int classColumn);
    void shapeChanged(int slots, int classes);

private:
    BoardCell &at(int slot, int classColumn);
    void touched(int slot, int classColumn);
    template <class T>
    void assign(int slot, int classColumn, T BoardCell::*member, const T &value);
    void flush();

    int m_slots = 0;
    int m_classes = -1;
    std::vector<BoardCell> m_cells;  // slots x classes, slot-major
    QStringList m_headers;           // [classColumn - 1]
    std::vector<bool> m_frozen;      // [slot - 1]
    QStringList m_memo;
    CellPos m_current{1, 1};

    int m_batchDepth = 0;
    bool m_dirty = false;
    int m_dirtyTop = 0, m_dirtyLeft = 0, m_dirtyBottom = 0, m_dirtyRight = 0;
};

}  // namespace timetable
