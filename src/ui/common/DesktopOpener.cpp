#include "DesktopOpener.h"

#include <QDesktopServices>
#include <QProcess>

namespace timetable {

DesktopOpener::DesktopOpener(QString openerProgram, QObject *parent)
    : QObject(parent), m_program(std::move(openerProgram))
{
}

DesktopOpener::~DesktopOpener()
{
    // A file browser still open outlives the window; its end is no longer anybody's news.
    for (QProcess *process : findChildren<QProcess *>())
        process->disconnect(this);
}

void DesktopOpener::open(const QUrl &url, const std::function<void()> &failed)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(m_program);
    if (!QDesktopServices::openUrl(url))
        failed();
#else
    auto *process = new QProcess(this);
    ++m_running;
    const auto done = [this, process] {
        --m_running;
        process->deleteLater();
    };
    connect(process, &QProcess::errorOccurred, this, [failed, done](QProcess::ProcessError error) {
        // A program that started ends with finished(), whatever happens to it.
        if (error != QProcess::FailedToStart)
            return;
        done();
        failed();
    });
    connect(process, &QProcess::finished, this, [failed, done](int exitCode, QProcess::ExitStatus status) {
        done();
        if (status != QProcess::NormalExit || exitCode != 0)
            failed();
    });
    process->start(m_program, {url.isLocalFile() ? url.toLocalFile() : url.toString()});
#endif
}

}  // namespace timetable
