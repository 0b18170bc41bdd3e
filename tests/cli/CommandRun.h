#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace timetable::test {

// What a command printed and the code it ended with.
struct CommandRun {
    int code = -1;
    QString out;
    QString err;
};

using Command = int (*)(const QStringList &args, QTextStream &out, QTextStream &err);

inline CommandRun runCommand(Command command, const QStringList &args)
{
    CommandRun run;
    {
        QTextStream out(&run.out);
        QTextStream err(&run.err);
        run.code = command(args, out, err);
    }
    return run;
}

}  // namespace timetable::test
