#pragma once

#include "ui/pages/MainWindow.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

namespace timetable {
class ToolButton;
enum class ToolPicture;
}  // namespace timetable

namespace timetable::test {

// Opens the main window on a program folder, on the Monday of the generated school, with
// the folders and documents it asks the system to open recorded instead of opened.
struct OpenedUrls {
    QList<QUrl> folders;
    QList<QUrl> documents;
    QList<QUrl> links;  // web pages of notes
    // For each folder or document, in the order asked: what tells the window that the opener,
    // having run, failed.
    QList<std::function<void()>> failures;
};
MainWindow::Options windowOptions(const QString &folder, OpenedUrls *opened = nullptr);
std::unique_ptr<MainWindow> openWindow(const QString &folder, OpenedUrls *opened = nullptr);

// A question as the panel shows it: one line per "\r\n".
QString shownQuestion(QString text);

// Answers the question `question` once it is the one on screen.
class Answerer : public QObject {
public:
    Answerer(MainWindow &window, QString question, bool yes);
    bool answered() const { return m_answered; }

private:
    void poll();

    MainWindow &m_window;
    QString m_question;
    bool m_yes;
    bool m_answered = false;
    QTimer m_timer;
};

// The text of the message panel when it is shown, else empty.
QString messageShown(const MainWindow &window);
void acknowledge(MainWindow &window);

// Clicks the subject box of the cell and types the text into it key by key (QTest's own
// typing knows Latin letters only).
void typeInCell(MainWindow &window, CellPos cell, const QString &text);
// Clicks the subject box of the cell and empties it as the user does: all selected, Backspace.
void clearCell(MainWindow &window, CellPos cell);
// Drags the lesson of the cell down by `slots` rows (up when negative) and waits for the
// exchange; the glide is off.
void dragLesson(MainWindow &window, CellPos cell, int slots);
// The part of `area` (in the widget's coordinates) that the window shows: clipped by the
// widget and every widget it lies in, in window coordinates.
QRect visiblePart(QWidget &window, QWidget *widget, const QRect &area);
// Whether `widget` lies wholly inside the window and is what the window shows at its middle.
bool shownWhole(QWidget &window, QWidget *widget);
// Clicks the middle of `widget` as it shows in the window; fails the test when something
// else shows there or it lies outside the window.
void clickWhereShown(QWidget &window, QWidget *widget);

// Every cell of the board, slot by slot.
std::vector<BoardCell> cellsOf(const Board &board);

ToolButton *tool(const MainWindow &window, ToolPicture which);
// Shows the tool panel and clicks a tool button.
void clickTool(MainWindow &window, ToolPicture which);

}  // namespace timetable::test
