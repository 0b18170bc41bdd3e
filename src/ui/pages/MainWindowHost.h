#pragma once

#include "MainWindow.h"

#include <QObject>

#include <memory>

namespace timetable {

// Holds the editor's window over the open school. "Открыть другую школу…" replaces it by a
// window over the chosen folder, once that folder's lock is held and the close question is
// answered; nothing of the old school stays behind.
class MainWindowHost : public QObject {
    Q_OBJECT
public:
    explicit MainWindowHost(MainWindow::Options options);
    ~MainWindowHost() override;

    MainWindow &window() const { return *m_window; }

Q_SIGNALS:
    // Another school's window took the old one's place.
    void windowReplaced(MainWindow *window);

private:
    void watch(MainWindow &window);
    void openAnotherSchool();
    void replaceWindow(std::unique_ptr<MainWindow> next);

    MainWindow::Options m_options;
    std::unique_ptr<MainWindow> m_window;
};

}  // namespace timetable
