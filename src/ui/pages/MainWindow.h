#pragma once

#include "analysis/BoardContext.h"
#include "app/EditorSession.h"
#include "ui/common/DesktopOpener.h"

#include <QDate>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <random>

class QScrollArea;
class QStackedWidget;

namespace timetable {

class ArrangementGroup;
class ArrangementProgressPanel;
class BoardInteraction;
class BoardPage;
class DeleteOldFilesPanel;
class HistoryControls;
class LoadPage;
class MissingTeachersPanel;
class PanelDialogs;
class PrintChoicePanel;
class SessionSettings;
class SettingsPage;
class TabStrip;
class TeacherCountsPanel;
class TeacherChoicePanel;
class TeacherWeekPanel;
class HoursReportWindow;
class WarningPicture;
class WaitPicture;
enum class DocumentFormat;
enum class ToolPicture;

// The editor's one window: the tab strip and its pages, the tool panel, the dates, and the
// panels drawn inside it. It shows the session and turns the user's clicks into its
// operations; every question and message goes through the in-window panels.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString programFolder;
        QDate today;
        std::uint64_t seed = 0;
        // Opens a folder in the file browser; the system's by default.
        OpenWithDesktop openFolder;
        // Opens an exported document with its default program; the system's by default.
        OpenWithDesktop openDocument;
        // Opens a web page of a note in the browser; the system's by default.
        std::function<bool(const QUrl &)> openLink;
        // What the window says about the school's folder once it is up; nothing when empty.
        QString folderNotice;
        // Why no school's folder could be had: the window says only that, as a fatal message.
        QString folderFailure;
        // Keeps the folder of a school that opened for the next start; nothing when unset.
        std::function<void(const QString &)> rememberFolder;
        // Asks for another school's folder, starting at the given one; empty when cancelled.
        // The system's folder dialog by default.
        std::function<QString(QWidget *parent, const QString &start)> chooseFolder;
    };

    static QString caption() { return QStringLiteral("Редактор расписания 1.5.8 (60703)"); }
    // The caption and the name of the school's folder.
    static QString title(const QString &programFolder);

    // A window that replaces another one's school comes with its folder's lock already held.
    explicit MainWindow(Options options, std::unique_ptr<ProgramFolderLock> heldLock = nullptr);
    ~MainWindow() override;

    // Null when the school's database could not be used (the window then says why).
    EditorSession *session() const { return m_session.get(); }
    PanelDialogs &dialogs() const { return *m_dialogs; }
    TabStrip *tabs() const { return m_tabs; }
    BoardPage *boardPage() const { return m_boardPage; }
    LoadPage *loadPage() const { return m_loadPage; }
    SettingsPage *settingsPage() const { return m_settingsPage; }
    SessionSettings *settings() const { return m_settings.get(); }
    TeacherCountsPanel *teacherCountsPanel() const { return m_teacherCounts; }
    TeacherChoicePanel *teacherChoicePanel() const { return m_teacherChoice; }
    TeacherWeekPanel *teacherWeekPanel() const { return m_teacherWeek; }
    HoursReportWindow *hoursReportWindow() const { return m_hoursReport; }
    DeleteOldFilesPanel *deleteOldFilesPanel() const { return m_deleteOldFiles; }
    PrintChoicePanel *printChoicePanel() const { return m_printChoice; }
    QStackedWidget *pages() const { return m_pages; }
    BoardInteraction *interaction() const { return m_interaction; }
    ArrangementGroup *arrangementGroup() const { return m_arrangementGroup; }
    ArrangementProgressPanel *progressPanel() const { return m_progress; }
    MissingTeachersPanel *missingTeachersPanel() const { return m_missingTeachers; }
    WarningPicture *warningPicture() const { return m_warning; }
    HistoryControls *historyControls() const { return m_historyControls; }

    // The size start-up gives the window: wide enough for the notes group and every class
    // column, tall enough for every lesson slot, never larger than the screen.
    QSize startSize() const;

    void clickTab(Page page);
    void toggleToolPanel();
    void clickTool(ToolPicture which);
    // "Печать…" and Ctrl+P: on a board page the choice of what to print; elsewhere nothing.
    void openPrintChoice();
    // The tabs and pages stop (false) or resume (true) taking input while a panel asks.
    void formEnable(bool enabled);

Q_SIGNALS:
    // A fatal message was acknowledged: the program ends without the close question.
    void programEnds();
    // "Открыть другую школу…" was clicked.
    void anotherSchoolRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void openSession(std::unique_ptr<ProgramFolderLock> heldLock);
    void showStartFailure(const QString &message);
    void buildPages();
    void connectBoardPage();
    void connectSettings();
    void showCurrentPage();
    void refreshHints();
    void refreshPanels();
    void schedulePanelRefresh();
    void chooseWeekday(int weekday);
    void openDocumentFolder();
    void exportBoard(DocumentFormat format);
    void previewPrint();
    void openHoursReport();
    void openTeacherWeek(CellPos cell, bool moving);
    void showTeacherWeek(const QString &teacher, bool moving);
    void moveLessonFromWeek();
    // After an undo or redo: the weekday, the frame and the panels follow the board.
    void showStepTaken();
    // A recovery copy a crashed run left is offered; taken, the board shows it.
    void offerRecovery();
    void focusCurrentCell();
    void buildArrangementControls();
    // EnabledKomponent: what must not change the board while an arrangement runs.
    void setArranging(bool running);

    Options m_options;
    PanelDialogs *m_dialogs = nullptr;
    std::unique_ptr<EditorSession> m_session;
    std::unique_ptr<SessionSettings> m_settings;
    TabStrip *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    BoardPage *m_boardPage = nullptr;
    BoardInteraction *m_interaction = nullptr;
    ArrangementGroup *m_arrangementGroup = nullptr;
    ArrangementProgressPanel *m_progress = nullptr;
    MissingTeachersPanel *m_missingTeachers = nullptr;
    WarningPicture *m_warning = nullptr;
    WaitPicture *m_waitPicture = nullptr;
    LoadPage *m_loadPage = nullptr;
    SettingsPage *m_settingsPage = nullptr;
    QScrollArea *m_settingsScroll = nullptr;
    TeacherCountsPanel *m_teacherCounts = nullptr;
    TeacherChoicePanel *m_teacherChoice = nullptr;
    TeacherWeekPanel *m_teacherWeek = nullptr;
    HoursReportWindow *m_hoursReport = nullptr;
    CellPos m_weekCell;  // the cell whose teacher's week is shown
    DeleteOldFilesPanel *m_deleteOldFiles = nullptr;
    PrintChoicePanel *m_printChoice = nullptr;
    HistoryControls *m_historyControls = nullptr;
    bool m_panelRefreshPending = false;
    std::mt19937_64 m_random;
    bool m_ending = false;
};

}  // namespace timetable
