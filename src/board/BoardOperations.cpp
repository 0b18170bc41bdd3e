/*
 * Moves the timetable between the Board, the WeekGrid and the reference data. It fits the board's
 * shape and headers to the classes, empties the board, loads one weekday of the grid onto it,
 * writes it back, and checks its texts. Each bulk change of cells runs inside a Board::Batch, so a
 * pass over the whole board reaches the views as one cellsChanged notification. The loops take
 * their bounds from the board's slotCount and classCount, which fitBoardToClasses sets.
 */
#include "BoardOperations.h"

#include "model/TextRules.h"

namespace timetable {

QString shownClassName(const QString &name, bool capitals)
{
    return capitals ? name.toUpper() : name.toLower();
}

void fitBoardToClasses(Board &board, WeekGrid &grid, const ReferenceData &reference,
                 TimetableCounters &counters, bool capitals)
{
    const int classes = reference.classCount();
    board.resize(counters.lessonSlots, classes);
    // The grid keeps row and column 0 for headers, so it is one larger each way: 6 slots and 30
    // classes give a 7 by 31 grid.
    grid.resizeAll(counters.lessonSlots + 1, classes + 1);
    for (int j = 1; j <= classes; ++j)
        board.setHeader(j, shownClassName(reference.className(j - 1), capitals));
    counters.visibleClasses = classes;
    counters.builtLessonSlots = counters.lessonSlots;
}

void clearBoardCells(Board &board)
{
    Board::Batch batch(board);
    for (int i = 1; i <= board.slotCount(); ++i) {
        board.setRowFrozen(i, false);
        for (int j = 1; j <= board.classCount(); ++j)
            board.setCell(i, j, BoardCell());
    }
    board.setMemo({});
}

void fillBoardFromGrid(Board &board, const WeekGrid &grid, int weekday, bool withRooms)
{
    const GridDay &day = grid.day(weekday);
    Board::Batch batch(board);
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            board.setSubjectColor(i, j, kBlack);
            board.setSubject(i, j, day.subjects.cell(i, j));
            board.setRoom(i, j, withRooms ? day.rooms.cell(i, j) : QString());
            board.setTeachers(i, j, QString());
            board.setSubjectVisible(i, j, true);
            board.setRoomVisible(i, j, true);
        }
    }
}

void copyBoardToGrid(Board &board, WeekGrid &grid, int weekday)
{
    GridDay &day = grid.day(weekday);
    Board::Batch batch(board);
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            // The single blank is cleared on the board first, so the next line reads and stores
            // the empty text rather than the blank.
            if (board.cell(i, j).subject == QLatin1String(" "))
                board.setSubject(i, j, QString());
            day.subjects.setCell(i, j, board.cell(i, j).subject);
            day.rooms.setCell(i, j, board.cell(i, j).room);
        }
    }
}

bool boardHasForbiddenCharacters(const Board &board)
{
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            if (hasForbiddenCharacters(board.cell(i, j).subject) || hasForbiddenCharacters(board.cell(i, j).room))
                return true;
        }
    }
    return false;
}

}  // namespace timetable
