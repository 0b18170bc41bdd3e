#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace timetable {

// How the window has a folder shown in the file browser or a document opened with its program:
// `failed` is called, once, when the opening fails, at once or later.
using OpenWithDesktop = std::function<void(const QUrl &url, const std::function<void()> &failed)>;

// The system's way. On Windows and macOS the system's call says whether it worked. Elsewhere
// that call only starts the desktop's opener program, which may then fail (no file browser, no
// program for the file), so the program is run here and its exit code watched.
class DesktopOpener : public QObject {
public:
    explicit DesktopOpener(QString openerProgram = QStringLiteral("xdg-open"), QObject *parent = nullptr);
    ~DesktopOpener() override;

    void open(const QUrl &url, const std::function<void()> &failed);
    // Opener programs still running.
    int running() const { return m_running; }

private:
    QString m_program;
    int m_running = 0;
};

}  // namespace timetable
