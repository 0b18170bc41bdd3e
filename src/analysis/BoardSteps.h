#pragma once

#include "BoardContext.h"

#include <QString>

namespace timetable {

// Gathers what one action of the user changes on the board into one step that can be undone.
// Steps may nest; only the outermost one counts. A typing key merges the steps typed one after
// the other into the same box into one.
class BoardStepRecorder {
public:
    virtual ~BoardStepRecorder() = default;
    virtual void beginStep(const QString &name, const QString &typingKey) = 0;
    virtual void endStep() = 0;
};

// One action of the user for as long as it lives. Without a recorder (work without a window)
// it does nothing.
class BoardStep {
public:
    BoardStep(BoardContext &ctx, const QString &name, const QString &typingKey = QString())
        : m_recorder(ctx.steps)
    {
        if (m_recorder)
            m_recorder->beginStep(name, typingKey);
    }
    ~BoardStep()
    {
        if (m_recorder)
            m_recorder->endStep();
    }
    BoardStep(const BoardStep &) = delete;
    BoardStep &operator=(const BoardStep &) = delete;

private:
    BoardStepRecorder *m_recorder;
};

// The names of the steps, as the undo and redo hints show them.
namespace step {
inline QString typingSubject() { return QStringLiteral("ввод предмета"); }
inline QString typingRoom() { return QStringLiteral("ввод кабинета"); }
inline QString pickingSubject() { return QStringLiteral("выбор предмета"); }
inline QString pickingRoom() { return QStringLiteral("выбор кабинета"); }
inline QString movingLesson() { return QStringLiteral("перенос урока"); }
inline QString movingLessonToWeekday() { return QStringLiteral("перенос урока на другой день"); }
inline QString lockingCell() { return QStringLiteral("блокировка ячейки"); }
inline QString unlockingCell() { return QStringLiteral("разблокировка ячейки"); }
inline QString lockingCells() { return QStringLiteral("блокировка ячеек"); }
inline QString unlockingCells() { return QStringLiteral("разблокировка ячеек"); }
inline QString lockingTeacher() { return QStringLiteral("блокировка учителя"); }
inline QString unlockingTeacher() { return QStringLiteral("разблокировка учителя"); }
inline QString lockingSubject() { return QStringLiteral("блокировка предмета"); }
inline QString unlockingSubject() { return QStringLiteral("разблокировка предмета"); }
inline QString unlockingEverything() { return QStringLiteral("снятие всех блокировок"); }
inline QString freezingSlot() { return QStringLiteral("заморозка урока"); }
inline QString unfreezingSlot() { return QStringLiteral("разморозка урока"); }
inline QString secondShiftBoundary() { return QStringLiteral("граница второй смены"); }
inline QString clearing() { return QStringLiteral("очистка"); }
inline QString loadingFromGrid() { return QStringLiteral("загрузка из сетки"); }
inline QString copyingTimetable() { return QStringLiteral("копирование расписания"); }
inline QString arranging() { return QStringLiteral("автоподбор"); }
inline QString arrangingWeek() { return QStringLiteral("автоподбор недели"); }
inline QString previousVariant() { return QStringLiteral("возврат предыдущего варианта"); }
inline QString typingMemo() { return QStringLiteral("ввод заметки"); }
// A change no action named: still a step of its own, never lost.
inline QString otherChange() { return QStringLiteral("изменение"); }
}  // namespace step

}  // namespace timetable
