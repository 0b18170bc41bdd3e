/*
 * Builds the editor's window around one EditorSession and turns tab, tool, date and board events
 * into session calls. The constructor sets up PanelDialogs before anything else, so a failed start
 * can still show its fatal message. When the session opens, buildPages creates the pages and
 * panels and wires them, then showCurrentPage shows the session's current page. Many board and
 * settings signals go through schedulePanelRefresh, which runs refreshPanels once on the next
 * event-loop turn. formEnable is the shared switch that the panels call to make the tabs and pages
 * inert while they ask something.
 */
#include "MainWindow.h"

#include "ArrangementGroup.h"
#include "BoardPage.h"
#include "DatePicker.h"
#include "HistoryControls.h"
#include "LoadPage.h"
#include "RoomAndLockLists.h"
#include "SettingsPage.h"
#include "TabStrip.h"
#include "ToolPanel.h"
#include "ui/board/BoardInteraction.h"
#include "ui/board/BoardView.h"
#include "ui/board/CellEditor.h"
#include "ui/board/SecondShiftSliders.h"
#include "ui/board/WarningPicture.h"
#include "ui/board/WeekdayButtons.h"
#include "ui/common/WaitPicture.h"
#include "ui/panels/ArrangementProgressPanel.h"
#include "ui/panels/DeleteOldFilesPanel.h"
#include "ui/panels/MissingTeachersPanel.h"
#include "ui/panels/NotesView.h"
#include "ui/panels/PanelDialogs.h"
#include "ui/panels/PrintChoicePanel.h"
#include "ui/panels/PrintPreview.h"
#include "ui/panels/HoursReportWindow.h"
#include "ui/panels/TeacherCountsPanel.h"
#include "ui/panels/TeacherWeekPanel.h"

#include "analysis/BoardSteps.h"
#include "analysis/CellPicks.h"
#include "analysis/Gaps.h"
#include "analysis/GridWeekdays.h"
#include "analysis/ToolbarActions.h"
#include "app/DocumentExport.h"
#include "app/PrintJob.h"
#include "app/SessionSettings.h"
#include "app/TeacherWeekOpening.h"
#include "app/ToolHints.h"
#include "model/TextRules.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace timetable {

namespace {

// Sizes that startSize adds up; kBaseWidth is also the width a failed start gets.
constexpr int kBaseWidth = 1320;
constexpr int kToolPanelMargin = 20;
constexpr int kMemoHeight = 30;
constexpr int kSlotHeight = 42;
constexpr int kChromeHeight = 260;

}  // namespace

// For a folder "/x/School/", cleanPath drops the trailing slash and fileName gives "School", so
// the title is the caption, a dash and "School"; an empty folder or "/" gives an empty name and
// the caption alone.
QString MainWindow::title(const QString &programFolder)
{
    const QString name = QFileInfo(QDir::cleanPath(programFolder)).fileName();
    return name.isEmpty() ? caption() : caption() + QStringLiteral(" — ") + name;
}

// m_random is seeded from the options, so the same seed gives the same sequence of draws for
// arrangements and for the missing-teachers panel.
MainWindow::MainWindow(Options options, std::unique_ptr<ProgramFolderLock> heldLock)
    : m_options(std::move(options)), m_random(m_options.seed)
{
    setWindowTitle(title(m_options.programFolder));
    // Calendars and dates read in Russian whatever the system's language.
    setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    // One opener serves both the folder and the document defaults; options the caller already set
    // are kept.
    auto *opener = new DesktopOpener(QStringLiteral("xdg-open"), this);
    const OpenWithDesktop systemOpen = [opener](const QUrl &url, const std::function<void()> &failed) {
        opener->open(url, failed);
    };
    if (!m_options.openFolder)
        m_options.openFolder = systemOpen;
    if (!m_options.openDocument)
        m_options.openDocument = systemOpen;
    if (!m_options.openLink)
        m_options.openLink = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    // Page index 0 is an empty widget; showCurrentPage shows it in place of the board page while
    // the timetable pages are not available.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabs = new TabStrip(this);
    column->addWidget(m_tabs);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(new QWidget(m_pages));
    column->addWidget(m_pages, 1);
    m_tabs->setBoardPagesAvailable(false);
    m_tabs->button(Page::Load)->setEnabled(false);

    // PanelDialogs must exist before openSession, because both the session and showStartFailure
    // report through it.
    m_dialogs = new PanelDialogs(this, [this](bool enabled) { formEnable(enabled); }, m_options.seed);
    // m_ending is set before close() so that closeEvent accepts at once instead of asking to
    // confirm the close.
    connect(m_dialogs, &PanelDialogs::fatalAcknowledged, this, [this] {
        m_ending = true;
        Q_EMIT programEnds();
        close();
    });

    // A failure reported by the caller skips opening the session, so m_session stays null and no
    // pages are built.
    if (m_options.folderFailure.isEmpty())
        openSession(std::move(heldLock));
    else
        showStartFailure(m_options.folderFailure);
}

// With a lock already held (another window's school taken over), the session takes that lock;
// otherwise EditorSession::open gets the folder on its own.
void MainWindow::openSession(std::unique_ptr<ProgramFolderLock> heldLock)
{
    Result<std::unique_ptr<EditorSession>> opened =
        heldLock ? EditorSession::open(std::move(heldLock), m_options.programFolder, *m_dialogs, m_options.today)
                 : EditorSession::open(m_options.programFolder, *m_dialogs, m_options.today);
    // On failure nothing is built: the window keeps only the tab strip and the blank page under
    // the fatal message.
    if (!opened) {
        showStartFailure(opened.message());
        return;
    }
    m_session = std::move(*opened);
    if (m_options.rememberFolder)
        m_options.rememberFolder(m_session->school().programFolder);
    m_settings = std::make_unique<SessionSettings>(*m_session);
    // The pages must be built before showCurrentPage and startSize, which read the board page and
    // the interaction.
    buildPages();
    showCurrentPage();
    resize(startSize());
    if (!m_options.folderNotice.isEmpty())
        m_dialogs->inform(m_options.folderNotice);
    // Once the window is up: the work a crashed run left unsaved is offered back.
    QTimer::singleShot(0, this, &MainWindow::offerRecovery);
}

void MainWindow::showStartFailure(const QString &message)
{
    resize(kBaseWidth, 750);
    m_dialogs->inform(message, MessageKind::Fatal);
}

MainWindow::~MainWindow() = default;

// Pages are added after the blank one, so the board page is index 1, the load page 2 and the
// settings scroll 3.
void MainWindow::buildPages()
{
    m_boardPage = new BoardPage(m_session->board(), m_options.today, m_pages);
    const auto enable = [this](bool enabled) { formEnable(enabled); };
    // The load page gets the same enable callback as the panels, so its panels make the whole
    // window inert.
    m_loadPage = new LoadPage(m_session->school(), *m_dialogs, enable, this, m_pages);
    connect(m_loadPage, &LoadPage::classesChanged, this,
            [this] { m_tabs->setBoardPagesAvailable(m_session->timetablePagesAvailable()); });
    m_settingsPage = new SettingsPage(*m_settings, m_pages);
    m_settingsPage->showSchoolFolder(m_session->school().programFolder);
    m_settingsPage->listsArea()->layout()->addWidget(new RoomAndLockLists(m_session->school(), *m_dialogs));
    m_pages->addWidget(m_boardPage);
    m_pages->addWidget(m_loadPage);
    // The settings page scrolls rather than make the window wider than a small screen.
    m_settingsScroll = new QScrollArea(m_pages);
    m_settingsScroll->setFrameShape(QFrame::NoFrame);
    m_settingsScroll->setWidgetResizable(true);
    m_settingsScroll->setWidget(m_settingsPage);
    m_pages->addWidget(m_settingsScroll);
    // All of these panels are children of the window and share formEnable as their enable
    // callback.
    m_teacherCounts = new TeacherCountsPanel(this, enable);
    m_waitPicture = new WaitPicture(this);
    m_teacherChoice = new TeacherChoicePanel(this, enable);
    m_teacherWeek = new TeacherWeekPanel(this, enable);
    connect(m_teacherWeek, &TeacherWeekPanel::moveRequested, this, &MainWindow::moveLessonFromWeek);
    m_dialogs->addEditingPanel(m_teacherChoice);
    m_dialogs->addEditingPanel(m_teacherWeek);
    m_hoursReport = new HoursReportWindow(this, enable);
    m_deleteOldFiles = new DeleteOldFilesPanel(this, m_session->school().programFolder, *m_dialogs, enable);
    m_printChoice = new PrintChoicePanel(this, enable);
    connect(m_printChoice, &PrintChoicePanel::previewRequested, this, &MainWindow::previewPrint);
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, &MainWindow::openPrintChoice);
    m_boardPage->boardView()->setColumnWidth(m_session->school().settings.columnWidth);
    // m_interaction is created before connectBoardPage and the history controls, which both use
    // it.
    m_interaction = new BoardInteraction(*m_boardPage->boardView(), m_session->context(),
                                         [this] { return m_session->school().settings.animateDrag; });
    connect(m_tabs, &TabStrip::tabClicked, this, &MainWindow::clickTab);
    buildArrangementControls();
    // Undo and redo act only when the pages take input, the board page is in sight and the
    // interaction has no exchange pending.
    m_historyControls = new HistoryControls(*this, m_session->history(), *m_boardPage->toolPanel()->actions(), [this] {
        return m_pages->isEnabled() && m_pages->currentWidget() == m_boardPage && !m_interaction->exchangePending();
    });
    connect(m_historyControls, &HistoryControls::stepTaken, this, &MainWindow::showStepTaken);
    ToolPanel *tools = m_boardPage->toolPanel();
    tools->setNotesView(new NotesView(m_session->server(), tools->notesGroup()->width(),
                                      [this](const QUrl &url) { m_options.openLink(url); }));
    connectBoardPage();
    connectSettings();
}

// The arrangement group draws from m_random through the lambda each time; the missing-teachers
// panel gets a single number drawn now.
void MainWindow::buildArrangementControls()
{
    const auto enable = [this](bool enabled) { formEnable(enabled); };
    BoardContext &ctx = m_session->context();
    m_arrangementGroup = new ArrangementGroup(m_session->arrangement(), m_session->weekArrangement(), *m_settings, ctx,
                                              [this] { return m_random(); });
    m_boardPage->toolPanel()->setArrangementGroup(m_arrangementGroup);
    m_progress = new ArrangementProgressPanel(this, {&m_session->arrangement(), &m_session->weekArrangement()});
    m_missingTeachers = new MissingTeachersPanel(this, enable, m_random());
    // The warning sign sits in the corner above the lesson numbers.
    BoardView *view = m_boardPage->boardView();
    m_warning = new WarningPicture(view);
    // The position is taken from the viewport's corner, shifted left by the lesson-number strip
    // width.
    m_warning->move(view->viewport()->x() - BoardGeometry::kNumberStripWidth + 20, view->viewport()->y() - 30);
    // Clicking the sign clears the blinking flag before opening the panel, so the next
    // refreshPanels stops the blink.
    connect(m_warning, &WarningPicture::clicked, this, [this] {
        BoardContext &ctx = m_session->context();
        ctx.panels.warningBlinking = false;
        m_missingTeachers->open(ctx.panels.missingTeachers);
    });
    connect(m_arrangementGroup, &ArrangementGroup::runningChanged, this, &MainWindow::setArranging);
    connect(view, &BoardView::memoLinesCut, this, [this] {
        m_dialogs->inform(QStringLiteral("Строка заметки может содержать не больше %1 символов. Лишнее отрезано.")
                              .arg(kLongestMemoLine));
    });
}

// Dates, weekday and tabs are disabled while an arrangement runs; formEnable also keeps the tabs
// off while arranging() is true.
void MainWindow::setArranging(bool running)
{
    m_boardPage->toolPanel()->setArranging(running);
    m_boardPage->boardDatePicker()->setEnabled(!running);
    m_boardPage->weekdayButtons()->setEnabled(!running);
    m_tabs->setEnabled(!running);
    m_interaction->setArrangementRunning(running);
    schedulePanelRefresh();
}

void MainWindow::connectBoardPage()
{
    BoardPage *page = m_boardPage;
    connect(page->toolPanelToggle(), &ClickableLabel::clicked, this, &MainWindow::toggleToolPanel);
    connect(page->toolPanel()->actions(), &ActionsGroup::clicked, this, &MainWindow::clickTool);
    connect(page->toolPanel()->gapsCheck(), &QCheckBox::toggled, this, [this](bool on) {
        BoardContext &ctx = m_session->context();
        ctx.options.showGaps = on;
        markGaps(ctx, on ? GapMarkers::Show : GapMarkers::Hide);
    });
    ToolPanel *tools = page->toolPanel();
    for (MarkingMode mode : {MarkingMode::Clashes, MarkingMode::None, MarkingMode::SelectedTeacher}) {
        // Checking one radio button emits toggled(false) for the one being unchecked, so only the
        // checked one chooses the marking.
        connect(tools->markingButton(mode), &QRadioButton::toggled, this, [this, mode](bool checked) {
            if (checked)
                m_interaction->chooseMarking(mode);
        });
    }
    connect(m_interaction, &BoardInteraction::teacherWeekRequested, this, &MainWindow::openTeacherWeek);
    connect(m_interaction, &BoardInteraction::panelsChanged, this, &MainWindow::schedulePanelRefresh);
    connect(m_interaction, &BoardInteraction::markingChanged, this, [tools](MarkingMode mode) {
        // The blocker stops setChecked from emitting toggled, which would otherwise call
        // chooseMarking again for a change the interaction itself made.
        const QSignalBlocker quiet(tools->markingButton(mode));
        tools->markingButton(mode)->setChecked(true);
    });
    connect(page->boardDatePicker(), &DatePicker::dateChosen, this, [this](const QDate &date) {
        m_session->setBoardDate(date);
        refreshHints();
    });
    connect(page->copyDatePicker(), &DatePicker::dateChosen, this, [this](const QDate &date) {
        m_interaction->hidePickLists();
        m_session->copyFromDate(date);
        focusCurrentCell();
        schedulePanelRefresh();
    });
    connect(page->editDatePicker(), &DatePicker::dateChosen, this, [this](const QDate &date) {
        m_interaction->hidePickLists();
        // Only when editDate succeeds does the board date picker follow the date, without emitting
        // its own dateChosen; the panels refresh in either case.
        if (m_session->editDate(date)) {
            focusCurrentCell();
            m_boardPage->boardDatePicker()->setDateQuietly(date);
            refreshHints();
        }
        schedulePanelRefresh();
    });
    connect(page->weekdayButtons(), &WeekdayButtons::weekdayClicked, this, &MainWindow::chooseWeekday);
    Board &board = m_session->board();
    connect(&board, &Board::currentCellChanged, this, &MainWindow::schedulePanelRefresh);
    connect(&board, &Board::cellsChanged, this, &MainWindow::schedulePanelRefresh);
}

void MainWindow::connectSettings()
{
    // A new width reaches the view only while the board has classes; buildPages applies the stored
    // width when the window starts.
    connect(m_settings.get(), &SessionSettings::columnWidthChanged, this, [this](int width) {
        if (m_session->board().classCount() > 0)
            m_boardPage->boardView()->setColumnWidth(width);
    });
    // The two slots run in the order they were connected: the page is shown again first (the notes
    // group depends on useServer), then the server link is dropped when it was turned off.
    connect(m_settings.get(), &SessionSettings::useServerChanged, this, [this] { showCurrentPage(); });
    connect(m_settings.get(), &SessionSettings::useServerChanged, this, [this](bool on) {
        if (!on)
            m_session->server().disconnectFromServer();
    });
    SecondShiftSliders *sliders = m_boardPage->boardView()->secondShiftSliders();
    connect(sliders, &SecondShiftSliders::firstShiftClassesChanged, m_settings.get(),
            &SessionSettings::setSecondShiftClasses);
    connect(sliders, &SecondShiftSliders::heldBackSlotsChanged, m_settings.get(), &SessionSettings::setSecondShiftSlots);
    // The shift counts of the arrangement group follow the boundary even when no cell changes.
    connect(sliders, &SecondShiftSliders::firstShiftClassesChanged, this, &MainWindow::schedulePanelRefresh);
    connect(sliders, &SecondShiftSliders::heldBackSlotsChanged, this, &MainWindow::schedulePanelRefresh);
    connect(m_settings.get(), &SessionSettings::secondShiftChanged, m_boardPage->boardView(),
            &BoardView::setSecondShiftShown);
    connect(m_settingsPage, &SettingsPage::deleteOldFilesRequested, this,
            [this] { m_deleteOldFiles->open(m_options.today); });
    connect(m_settingsPage, &SettingsPage::anotherSchoolRequested, this, &MainWindow::anotherSchoolRequested);
}

// Before the pages exist (failed start) there is no tool panel, and the result is the base width
// by 750, clamped to the screen.
QSize MainWindow::startSize() const
{
    // Without a screen a 1920 by 1080 area is assumed for the clamp.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
    const ToolPanel *tools = m_boardPage ? m_boardPage->toolPanel() : nullptr;
    int width = kBaseWidth;
    // With the server off the notes group is hidden, so its width is not reserved.
    if (tools && !m_session->school().settings.useServer)
        width -= tools->notesGroup()->width();
    // Every group of the tool panel in sight, the notes too.
    if (tools)
        width = std::max(width, tools->groupsWidth() + kToolPanelMargin);
    int height = 750;
    if (m_session && m_session->school().counters.lessonSlots > 0) {
        const Board &board = m_session->board();
        const BoardGeometry &geometry = m_boardPage->boardView()->geometry();
        const int boardWidth = BoardGeometry::kNumberStripWidth + geometry.content(board.slotCount(), board.classCount(), 1).width() + 24;
        width = std::max(width, boardWidth);
        // With 7 lesson slots the height is 30 + 42 × 7 + 260 = 584 plus the board page's strip
        // height; with no slots it stays 750.
        height = kMemoHeight + kSlotHeight * m_session->school().counters.lessonSlots + BoardPage::kStripHeight + kChromeHeight;
    }
    return {std::min(width, screen.width()), std::min(height, screen.height())};
}

void MainWindow::clickTab(Page page)
{
    // chooseTab may refuse the switch; the page then stays as it was.
    if (!m_session || !m_session->chooseTab(page))
        return;
    showCurrentPage();
}

void MainWindow::showCurrentPage()
{
    const Page page = m_session->page();
    const bool boardPage = page == Page::Timetable || page == Page::Grid;
    m_tabs->setActive(page);
    m_tabs->setBoardPagesAvailable(m_session->timetablePagesAvailable());
    // The teacher-counts panel and the pick lists belong to the page that was shown, so they are
    // hidden on every switch.
    m_teacherCounts->hide();
    m_interaction->hidePickLists();
    if (boardPage) {
        const bool timetable = page == Page::Timetable;
        m_boardPage->showDates(timetable);
        m_boardPage->boardView()->setMemoVisible(timetable);
        m_boardPage->toolPanel()->actions()->arrangeFor(page);
        m_boardPage->toolPanel()->setNotesVisible(timetable && m_session->school().settings.useServer);
        m_boardPage->weekdayButtons()->setSelected(m_session->school().counters.gridWeekday);
        const TimetableCounters &counters = m_session->school().counters;
        m_boardPage->boardView()->setSecondShiftShown(m_session->school().settings.secondShift);
        m_boardPage->boardView()->secondShiftSliders()->setValues(counters.firstShiftClasses, counters.heldBackSlots);
        // The blank page 0 stands in until the timetable pages are available.
        m_pages->setCurrentWidget(m_session->timetablePagesAvailable() ? static_cast<QWidget *>(m_boardPage)
                                                                       : m_pages->widget(0));
        focusCurrentCell();
    } else if (page == Page::Load) {
        m_loadPage->showLoad();
        m_pages->setCurrentWidget(m_loadPage);
    } else {
        m_pages->setCurrentWidget(m_settingsScroll);
    }
    refreshHints();
    // Called directly rather than scheduled, so the new page is right before the next paint.
    refreshPanels();
}

void MainWindow::refreshHints()
{
    const ToolHints hints = toolHints(m_session->page(), m_session->boardDate());
    m_boardPage->weekdayLabel()->setText(hints.weekdayLabel);
    m_boardPage->toolPanel()->actions()->setHints(hints);
}

// Many signals fire during one change (current cell, cells, sliders); the flag makes them share
// one refreshPanels on the next event-loop turn.
void MainWindow::schedulePanelRefresh()
{
    if (m_panelRefreshPending)
        return;
    m_panelRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        m_panelRefreshPending = false;
        refreshPanels();
    });
}

void MainWindow::refreshPanels()
{
    const BoardPanels &panels = m_session->context().panels;
    m_boardPage->teacherLabel()->setText(panels.teacherLabel);
    m_boardPage->weekdayButtons()->setCounts(panels.weekdayCounts);
    m_interaction->showCallout();
    m_arrangementGroup->refresh();
    const bool boardShown = m_pages->currentWidget() == m_boardPage;
    // The warning blinks only while the flag is set and the board page is shown; checking
    // blinking() first avoids restarting or stopping a blink that is already in that state.
    if (panels.warningBlinking && boardShown && !m_warning->blinking())
        m_warning->startBlinking();
    else if ((!panels.warningBlinking || !boardShown) && m_warning->blinking())
        m_warning->stopBlinking();
}

void MainWindow::chooseWeekday(int weekday)
{
    m_interaction->hidePickLists();
    m_session->chooseWeekday(weekday);
    m_boardPage->weekdayButtons()->setSelected(m_session->school().counters.gridWeekday);
    schedulePanelRefresh();
}

void MainWindow::focusCurrentCell()
{
    const Board &board = m_session->board();
    const CellPos cell = board.currentCell();
    // Focus moves only to a cell inside the board whose subject is visible.
    if (board.contains(cell.slot, cell.classColumn) && board.cell(cell).subjectVisible)
        m_boardPage->boardView()->focusBox(cell, false);
}

void MainWindow::toggleToolPanel()
{
    m_interaction->hidePickLists();
    const bool shown = m_boardPage->toolPanel()->isVisible();
    const bool keepSize = m_session->school().settings.keepWindowSize;
    // The window grows or shrinks by the tool panel's height unless the keep-window-size setting
    // is on.
    const int change = shown ? -ToolPanel::kHeight : ToolPanel::kHeight;
    // Opening the tools on the timetable page brings its notes up to date.
    if (!shown && m_session->page() == Page::Timetable)
        m_session->server().openExchange();
    m_boardPage->setToolPanelShown(!shown);
    if (!keepSize)
        resize(width(), height() + change);
}

void MainWindow::clickTool(ToolPicture which)
{
    BoardContext &ctx = m_session->context();
    SchoolData &school = m_session->school();
    switch (which) {
    case ToolPicture::Save:
        // The history is marked saved only when saveBoard reports success.
        if (saveBoard(ctx, school.programFolder, *school.db))
            m_session->history().markSaved();
        break;
    case ToolPicture::Clear: {
        // The step object is built before clearBoard and destroyed after it, so it spans the whole
        // clear; loading from the grid works the same way.
        const BoardStep action(ctx, step::clearing());
        clearBoard(ctx);
        break;
    }
    case ToolPicture::LoadFromGrid: {
        const BoardStep action(ctx, step::loadingFromGrid());
        loadDayFromGrid(ctx);
        break;
    }
    case ToolPicture::Undo:
        m_historyControls->undo();
        break;
    case ToolPicture::Redo:
        m_historyControls->redo();
        break;
    case ToolPicture::TeacherCounts:
        m_teacherCounts->showCounts(ctx.board, *m_dialogs);
        break;
    case ToolPicture::OpenFolder:
        openDocumentFolder();
        break;
    case ToolPicture::Word:
        exportBoard(DocumentFormat::Word);
        break;
    case ToolPicture::Excel:
        exportBoard(DocumentFormat::Excel);
        break;
    case ToolPicture::Print:
        openPrintChoice();
        break;
    case ToolPicture::HoursReport:
        openHoursReport();
        break;
    case ToolPicture::Publish:
        m_session->server().publish();
        break;
    case ToolPicture::Withdraw:
        m_session->server().withdraw();
        break;
    }
    // Every tool, whatever it did, is followed by one scheduled panel refresh.
    schedulePanelRefresh();
}

void MainWindow::openDocumentFolder()
{
    const QString folder = m_session->documentFolder();
    // The folder is created first so that opening it can succeed on a school without documents
    // yet.
    QDir().mkpath(folder);
    m_options.openFolder(QUrl::fromLocalFile(folder), [this, folder] {
        m_dialogs->inform(QStringLiteral("Не удалось открыть папку ") + QDir::toNativeSeparators(folder),
                          MessageKind::Error);
    });
}

void MainWindow::exportBoard(DocumentFormat format)
{
    // While the export runs the form is inert and the wait picture shows; an empty result means
    // nothing was written, and nothing is opened.
    const std::optional<QString> path =
        exportDocument(m_session->context(), m_session->school(), format, [this](bool busy) {
            formEnable(!busy);
            m_waitPicture->showBusy(busy);
        });
    if (!path)
        return;
    // The path is copied into the failure callback because the opener may call it after this
    // method has returned.
    m_options.openDocument(QUrl::fromLocalFile(*path), [this, file = *path] {
        m_dialogs->inform(QStringLiteral("Не удалось открыть файл ") + QDir::toNativeSeparators(file), MessageKind::Error);
    });
}

void MainWindow::openPrintChoice()
{
    // As the tool button: only a board page in sight that takes input, no arrangement running.
    const Page page = m_session->page();
    const bool boardShown = m_pages->currentWidget() == m_boardPage && m_pages->isEnabled();
    // Ctrl+P reaches here from any page, so the same conditions as the tool button are checked
    // again.
    if (!boardShown || m_session->arranging() || (page != Page::Timetable && page != Page::Grid))
        return;
    m_interaction->hidePickLists();
    // A large school's saved week takes a moment to read.
    m_waitPicture->showBusy(true);
    PrintWeeks weeks = printWeeks(m_session->context(), m_session->school());
    m_waitPicture->showBusy(false);
    m_printChoice->open(printKinds(page), std::move(weeks));
}

void MainWindow::previewPrint()
{
    const Result<PrintDocument> document = printDocument(m_session->context(), m_session->school(),
                                                         m_printChoice->weeks(), m_printChoice->request());
    // A document that cannot be made is reported in the print choice panel, which stays open for
    // another choice.
    if (!document) {
        m_printChoice->tell(document.message());
        return;
    }
    // The choice panel closes before the preview's exec, which does not return until the preview
    // ends.
    m_printChoice->closePanel();
    PrintPreview preview(*document, m_printChoice->orientation());
    preview.exec(this);
}

void MainWindow::openHoursReport()
{
    const SchoolData &school = m_session->school();
    const BoardContext &ctx = m_session->context();
    // Only the timetable and grid pages have a report; on any other page nothing opens.
    if (ctx.page == Page::Timetable) {
        m_hoursReport->openPeriod({school.programFolder, school.reference, school.counters.lessonSlots,
                                   school.settings.classNameCapitals},
                                  m_session->boardDate());
    } else if (ctx.page == Page::Grid) {
        m_hoursReport->openWeek(school.grid, reportClassHeaders(school.reference, school.settings.classNameCapitals),
                                school.counters.lessonSlots);
    }
}

void MainWindow::openTeacherWeek(CellPos cell, bool moving)
{
    // No teachers for the cell means no week to show.
    const std::optional<QStringList> teachers = teachersForWeek(m_session->context(), cell);
    if (!teachers)
        return;
    // The cell is kept for showTeacherWeek and moveLessonFromWeek, which run later from the choice
    // or the week panel.
    m_weekCell = cell;
    // The counts' callout belonged to the click that opened the menu; the week takes its place.
    m_session->context().panels.calloutCell.reset();
    schedulePanelRefresh();
    if (teachers->size() == 1) {
        showTeacherWeek(teachers->first(), moving);
        return;
    }
    // With several teachers, only the first two are offered in the choice.
    m_teacherChoice->ask(teachers->at(0), teachers->at(1),
                         [this, moving](const QString &teacher) { showTeacherWeek(teacher, moving); });
}

void MainWindow::showTeacherWeek(const QString &teacher, bool moving)
{
    BoardContext &ctx = m_session->context();
    const WeekMode mode = moving ? WeekMode::Move : WeekMode::View;
    m_teacherWeek->showWeek(weekOfTeacher(ctx, m_weekCell, teacher, mode), weekTitle(ctx, m_weekCell, mode), moving);
}

void MainWindow::moveLessonFromWeek()
{
    const TeacherWeekPanel::Target target = m_teacherWeek->target();
    // A move that the session refuses leaves the week panel open.
    if (!m_session->moveLessonToWeekday(m_weekCell, target.weekday, target.slot, target.taken))
        return;
    m_teacherWeek->closePanel();
    m_interaction->hidePickLists();
    m_boardPage->weekdayButtons()->setSelected(m_session->school().counters.gridWeekday);
    schedulePanelRefresh();
}

void MainWindow::showStepTaken()
{
    m_interaction->hidePickLists();
    m_boardPage->weekdayButtons()->setSelected(m_session->school().counters.gridWeekday);
    focusCurrentCell();
    schedulePanelRefresh();
}

void MainWindow::offerRecovery()
{
    // Runs only with a session; when no recovery copy is taken, the board is left alone.
    if (!m_session || !m_session->recovery().offerLeftOverCopies())
        return;
    // The picker follows the recovered board's date without emitting its own signal, then the page
    // is redrawn from the session.
    m_boardPage->boardDatePicker()->setDateQuietly(m_session->boardDate());
    showCurrentPage();
}

void MainWindow::formEnable(bool enabled)
{
    // Even when enabled, the tabs stay off while an arrangement runs.
    m_tabs->setEnabled(enabled && !(m_session && m_session->arranging()));
    m_pages->setEnabled(enabled);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // After a fatal message, or with no session, the window closes without asking.
    if (m_ending || !m_session) {
        event->accept();
        return;
    }
    // An open message panel is hidden so the close question can be shown; declining it keeps the
    // window open.
    m_dialogs->messagePanel()->hide();
    if (m_session->confirmClose())
        event->accept();
    else
        event->ignore();
}

}  // namespace timetable
