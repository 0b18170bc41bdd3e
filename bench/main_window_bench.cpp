// Opening the editor's window on a generated school, offscreen:
//   main_window_bench [classes] [slots] [picture.png]
// prints the time from start-up to the first painted window (database, board, today's day
// file, every widget) and of a page switch to the grid and back; saves pictures of the
// window with its tool panel shown and of the grid, settings and load pages beside it.
#include "SchoolGenerator.h"

#include "ui/common/Fonts.h"
#include "ui/pages/MainWindow.h"
#include "ui/panels/PanelDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace timetable;

namespace {

// "window.png" and "grid" give "window-grid.png".
QString pictureName(const QString &path, const QString &page)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QLatin1Char('-') + page + path.mid(dot);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFonts();
    const QStringList args = app.arguments();
    SchoolGeneratorOptions options;
    options.classes = args.size() > 1 ? args.at(1).toInt() : 200;
    options.slots = args.size() > 2 ? args.at(2).toInt() : 16;
    QTemporaryDir dir;
    if (!generateSchool(dir.path(), options))
        qFatal("cannot generate the school");

    QTextStream out(stdout);
    QElapsedTimer timer;
    timer.start();
    MainWindow::Options windowOptions;
    windowOptions.programFolder = dir.path();
    windowOptions.today = options.firstDay;
    MainWindow window(windowOptions);
    window.show();
    QPixmap picture = window.grab();
    out << "start-up to the painted window: " << timer.nsecsElapsed() / 1e6 << " ms\n";

    // Page switches ask first; the answer comes as soon as the question is on screen.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (window.dialogs().questionWaiting())
            window.dialogs().yesButton()->click();
    });
    answer.start(0);
    timer.restart();
    window.clickTab(Page::Grid);
    picture = window.grab();
    out << "switch to the grid page and paint: " << timer.nsecsElapsed() / 1e6 << " ms\n";
    if (args.size() > 3)
        picture.save(pictureName(args.at(3), QStringLiteral("grid")));
    window.clickTab(Page::Settings);
    if (args.size() > 3)
        window.grab().save(pictureName(args.at(3), QStringLiteral("settings")));
    window.clickTab(Page::Load);
    if (args.size() > 3)
        window.grab().save(pictureName(args.at(3), QStringLiteral("load")));
    timer.restart();
    window.clickTab(Page::Timetable);
    picture = window.grab();
    out << "switch back to the timetable and paint: " << timer.nsecsElapsed() / 1e6 << " ms\n";
    answer.stop();

    window.toggleToolPanel();
    picture = window.grab();
    if (args.size() > 3)
        picture.save(args.at(3));
    return 0;
}
