/*
 * Drives the main window the way a user does, for the UI tests. windowOptions and openWindow build
 * a window whose openers record the folders, documents and links it asks for in OpenedUrls instead
 * of opening them, then show it and wait until it is exposed. Answerer and the message helpers
 * work through the window's PanelDialogs. The cell helpers click the subject box near the top of a
 * cell so that the board's editor exists before keys are sent to it. visiblePart, shownWhole and
 * clickWhereShown check what the window really shows before anything is clicked.
 */
#include "WindowDriver.h"

#include "GeneratedSchool.h"

#include "app/SessionSettings.h"
#include "ui/board/BoardInteraction.h"
#include "ui/board/BoardView.h"
#include "ui/board/CellEditor.h"
#include "ui/pages/BoardPage.h"
#include "ui/pages/ToolPanel.h"
#include "ui/panels/PanelDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace timetable::test {

// The fixed seed 11 and the generated Monday make every window start the same way. Each opener
// appends its url and its failure callback together, so failures[i] belongs to the i-th folder or
// document asked for. With a null `opened` the openers record nothing, and openLink still returns
// true.
MainWindow::Options windowOptions(const QString &folder, OpenedUrls *opened)
{
    MainWindow::Options options;
    options.programFolder = folder;
    options.today = generatedMonday();
    options.seed = 11;
    options.openFolder = [opened](const QUrl &url, const std::function<void()> &failed) {
        if (opened) {
            opened->folders << url;
            opened->failures << failed;
        }
    };
    options.openDocument = [opened](const QUrl &url, const std::function<void()> &failed) {
        if (opened) {
            opened->documents << url;
            opened->failures << failed;
        }
    };
    options.openLink = [opened](const QUrl &url) {
        if (opened)
            opened->links << url;
        return true;
    };
    return options;
}

// EXPECT rather than ASSERT: a window that is never exposed is recorded as a failure, but the
// window is still returned to the caller.
std::unique_ptr<MainWindow> openWindow(const QString &folder, OpenedUrls *opened)
{
    auto window = std::make_unique<MainWindow>(windowOptions(folder, opened));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

// Makes a question written with "\r\n" compare equal to the panel's label; for example "A\r\nB"
// becomes "A\nB".
QString shownQuestion(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Polling starts at once, every 5 ms. Because the timer is a member, destroying the Answerer stops
// it.
Answerer::Answerer(MainWindow &window, QString question, bool yes)
    : m_window(window), m_question(shownQuestion(std::move(question))), m_yes(yes)
{
    connect(&m_timer, &QTimer::timeout, this, &Answerer::poll);
    m_timer.start(5);
}

void Answerer::poll()
{
    PanelDialogs &dialogs = m_window.dialogs();
    // Only the exact question text counts, so a different question that is waiting leaves it
    // polling. The timer is stopped before the click, so the question is answered at most once.
    if (!dialogs.questionWaiting() || dialogs.questionText()->text() != m_question)
        return;
    m_timer.stop();
    m_answered = true;
    QTest::mouseClick(m_yes ? dialogs.yesButton() : dialogs.noButton(), Qt::LeftButton);
}

QString messageShown(const MainWindow &window)
{
    // Returns empty whenever the panel is hidden, whatever the label still holds.
    return window.dialogs().messagePanel()->isVisible() ? window.dialogs().messageText()->text() : QString();
}

void acknowledge(MainWindow &window)
{
    // When no message is shown, ASSERT fails the test and returns before anything is clicked.
    ASSERT_TRUE(window.dialogs().messagePanel()->isVisible());
    QTest::mouseClick(window.dialogs().messageButton(), Qt::LeftButton);
}

namespace {

// Horizontally centred, 10 px below the cell's top edge; a cell at top 200 with centre x 150 gives
// (150, 210).
QPoint subjectBoxCentre(BoardView *view, CellPos cell)
{
    const QRect r = view->cellRect(cell.slot, cell.classColumn);
    return {r.center().x(), r.top() + 10};
}

void clickSubjectBox(MainWindow &window, CellPos cell)
{
    BoardView *view = window.boardPage()->boardView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, subjectBoxCentre(view, cell));
}

}  // namespace

void typeInCell(MainWindow &window, CellPos cell, const QString &text)
{
    clickSubjectBox(window, cell);
    // The click opens the editor, so the editor is fetched only afterwards. Each character goes as
    // a press and a release with Key_unknown and the character as the event's text, so any letter
    // arrives as text.
    QWidget *editor = window.boardPage()->boardView()->editor();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
    }
}

void clearCell(MainWindow &window, CellPos cell)
{
    clickSubjectBox(window, cell);
    QWidget *editor = window.boardPage()->boardView()->editor();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
}

void dragLesson(MainWindow &window, CellPos cell, int slots)
{
    // With the glide off, the release can finish the exchange without waiting for an animation.
    window.settings()->setAnimateDrag(false);
    BoardView *view = window.boardPage()->boardView();
    // The row height is the distance between slots 1 and 2 of the same class column, so the board
    // needs at least two slots.
    const int rowHeight = view->cellRect(2, cell.classColumn).top() - view->cellRect(1, cell.classColumn).top();
    const QPoint from = subjectBoxCentre(view, cell);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    // After the press another widget may hold the mouse grab. The moves and the release go to
    // whichever widget holds it, and the start point is converted into its coordinates through
    // global coordinates.
    QWidget *grabber = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : view->viewport();
    const QPoint start = grabber->mapFromGlobal(view->viewport()->mapToGlobal(from));
    const int dy = rowHeight * slots;
    // Four moves, each a quarter of the way: with slots 2 and rows 30 px high, dy is 60 and the
    // moves land at 15, 30, 45 and 60. A negative `slots` moves upward.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(grabber, start + QPoint(0, dy * step / 4));
    QTest::mouseRelease(grabber, Qt::LeftButton, {}, start + QPoint(0, dy));
    // Waits up to 5 s until no exchange is pending.
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.interaction()->exchangePending(); }, 5000));
}

QRect visiblePart(QWidget &window, QWidget *widget, const QRect &area)
{
    // Starts with the area in window coordinates, then intersects it with each ancestor's
    // rectangle up to the window, and finally with the window itself.
    QRect visible(widget->mapTo(&window, area.topLeft()), area.size());
    for (QWidget *each = widget; each && each != &window; each = each->parentWidget())
        visible &= QRect(each->mapTo(&window, QPoint(0, 0)), each->size());
    return visible & window.rect();
}

bool shownWhole(QWidget &window, QWidget *widget)
{
    const QRect place(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    // childAt returns the deepest child at the point, so a child of `widget` covering its centre
    // also makes this false.
    return widget->isVisible() && window.rect().contains(place) && window.childAt(place.center()) == widget;
}

void clickWhereShown(QWidget &window, QWidget *widget)
{
    ASSERT_TRUE(shownWhole(window, widget)) << widget->metaObject()->className();
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

std::vector<BoardCell> cellsOf(const Board &board)
{
    std::vector<BoardCell> cells;
    // Slots and classes are numbered from 1; all classes of slot 1 come first.
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j)
            cells.push_back(board.cell(i, j));
    }
    return cells;
}

ToolButton *tool(const MainWindow &window, ToolPicture which)
{
    return window.boardPage()->toolPanel()->actions()->button(which);
}

void clickTool(MainWindow &window, ToolPicture which)
{
    // Opens a hidden tool panel first. The ASSERTs make a hidden or disabled button fail the test
    // instead of the click silently doing nothing.
    if (!window.boardPage()->toolPanel()->isVisible())
        QTest::mouseClick(window.boardPage()->toolPanelToggle(), Qt::LeftButton);
    ToolButton *button = tool(window, which);
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace timetable::test
