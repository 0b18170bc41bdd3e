/*
 * Starts the timetable editor. It checks for a display, sets up the fonts and Qt's Russian texts,
 * and reads the --date and --folder options. It then chooses the school folder from those options
 * and the saved settings, and opens the main window centred on its screen. A missing display or a
 * bad date ends the program with exit code 2 before any window appears. A folder that cannot be
 * chosen is passed on to the window as a message instead.
 */
#include "ui/common/Fonts.h"
#include "ui/common/QtTexts.h"
#include "ui/pages/MainWindowHost.h"

#include "app/SchoolFolderChoice.h"
#include "model/DateText.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <random>

namespace {

// Without a display the platform layer would abort with a message about plugins; say
// plainly what is missing instead.
bool displayAvailable()
{
#if defined(Q_OS_LINUX)
    // Any one of these variables counts as a display; on other systems the check always passes.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char **argv)
{
    if (!displayAvailable()) {
        std::fputs("Редактору расписания нужен графический экран, а его нет (переменная DISPLAY не задана).\n"
                   "Запустите редактор в графическом сеансе или под виртуальным экраном:\n"
                   "  xvfb-run -a timetable-editor\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    timetable::installFonts();
    timetable::installRussianQtTexts(&app);

    timetable::MainWindow::Options options;
    options.today = QDate::currentDate();
    QCommandLineParser arguments;
    arguments.addHelpOption();
    const QCommandLineOption dateOption(QStringLiteral("date"), QStringLiteral("Открыть расписание на эту дату вместо сегодняшней."),
                                        QStringLiteral("dd.MM.yyyy"));
    const QCommandLineOption folderOption(QStringLiteral("folder"), QStringLiteral("Открыть школу в этой папке."),
                                          QStringLiteral("DIR"));
    arguments.addOption(dateOption);
    arguments.addOption(folderOption);
    arguments.process(app);
    if (arguments.isSet(dateOption)) {
        const std::optional<QDate> date = timetable::parseDateText(arguments.value(dateOption));
        if (!date) {
            std::fputs("Дата должна быть в виде дд.мм.гггг, например 07.09.2026.\n", stderr);
            return 2;
        }
        options.today = *date;
    }
    // The user's own settings keep the school's folder between starts.
    QSettings memory(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("timetable-editor"),
                     QStringLiteral("editor"));
    // The folder option, the working directory and the user's documents folder are handed over as
    // candidate places; an unset option gives an empty string.
    const timetable::FolderPlaces places{arguments.value(folderOption), QDir::currentPath(),
                                         QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
    const timetable::Result<timetable::StartFolder> folder = timetable::chooseStartFolder(places, memory);
    if (folder) {
        options.programFolder = folder->path;
        options.folderNotice = folder->notice;
    } else {
        options.folderFailure = folder.message();
    }
    // The lambda holds a reference to memory, which lives until main returns after app.exec, so
    // the window can store a newly chosen folder at any time.
    options.rememberFolder = [&memory](const QString &path) { timetable::rememberSchoolFolder(memory, path); };
    // A new seed is taken from std::random_device at each start and passed on through the options.
    options.seed = std::random_device{}();
    timetable::MainWindowHost host(options);
    timetable::MainWindow &window = host.window();
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
    window.show();
    return app.exec();
}
