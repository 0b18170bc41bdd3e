#include "MainWindowHost.h"

#include "ui/panels/PanelDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace timetable {

namespace {

QString askForFolder(QWidget *parent, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Открыть другую школу"), start);
}

bool sameFolder(const QString &a, const QString &b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

}  // namespace

MainWindowHost::MainWindowHost(MainWindow::Options options) : m_options(std::move(options))
{
    if (!m_options.chooseFolder)
        m_options.chooseFolder = askForFolder;
    m_window = std::make_unique<MainWindow>(m_options);
    watch(*m_window);
}

MainWindowHost::~MainWindowHost() = default;

void MainWindowHost::watch(MainWindow &window)
{
    connect(&window, &MainWindow::anotherSchoolRequested, this, &MainWindowHost::openAnotherSchool);
}

void MainWindowHost::openAnotherSchool()
{
    MainWindow &old = *m_window;
    const QString current = old.session()->school().programFolder;
    // The dialog opens beside the school, where the other schools' folders usually are.
    const QString chosen = m_options.chooseFolder(&old, QFileInfo(current).absolutePath());
    if (chosen.isEmpty())
        return;
    const QString folder = QFileInfo(chosen).absoluteFilePath();
    if (sameFolder(folder, current)) {
        old.dialogs().inform(QStringLiteral("Эта школа уже открыта."));
        return;
    }
    // The new folder is taken before the question, so that a refusal leaves the old school
    // as it was, its unsaved work included.
    Result<std::unique_ptr<ProgramFolderLock>> lock = EditorSession::lockFolder(folder);
    if (!lock) {
        old.dialogs().inform(lock.message(), MessageKind::Error);
        return;
    }
    if (!old.session()->confirmSchoolChange())
        return;
    MainWindow::Options options = m_options;
    options.programFolder = folder;
    options.folderNotice.clear();
    options.folderFailure.clear();
    replaceWindow(std::make_unique<MainWindow>(options, std::move(*lock)));
}

void MainWindowHost::replaceWindow(std::unique_ptr<MainWindow> next)
{
    std::unique_ptr<MainWindow> old = std::exchange(m_window, std::move(next));
    watch(*m_window);
    if (old->isMaximized()) {
        m_window->showMaximized();
    } else {
        m_window->move(old->pos());
        m_window->show();
    }
    old->hide();
    // The old window is still inside the click that asked for the switch; it goes, with its
    // school and the folder's lock, once that click has returned.
    old.release()->deleteLater();
    Q_EMIT windowReplaced(m_window.get());
}

}  // namespace timetable
