#include "BoardOperations.h"

#include "model/TextRules.h"

namespace timetable {

QString NamKlass(const QString &name, bool capitals)
{
    return capitals ? name.toUpper() : name.toLower();
}

void KlassCreate(Board &board, WeekGrid &grid, const ReferenceData &reference,
                 TimetableCounters &counters, bool capitals)
{
    const int classes = reference.classCount();
    board.resize(counters.max_ur, classes);
    grid.resizeAll(counters.max_ur + 1, classes + 1);
    for (int j = 1; j <= classes; ++j)
        board.setHeader(j, NamKlass(reference.className(j - 1), capitals));
    counters.klassvis = classes;
    counters.max_ur_staroe = counters.max_ur;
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

void fillBoardFromGrid(Board &board, const WeekGrid &grid, int den, bool withRooms)
{
    const TSetkaMas &day = grid.Setka(den);
    Board::Batch batch(board);
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            board.setSubjectColor(i, j, kBlack);
            board.setSubject(i, j, day.SetkaMasUr.cell(i, j));
            board.setRoom(i, j, withRooms ? day.SetkaMasKab.cell(i, j) : QString());
            board.setTeachers(i, j, QString());
            board.setSubjectVisible(i, j, true);
            board.setRoomVisible(i, j, true);
        }
    }
}

void copyBoardToGrid(Board &board, WeekGrid &grid, int den)
{
    TSetkaMas &day = grid.Setka(den);
    Board::Batch batch(board);
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            if (board.cell(i, j).subject == QLatin1String(" "))
                board.setSubject(i, j, QString());
            day.SetkaMasUr.setCell(i, j, board.cell(i, j).subject);
            day.SetkaMasKab.setCell(i, j, board.cell(i, j).room);
        }
    }
}

bool boardHasForbiddenCharacters(const Board &board)
{
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            if (ZapretSimv(board.cell(i, j).subject) || ZapretSimv(board.cell(i, j).room))
                return true;
        }
    }
    return false;
}

}  // namespace timetable
