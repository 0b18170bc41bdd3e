// An editor session that makes unsaved changes and then waits to be killed: the recovery
// tests end it with SIGKILL, as a crash or a power cut would. Arguments: the program folder,
// today's date, and "grid" for work on the grid page instead of the timetable page.
#include "UnsavedWork.h"

#include "analysis/BoardSession.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>

using namespace timetable;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    SilentDialog dialog;
    auto session = EditorSession::open(QString::fromLocal8Bit(argv[1]), dialog,
                                       QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate));
    if (!session)
        return 3;
    if (argc > 3 && QString::fromLatin1(argv[3]) == QLatin1String("grid")) {
        (*session)->switchPage(Page::Grid);
        test::makeUnsavedGridWork(**session);
    } else {
        test::makeUnsavedWork(**session);
    }
    std::puts("changed");
    std::fflush(stdout);
    return app.exec();
}
