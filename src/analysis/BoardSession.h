#pragma once

#include "BoardContext.h"

#include "storage/SchoolLoader.h"

#include <memory>

namespace timetable {

// A board over a loaded school: owns the board and what the analyses keep beside it, and
// hands out the context the operations work on. The board is built for the school's classes
// and slots, and the options are those of the school's settings.
class BoardSession {
public:
    BoardSession(SchoolData &school, UserDialog &dialog);

    BoardContext &context() { return m_context; }
    Board &board() { return m_board; }
    SchoolData &school() { return m_school; }

    // The timetable of a date onto the board, as the timetable page shows it; returns the
    // messages of what the day file holds that the board does not show.
    Result<QStringList> showDate(const QDate &date);
    // A weekday of the grid onto the board, as the grid page shows it.
    void showWeekday(int weekday);

private:
    SchoolData &m_school;
    Board m_board;
    BoardOptions m_options;
    SubjectLockModel m_subjectLocks;
    BoardPanels m_panels;
    TeacherLookup m_lookup;
    BoardContext m_context;
};

// Answers every question with "Нет" and keeps what it was told: for work without a window.
class SilentDialog : public UserDialog {
public:
    bool ask(const QString &question) override
    {
        asked << question;
        return false;
    }
    void inform(const QString &message, MessageKind) override { told << message; }

    QStringList asked;
    QStringList told;
};

}  // namespace timetable
