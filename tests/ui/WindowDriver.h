#pragma once

#include "ui/pages/MainWindow.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <memory>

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
};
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

ToolButton *tool(const MainWindow &window, ToolPicture which);
// Shows the tool panel and clicks a tool button.
void clickTool(MainWindow &window, ToolPicture which);

}  // namespace timetable::test
