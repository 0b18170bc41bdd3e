// Opening and repainting the board view of a generated school, offscreen:
//   board_view_bench [classes] [slots] [picture.png]
// prints the time to build the view and paint it whole, and of a repaint after a refresh.
#include "SchoolGenerator.h"

#include "analysis/BoardLoading.h"
#include "analysis/BoardSession.h"
#include "ui/board/BoardView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace timetable;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    SchoolGeneratorOptions options;
    options.classes = args.size() > 1 ? args.at(1).toInt() : 200;
    options.slots = args.size() > 2 ? args.at(2).toInt() : 16;
    QTemporaryDir dir;
    if (!generateSchool(dir.path(), options))
        qFatal("cannot generate the school");
    Result<SchoolData> school = loadSchool(dir.path());
    if (!school)
        qFatal("%s", qPrintable(school.message()));
    SilentDialog dialog;
    BoardSession session(*school, dialog);
    session.context().options.showGaps = true;
    if (!session.showDate(options.firstDay))
        qFatal("cannot show the day");

    QTextStream out(stdout);
    QElapsedTimer timer;
    timer.start();
    BoardView view(session.board());
    view.resize(1320, 900);
    view.setColumnWidth(70);
    view.show();
    QPixmap picture = view.grab();
    out << "open and paint: " << timer.nsecsElapsed() / 1e6 << " ms\n";

    const int rounds = 20;
    timer.restart();
    for (int n = 0; n < rounds; ++n) {
        refreshAfterLoad(session.context());
        picture = view.grab();
    }
    out << "refresh and repaint: " << timer.nsecsElapsed() / 1e6 / rounds << " ms\n";
    if (args.size() > 3)
        picture.save(args.at(3));
    return 0;
}
