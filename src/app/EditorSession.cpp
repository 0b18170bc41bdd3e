/*
 * Builds the editing session over one program folder and drives page switches, date choices and
 * the questions at the end of work. Start-up takes the folder lock, removes leftovers of
 * interrupted saves, loads the school, and puts today's day file or an empty board on the
 * timetable page. Each page switch rebuilds the board and grid and restarts the history as loaded,
 * while date and weekday changes restart it either as loaded or with KeepUnsaved. The constructor
 * ties the history to both arrangement runners and to the recovery copy, which reopens the grid
 * page through switchPage.
 */
#include "EditorSession.h"

#include "analysis/BoardLoading.h"
#include "analysis/BoardSteps.h"
#include "analysis/CellPicks.h"
#include "analysis/GridWeekdays.h"
#include "analysis/Locks.h"
#include "board/BoardOperations.h"
#include "model/DateText.h"
#include "storage/DayFile.h"
#include "storage/ReferenceStore.h"
#include "storage/WeekGridStore.h"

#include <QDir>
#include <QFileInfo>

namespace timetable {

Result<std::unique_ptr<EditorSession>> EditorSession::open(const QString &programFolder, UserDialog &dialog,
                                                           const QDate &today)
{
    Result<std::unique_ptr<ProgramFolderLock>> lock = lockFolder(programFolder);
    if (!lock)
        return lock.status();
    return open(std::move(*lock), programFolder, dialog, today);
}

Result<std::unique_ptr<ProgramFolderLock>> EditorSession::lockFolder(const QString &programFolder)
{
    auto lock = std::make_unique<ProgramFolderLock>(programFolder);
    // acquire separates an error, a failed status that is passed on, from a lock held elsewhere,
    // which gives false.
    const Result<bool> held = lock->acquire();
    if (!held)
        return held.status();
    if (!*held)
        return Status::failure(QStringLiteral("Программа уже запущена"));
    return lock;
}

Result<std::unique_ptr<EditorSession>> EditorSession::open(std::unique_ptr<ProgramFolderLock> lock,
                                                           const QString &programFolder, UserDialog &dialog,
                                                           const QDate &today)
{
    // With the lock held no save is running: a temporary file of a save is one a killed save left.
    removeInterruptedSaves(programFolder);
    Result<SchoolData> school = loadSchool(programFolder);
    if (!school)
        return school.status();
    // School warnings are shown but do not stop start-up.
    for (const QString &warning : school->warnings)
        dialog.inform(warning, MessageKind::Error);
    // The lock moves into the school data, so it is held for as long as the session lives.
    school->folderLock = std::move(lock);
    std::unique_ptr<EditorSession> session(new EditorSession(std::move(*school), dialog));
    BoardContext &ctx = session->context();
    ctx.date = today;
    ctx.page = Page::Timetable;
    // Subject locks stay off while the first day loads and the first cell is focused, and are
    // switched on afterwards.
    ctx.subjectLocksActive = false;
    session->loadDateOrClear(today);
    session->focusFirstCell();
    ctx.subjectLocksActive = true;
    // With no classes, the session starts on the load page instead.
    if (!session->timetablePagesAvailable())
        ctx.page = Page::Load;
    // The history restarts after loading, so the loaded board is its starting point and not a
    // change that can be undone.
    session->history().restart(BoardHistory::Restart::Loaded);
    session->server().openExchange();
    return session;
}

EditorSession::EditorSession(SchoolData school, UserDialog &dialog) : m_school(std::move(school))
{
    // Every part below is built on the board session's context, so the board session has to exist
    // first.
    m_boardSession = std::make_unique<BoardSession>(m_school, dialog);
    m_arrangement = std::make_unique<ArrangementController>(m_boardSession->context());
    m_weekArrangement = std::make_unique<WeekArrangementController>(m_boardSession->context());
    m_server = std::make_unique<ServerLink>(m_school.settings, m_boardSession->context());
    m_history = std::make_unique<BoardHistory>(m_boardSession->context());
    // A restored grid copy goes onto the grid page opened afresh on its weekday.
    m_recovery = std::make_unique<BoardRecovery>(m_boardSession->context(), *m_history, m_school.programFolder,
                                                 [this] { switchPage(Page::Grid); });
    // A run of the arrangement is one step, its search shown meanwhile none; a run of the week
    // with every weekday it changed.
    const auto oneStep = [this](ArrangementRunner *runner, const QString &name) {
        // The start of a run pauses the history and its end resumes it under the step's name, so a
        // whole run becomes one step.
        connect(runner, &ArrangementRunner::runningChanged, m_history.get(), [this, name](bool running) {
            if (running)
                m_history->pause();
            else
                m_history->resume(name);
        });
    };
    oneStep(m_arrangement.get(), step::arranging());
    oneStep(m_weekArrangement.get(), step::arrangingWeek());
}

void EditorSession::loadDateOrClear(const QDate &date)
{
    BoardContext &ctx = context();
    const QString file = dayFileName(date);
    // A missing day file just empties the board. A file that loads keeps its contents and shows
    // all its warnings in one message; a file that fails to load shows its error and falls through
    // to an empty board.
    if (QFileInfo::exists(QDir(m_school.programFolder).filePath(file))) {
        const Result<QStringList> loaded = loadDayFile(ctx, m_school.programFolder, date, m_school.db.get());
        if (loaded) {
            if (!loaded->isEmpty())
                ctx.dialog.inform(loaded->join(QStringLiteral("\r\n")), MessageKind::Error);
            return;
        }
        ctx.dialog.inform(loaded.message(), MessageKind::Error);
    }
    emptyBoard(ctx);
}

void EditorSession::focusFirstCell()
{
    BoardContext &ctx = context();
    // Focus is set only when cell 1,1 exists and its subject is shown; otherwise the focus and the
    // teacher label stay as they were.
    if (ctx.board.classCount() < 1 || ctx.board.slotCount() < 1 || !ctx.board.cell(1, 1).subjectVisible)
        return;
    ctx.board.setCurrentCell({1, 1});
    ctx.panels.teacherLabel = ctx.board.cell(1, 1).teachers;
}

void EditorSession::rebuildBoardAndGrid()
{
    BoardContext &ctx = context();
    // The board is fitted to the current classes before the grid is read again; an error while
    // reading the grid is shown and the page still opens.
    fitBoardToClasses(ctx.board, m_school.grid, m_school.reference, m_school.counters, ctx.options.classNameCapitals);
    const Status grid = loadWeekGrid(*m_school.db, m_school.grid, m_school.reference);
    if (!grid)
        ctx.dialog.inform(grid.message(), MessageKind::Error);
}

void EditorSession::openTimetablePage()
{
    BoardContext &ctx = context();
    rebuildBoardAndGrid();
    ctx.page = Page::Timetable;
    // Subject locks stay off while the day loads and room visibility is reset, and the automatic
    // locks are applied before they are switched back on.
    ctx.subjectLocksActive = false;
    loadDateOrClear(ctx.date);
    for (int i = 1; i <= ctx.board.slotCount(); ++i) {
        for (int j = 1; j <= ctx.board.classCount(); ++j)
            ctx.board.setRoomVisible(i, j, true);
    }
    applyAutomaticSubjectLocks(ctx);
    ctx.subjectLocksActive = true;
    focusFirstCell();
}

void EditorSession::openGridPage()
{
    BoardContext &ctx = context();
    rebuildBoardAndGrid();
    ctx.page = Page::Grid;
    showGridWeekday(ctx);
    focusFirstCell();
}

void EditorSession::switchPage(Page target)
{
    BoardContext &ctx = context();
    // Leaving the load page reloads teachers, classes and teaching load into a copy, which
    // replaces the school's reference only when both loads succeed; blocked subjects are read only
    // in that case and keep their old value if that read fails.
    if (ctx.page == Page::Load) {
        ReferenceData reference = m_school.reference;
        Status s = loadTeachersAndClasses(*m_school.db, reference);
        if (s)
            s = loadTeachingLoad(*m_school.db, reference);
        if (s) {
            m_school.reference = std::move(reference);
            ctx.subjectLocks.setSubjects(m_school.reference.subjectIndex.subjects);
            const Result<StringTable> blocked = loadBlockedSubjects(*m_school.db);
            if (blocked)
                m_school.blockedSubjects = *blocked;
        } else {
            ctx.dialog.inform(s.message(), MessageKind::Error);
        }
    }
    // Before the page changes, the grid page's board is written back into the grid for its
    // weekday, so its edits stay in memory.
    if (ctx.page == Page::Grid && ctx.board.classCount() > 0)
        copyBoardToGrid(ctx.board, m_school.grid, m_school.counters.gridWeekday);

    switch (target) {
    case Page::Timetable:
        openTimetablePage();
        break;
    case Page::Grid:
        openGridPage();
        break;
    case Page::Load:
    case Page::Settings:
        ctx.page = target;
        break;
    }
    // Every switch, including to the load or settings page, restarts the history as loaded.
    m_history->restart(BoardHistory::Restart::Loaded);
}

bool EditorSession::chooseTab(Page target)
{
    // The run writes its result into the page it started on.
    if (arranging())
        return false;
    BoardContext &ctx = context();
    if (target == Page::Grid) {
        // The grid tab goes through askAndOpenGridPage with switchPage as its opener; on success
        // the first cell is focused and the history restarts as loaded.
        if (!askAndOpenGridPage(ctx, [this] { switchPage(Page::Grid); }))
            return false;
        focusFirstCell();
        m_history->restart(BoardHistory::Restart::Loaded);
        return true;
    }
    // The question is asked when board work would be lost: for the timetable tab only from the
    // grid page, since a timetable-to-timetable click reloads without asking, and for other tabs
    // from either board page.
    const bool leavesBoard = target == Page::Timetable ? ctx.page == Page::Grid
                                                       : ctx.page == Page::Timetable || ctx.page == Page::Grid;
    if (leavesBoard && !ctx.dialog.ask(QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?")))
        return false;
    switchPage(target);
    return true;
}

QString EditorSession::documentFolder() const
{
    const QString folder = context().page == Page::Grid ? QStringLiteral("setka") : QStringLiteral("raspisanie");
    return QDir(m_school.programFolder).filePath(folder);
}

bool EditorSession::copyFromDate(const QDate &date)
{
    BoardContext &ctx = context();
    if (!ctx.dialog.ask(QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?")))
        return false;
    // All board changes below happen while this BoardStep object lives.
    const BoardStep action(ctx, step::copyingTimetable());
    if (QFileInfo::exists(QDir(m_school.programFolder).filePath(dayFileName(date)))) {
        loadDateOrClear(date);
    } else {
        emptyBoard(ctx);
        ctx.dialog.inform(QStringLiteral("А расписания на ") + dateText(date) + QStringLiteral(" не существует"));
        blockSecondShiftOpening(ctx, ExistingLocks::Rebuild);
    }
    focusFirstCell();
    return true;
}

bool EditorSession::editDate(const QDate &date)
{
    // The date changes only after the user agreed to the copy; then the history restarts as loaded
    // and the server exchange is opened again for the new date.
    if (!copyFromDate(date))
        return false;
    context().date = date;
    m_history->restart(BoardHistory::Restart::Loaded);
    m_server->openExchange();
    return true;
}

void EditorSession::setBoardDate(const QDate &date)
{
    context().date = date;
    m_server->openExchange();
    // The contents stay; only the date and the server exchange change before the history restarts.
    m_history->restart(BoardHistory::Restart::KeepUnsaved);
}

void EditorSession::chooseWeekday(int weekday)
{
    if (arranging())
        return;
    switchGridWeekday(context(), weekday);
    m_history->restart(BoardHistory::Restart::KeepUnsaved);
}

bool EditorSession::moveLessonToWeekday(CellPos source, int targetWeekday, std::optional<int> targetSlot,
                                        bool targetTaken)
{
    BoardContext &ctx = context();
    const BoardStep action(ctx, step::movingLessonToWeekday());
    if (!timetable::moveLessonToWeekday(ctx, source, targetWeekday, targetSlot, targetTaken))
        return false;
    // The board shows the target weekday only when the move succeeded.
    switchGridWeekday(ctx, targetWeekday);
    return true;
}

bool EditorSession::confirmClose()
{
    return confirmEnd(QStringLiteral("Несохраненные данные будут удалены.\r\nЗакрыть программу?"));
}

bool EditorSession::confirmSchoolChange()
{
    return confirmEnd(QStringLiteral("Несохраненные данные будут удалены.\r\nОткрыть другую школу?"));
}

bool EditorSession::confirmEnd(const QString &question)
{
    if (!context().dialog.ask(question))
        return false;
    // On agreement both runners are asked to stop and the recovery copy is discarded, so it is not
    // offered at the next start.
    m_arrangement->requestStop();
    m_weekArrangement->requestStop();
    m_recovery->discard();
    return true;
}

}  // namespace timetable
