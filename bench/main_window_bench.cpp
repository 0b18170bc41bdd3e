// Opening the editor's window on a generated school, offscreen:
//   main_window_bench [classes] [slots] [picture.png]
// prints the time from start-up to the first painted window (database, board, today's day
// file, every widget) and of a page switch to the grid and back; saves a picture of the
// window with its tool panel shown.
#include "SchoolGenerator.h"

#include "ui/BoardPage.h"
#include "ui/Fonts.h"
#include "ui/MainWindow.h"
#include "ui/PanelDialogs.h"
#include "ui/ToolPanel.h"
#include "ui/BoardView.h"
#include "ui/WeekdayButtons.h"

#include <QApplication>
#include <QLayout>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace timetable;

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
    out << "size " << window.width() << "x" << window.height() << " min " << window.minimumSizeHint().width() << " start " << window.startSize().width() << "\n";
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
    out << "grid " << window.width() << " strip " << window.boardPage()->weekdayButtons()->parentWidget()->minimumSizeHint().width() << " tools " << window.boardPage()->toolPanel()->minimumSizeHint().width() << " view " << window.boardPage()->boardView()->minimumSizeHint().width() << "\n";
    timer.restart();
    window.clickTab(Page::Timetable);
    picture = window.grab();
    out << "switch back to the timetable and paint: " << timer.nsecsElapsed() / 1e6 << " ms\n";
    answer.stop();

    window.toggleToolPanel();
    picture = window.grab();
    out << "tp msh " << window.boardPage()->toolPanel()->minimumSizeHint().width() << " ms " << window.boardPage()->toolPanel()->minimumWidth() << " sh " << window.boardPage()->toolPanel()->sizeHint().width() << " strip " << window.boardPage()->weekdayButtons()->parentWidget()->minimumSizeHint().width() << "\n";
    for (int i = 0; i < window.boardPage()->layout()->count(); ++i) { auto *it = window.boardPage()->layout()->itemAt(i); out << "item " << i << " min " << it->minimumSize().width() << " " << (it->widget() ? it->widget()->metaObject()->className() : "") << "\n"; }
    out << "page min " << window.boardPage()->minimumSizeHint().width() << " win min " << window.minimumSizeHint().width() << " tools " << window.boardPage()->toolPanel()->width() << " toggle " << window.boardPage()->toolPanelToggle()->minimumSizeHint().width() << "\n";
    out << "after toggle " << window.width() << "x" << window.height() << " pic " << picture.width() << "\n";
    if (args.size() > 3)
        picture.save(args.at(3));
    return 0;
}
