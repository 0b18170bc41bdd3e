#pragma once

#include "BoardHistory.h"
#include "BoardRecovery.h"

#include "analysis/BoardSession.h"
#include "arrangement/ArrangementController.h"
#include "arrangement/WeekArrangementController.h"
#include "server/ServerLink.h"
#include "storage/ProgramFolder.h"
#include "storage/SchoolLoader.h"

#include <QDate>
#include <QObject>

#include <memory>

namespace timetable {

// The editor's session over one program folder: the school's data, the board and the page
// it belongs to, the board's date, and what each page switch and date choice reloads. The
// window shows it; everything here works without a window.
class EditorSession : public QObject {
    Q_OBJECT
public:
    // Start-up: the program folder's lock, the folders and database, the old-version import,
    // the settings, reference data and grid, the board, and today's timetable on it (or an
    // empty board). While another copy or a command holds the folder nothing is read or
    // written and "Программа уже запущена" is returned; a database that cannot be used is
    // refused with its message.
    static Result<std::unique_ptr<EditorSession>> open(const QString &programFolder, UserDialog &dialog,
                                                       const QDate &today);
    // The same start-up with the folder's lock already held.
    static Result<std::unique_ptr<EditorSession>> open(std::unique_ptr<ProgramFolderLock> lock,
                                                       const QString &programFolder, UserDialog &dialog,
                                                       const QDate &today);
    // The program folder's lock for a session; "Программа уже запущена" while another copy or
    // a command holds it.
    static Result<std::unique_ptr<ProgramFolderLock>> lockFolder(const QString &programFolder);

    SchoolData &school() { return m_school; }
    Board &board() { return m_boardSession->board(); }
    BoardContext &context() { return m_boardSession->context(); }
    ArrangementController &arrangement() { return *m_arrangement; }
    // "Вся неделя" of the grid page.
    WeekArrangementController &weekArrangement() { return *m_weekArrangement; }
    // The timetable server: notes of the board's date, publication, withdrawal.
    ServerLink &server() { return *m_server; }
    // The undo and redo of the board's page and date, and the copy of its unsaved work.
    BoardHistory &history() { return *m_history; }
    BoardRecovery &recovery() { return *m_recovery; }

    // The timetable and grid pages may be shown (there is at least one class).
    bool timetablePagesAvailable() const { return m_school.reference.classCount() > 0; }
    Page page() const { return context().page; }
    QDate boardDate() const { return context().date; }

    // An arrangement of the day or of the week is running: the page and the weekday stay.
    bool arranging() const { return m_arrangement->running() || m_weekArrangement->running(); }

    // Switches page, reloading what leaving the old page and opening the new one needs: the
    // load page's reference data, the grid page's shown weekday, the board, the grid and the
    // day file or weekday.
    void switchPage(Page target);
    // A tab clicked: leaving a board page for another page asks first (from the grid page
    // also for the timetable page); the timetable tab clicked again loads the day afresh.
    // Returns false when the user declined or an arrangement is running.
    bool chooseTab(Page target);

    // Where the documents of the shown page are written: "raspisanie" or "setka".
    QString documentFolder() const;

    // "Копировать расписание за": after the question, the saved timetable of `date` comes onto
    // the board; the board's date stays. Returns false when declined.
    bool copyFromDate(const QDate &date);
    // "Редактировать расписание на": as copying, and the board's date becomes `date`.
    bool editDate(const QDate &date);
    // The board's date changes; the board keeps its contents.
    void setBoardDate(const QDate &date);

    // A weekday button of the grid page: the weekday left stays in the grid in memory, the
    // history starts again for the chosen one. Nothing changes while an arrangement runs.
    void chooseWeekday(int weekday);
    // "Выполнить" of the teacher's week: the lesson goes to the chosen weekday and slot, which
    // the board then shows; one step that can be undone. Returns true when moved.
    bool moveLessonToWeekday(CellPos source, int targetWeekday, std::optional<int> targetSlot, bool targetTaken);

    // The close question; on "Да" a running arrangement is asked to stop and the copy of the
    // unsaved work goes. Returns the answer.
    bool confirmClose();
    // The same before another school's folder replaces this one.
    bool confirmSchoolChange();

    const BoardContext &context() const { return m_boardSession->context(); }

private:
    EditorSession(SchoolData school, UserDialog &dialog);
    void loadDateOrClear(const QDate &date);
    // The board for the current classes and slots, and the grid read again.
    void rebuildBoardAndGrid();
    void openTimetablePage();
    void openGridPage();
    void focusFirstCell();
    bool confirmEnd(const QString &question);

    SchoolData m_school;
    std::unique_ptr<BoardSession> m_boardSession;
    std::unique_ptr<ArrangementController> m_arrangement;
    std::unique_ptr<WeekArrangementController> m_weekArrangement;
    std::unique_ptr<ServerLink> m_server;
    std::unique_ptr<BoardHistory> m_history;
    std::unique_ptr<BoardRecovery> m_recovery;
};

}  // namespace timetable
